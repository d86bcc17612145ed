/*
 * Tests the stock writer, reader and parser against byte layouts built independently with
 * QDataStream. Writer tests call writeRecord and sendToClipboard on a StockCodec with a
 * MemoryClipboard and compare stockBytes with Expected or fixed hex. Reader tests put bytes under
 * a clipboard format and call readFromClipboard, which reads only the header. ParseStock takes
 * apart the whole stock. Many sizes rest on the header being 2230 bytes with empty font names: 4 +
 * 3*8 + 16*8 = 156, plus 61 styles of 22 fixed bytes and two 6-byte empty texts (61*34 = 2074).
 */
#include "sheet/ClipboardPort.h"
#include "stock/StockCodec.h"
#include "stock/StockReader.h"

#include <QDataStream>
#include <QtTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

DrawRecord record(DrawType kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0)
{
    // Sets only the kind and the two points; every other byte keeps DrawRecord's default.
    DrawRecord r;
    r.setDrawType(kind);
    r.setDoubleAt(DrawRecord::OffX1, x1);
    r.setDoubleAt(DrawRecord::OffY1, y1);
    r.setDoubleAt(DrawRecord::OffX2, x2);
    r.setDoubleAt(DrawRecord::OffY2, y2);
    return r;
}

TextStyle style(int haba, int height, int pitch)
{
    TextStyle s;
    s.width = quint16(haba);
    s.height = quint16(height);
    s.gap = qint16(pitch);
    return s;
}

ScaleTable scales(double v)
{
    ScaleTable t;
    t.fill(v);
    return t;
}

// The expected bytes, built independently of the writer with QDataStream.
struct Expected
{
    QByteArray bytes;
    // Double precision and little-endian order are set in the constructor, before any value is
    // written, so doubles take 8 bytes as in the stock.
    QDataStream s{&bytes, QIODevice::WriteOnly};
    Expected()
    {
        s.setByteOrder(QDataStream::LittleEndian);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }
    void text(const QString &t)
    {
        // Byte count is (code units + 1) * 2: "abc" gives 8, an empty text gives 2, a surrogate
        // pair gives 6.
        s << qint32((t.size() + 1) * 2);
        for (QChar c : t)
            s << quint16(c.unicode());
        s << quint16(0);
    }
    void styleEntry(const TextStyle &st)
    {
        // Only these fields and the two names are written; fontNo and used are left out, so a
        // writer that stored them would show a difference.
        s << st.col << st.printColor << st.printBackColor << st.width << st.height << st.gap << st.boldness << st.italic;
        text(st.fontName);
        text(st.printFontName);
    }
    void header(qint32 count, double angle, double bx, double by, const ScaleTable &sc, const StyleTable &st)
    {
        s << count << angle << bx << by;
        for (double v : sc)
            s << v;
        for (const TextStyle &x : st)
            styleEntry(x);
    }
};

// A stock with one text record and the given lines, as the writer makes it.
QByteArray writtenStock(const StyleTable &styles, const QStringList &lines, qint32 count = 1)
{
    // The one record is a text record at (1, 2). Origin 0, angle 0 and factors 1 leave it
    // unshifted; count defaults to 1 but may be set to announce a wrong number.
    StockCodec w;
    w.writeRecord(record(DrawType::Text, 1, 2, 1, 2), count, 0, 0, 0, 1, 1, scales(100), styles);
    w.SList = lines;
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);
    return w.stockBytes;
}

// -1 when equal; else the first offset where they differ, so that a
// failure names the field.
qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return i;
    }
    // A shorter input that is a prefix of the longer one differs at its own length, e.g. sizes 3
    // and 5 give 3.
    return a.size() == b.size() ? -1 : n;
}

QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    // Written little-endian so it can patch or compare the 4-byte counts inside a stock.
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

class TestStockDdgObject : public QObject
{
    Q_OBJECT

private slots:
    void textItem_data();
    void textItem();
    void readTextBounds_data();
    void readTextBounds();
    void cutFontName_data();
    void cutFontName();

    void headerlessWriter_data();
    void headerlessWriter();
    void headerAndRecordBytes();
    void headerFromFirstCallOnly();
    void kindsStored_data();
    void kindsStored();
    void startShift_data();
    void startShift();
    void formatNames_data();
    void formatNames();
    void otherFormatsStay();
    void wholeStockAsWriter();

    void readerRoundTrip();
    void readerWithoutData();
    void readerCutsFontNames();
    void readerRejectsEveryTruncation();
    void brokenStocks_data();
    void brokenStocks();
    void parseStock();
    void parseStockCountsRecords();

    void matchTextStyles_data();
    void matchTextStyles();
    void mappedStyleNumberOutOfRange_data();
    void mappedStyleNumberOutOfRange();
    void styledText();
    void restoreStyleSizes();
};

void TestStockDdgObject::textItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QString() << QByteArray::fromHex("020000000000");
    QTest::newRow("three chars") << u"abc"_s
                                 << QByteArray::fromHex("08000000610062006300"
                                                        "0000");
    QTest::newRow("japanese") << u"採光"_s
                              << QByteArray::fromHex("06000000"
                                                     "a1634951"
                                                     "0000");
    QTest::newRow("surrogate pair") << u"𠮷"_s
                                    << QByteArray::fromHex("06000000"
                                                           "42d8b7df"
                                                           "0000");
}

void TestStockDdgObject::textItem()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The leading "x" checks that WriteText appends rather than overwrites, and that ReadText
    // honours a start position of 1.
    QByteArray out = "x";
    WriteText(out, text);
    QCOMPARE(out, "x" + bytes);

    qint64 pos = 1;
    QString back;
    QVERIFY(ReadText(out, &pos, &back));
    QCOMPARE(back, text);
    // The position must land exactly after the item, terminator included.
    QCOMPARE(pos, out.size());
}

void TestStockDdgObject::readTextBounds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("text");
    QTest::newRow("count only partly there") << QByteArray::fromHex("0800") << false << QString();
    // Each failing row must leave the position at 0 and the output text as it was.
    QTest::newRow("longer than the rest")
        << QByteArray::fromHex("08000000610062006300") << false << QString();
    // A count near the qint32 maximum must be refused by the length check without reading or
    // allocating past the few bytes present.
    QTest::newRow("huge count") << QByteArray::fromHex("feffff7f6100") << false << QString();
    QTest::newRow("odd count") << QByteArray::fromHex("03000000610000") << false << QString();
    QTest::newRow("negative count") << QByteArray::fromHex("feffffff") << false << QString();
    QTest::newRow("zero count") << QByteArray::fromHex("00000000") << false << QString();
    QTest::newRow("stops at the zero unit") << QByteArray::fromHex("08000000610000006200"
                                                                   "0000")
                                            << true << u"a"_s;
    // A count that ends without a zero unit is accepted; the text simply ends with the item.
    QTest::newRow("no terminator") << QByteArray::fromHex("040000006100"
                                                          "6200")
                                   << true << u"ab"_s;
}

void TestStockDdgObject::readTextBounds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);
    QFETCH(QString, text);
    qint64 pos = 0;
    QString back = u"unchanged"_s;
    QCOMPARE(ReadText(bytes, &pos, &back), fits);
    if (fits) {
        QCOMPARE(back, text);
        QCOMPARE(pos, bytes.size());
    } else {
        QCOMPARE(pos, 0);
        QCOMPARE(back, u"unchanged"_s);
    }
}

void TestStockDdgObject::cutFontName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cut");
    // 40 two-byte kanji make exactly 80 bytes, the largest name kept whole.
    const QString kanji40 = QString(40, QChar(u'明'));
    QTest::newRow("short") << u"ＭＳ Ｐゴシック"_s << u"ＭＳ Ｐゴシック"_s;
    QTest::newRow("80 ascii") << QString(80, u'a') << QString(80, u'a');
    QTest::newRow("81 ascii") << QString(81, u'a') << QString(80, u'a');
    QTest::newRow("40 kanji") << kanji40 << kanji40;
    QTest::newRow("40 kanji and one more") << kanji40 + u"a"_s << kanji40;
    QTest::newRow("half-width katakana take one byte")
        << QString(81, QChar(u'ｱ')) << QString(80, QChar(u'ｱ'));
    // 'a' takes 1 byte and 39 kanji take 78, total 79; the 40th kanji would reach 81, so it is
    // dropped whole rather than split.
    QTest::newRow("no half character") << u"a"_s + kanji40 << u"a"_s + kanji40.left(39);
}

void TestStockDdgObject::cutFontName()
{
    QFETCH(QString, name);
    QFETCH(QString, cut);
    QCOMPARE(CutFontName(name), cut);
}

void TestStockDdgObject::headerlessWriter_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    // Without any writeRecord call there is no header: the stock is only the line count, here 0.
    QTest::newRow("no lines") << QStringList() << QByteArray(4, '\0');
    QTest::newRow("one empty line") << QStringList{QString()}
                                    << QByteArray::fromHex("01000000"
                                                           "02000000"
                                                           "0000");
    QTest::newRow("two lines") << QStringList{u"a"_s, u"bc"_s}
                               << QByteArray::fromHex("02000000"
                                                      "040000006100"
                                                      "0000"
                                                      "06000000620063000000");
}

void TestStockDdgObject::headerlessWriter()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    StockCodec w;
    w.SList = lines;
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);
    QCOMPARE(w.stockBytes, bytes);
    QByteArray sent;
    // The clipboard must receive the same bytes that stockBytes holds.
    QVERIFY(cb.data(u"Kestock00"_s, &sent));
    QCOMPARE(sent, bytes);
}

void TestStockDdgObject::headerAndRecordBytes()
{
    StyleTable styles{};
    styles[0] = style(25, 25, 5);
    styles[0].col = 0xFFFFFF;
    styles[0].boldness = 1;
    styles[3].printColor = 0x123456;
    styles[3].printBackColor = 0xABCDEF;
    styles[3].italic = 2;
    styles[3].gap = -3;
    styles[60].fontName = u"ＭＳ 明朝"_s;
    styles[60].printFontName = u"Arial"_s;
    // Only the fields that travel are written.
    styles[5].fontNo = 9;
    styles[5].used = 1;
    ScaleTable sc;
    for (int i = 0; i < 16; ++i)
        sc[i] = 10.0 * i + 0.5;

    StockCodec w;
    DrawRecord rec = record(DrawType::Text, 12.25, -7.5, 12.25, -7.5);
    rec.setByteAt(DrawRecord::OffCol, 2);
    rec.setIntAt(DrawRecord::OffS, 0);
    // Origin (0, 0) leaves the points as given, and the record kind is one that is stored, so the
    // record bytes must appear unchanged after the header.
    w.writeRecord(rec, 1, 0, 0, 0.5, 2.0, 3.0, sc, styles);
    w.SList = QStringList{u"abc"_s};
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);

    Expected e;
    e.header(1, 0.5, 2.0, 3.0, sc, styles);
    e.s.writeRawData(reinterpret_cast<const char *>(rec.bytes.data()), DrawRecord::kSize);
    e.s << qint32(1);
    e.text(u"abc"_s);
    QCOMPARE(firstDifference(w.stockBytes, e.bytes), -1);

    // With empty font names the header is 2230 bytes and one record and one
    // three-character line make 2350.
    QCOMPARE(writtenStock(StyleTable{}, {u"abc"_s}).size(), 2350);
    StockCodec plain;
    plain.writeRecord(rec, 1, 0, 0, 0, 1, 1, scales(1), StyleTable{});
    QCOMPARE(plain.stockBytes.size(), 2230 + 104);
}

void TestStockDdgObject::headerFromFirstCallOnly()
{
    StyleTable first{};
    first[1] = style(25, 25, 5);
    StyleTable second{};
    second[1] = style(30, 30, 10);
    second[2].fontName = u"x"_s;

    StockCodec w;
    w.writeRecord(record(DrawType::Text), 2, 0, 0, 0, 1, 1, scales(100), first);
    // Every header argument differs from the first call; only the record may be added.
    w.writeRecord(record(DrawType::Text), 7, 0, 0, 45, 3, 3, scales(50), second);

    Expected e;
    e.header(2, 0, 1, 1, scales(100), first);
    QCOMPARE(w.stockBytes.size(), e.bytes.size() + 2 * DrawRecord::kSize);
    // The header must match the first call's arguments byte for byte.
    QCOMPARE(firstDifference(w.stockBytes.left(e.bytes.size()), e.bytes), -1);
}

void TestStockDdgObject::kindsStored_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("stored");
    QTest::newRow("DrSen") << int(DrawType::Line) << true;
    QTest::newRow("DrBox") << int(DrawType::Box) << true;
    QTest::newRow("DrMozi") << int(DrawType::Text) << true;
    QTest::newRow("Dren") << int(DrawType::Circle) << true;
    // Point, BoxLine, Triangle and Empty records are dropped by the writer; Line, Box, Text and
    // Circle are kept.
    QTest::newRow("DrTen") << int(DrawType::Point) << false;
    QTest::newRow("Drboxsen") << int(DrawType::BoxLine) << false;
    QTest::newRow("Drsankaku") << int(DrawType::Triangle) << false;
    QTest::newRow("Drno") << int(DrawType::Empty) << false;
}

void TestStockDdgObject::kindsStored()
{
    QFETCH(int, kind);
    QFETCH(bool, stored);
    // As the first record: the header is written even when the record is dropped.
    StockCodec w;
    w.writeRecord(record(DrawType(kind), 1, 2, 3, 4), 5, 0, 0, 0, 1, 1, scales(1), StyleTable{});
    QCOMPARE(w.stockBytes.size(), 2230 + (stored ? DrawRecord::kSize : 0));
    // The header still carries the caller's count 5, even when no record is stored.
    QCOMPARE(w.stockBytes.left(4), le32(5));
    // As a later record.
    w.writeRecord(record(DrawType(kind), 1, 2, 3, 4), 5, 0, 0, 0, 1, 1, scales(1), StyleTable{});
    // A dropped kind adds nothing on later calls either, and a kept kind adds one more 104-byte
    // record.
    QCOMPARE(w.stockBytes.size(), 2230 + (stored ? 2 * DrawRecord::kSize : 0));
}

void TestStockDdgObject::startShift_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    // Every record starts at (12, 7) (12, 7); the start point is (10, 5).
    QTest::newRow("text keeps its second point") << int(DrawType::Text) << 2.0 << 2.0 << 12.0 << 7.0;
    QTest::newRow("line moves both points") << int(DrawType::Line) << 2.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("box moves both points") << int(DrawType::Box) << 2.0 << 2.0 << 2.0 << 2.0;
    QTest::newRow("circle moves its centre only") << int(DrawType::Circle) << 2.0 << 2.0 << 12.0 << 7.0;
}

void TestStockDdgObject::startShift()
{
    QFETCH(int, kind);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    DrawRecord rec = record(DrawType(kind), 12, 7, 12, 7);
    rec.setByteAt(DrawRecord::OffFlg, 1);
    rec.setByteAt(DrawRecord::OffPrintFlag, 1);
    rec.setByteAt(DrawRecord::OffLay, 1);
    // A double at offset 48, outside the four points, checks that the writer leaves other fields
    // alone.
    rec.setDoubleAt(48, 9.5);
    const DrawRecord original = rec;

    StockCodec w;
    w.writeRecord(rec, 1, 10, 5, 0, 1, 1, scales(1), StyleTable{});
    QCOMPARE(rec.bytes, original.bytes); // the caller's record is not changed

    DrawRecord stored;
    // The stored record begins right after the 2230-byte header, because all font names are empty.
    std::memcpy(stored.bytes.data(), w.stockBytes.constData() + 2230, DrawRecord::kSize);
    QCOMPARE(stored.doubleAt(DrawRecord::OffX1), x1);
    QCOMPARE(stored.doubleAt(DrawRecord::OffY1), y1);
    QCOMPARE(stored.doubleAt(DrawRecord::OffX2), x2);
    QCOMPARE(stored.doubleAt(DrawRecord::OffY2), y2);
    QCOMPARE(stored.doubleAt(48), 9.5);
    // The expectations: OffFlg and OffPrintFlag are cleared in the stored copy, while OffLay keeps
    // its value.
    QCOMPARE(stored.byteAt(DrawRecord::OffFlg), quint8(0));
    QCOMPARE(stored.byteAt(DrawRecord::OffPrintFlag), quint8(0));
    QCOMPARE(stored.byteAt(DrawRecord::OffLay), quint8(1));
}

void TestStockDdgObject::formatNames_data()
{
    QTest::addColumn<int>("stockNo");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << u"Kestock00"_s;
    QTest::newRow("1") << 1 << u"Kestock01"_s;
    QTest::newRow("2") << 2 << u"Kestock02"_s;
    // Stock numbers past 2 fall back to the first format name.
    QTest::newRow("3") << 3 << u"Kestock00"_s;
    QTest::newRow("255") << 255 << u"Kestock00"_s;
}

void TestStockDdgObject::formatNames()
{
    QFETCH(int, stockNo);
    QFETCH(QString, name);
    QCOMPARE(stockFormatName(stockNo), name);
    StockCodec w;
    MemoryClipboard cb;
    w.sendToClipboard(quint8(stockNo), cb);
    // Each send sets exactly one format.
    QCOMPARE(cb.setCount(), 1);
    QByteArray bytes;
    QVERIFY(cb.data(name, &bytes));
    QCOMPARE(bytes, QByteArray(4, '\0'));
}

void TestStockDdgObject::otherFormatsStay()
{
    MemoryClipboard cb;
    cb.setData(u"Kestock01"_s, "other");
    cb.setData(u"Kestock00"_s, "earlier");
    StockCodec w;
    w.sendToClipboard(0, cb);
    QByteArray bytes;
    QVERIFY(cb.data(u"Kestock01"_s, &bytes));
    QCOMPARE(bytes, QByteArray("other"));
    QVERIFY(cb.data(u"Kestock00"_s, &bytes));
    // Sending replaces only its own format's data; other stock formats keep theirs.
    QCOMPARE(bytes, QByteArray(4, '\0'));
}

void TestStockDdgObject::readerRoundTrip()
{
    StyleTable styles{};
    for (int i = 0; i < 61; ++i) {
        styles[i] = style(i, 2 * i, i - 30);
        styles[i].col = quint32(0x10000 * i);
        styles[i].printColor = quint32(i + 1);
        styles[i].printBackColor = quint32(i + 2);
        styles[i].boldness = quint16(i % 3);
        styles[i].italic = quint16(i % 2);
    }
    styles[7].fontName = u"ＭＳ ゴシック"_s;
    styles[7].printFontName = u"Arial"_s;
    ScaleTable sc;
    for (int i = 0; i < 16; ++i)
        sc[i] = 1.0 / (i + 1);
    StockCodec w;
    DrawRecord rec = record(DrawType::Text, 3, 4, 3, 4);
    w.writeRecord(rec, 3, 0, 0, 90, 0.5, 2, sc, styles);
    w.writeRecord(rec, 3, 0, 0, 90, 0.5, 2, sc, styles);
    w.SList = QStringList{u"一"_s, u"二"_s};
    MemoryClipboard cb;
    w.sendToClipboard(2, cb);

    StockCodec r;
    // Set on the reader beforehand to check that fields that do not travel survive the read.
    r.textStyles[4].fontNo = 3; // the reader's own values stay
    r.textStyles[4].used = 1;
    StyleTable own{};
    own[1] = style(1, 1, 1);
    QString error = u"x"_s;
    QVERIFY(r.readFromClipboard(own, 2, cb, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(r.recordCount, 3);
    QCOMPARE(r.angle, 90.0);
    QCOMPARE(r.scaleX, 0.5);
    QCOMPARE(r.scaleY, 2.0);
    QCOMPARE(r.scales, sc);
    styles[4].fontNo = 3;
    styles[4].used = 1;
    for (int i = 0; i < 61; ++i)
        QCOMPARE(r.textStyles[i], styles[i]);
    QCOMPARE(r.stockBytes, w.stockBytes);
    // readFromClipboard stops after the header: 2230 plus 14 bytes for the seven-character font
    // name of style 7 and 10 for "Arial".
    QCOMPARE(r.pos, 2230 + 14 + 10); // the two font names of style 7

    // The receiving side goes on reading the records and the lines from stockBytes.
    QCOMPARE(r.stockBytes.mid(r.pos, DrawRecord::kSize),
        QByteArray(reinterpret_cast<const char *>(rec.bytes.data()), DrawRecord::kSize));
    // Skips both records and the 4-byte line count to reach the first line.
    qint64 p = r.pos + 2 * DrawRecord::kSize + 4;
    QString line;
    QVERIFY(ReadText(r.stockBytes, &p, &line));
    QCOMPARE(line, u"一"_s);
}

void TestStockDdgObject::readerWithoutData()
{
    MemoryClipboard cb;
    // Data sits under another format than the one read, so the read finds nothing and still
    // succeeds with no records and empty bytes.
    cb.setData(u"Kestock01"_s, writtenStock(StyleTable{}, {}));
    StockCodec r;
    QString error;
    QVERIFY(r.readFromClipboard(StyleTable{}, 0, cb, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(r.recordCount, 0);
    QVERIFY(r.stockBytes.isEmpty());
    QCOMPARE(r.mappedStyleNumber(1), 1);
}

void TestStockDdgObject::readerCutsFontNames()
{
    // Written by hand: this program's writer never sends a name this long.
    StyleTable styles{};
    // 45 kanji need 90 bytes and 90 ASCII letters 90 bytes; the reader keeps 40 and 80 characters,
    // 80 bytes each.
    styles[2].fontName = QString(45, QChar(u'明'));
    styles[2].printFontName = QString(90, u'a');
    Expected e;
    e.header(0, 0, 1, 1, scales(1), styles);
    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, e.bytes);
    StockCodec r;
    QVERIFY(r.readFromClipboard(StyleTable{}, 0, cb));
    QCOMPARE(r.textStyles[2].fontName, QString(40, QChar(u'明')));
    QCOMPARE(r.textStyles[2].printFontName, QString(80, u'a'));
}

void TestStockDdgObject::readerRejectsEveryTruncation()
{
    StyleTable styles{};
    styles[1].fontName = u"ab"_s;
    const QByteArray full = writtenStock(styles, {u"abc"_s, QString()});
    // The name "ab" on style 1 adds 4 bytes to the 2230-byte header, and that full header is what
    // readFromClipboard needs.
    const qint64 headerSize = 2230 + 4;
    for (qsizetype len = 0; len < full.size(); ++len) {
        // An exact copy, so that a read past its end would leave the buffer.
        const QByteArray cut(full.constData(), len);
        MemoryClipboard cb;
        cb.setData(u"Kestock00"_s, cut);
        StockCodec r;
        QString error;
        const bool read = r.readFromClipboard(StyleTable{}, 0, cb, &error);
        // Only the header is read, so any cut at or past its end is accepted, and any shorter cut
        // is refused with a message.
        QCOMPARE(read, len >= headerSize);
        QCOMPARE(error.isEmpty(), read);
        if (!read) {
            QCOMPARE(r.recordCount, 0);
            // A refused read leaves the count and the style map as in a fresh codec.
            QCOMPARE(r.mappedStyleNumber(1), 1);
        }

        ParsedStock parsed;
        // ParseStock needs the whole stock, so every shorter length must fail.
        QVERIFY2(!ParseStock(cut, &parsed, &error), qPrintable(QString::number(len)));
        QVERIFY(!error.isEmpty());
    }
    ParsedStock parsed;
    QString error;
    QVERIFY(ParseStock(full, &parsed, &error));
}

void TestStockDdgObject::brokenStocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerRead"); // does readFromClipboard accept it?

    const QByteArray good = writtenStock(StyleTable{}, {u"abc"_s});
    // Skips the record count, three doubles, 16 scales and style 0's 22 fixed bytes: 4 + 24 + 128
    // + 22 = 178.
    const int firstFont = 4 + 3 * 8 + 16 * 8 + 22; // count of style 0's font name
    // The line block starts after the header and the single 104-byte record.
    const int lineBlock = 2230 + DrawRecord::kSize;

    auto patched = [&](int offset, qint32 v) {
        QByteArray b = good;
        b.replace(offset, 4, le32(v));
        return b;
    };
    QTest::newRow("negative record count") << patched(0, -1) << false;
    QTest::newRow("odd font name count") << patched(firstFont, 3) << false;
    QTest::newRow("negative font name count") << patched(firstFont, -2) << false;
    QTest::newRow("font name longer than the rest") << patched(firstFont, 4000) << false;
    QTest::newRow("font name count far too large") << patched(firstFont, 0x7ffffffe) << false;
    // Rows with true damage only what follows the header, which readFromClipboard does not read;
    // ParseStock must still refuse each of them.
    QTest::newRow("more records than bytes") << patched(0, 2) << true;
    QTest::newRow("record count overflowing") << patched(0, 0x7fffffff) << true;
    QTest::newRow("negative line count") << patched(lineBlock, -1) << true;
    QTest::newRow("more lines than announced") << patched(lineBlock, 2) << true;
    QTest::newRow("line longer than the rest") << patched(lineBlock + 4, 10) << true;
    // One extra byte after the line block makes ParseStock fail, so it requires the data to end
    // exactly.
    QTest::newRow("trailing bytes") << good + QByteArray(1, '\0') << true;
    QTest::newRow("headerless, lying line count") << QByteArray::fromHex("03000000020000000000") << false;
    QTest::newRow("empty block") << QByteArray() << false;
}

void TestStockDdgObject::brokenStocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerRead);
    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, bytes);
    StockCodec r;
    QString error;
    QCOMPARE(r.readFromClipboard(StyleTable{}, 0, cb, &error), headerRead);
    QCOMPARE(error.isEmpty(), headerRead);

    ParsedStock parsed;
    // Every row is refused by ParseStock with a message naming the stock.
    QVERIFY(!ParseStock(bytes, &parsed, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(error.contains(u"ストック"_s));
}

void TestStockDdgObject::parseStock()
{
    StyleTable styles{};
    styles[3] = style(25, 25, 5);
    styles[3].fontName = u"ＭＳ 明朝"_s;
    StockCodec w;
    DrawRecord a = record(DrawType::Text, 1, 2, 1, 2);
    // With origin 0 and both points given, the parsed records must equal the records as passed to
    // writeRecord.
    a.setIntAt(DrawRecord::OffS, 0);
    DrawRecord b = record(DrawType::Line, 3, 4, 5, 6);
    w.writeRecord(a, 2, 0, 0, 30, 1, 2, scales(50), styles);
    w.writeRecord(b, 2, 0, 0, 30, 1, 2, scales(50), styles);
    w.SList = QStringList{u"first"_s, QString()};
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);

    ParsedStock p;
    QString error;
    QVERIFY(ParseStock(w.stockBytes, &p, &error));
    QVERIFY(p.hasHeader);
    QCOMPARE(p.recordCount, 2);
    QCOMPARE(p.angle, 30.0);
    QCOMPARE(p.scaleX, 1.0);
    QCOMPARE(p.scaleY, 2.0);
    QCOMPARE(p.scales, scales(50));
    QCOMPARE(p.styles, styles);
    QCOMPARE(p.records.size(), 2);
    QCOMPARE(p.records[0].bytes, a.bytes);
    QCOMPARE(p.records[1].bytes, b.bytes);
    QCOMPARE(p.lines, (QStringList{u"first"_s, QString()}));

    // Only a line block: no header.
    StockCodec bare;
    bare.SList = QStringList{u"x"_s};
    bare.sendToClipboard(0, cb);
    QVERIFY(ParseStock(bare.stockBytes, &p, &error));
    QVERIFY(!p.hasHeader);
    QCOMPARE(p.recordCount, 0);
    QVERIFY(p.records.isEmpty());
    QCOMPARE(p.lines, QStringList{u"x"_s});
    // A zero line count alone is a valid headerless stock with no lines.
    QVERIFY(ParseStock(QByteArray(4, '\0'), &p, &error));
    QVERIFY(!p.hasHeader);
    QVERIFY(p.lines.isEmpty());
}

void TestStockDdgObject::parseStockCountsRecords()
{
    // A dropped record leaves the announced count above the stored records:
    // the whole stock can then no longer be taken apart.
    StockCodec w;
    // A Point record is dropped but the header still announces 1.
    w.writeRecord(record(DrawType::Point), 1, 0, 0, 0, 1, 1, scales(1), StyleTable{});
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);
    ParsedStock p;
    QString error;
    // ParseStock then takes the line block as a record and runs out of data.
    QVERIFY(!ParseStock(w.stockBytes, &p, &error));
    QVERIFY(!error.isEmpty());
    // The header alone still reads.
    StockCodec r;
    QVERIFY(r.readFromClipboard(StyleTable{}, 0, cb));
    QCOMPARE(r.recordCount, 1);
}

// Own styles 1..10 as "haba/takasa/pitch" separated by blanks; the stock
// style n as the same triple; the answer for n.
void TestStockDdgObject::matchTextStyles_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<int>("expected");
    const QString same20 = u"20/20/4 20/20/4 20/20/4 20/20/4 20/20/4 20/20/4 "_s;
    QTest::newRow("same number") << same20 + u"25/25/5 20/20/4 20/20/4 20/20/4"_s << 7 << u"25/25/5"_s << 7;
    QTest::newRow("equal style elsewhere")
        << same20 + u"25/25/5 20/20/4 20/20/4 20/20/4"_s << 3 << u"25/25/5"_s << 7;
    QTest::newRow("first equal one wins")
        << u"20/20/4 25/25/5 20/20/4 25/25/5 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0"_s << 3 << u"25/25/5"_s << 2;
    QTest::newRow("height counts")
        << u"20/20/4 25/30/5 20/20/4 20/20/4 20/20/4 20/20/4 25/25/5 20/20/4 20/20/4 20/20/4"_s << 3
        << u"25/25/5"_s << 7;
    const QString widths = u"20/20/4 25/25/5 15/15/3 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0"_s;
    QTest::newRow("widest not wider") << widths << 4 << u"26/26/4"_s << 2;
    QTest::newRow("narrower stock") << widths << 4 << u"16/16/4"_s << 3;
    QTest::newRow("nothing narrow enough") << widths << 4 << u"8/8/2"_s << 2;
    QTest::newRow("tie takes the lowest")
        << u"10/10/2 0/0/0 22/22/2 24/24/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0"_s << 5 << u"30/30/0"_s << 3;
    QTest::newRow("negative gap never chosen")
        << u"0/0/-5 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0 0/0/0"_s << 5 << u"3/3/0"_s << 2;
}

void TestStockDdgObject::matchTextStyles()
{
    QFETCH(QString, own);
    QFETCH(int, n);
    QFETCH(QString, stock);
    QFETCH(int, expected);
    auto parse = [](const QString &t) {
        const QStringList p = t.split(u'/');
        return style(p[0].toInt(), p[1].toInt(), p[2].toInt());
    };
    StyleTable ownStyles{};
    const QStringList o = own.split(u' ');
    QCOMPARE(o.size(), 10);
    for (int j = 1; j <= 10; ++j)
        ownStyles[j] = parse(o[j - 1]);
    // Starting from the own styles leaves every other number equal, so only number n differs and
    // only its mapping is tested.
    StyleTable stockStyles = ownStyles; // the other numbers match themselves
    stockStyles[n] = parse(stock);

    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, writtenStock(stockStyles, {}));
    StockCodec r;
    QVERIFY(r.readFromClipboard(ownStyles, 0, cb));
    QCOMPARE(r.mappedStyleNumber(n), expected);
}

void TestStockDdgObject::mappedStyleNumberOutOfRange_data()
{
    QTest::addColumn<int>("no");
    QTest::newRow("11") << 11;
    QTest::newRow("60") << 60;
    QTest::newRow("61") << 61;
    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
}

void TestStockDdgObject::mappedStyleNumberOutOfRange()
{
    QFETCH(int, no);
    StockCodec fresh;
    // A codec that has read nothing maps every number, in range or not, to 1.
    QCOMPARE(fresh.mappedStyleNumber(no), 1);
    QCOMPARE(fresh.mappedStyleNumber(1), 1);

    // Numbers above 10 are never matched, also after a stock was read.
    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, writtenStock(StyleTable{}, {}));
    StockCodec r;
    QVERIFY(r.readFromClipboard(StyleTable{}, 0, cb));
    QCOMPARE(r.mappedStyleNumber(no), 1);
    // With all-zero tables on both sides, style 4 equals its own style and maps to itself.
    QCOMPARE(r.mappedStyleNumber(4), 4);
}

void TestStockDdgObject::styledText()
{
    StyleTable styles{};
    styles[3] = style(25, 25, 5);
    styles[60] = style(7, 8, -1);
    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, writtenStock(styles, {}));
    StockCodec r;
    QVERIFY(r.readFromClipboard(StyleTable{}, 0, cb));
    // The suffix is "##" followed by width, height, gap and three more fields, all separated by
    // slashes; the three are 0 here.
    QCOMPARE(r.styledText(u"採光"_s, 3), u"採光##25/25/5/0/0/0"_s);
    QCOMPARE(r.styledText(QString(), 60), u"##7/8/-1/0/0/0"_s);
    // Number 61 is past the table, so the text comes back unchanged.
    QCOMPARE(r.styledText(u"a"_s, 61), u"a"_s);
}

void TestStockDdgObject::restoreStyleSizes()
{
    StyleTable own{};
    for (int i = 0; i < 61; ++i)
        own[i] = style(i, i + 1, i + 2);
    own[9].fontName = u"ＭＳ 明朝"_s;
    MemoryClipboard cb;
    cb.setData(u"Kestock00"_s, writtenStock(StyleTable{}, {}));
    StockCodec r;
    QVERIFY(r.readFromClipboard(own, 0, cb));
    StyleTable back{};
    // The styles passed to readFromClipboard come back whole, font names included, even though the
    // stock carried only empty styles.
    r.restoreStyleSizes(back);
    QCOMPARE(back, own);
}

// The one-go writer against writeRecord and sendToClipboard, stock after stock:
// a header written before must never come back for other scales or styles.
void TestStockDdgObject::wholeStockAsWriter()
{
    StyleTable plain{};
    StyleTable named = plain;
    named[3].fontName = u"ＭＳ Ｐゴシック"_s;
    StyleTable renamed = named;
    renamed[3].fontName = u"ＭＳ Ｐ明朝ック"_s; // same length, other text
    ScaleTable negativeZero = scales(100);
    // -0.0 == 0.0 is true, yet the bytes differ, so a writer that reused a header on value
    // comparison would fail here.
    negativeZero[5] = -0.0;
    ScaleTable zero = scales(100);
    zero[5] = 0.0;
    const QList<DrawRecord> records{record(DrawType::Text, 1, 2, 3, 4), record(DrawType::Point, 5, 6),
        record(DrawType::Line, -1, -2, 7, 8)};
    struct Case
    {
        QList<DrawRecord> records;
        QStringList lines;
        ScaleTable scales;
        const StyleTable *styles;
    };
    // The Point record in each list is dropped by both writers. The last two cases have no
    // records, so they give only a line block.
    const Case cases[] = {{records, {u"a"_s, u"採光"_s}, scales(100), &plain},
        {records, {u"a"_s}, scales(100), &named}, {records, {}, scales(100), &renamed},
        {records, {u"b"_s}, negativeZero, &renamed}, {records, {u"b"_s}, zero, &renamed},
        {records.mid(0, 1), {u"c"_s}, zero, &plain}, {{}, {u"only lines"_s}, zero, &plain}, {{}, {}, zero, &plain}};
    int n = 0;
    for (const Case &c : cases) {
        StockCodec w;
        for (const DrawRecord &r : c.records)
            w.writeRecord(r, qint32(c.records.size()), 0, 0, 0, 1, 1, c.scales, *c.styles);
        w.SList = c.lines;
        MemoryClipboard cb;
        w.sendToClipboard(0, cb);
        const QByteArray got = WriteStock(c.records, c.lines, c.scales, *c.styles);
        // Names the failing case, so the first differing byte can be traced to a specific stock.
        QVERIFY2(firstDifference(got, w.stockBytes) == -1, qPrintable(u"case %1"_s.arg(n)));
        ++n;
    }
}

QTEST_GUILESS_MAIN(TestStockDdgObject)
#include "tst_stock_codec.moc"
