#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallSheet.h"
#include "timber/WallTab.h"

#include <QMap>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;
using namespace WallSheet;
using namespace WallCheck;

namespace {

// One expected sheet line: its line number, its column and its text.
struct Expected
{
    int line;
    double column;
    QString text;
};
using Sheet = QList<Expected>;
using Inputs = QList<std::pair<QString, QString>>;

// Choices first (they rewrite the multipliers), then what a person types.
Inputs twoStoreyHouse()
{
    return {
        {u"ComboBox26"_s, u"1"_s}, // the table
        {u"ComboBox23"_s, u"1"_s},
        {u"ComboBox24"_s, u"0"_s},
        {u"ComboBox25"_s, u"1"_s},
        {u"ComboCalc2"_s, u"1.2"_s},
        {u"ComboCalc3"_s, u"1"_s},
        {u"SaEdit1"_s, u"50"_s},
        {u"SaEdit7"_s, u"100.00"_s},
        {u"SaEdit10"_s, u"30"_s},
        {u"SaEdit13"_s, u"60.5"_s},
        {u"SaEdit16"_s, u"20"_s},
        {u"SaEdit19"_s, u"45"_s},
        {u"SaEdit34"_s, u"12"_s},
        {u"SaEdit35"_s, u"10"_s},
        {u"SaEdit36"_s, u"15"_s},
        {u"SaEdit37"_s, u"8"_s},
        {u"SaEdit38"_s, u"25"_s},
        {u"SaEdit39"_s, u"20"_s},
        {u"SaEdit40"_s, u"30"_s},
        {u"SaEdit41"_s, u"0"_s},
        {u"SaEdit26"_s, u"12.6"_s},
        {u"SaEdit28"_s, u"45.5"_s},
        {u"SaEdit27"_s, u"14.5"_s},
        {u"SaEdit29"_s, u"40"_s},
        {u"SaEdit22"_s, u"5"_s},
        {u"SaEdit23"_s, u"4.5"_s},
        {u"SaEdit24"_s, u"4"_s},
        {u"SaEdit25"_s, u"1"_s},
        {u"SaEdit30"_s, u"10"_s},
        {u"SaEdit31"_s, u"6"_s},
        {u"SaEdit32"_s, u"9"_s},
        {u"SaEdit33"_s, u"2"_s},
    };
}

// Light roof in a designated wind zone, with one wind multiplier typed over.
Inputs oneStoreyHouse()
{
    return {
        {u"ComboBox26"_s, u"1"_s}, // the table
        {u"ComboBox23"_s, u"0"_s},
        {u"ComboBox24"_s, u"1"_s},
        {u"ComboBox25"_s, u"0"_s},
        {u"ComboCalc2"_s, u"1"_s},
        {u"ComboCalc3"_s, u"1.5"_s},
        {u"SaEdit7"_s, u"80"_s},
        {u"SaEdit13"_s, u"40"_s},
        {u"SaEdit14"_s, u"0.6"_s},
        {u"SaEdit19"_s, u"35.5"_s},
        {u"SaEdit38"_s, u"20"_s},
        {u"SaEdit39"_s, u"20"_s},
        {u"SaEdit40"_s, u"16"_s},
        {u"SaEdit41"_s, u"24"_s},
        {u"SaEdit28"_s, u"40"_s},
        {u"SaEdit29"_s, u"36.01"_s},
        {u"SaEdit30"_s, u"3"_s},
        {u"SaEdit31"_s, u"2.5"_s},
        {u"SaEdit32"_s, u"2"_s},
        {u"SaEdit33"_s, u"2"_s},
    };
}

// The table's sheets begin with the method, which names the transition's end.
Sheet underTable(Sheet lines)
{
    for (Expected &e : lines)
        ++e.line;
    lines.prepend({0, 0, u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s});
    return lines;
}

Sheet twoStoreySheet()
{
    return underTable({
        {0, 0, u"地震力に対する必要壁量(m)"_s},
        {1, 10, u"床面積  X  係数  X 割増率 = 必要壁量"_s},
        {2, 0, u"２階"_s},
        {2, 10, u"    50  X  0.21  X   1.2  = 12.60"_s},
        {3, 0, u"１階"_s},
        {3, 10, u"100.00  X  0.33  X   1.2  = 39.60"_s},
        {4, 0, u"風圧力に対する必要壁量(m)"_s},
        {5, 0, u"(X面)"_s},
        {5, 8.5, u"見付面積 X  係数  X 割増率 = 必要壁量"_s},
        {6, 0, u"２階"_s},
        {6, 10, u"    30  X   0.5  X     1  = 15.00"_s},
        {7, 0, u"１階"_s},
        {7, 10, u"  60.5  X   0.5  X     1  = 30.25"_s},
        {8, 0, u"(Y面)"_s},
        {8, 8.5, u"見付面積 X  係数  X 割増率 = 必要壁量"_s},
        {9, 0, u"２階"_s},
        {9, 10, u"    20  X   0.5  X     1  = 10.00"_s},
        {10, 0, u"１階"_s},
        {10, 10, u"    45  X   0.5  X     1  = 22.50"_s},
        {11, 0, u"*採用 2階 X方向 = 12.60   Y方向 = 15.00 "_s},
        {12, 0, u"*採用 1階 X方向 = 39.60   Y方向 = 39.60 "_s},
        {13, 0, u"全体壁量判定"_s},
        // Existing equal to required: the sheet says OK although the label says *NG.
        {14, 0, u"2階 X方向 12.60 > 12.60  OK    Y方向 14.50 < 15.00 *NG"_s},
        {15, 0, u"1階 X方向 45.50 > 39.60  OK    Y方向 40.00 > 39.60  OK"_s},
        {17, 0, u"側端部分必要壁量"_s},
        {18, 0, u"X方向"_s},
        {18, 10, u"部分床面積 X 係数  = 必要壁量"_s},
        {19, 0, u"２階上"_s},
        {19, 14, u"    12  X  0.21 = 2.52"_s},
        {20, 0, u"　　下"_s},
        {20, 14, u"    10  X  0.21 = 2.10"_s},
        {21, 0, u"１階上"_s},
        {21, 14, u"    25  X  0.33 = 8.25"_s},
        {22, 0, u"　　下"_s},
        {22, 14, u"    20  X  0.33 = 6.60"_s},
        {23, 0, u"Y方向"_s},
        {23, 10, u"部分床面積 X 係数  = 必要壁量"_s},
        {24, 0, u"２階左"_s},
        {24, 14, u"    15  X  0.21 = 3.15"_s},
        {25, 0, u"　　右"_s},
        {25, 14, u"     8  X  0.21 = 1.68"_s},
        {26, 0, u"１階左"_s},
        {26, 14, u"    30  X  0.33 = 9.90"_s},
        {27, 0, u"　　右"_s},
        {27, 14, u"     0  X  0.33 = 0.00"_s},
        {28, 0, u"壁量充足率"_s},
        {29, 0, u"X方向"_s},
        {29, 13, u"存在壁量 / 必要壁量 = 壁量充足率"_s},
        {30, 0, u"２階上"_s},
        {30, 14, u"     5  /  2.52 = 1.98"_s},
        {31, 0, u"　　下"_s},
        {31, 14, u"   4.5  /  2.10 = 2.14"_s},
        {32, 0, u"１階上"_s},
        {32, 14, u"    10  /  8.25 = 1.21"_s},
        {33, 0, u"　　下"_s},
        // Ratios are cut in both directions: 6 / 6.60 = 0.909 -> 0.90.
        {33, 14, u"     6  /  6.60 = 0.90"_s},
        {34, 0, u"Y方向"_s},
        {34, 13, u"存在壁量 / 必要壁量 = 壁量充足率"_s},
        // 4 / 3.15 = 1.2698 -> 1.26, 1 / 1.68 = 0.5952 -> 0.59.
        {35, 0, u"２階左"_s},
        {35, 14, u"     4  /  3.15 = 1.26"_s},
        {36, 0, u"　　右"_s},
        {36, 14, u"     1  /  1.68 = 0.59"_s},
        {37, 0, u"１階左"_s},
        {37, 14, u"     9  /  9.90 = 0.90"_s},
        {38, 0, u"　　右"_s},
        {38, 14, u"     2  /  0.00 = 0.00"_s},
        {39, 0, u"壁率比"_s},
        {40, 0, u"X方向"_s},
        {41, 0, u"２階"_s},
        {41, 14, u"1.98 / 2.14 = 0.92  OK"_s},
        {42, 0, u"１階"_s},
        {42, 14, u"0.90 / 1.21 = 0.75  OK"_s},
        {43, 0, u"Y方向"_s},
        {44, 0, u"２階"_s},
        {44, 14, u"0.59 / 1.26 = 0.46 *NG"_s},
        {45, 0, u"１階"_s},
        {45, 14, u"0.00 / 0.90 = 0.00 *NG"_s},
    });
}

Sheet oneStoreySheet()
{
    return underTable({
        {0, 0, u"地震力に対する必要壁量(m)"_s},
        {1, 10, u"床面積  X  係数  X 割増率 = 必要壁量"_s},
        {2, 0, u"１階"_s},
        {2, 10, u"    80  X  0.11  X     1  =  8.80"_s},
        {3, 0, u"風圧力に対する必要壁量(m)"_s},
        {4, 0, u"(X面)"_s},
        {4, 8.5, u"見付面積 X  係数  X 割増率 = 必要壁量"_s},
        {5, 0, u"１階"_s},
        {5, 10, u"    40  X   0.6  X   1.5  = 36.00"_s},
        {6, 0, u"(Y面)"_s},
        {6, 8.5, u"見付面積 X  係数  X 割増率 = 必要壁量"_s},
        {7, 0, u"１階"_s},
        {7, 10, u"  35.5  X  0.75  X   1.5  = 39.94"_s},
        {8, 0, u"*採用 1階 X方向 = 39.94   Y方向 = 36.00 "_s},
        {9, 0, u"全体壁量判定"_s},
        {10, 0, u"1階 X方向 40.00 > 39.94  OK    Y方向 36.01 > 36.00  OK"_s},
        {12, 0, u"側端部分必要壁量"_s},
        {13, 0, u"X方向"_s},
        {13, 10, u"部分床面積 X 係数  = 必要壁量"_s},
        {14, 0, u"１階上"_s},
        {14, 14, u"    20  X  0.11 = 2.20"_s},
        {15, 0, u"　　下"_s},
        {15, 14, u"    20  X  0.11 = 2.20"_s},
        {16, 0, u"Y方向"_s},
        {16, 10, u"部分床面積 X 係数  = 必要壁量"_s},
        {17, 0, u"１階左"_s},
        {17, 14, u"    16  X  0.11 = 1.76"_s},
        {18, 0, u"　　右"_s},
        {18, 14, u"    24  X  0.11 = 2.64"_s},
        {19, 0, u"壁量充足率"_s},
        {20, 0, u"X方向"_s},
        {20, 13, u"存在壁量 / 必要壁量 = 壁量充足率"_s},
        {21, 0, u"１階上"_s},
        {21, 14, u"     3  /  2.20 = 1.36"_s},
        {22, 0, u"　　下"_s},
        {22, 14, u"   2.5  /  2.20 = 1.13"_s},
        {23, 0, u"Y方向"_s},
        {23, 13, u"存在壁量 / 必要壁量 = 壁量充足率"_s},
        {24, 0, u"１階左"_s},
        {24, 14, u"     2  /  1.76 = 1.13"_s},
        {25, 0, u"　　右"_s},
        {25, 14, u"     2  /  2.64 = 0.75"_s},
        {26, 0, u"壁率比"_s},
        {27, 0, u"X方向"_s},
        {28, 0, u"１階"_s},
        {28, 14, u"1.13 / 1.36 = 0.83  OK"_s},
        {29, 0, u"Y方向"_s},
        {30, 0, u"１階"_s},
        {30, 14, u"0.75 / 1.13 = 0.66  OK"_s},
    });
}

// A timber frame as it opens, on the wall tab.
struct House
{
    AppState app;
    MemoryClipboard clip;
    TimberFrameModel frame{app, clip};

    explicit House(const Inputs &inputs)
    {
        frame.start();
        for (const auto &[name, value] : inputs) {
            const ActionResult r = frame.control(name).kind == Control::Kind::List
                ? frame.setIndex(name, value.toInt())
                : frame.setText(name, value);
            if (!r.error.isEmpty())
                qWarning("%s", qPrintable(r.error));
        }
    }
    QString label(int n) const { return frame.control(u"Label%1"_s.arg(n)).text; }
    QByteArray stock() const
    {
        QByteArray bytes;
        clip.data(u"Kestock00"_s, &bytes);
        return bytes;
    }
};

void putInt(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray &out, double v)
{
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}

void putText(QByteArray &out, const QString &text)
{
    putInt(out, qint32((text.size() + 1) * 2));
    for (QChar ch : text) {
        out.append(char(ch.unicode() & 0xFF));
        out.append(char(ch.unicode() >> 8));
    }
    out.append(2, '\0');
}

// The stock a sheet with these lines must become: scale 100, styles 0..11
// at width 25 and gap 5, style number 2, layer 1.
QByteArray expectedStock(const QList<SheetLine> &lines)
{
    QByteArray out;
    putInt(out, qint32(lines.size()));
    putDouble(out, 0.0);
    putDouble(out, 1.0);
    putDouble(out, 1.0);
    for (int i = 0; i < 16; ++i)
        putDouble(out, 100.0);
    for (int i = 0; i < 61; ++i) {
        const bool set = i < 12;
        putInt(out, set ? 0xFFFFFF : 0); // col
        putInt(out, 0); // printColor
        putInt(out, 0); // printBackColor
        out.append(QByteArray::fromHex(set ? "190019000500010000"
                                             "00"
                                           : "00000000000000000000")); // width height gap boldness italic
        putText(out, QString());
        putText(out, QString());
    }
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray rec(104, '\0');
        rec[0] = 2; // Text
        rec[2] = 2; // col
        rec[4] = 1; // lay
        qToLittleEndian(lines[i].x, rec.data() + 16);
        qToLittleEndian(lines[i].y, rec.data() + 24);
        qToLittleEndian(lines[i].x, rec.data() + 32);
        qToLittleEndian(lines[i].y, rec.data() + 40);
        qToLittleEndian(qint32(i), rec.data() + 84);
        rec[92] = 2; // no
        out.append(rec);
    }
    putInt(out, qint32(lines.size()));
    for (const SheetLine &line : lines)
        putText(out, line.text);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(Inputs)

class TestWallSheet : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void numbers_data();
    void numbers();

    void sheet_data();
    void sheet();
    void stockBytes();
    void sameStripsBothDirections_data();
    void sameStripsBothDirections();
    void failures_data();
    void failures();
};

void TestWallSheet::texts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    QTest::newRow("verdict equal is NG") << WallVerdict(10, 10) << u"*NG"_s;
    QTest::newRow("verdict greater is OK") << WallVerdict(10.01, 10) << u" OK"_s;
    QTest::newRow("whole line equal is OK") << WholeWallLineText(10, 10) << u" 10.00 > 10.00  OK"_s;
    QTest::newRow("whole line short") << WholeWallLineText(10, 10.01) << u" 10.00 < 10.01 *NG"_s;
    QTest::newRow("whole line wide value") << WholeWallLineText(1234.567, 5) << u"1234.56 >  5.00  OK"_s;
    // Existing walls print cut, required ones rounded up: the pair never reads as passing an NG.
    QTest::newRow("whole line required rounds up")
        << WholeWallLineText(10, 10.0043) << u" 10.00 < 10.01 *NG"_s;
    QTest::newRow("whole line existing cut") << WholeWallLineText(10.019, 10.01) << u" 10.01 > 10.01  OK"_s;
    QTest::newRow("whole line float noise on a step")
        << WholeWallLineText(12.6 - 1e-12, 12.6 + 1e-12) << u" 12.60 < 12.60 *NG"_s;
    QTest::newRow("quotient ratios cut") << RatioQuotientText(0.9999, 1.139) << u"0.99 / 1.13 = "_s;
    QTest::newRow("quotient smaller first") << RatioQuotientText(4, 2) << u"2.00 / 4.00 = "_s;
    QTest::newRow("quotient equal") << RatioQuotientText(1.5, 1.5) << u"1.50 / 1.50 = "_s;
    QTest::newRow("ratio 0.5 passes") << RatioVerdict(0.5) << u" OK"_s;
    QTest::newRow("ratio below 0.5") << RatioVerdict(0.4999) << u"*NG"_s;
    QTest::newRow("message one storey passes")
        << WallRatioMessage(0.5, 0.8, -1, -1) << u" OK  全てクリア(≧0.5)"_s;
    QTest::newRow("message two storeys upper fails")
        << WallRatioMessage(0.9, 0.9, 0.9, 0.49) << u"*NG  0.5未満部分があります!"_s;
    QTest::newRow("message zero ratios fail")
        << WallRatioMessage(0, 0, -1, -1) << u"*NG  0.5未満部分があります!"_s;
    QTest::newRow("F1 full width area, one-digit factor")
        << CalcLineText(u"100.00"_s, u"0.33"_s, u"1"_s, u"33.00"_s) << u"100.00  X  0.33  X     1  = 33.00"_s;
    QTest::newRow("F1 long texts are not cut") << CalcLineText(u"1234.56"_s, u"0.333"_s, u"1.125"_s,
        u"123.45"_s) << u"1234.56  X 0.333  X 1.125  = 123.45"_s;
    QTest::newRow("F1 empty multiplier")
        << CalcLineText(u"0.00"_s, QString(), u"1"_s, u"0.00"_s) << u"  0.00  X        X     1  =  0.00"_s;
    QTest::newRow("F2 left aligned") << AdoptedLineText(2, 12.6, 100.25)
                                     << u"*採用 2階 X方向 = 12.60   Y方向 = 100.25"_s;
    QTest::newRow("F2 required rounds up") << AdoptedLineText(2, 12.601, 2.0043)
                                           << u"*採用 2階 X方向 = 12.61   Y方向 = 2.01  "_s;
    QTest::newRow("F3 wide value") << AdoptedLineText(1, 1234.5, 0)
                                   << u"*採用 1階 X方向 = 1234.50  Y方向 = 0.00  "_s;
    QTest::newRow("F5") << WholeWallPairText(1, u"a"_s, u"b"_s) << u"1階 X方向a    Y方向b"_s;
    QTest::newRow("F6") << StripRequiredText(u"12.5"_s, u"0.21"_s, 2.6) << u"  12.5  X  0.21 = 2.60"_s;
    QTest::newRow("F6 wide required")
        << StripRequiredText(u"300"_s, u"0.33"_s, 99) << u"   300  X  0.33 = 99.00"_s;
    QTest::newRow("F7") << SufficiencyText(u"5"_s, 2.52, 1.984) << u"     5  /  2.52 = 1.98"_s;
    QTest::newRow("F7 ratio 0.9999 is cut") << SufficiencyText(u"2"_s, 2.0002, 0.9999)
                                            << u"     2  /  2.01 = 0.99"_s;
    QTest::newRow("F7 ratio one by floating error") << SufficiencyText(u"2"_s, 2, 0.99999999999)
                                                    << u"     2  /  2.00 = 1.00"_s;
    QTest::newRow("F6 required rounds up")
        << StripRequiredText(u"12.01"_s, u"0.33"_s, 12.01 * 0.33) << u" 12.01  X  0.33 = 3.97"_s;
    QTest::newRow("wall ratio 0.9999 cut") << RatioShownText(0.9999) << u"0.99"_s;
    QTest::newRow("wall ratio one by floating error") << RatioShownText(0.99999999999) << u"1.00"_s;
    QTest::newRow("wall ratio below half never 0.50") << RatioShownText(0.4999999999999) << u"0.49"_s;
    QTest::newRow("F7 empty existing, no requirement")
        << SufficiencyText(QString(), 0, 0) << u"        /  0.00 = 0.00"_s;
    QTest::newRow("F8") << WallRatioLineText(2, 4, u"0.50"_s, u" OK"_s) << u"2.00 / 4.00 = 0.50  OK"_s;
}

void TestWallSheet::texts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestWallSheet::numbers_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");

    QTest::newRow("cut 0.456") << CutDecimals(0.456, 2) << 0.45;
    QTest::newRow("cut 0.4999") << CutDecimals(0.4999, 2) << 0.49;
    QTest::newRow("cut 0.9999") << CutDecimals(0.9999, 2) << 0.99;
    QTest::newRow("cut within the guard of a step") << CutDecimals(0.99999999999, 2) << 1.0;
    QTest::newRow("cut just outside the guard") << CutDecimals(1 - 2e-9, 2) << 0.99;
    QTest::newRow("cut 0.29 stays (0.29 * 100 < 29)") << CutDecimals(0.29, 2) << 0.29;
    QTest::newRow("cut 1.2698") << CutDecimals(4 / 3.15, 2) << 1.26;
    QTest::newRow("cut zero") << CutDecimals(0, 2) << 0.0;
    QTest::newRow("ratio 2 and 4") << WallRatio(2, 4) << 0.5;
    QTest::newRow("ratio both above 1") << WallRatio(4, 1.5) << 0.375;
    QTest::newRow("ratio equal") << WallRatio(1.3, 1.3) << 1.0;
    QTest::newRow("ratio with zero") << WallRatio(0, 2) << 0.0;
    QTest::newRow("ratio with zero second") << WallRatio(2, 0) << 0.0;
    QTest::newRow("text value empty") << TextValue(QString()) << 0.0;
    QTest::newRow("text value") << TextValue(u"12.50"_s) << 12.5;
}

void TestWallSheet::numbers()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QCOMPARE(actual, expected);
}

void TestWallSheet::sheet_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<Sheet>("expected");
    QTest::addColumn<QStringList>("labels"); // Label103..Label107

    const QStringList twoLabels{u"0.92"_s, u"0.75"_s, u"0.46"_s, u"0.00"_s, u"*NG  0.5未満部分があります!"_s};
    // Label103 and Label105 are emptied by the one-storey verdicts.
    const QStringList oneLabels{QString(), u"0.83"_s, QString(), u"0.66"_s, u" OK  全てクリア(≧0.5)"_s};
    QTest::newRow("two storeys") << twoStoreyHouse() << u"2"_s << u"1"_s << u"6"_s << twoStoreySheet()
                                 << twoLabels;
    QTest::newRow("two storeys, moved")
        << twoStoreyHouse() << u"10.5"_s << u"12.5"_s << u"4"_s << twoStoreySheet() << twoLabels;
    QTest::newRow("one storey") << oneStoreyHouse() << u"2"_s << u"1"_s << u"6"_s << oneStoreySheet()
                                << oneLabels;
    QTest::newRow("one storey, moved")
        << oneStoreyHouse() << u"0"_s << u"300"_s << u"8"_s << oneStoreySheet() << oneLabels;
}

void TestWallSheet::sheet()
{
    QFETCH(Inputs, inputs);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, spacing);
    QFETCH(Sheet, expected);
    QFETCH(QStringList, labels);

    House house(inputs + Inputs{{u"SaEdit4"_s, x}, {u"SaEdit5"_s, y}, {u"SaEdit3"_s, spacing}});
    const ActionResult r = house.frame.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);

    const double X = x.toDouble();
    const double Y = y.toDouble();
    const double s = spacing.toDouble();
    QCOMPARE(r.sheet.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QByteArray where
            = "record " + QByteArray::number(i) + ", line " + QByteArray::number(expected[i].line);
        QVERIFY2(r.sheet[i].text == expected[i].text,
            (where + ": " + r.sheet[i].text.toUtf8() + " != " + expected[i].text.toUtf8()).constData());
        QVERIFY2(qFuzzyCompare(r.sheet[i].x + 1000, X + expected[i].column + 1000), where.constData());
        QVERIFY2(qFuzzyCompare(r.sheet[i].y + 1000, Y - expected[i].line * s + 1000), where.constData());
    }
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(house.label(103 + i), labels[i]);
    QCOMPARE(house.frame.sheet().count, 0); // the buffer is emptied after the run
}

void TestWallSheet::sameStripsBothDirections_data()
{
    QTest::addColumn<QStringList>("strips"); // first area, first wall, second area, second wall
    QTest::addColumn<QString>("first"); // the first strip's fulfilment line
    QTest::addColumn<QString>("ratio"); // the wall ratio as printed

    // Ground multiplier 0.33: 20 m2 need 6.60 m, 25 m2 8.25 m, 10 m2 3.30 m.
    QTest::newRow("0.909 cuts to 0.90")
        << QStringList{u"20"_s, u"6"_s, u"25"_s, u"10"_s} << u"     6  /  6.60 = 0.90"_s << u"0.75"_s;
    QTest::newRow("0.9999 cuts to 0.99") << QStringList{u"10"_s, u"3.29967"_s, u"10"_s, u"3.3"_s}
                                         << u"3.29967  /  3.30 = 0.99"_s << u"0.99"_s;
    QTest::newRow("equal strips give 1.00")
        << QStringList{u"12.5"_s, u"4.5"_s, u"12.5"_s, u"4.5"_s} << u"   4.5  /  4.13 = 1.09"_s << u"1.00"_s;
}

// The same strips in X (upper, lower) and in Y (left, right) print the same ratios.
void TestWallSheet::sameStripsBothDirections()
{
    QFETCH(QStringList, strips);
    QFETCH(QString, first);
    QFETCH(QString, ratio);

    Inputs x{{u"SaEdit38"_s, strips[0]}, {u"SaEdit30"_s, strips[1]}, {u"SaEdit39"_s, strips[2]},
        {u"SaEdit31"_s, strips[3]}};
    Inputs y{{u"SaEdit40"_s, strips[0]}, {u"SaEdit32"_s, strips[1]}, {u"SaEdit41"_s, strips[2]},
        {u"SaEdit33"_s, strips[3]}};
    House house(twoStoreyHouse() + x + y
        + Inputs{{u"SaEdit4"_s, u"0"_s}, {u"SaEdit5"_s, u"0"_s}, {u"SaEdit3"_s, u"1"_s}});
    const ActionResult r = house.frame.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    // Texts of column 14 by sheet line.
    QMap<int, QString> at;
    for (const SheetLine &l : r.sheet)
        if (qFuzzyCompare(l.x + 1, 15.0))
            at[qRound(-l.y)] = l.text;
    // Ground floor (the table's method line first): X strips on lines 22-23
    // (required), 33-34 (ratios), 43 (wall ratio); Y strips on 27-28, 38-39 and 46.
    QCOMPARE(at[33], first);
    for (const auto &[lx, ly] : {std::pair{22, 27}, {23, 28}, {33, 38}, {34, 39}})
        QCOMPARE(at[ly], at[lx]);
    QVERIFY2(at[43].contains(u"= "_s + ratio), qPrintable(at[43]));
    QCOMPARE(at[46], at[43]);
    QCOMPARE(house.label(104), ratio);
    QCOMPARE(house.label(106), ratio);
}

// Every byte of the clipboard block of one run, built here from the lines.
void TestWallSheet::stockBytes()
{
    House house(oneStoreyHouse());
    const ActionResult r = house.frame.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.sheet.size(), 50);
    const QByteArray bytes = house.stock();
    QCOMPARE(
        bytes.size(), 2230 + 50 * 104 + 4 + [&] {
            int n = 0;
            for (const SheetLine &l : r.sheet)
                n += 4 + (l.text.size() + 1) * 2;
            return n;
        }());
    QCOMPARE(bytes, expectedStock(r.sheet));
    QCOMPARE(r.stock, bytes);
}

void TestWallSheet::failures_data()
{
    QTest::addColumn<Inputs>("house");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records"); // -1: the run fails, nothing is sent
    QTest::addColumn<QString>("error");

    const QString number = u"\n数値を入力してください。"_s;
    QTest::newRow("empty ground strip area") << twoStoreyHouse() << u"SaEdit38"_s << QString() << -1
                                             << u"「1階 側端部分床面積 上側」が空です。"_s + number;
    QTest::newRow("empty upper strip area") << twoStoreyHouse() << u"SaEdit35"_s << QString() << -1
                                            << u"「2階 側端部分床面積 下側」が空です。"_s + number;
    QTest::newRow("strip area not a number")
        << twoStoreyHouse() << u"SaEdit41"_s << u"1.2.3"_s << -1
        << u"「1階 側端部分床面積 右側」の「1.2.3」は数値ではありません。"_s + number;
    QTest::newRow("existing side wall not a number")
        << twoStoreyHouse() << u"SaEdit32"_s << u"-"_s << -1
        << u"「1階 Y方向 左側の存在壁量」の「-」は数値ではありません。"_s + number;
    QTest::newRow("existing upper wall not a number")
        << twoStoreyHouse() << u"SaEdit22"_s << u"x"_s << -1
        << u"「2階 X方向 上側の存在壁量」の「x」は数値ではありません。"_s + number;
    // Beside a strip without requirement the existing length is never read.
    QTest::newRow("existing wall beside zero requirement")
        << twoStoreyHouse() << u"SaEdit33"_s << u"-"_s << 78 << QString();
    QTest::newRow("upper strip area unused in one storey")
        << oneStoreyHouse() << u"SaEdit34"_s << QString() << 50 << QString();
    QTest::newRow("empty existing side wall counts 0")
        << twoStoreyHouse() << u"SaEdit30"_s << QString() << 78 << QString();
}

void TestWallSheet::failures()
{
    QFETCH(Inputs, house);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, records);
    QFETCH(QString, error);

    House h(house + Inputs{{field, text}});
    const ActionResult r = h.frame.press(u"Button3"_s);
    QCOMPARE(r.error, error);
    if (records < 0) {
        QVERIFY(!r.sent);
        QCOMPARE(h.clip.setCount(), 0);
        // A failed run leaves no verdict and no result of its own or of an earlier run.
        for (int n = 99; n <= 107; ++n)
            QCOMPARE(h.label(n), QString());
        for (int n : {6, 9, 12, 15, 18, 21})
            QCOMPARE(h.frame.control(u"SaEdit%1"_s.arg(n)).text, QString());
    } else {
        QCOMPARE(r.sheet.size(), records);
    }
    QCOMPARE(h.frame.sheet().count, 0);
    QCOMPARE(h.frame.sheet().texts.size(), 0);
}

QTEST_GUILESS_MAIN(TestWallSheet)
#include "tst_timber_wallsheet.moc"
