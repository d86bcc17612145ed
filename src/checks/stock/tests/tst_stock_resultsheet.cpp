#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "stock/StockCodec.h"

#include <QtTest>

#include <set>

using namespace Qt::StringLiterals;

namespace {

ScaleTable scales(double v)
{
    ScaleTable t;
    t.fill(v);
    return t;
}

StyleTable initialStyles()
{
    StyleTable s{};
    InitialTextStyles(s);
    return s;
}

} // namespace

class TestStockResultSheet : public QObject
{
    Q_OBJECT

private slots:
    void emptyTextAddsNothing();
    void identicalTexts();
    void lineRecord_data();
    void lineRecord();
    void sendEmptySheet();
    void sendSheet();
    void applyTextStyles_data();
    void applyTextStyles();
    void initialTextStyles();
    void valueColumn_data();
    void valueColumn();
};

void TestStockResultSheet::emptyTextAddsNothing()
{
    ResultSheet sheet(0);
    sheet.begin();
    sheet.addSheetLine(u"a"_s, 1, 2, 2);
    sheet.addSheetLine(QString(), 1, -4, 2);
    sheet.addSheetLine(u""_s, 1, -4, 2);
    QCOMPARE(sheet.count, 1);
    QCOMPARE(sheet.records.size(), 1);
    QCOMPARE(sheet.texts, QStringList{u"a"_s});
    // The next line still gets the next index.
    sheet.addSheetLine(u"b"_s, 1, -10, 2);
    QCOMPARE(sheet.records[1].intAt(DrawRecord::OffS), 1);
}

void TestStockResultSheet::identicalTexts()
{
    ResultSheet sheet(1);
    sheet.begin();
    sheet.addSheetLine(u"*OK"_s, 2, 1, 2);
    sheet.addSheetLine(u"*OK"_s, 2, -5, 2);
    QCOMPARE(sheet.count, 2);
    QCOMPARE(sheet.texts, (QStringList{u"*OK"_s, u"*OK"_s}));
    QCOMPARE(sheet.records[0].intAt(DrawRecord::OffS), 0);
    QCOMPARE(sheet.records[1].intAt(DrawRecord::OffS), 1);
    QCOMPARE(sheet.records[1].doubleAt(DrawRecord::OffY1), -5.0);

    sheet.clear();
    QCOMPARE(sheet.count, 0);
    QVERIFY(sheet.records.isEmpty());
    QVERIFY(sheet.texts.isEmpty());
}

void TestStockResultSheet::lineRecord_data()
{
    QTest::addColumn<int>("lay");
    QTest::addColumn<int>("styleNo");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("opening checks, style 2") << 0 << 2 << 2.0 << 1.0;
    QTest::newRow("timber frame, style 5") << 1 << 5 << 22.0 << -11.0;
    QTest::newRow("no style chosen") << 0 << 0 << 26.666666666666668 << -0.5;
    QTest::newRow("style 60") << 1 << 60 << -3.25 << 1e6;
}

void TestStockResultSheet::lineRecord()
{
    QFETCH(int, lay);
    QFETCH(int, styleNo);
    QFETCH(double, x);
    QFETCH(double, y);
    ResultSheet sheet{quint8(lay)};
    sheet.begin();
    sheet.addSheetLine(u"first"_s, 0, 0, quint8(styleNo));
    sheet.addSheetLine(u"second"_s, x, y, quint8(styleNo));
    const DrawRecord &r = sheet.records[1];

    QCOMPARE(r.drawType(), DrawType::Text);
    QCOMPARE(int(r.byteAt(0)), 2);
    QCOMPARE(int(r.byteAt(2)), styleNo); // col
    QCOMPARE(int(r.byteAt(4)), lay); // lay
    QCOMPARE(r.doubleAt(16), x); // mx1
    QCOMPARE(r.doubleAt(24), y); // my1
    QCOMPARE(r.doubleAt(32), x); // mx2
    QCOMPARE(r.doubleAt(40), y); // my2
    QCOMPARE(r.intAt(84), 1); // s
    QCOMPARE(int(r.byteAt(92)), styleNo); // no
    // Every other byte is zero (angle 0.0 included).
    const std::set<int> filled{0, 2, 4, 84};
    for (int i = 0; i < DrawRecord::kSize; ++i) {
        if (filled.count(i) || (i >= 16 && i < 48) || i == 92)
            continue;
        QVERIFY2(r.byteAt(i) == 0, qPrintable(u"byte %1"_s.arg(i)));
    }
}

void TestStockResultSheet::sendEmptySheet()
{
    ResultSheet sheet(0);
    sheet.begin();
    sheet.addSheetLine(QString(), 2, 1, 2);
    MemoryClipboard cb;
    const QByteArray bytes = sheet.sendStock(scales(100), initialStyles(), cb);
    QCOMPARE(bytes, QByteArray(4, '\0'));
    QByteArray sent;
    QVERIFY(cb.data(u"Kestock00"_s, &sent));
    QCOMPARE(sent, bytes);
}

void TestStockResultSheet::sendSheet()
{
    StyleTable styles = initialStyles();
    ResultSheet sheet(0);
    sheet.begin();
    sheet.addSheetLine(u"abc"_s, 2, 1, 2);
    MemoryClipboard cb;
    QCOMPARE(sheet.sendStock(scales(100), styles, cb).size(), 2350);

    sheet.addSheetLine(u"採光"_s, 22, -5, 2);
    const QByteArray bytes = sheet.sendStock(scales(50), styles, cb);
    QCOMPARE(bytes.size(), 2230 + 2 * 104 + 4 + 12 + 10);
    QByteArray sent;
    QVERIFY(cb.data(u"Kestock00"_s, &sent));
    QCOMPARE(sent, bytes);
    // The stock and its text, in one clipboard change.
    QCOMPARE(cb.setCount(), 2);
    QByteArray text;
    QVERIFY(cb.data(MemoryClipboard::textFormat(), &text));
    QCOMPARE(QString::fromUtf8(text), u"abc\n\t採光\n"_s);
    // Sending does not clear the sheet.
    QCOMPARE(sheet.count, 2);

    ParsedStock p;
    QString error;
    QVERIFY2(ParseStock(bytes, &p, &error), qPrintable(error));
    QCOMPARE(p.recordCount, 2);
    QCOMPARE(p.angle, 0.0);
    QCOMPARE(p.scaleX, 1.0);
    QCOMPARE(p.scaleY, 1.0);
    QCOMPARE(p.scales, scales(50));
    QCOMPARE(p.styles, styles);
    QCOMPARE(p.records.size(), 2);
    QCOMPARE(p.records[0].bytes, sheet.records[0].bytes);
    QCOMPARE(p.records[1].bytes, sheet.records[1].bytes);
    QCOMPARE(p.lines, (QStringList{u"abc"_s, u"採光"_s}));
}

void TestStockResultSheet::applyTextStyles_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("gap");
    QTest::newRow("30 and 10") << 30 << 10;
    QTest::newRow("defaults") << 25 << 5;
    QTest::newRow("no gap") << 40 << 0;
}

void TestStockResultSheet::applyTextStyles()
{
    QFETCH(int, width);
    QFETCH(int, gap);
    StyleTable styles{};
    for (TextStyle &s : styles) {
        s.col = 0x123;
        s.printColor = 7;
        s.printBackColor = 8;
        s.width = 1;
        s.height = 2;
        s.gap = 3;
        s.boldness = 4;
        s.italic = 5;
        s.fontNo = 6;
        s.used = 1;
        s.fontName = u"f"_s;
        s.printFontName = u"p"_s;
    }
    const StyleTable before = styles;
    ApplyTextStyles(styles, width, gap);
    for (int i = 0; i < 61; ++i) {
        TextStyle expected = before[i];
        if (i < 12) {
            expected.col = 0xFFFFFF;
            expected.width = quint16(width);
            expected.height = quint16(width);
            expected.gap = qint16(gap);
            expected.boldness = 1;
            expected.fontName.clear();
        }
        QCOMPARE(styles[i], expected);
    }
    QCOMPARE(CharacterAdvance(styles), width + gap);
}

void TestStockResultSheet::initialTextStyles()
{
    const StyleTable s = initialStyles();
    TextStyle first;
    first.col = 0xFFFFFF;
    first.width = 25;
    first.height = 25;
    first.gap = 5;
    first.boldness = 1;
    for (int i = 0; i < 61; ++i)
        QCOMPARE(s[i], i < 12 ? first : TextStyle());
}

void TestStockResultSheet::valueColumn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("gap");
    QTest::addColumn<double>("offset");
    QTest::newRow("defaults") << 25 << 5 << 20.0;
    QTest::newRow("width 30, gap 10") << 30 << 10 << 800.0 / 30.0;
    QTest::newRow("width 1") << 1 << 0 << 20.0 / 30.0;
}

void TestStockResultSheet::valueColumn()
{
    QFETCH(int, width);
    QFETCH(int, gap);
    QFETCH(double, offset);
    StyleTable styles{};
    ApplyTextStyles(styles, width, gap);
    QCOMPARE(ValueColumnOffset(CharacterAdvance(styles)), offset);
}

QTEST_GUILESS_MAIN(TestStockResultSheet)
#include "tst_stock_resultsheet.moc"
