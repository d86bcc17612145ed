#include "app/widgets/QtClipboardPort.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

using namespace Qt::StringLiterals;

class ClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void stocksJoinWhatIsThere();
    void missingFormat();
    void mimeTypeNames_data();
    void mimeTypeNames();
};

void ClipboardTest::stocksJoinWhatIsThere()
{
    QApplication::clipboard()->setText(u"drawing note"_s);
    QtClipboardPort port;
    const QByteArray first("\x01\x00stock", 7);
    port.setData(u"Kestock00"_s, first);
    port.setData(u"Kestock01"_s, "second");

    QByteArray got;
    QVERIFY(port.data(u"Kestock00"_s, &got));
    QCOMPARE(got, first);
    QVERIFY(port.data(u"Kestock01"_s, &got));
    QCOMPARE(got, QByteArray("second"));
    QCOMPARE(QApplication::clipboard()->text(), u"drawing note"_s);

    // A new stock replaces the old one of the same format.
    port.setData(u"Kestock00"_s, "third");
    QVERIFY(port.data(u"Kestock00"_s, &got));
    QCOMPARE(got, QByteArray("third"));
}

void ClipboardTest::missingFormat()
{
    QApplication::clipboard()->setText(u"only text"_s);
    QtClipboardPort port;
    QByteArray got("stale");
    QVERIFY(!port.data(u"Kestock02"_s, &got));
    QVERIFY(got.isEmpty());
}

void ClipboardTest::mimeTypeNames_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("mime");
#ifdef Q_OS_WIN
    QTest::newRow("stock 0") << u"Kestock00"_s << u"application/x-qt-windows-mime;value=\"Kestock00\""_s;
#else
    QTest::newRow("stock 0") << u"Kestock00"_s << u"application/x-kestock00"_s;
    QTest::newRow("stock 2") << u"Kestock02"_s << u"application/x-kestock02"_s;
#endif
}

void ClipboardTest::mimeTypeNames()
{
    QFETCH(QString, format);
    QFETCH(QString, mime);
    QCOMPARE(QtClipboardPort::mimeType(format), mime);
}

QTEST_MAIN(ClipboardTest)
#include "tst_app_clipboard.moc"
