#include "window/QtClipboardPort.h"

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
    void textGoesWithTheStock();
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

void ClipboardTest::textGoesWithTheStock()
{
    auto *old = new QMimeData;
    old->setHtml(u"<b>old</b>"_s);
    old->setText(u"old"_s);
    QApplication::clipboard()->setMimeData(old);
    QtClipboardPort port;
    port.setData(u"Kestock01"_s, "other stock");
    const QByteArray stock("\x01\x00\xffstock", 8);
    port.setDataWithText(u"Kestock00"_s, stock, u"室名\t洋室\n"_s);

    const QMimeData *now = QApplication::clipboard()->mimeData();
    QCOMPARE(now->text(), u"室名\t洋室\n"_s);
    // An older rich text would be pasted instead of the sheet; it goes.
    QVERIFY(!now->hasHtml());
    QByteArray got;
    QVERIFY(port.data(u"Kestock00"_s, &got));
    QCOMPARE(got, stock);
    QVERIFY(port.data(u"Kestock01"_s, &got));
    QCOMPARE(got, QByteArray("other stock"));
}

void ClipboardTest::mimeTypeNames_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("mime");
#ifdef Q_OS_WIN
    // Registered under the bare name, as drawing programs look it up.
    QTest::newRow("stock 0") << u"Kestock00"_s << u"Kestock00"_s;
    QTest::newRow("stock 2") << u"Kestock02"_s << u"Kestock02"_s;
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
#include "tst_window_clipboard.moc"
