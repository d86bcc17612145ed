#include "stock/ShiftJis.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The bytes are code page 932's; Linux (ICU) and Windows (the code page
// itself) must give the same ones.
class ShiftJisTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(ShiftJis::available()); }
    void bytes_data();
    void bytes();
    void refused_data();
    void refused();
    void badBytes();
};

void ShiftJisTest::bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << u"A1 z"_s << QByteArray("4131207a");
    QTest::newRow("half-width kana") << u"ｻｲｺｳ"_s << QByteArray("bbb2bab3");
    QTest::newRow("kanji and dot") << u"採光・換気"_s << QByteArray("8dcc8cf581458ab78b43");
    QTest::newRow("font name") << u"ＭＳ Ｐゴシック"_s << QByteArray("826c827220826f835383568362834e");
    QTest::newRow("signs of the code page") << u"～－①㎡"_s << QByteArray("8160817c87408775");
    // Also in the NEC-selected rows (EEE0); the IBM row is the one written.
    QTest::newRow("IBM extension kanji") << u"髙"_s << QByteArray("fbfc");
}

void ShiftJisTest::bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    QByteArray out("stale");
    QString bad(u"stale"_s);
    QVERIFY(ShiftJis::encode(text, &out, &bad));
    QCOMPARE(out.toHex(), hex);
    QString back(u"stale"_s);
    QVERIFY(ShiftJis::decode(out, &back));
    QCOMPARE(back, text);
}

void ShiftJisTest::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bad");
    QTest::newRow("emoji after kanji") << u"洋室😀と"_s << u"😀"_s;
    QTest::newRow("hangul") << u"A한B"_s << u"한"_s;
    QTest::newRow("kanji outside JIS") << u"𠮷野"_s << u"𠮷"_s;
    QTest::newRow("lone surrogate") << u"a"_s + QChar(0xD800) + u"b"_s << QString(QChar(0xD800));
}

void ShiftJisTest::refused()
{
    QFETCH(QString, text);
    QFETCH(QString, bad);
    QByteArray out;
    QString got;
    QVERIFY(!ShiftJis::encode(text, &out, &got));
    QCOMPARE(got, bad);
}

void ShiftJisTest::badBytes()
{
    QString text;
    QVERIFY(!ShiftJis::decode(QByteArray("A\x81"), &text)); // a lead byte without its trail
}

QTEST_GUILESS_MAIN(ShiftJisTest)
#include "tst_stock_shiftjis.moc"
