/*
 * Exercises the timber-frame joint check in two ways. The JointCalc helpers (braceCorrection,
 * jointLetterText, fixSigns) are tested directly from data tables. A TimberFrameModel is driven
 * the way a person would use it: set texts and list indexes, press Button1 to calculate and stock,
 * or press Button2 to clear. The tests then read back control texts, visibility, colours, the
 * sheet rows and the stock bytes placed on the clipboard. Each model test builds its own Fixture,
 * so nothing carries over between tests, but within a test the order of set and press calls
 * decides what a run sees. Expected stock bytes are assembled by local little-endian writers so
 * that they do not depend on the stock code.
 */
#include "form/Settings.h"
#include "input/Number.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "timber/TimberFrameModel.h"
#include "timber/JointBindings.h"
#include "timber/JointCalc.h"
#include "timber/JointTab.h"

#include <QtEndian>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A timber frame as a person first sees it, with the default settings.
struct Fixture
{
    // Fills the default text styles into app before starting the model, so every test begins from
    // the same start state; wholeStock depends on these defaults when it compares the style table.
    Fixture()
    {
        InitialTextStyles(app.textStyles);
        model.start();
    }

    // Texts for edits and the symbol, item indexes for lists. ComboBox1 sorts
    // first, so the storey switch always comes before the braces.
    void set(const QVariantMap &values)
    {
        // QVariantMap is a QMap, so entries apply in lexical key order: "ComboBox12" comes before
        // "ComboBox3", and every "SaEdit" key comes after every "ComboBox" key.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // String values go to setText and anything else to setIndex through toInt, so a list
            // index must be given as an int, never as a numeric string.
            const ActionResult r = it.value().typeId() == QMetaType::QString
                ? model.setText(it.key(), it.value().toString())
                : model.setIndex(it.key(), it.value().toInt());
            // On failure QVERIFY2 returns from set only, so the remaining values are not applied;
            // the calling test goes on and its own checks then see the partial state.
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
    }

    QString text(const char *name) const { return model.control(QString::fromLatin1(name)).text; }
    bool visible(const QString &name) const { return model.control(name).visible; }

    // Members are built in declaration order, so app and clipboard exist before model takes
    // references to them.
    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
};

// "x,y:text" per line, so a whole sheet reads as a list.
QStringList lines(const QList<SheetLine> &sheet)
{
    QStringList out;
    for (const SheetLine &l : sheet)
        out.append(u"%1,%2:%3"_s.arg(Number::general(l.x), Number::general(l.y), l.text));
    return out;
}

// Expected N texts reused by several tests. Here 2.5 x 0.8 - 0.4 gives 1.60; in X1a, 2.0 + 3.2 -
// 1.0 gives 4.20; in Y2a, 3.2 - 0.4 gives 2.80; in Y1a, 3.2 + 0 - 1.0 gives 2.20.
const QString X2a = u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s;
const QString X1a = u"N=(2.0+0.5)X0.8+(4.0+0.0)X0.8-1.0=4.20  (り)"_s;
const QString Y2a = u"N=(4.0+0.0)X0.8-0.4=2.80  (と)"_s;
const QString Y1a = u"N=(4.0+0.0)X0.8+(0.0+0.0)X0.8-1.0=2.20  (と)"_s;

// Two storeys: X braces on both storeys, Y braces only upstairs.
QVariantMap twoStoreyChoice(int output)
{
    // ComboBox1 stays at its start index 1 (two storeys). Index 3 on ComboBox3 picks "45X90ｼﾝｸﾞﾙ",
    // and index 6 on ComboBox5 and ComboBox8 picks "45X90ﾀﾞﾌﾞﾙ". The output index is passed
    // through unchanged, and -1 is used for "no selection".
    return {{u"ComboBox12"_s, u"C1"_s}, {u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 6}, {u"ComboBox8"_s, 6},
        {u"ComboBox22"_s, output}};
}

// Little-endian writers for the expected stock, independent of the stock code.
void putInt(QByteArray &b, qint32 v)
{
    char raw[4];
    // qToLittleEndian fixes the byte order regardless of the host, so the expected bytes are the
    // same on every platform.
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void putWord(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

void putDouble(QByteArray &b, double v)
{
    char raw[8];
    qToLittleEndian(v, raw);
    b.append(raw, 8);
}

void putText(QByteArray &b, const QString &t)
{
    // The length prefix counts bytes including the terminating zero word. For example, "K1" gives
    // (2+1)*2 = 6, followed by three words; an empty text gives a prefix of 2 and a single zero
    // word, 6 bytes in all.
    putInt(b, qint32((t.size() + 1) * 2));
    for (QChar ch : t)
        putWord(b, ch.unicode());
    putWord(b, 0);
}

QByteArray textRecord(double x, double y, int index, quint8 style)
{
    // A zero-filled 104-byte record with fields at fixed offsets: kind at byte 0, style at bytes 2
    // and 92, lay at byte 4, four doubles from byte 16, and the text index from byte 84.
    QByteArray r(104, '\0');
    r[0] = 2; // Text
    r[2] = char(style);
    r[4] = 1; // lay of the timber frame
    QByteArray d;
    // The start point and end point are both (x, y), and the 32 bytes replace exactly 32, so the
    // record stays 104 bytes long.
    putDouble(d, x);
    putDouble(d, y);
    putDouble(d, x);
    putDouble(d, y);
    r.replace(16, 32, d);
    QByteArray s;
    putInt(s, index);
    // The index points into the text list that follows all the records; in wholeStock it runs from
    // 0 to 4 in sheet order.
    r.replace(84, 4, s);
    r[92] = char(style);
    return r;
}

} // namespace

// QTest runs each slot that has a matching _data slot once per data row, and runs the remaining
// slots once each.
class TestTimberJoint : public QObject
{
    Q_OBJECT

private slots:
    void braceCorrection_data();
    void braceCorrection();
    void jointLetterText_data();
    void jointLetterText();
    void fixSigns();
    void formulaTexts_data();
    void formulaTexts();
    void braceSlots_data();
    void braceSlots();
    void startState();
    void fixedTexts_data();
    void fixedTexts();
    void storeySwitch();
    void mountingVisibility_data();
    void mountingVisibility();
    void clear();
    void sheetRows_data();
    void sheetRows();
    void wholeStock();
    void outputErrors_data();
    void outputErrors();
    void changedChoiceGreysTheNValues();
    void failedRunLeavesNothingBehind();
};

void TestTimberJoint::braceCorrection_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("leftMount");
    QTest::addColumn<int>("rightMount");
    QTest::addColumn<double>("expected");

    // Brace indexes follow the brace list: 0 is none, 1 to 3 are the 15, 30 and 45 singles, 4 to 6
    // the matching doubles. Mount 0 is the head and 1 is the foot. A mount only counts on a side
    // that has a brace.
    QTest::newRow("both none") << 0 << 0 << 1 << 1 << 0.0;
    QTest::newRow("15 single alone, head") << 1 << 0 << 0 << 0 << 0.0;
    QTest::newRow("15 single alone, foot") << 0 << 1 << 0 << 1 << 0.0;
    QTest::newRow("30 single alone, head") << 2 << 0 << 0 << 1 << 0.5;
    // A single alone moves the sum by +0.5 at the head and by -0.5 at the foot, except the 15
    // single, which gives 0.
    QTest::newRow("45 single alone, foot") << 0 << 3 << 0 << 1 << -0.5;
    QTest::newRow("mount of the empty side ignored") << 0 << 2 << 1 << 0 << 0.5;
    QTest::newRow("double alone") << 0 << 6 << 0 << 0 << 0.0;
    QTest::newRow("two singles, both foot") << 3 << 3 << 1 << 1 << 0.0;
    QTest::newRow("two singles, both head 45/45") << 3 << 3 << 0 << 0 << 1.0;
    QTest::newRow("two singles, mixed 15/30") << 1 << 2 << 0 << 1 << 0.5;
    QTest::newRow("two singles, mixed 45/30") << 3 << 2 << 1 << 0 << 1.0;
    QTest::newRow("two singles, 15/15") << 1 << 1 << 0 << 0 << 0.0;
    QTest::newRow("single beside double 30, both foot") << 1 << 5 << 1 << 1 << 0.5;
    QTest::newRow("double 45 beside single") << 6 << 2 << 0 << 1 << 0.5;
    QTest::newRow("double 15 beside single 45") << 4 << 3 << 0 << 0 << 0.0;
    QTest::newRow("two doubles") << 6 << 5 << 0 << 0 << 0.0;
    // Index 7 is past the list and counts as no brace, so the result equals a 30 single alone at
    // the head: 0.5.
    QTest::newRow("unknown index as none") << 7 << 2 << 0 << 0 << 0.5;
}

void TestTimberJoint::braceCorrection()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, leftMount);
    QFETCH(int, rightMount);
    QFETCH(double, expected);
    // The pair is built through JointBindings, so the index-to-brace and index-to-mount mapping is
    // tested together with the correction itself.
    const JointCalc::BracePair pair{JointBindings::braceAt(left), JointBindings::braceAt(right),
        JointBindings::mountAt(leftMount), JointBindings::mountAt(rightMount)};
    QCOMPARE(JointCalc::braceCorrection(pair), expected);
}

void TestTimberJoint::jointLetterText_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<QString>("expected");

    // A negative N prints its value with "→0" and one space before the letter; zero prints without
    // the arrow.
    QTest::newRow("negative") << -0.6 << u"=-0.60 →0 (い)"_s;
    QTest::newRow("zero") << 0.0 << u"=0.00 (い)"_s;
    // At 0.65 the letter is still ろ, while 0.6502, which also prints as 0.65, already gets は; the
    // letter is chosen from the unrounded value.
    QTest::newRow("0.65") << 0.65 << u"=0.65  (ろ)"_s;
    QTest::newRow("above 0.65 margin") << 0.6502 << u"=0.65  (は)"_s;
    QTest::newRow("1.0") << 1.0 << u"=1.00  (は)"_s;
    QTest::newRow("1.4") << 1.4 << u"=1.40  (に)"_s;
    QTest::newRow("1.6") << 1.6 << u"=1.60  (ほ)"_s;
    QTest::newRow("1.8") << 1.8 << u"=1.80  (へ)"_s;
    // In doubles, 4.0 * 0.8 - 0.4 comes out a hair above 2.8, yet it still gets と, so the bound
    // must allow a small margin.
    QTest::newRow("a hair above 2.8") << 4.0 * 0.8 - 0.4 << u"=2.80  (と)"_s;
    QTest::newRow("2.85") << 2.85 << u"=2.85  (ち)"_s;
    QTest::newRow("3.7") << 3.7 << u"=3.70  (ち)"_s;
    QTest::newRow("4.7") << 4.7 << u"=4.70  (り)"_s;
    QTest::newRow("5.6") << 5.6 << u"=5.60  (ぬ)"_s;
    // Past the last class the text is only "(－ NG)", with no number and no "=".
    QTest::newRow("5.65") << 5.65 << u"(－ NG)"_s;
}

void TestTimberJoint::jointLetterText()
{
    QFETCH(double, n);
    QFETCH(QString, expected);
    QCOMPARE(JointCalc::jointLetterText(n), expected);
}

void TestTimberJoint::fixSigns()
{
    // Each "+-" collapses to "-", however many occur, and a text with no "+-" comes back
    // unchanged.
    QCOMPARE(JointCalc::fixSigns(u"N=(2.0+-0.5)X0.8-0.4"_s), u"N=(2.0-0.5)X0.8-0.4"_s);
    QCOMPARE(JointCalc::fixSigns(u"(0.0+-0.5)X0.8+(1.5+-0.5)"_s), u"(0.0-0.5)X0.8+(1.5-0.5)"_s);
    QCOMPARE(JointCalc::fixSigns(u"N=(2.0+0.5)"_s), u"N=(2.0+0.5)"_s);
}

void TestTimberJoint::formulaTexts_data()
{
    // Each row sets the choices, runs once, and expects the four N labels; an empty string means
    // that direction has no formula.
    QTest::addColumn<QVariantMap>("choice");
    QTest::addColumn<QString>("label25"); // upper X
    QTest::addColumn<QString>("label26"); // first X
    QTest::addColumn<QString>("label27"); // upper Y
    QTest::addColumn<QString>("label28"); // first Y

    const QString none;
    QTest::newRow("one storey, single at the head")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox3"_s, 3}} << X2a << none << none << none;
    QTest::newRow("one storey, single at the foot")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox3"_s, 3}, {u"ComboBox13"_s, 1}}
        << u"N=(2.0-0.5)X0.8-0.4=0.80  (は)"_s << none << none << none;
    QTest::newRow("two storeys, double downstairs")
        << QVariantMap{{u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 6}} << X2a << X1a << none << none;
    QTest::newRow("other column, equal singles")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox7"_s, 1}, {u"ComboBox3"_s, 1}, {u"ComboBox4"_s, 1}}
        << u"N=(0.0+0.0)X0.5-0.6=-0.60 →0 (い)"_s << none << none << none;
    QTest::newRow("two singles at the foot, exactly zero")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox3"_s, 1}, {u"ComboBox4"_s, 2}, {u"ComboBox13"_s, 1},
               {u"ComboBox14"_s, 1}}
        << u"N=(0.5+0.0)X0.8-0.4=0.00 (い)"_s << none << none << none;
    QTest::newRow("two singles, mixed mounts")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox3"_s, 1}, {u"ComboBox4"_s, 2}, {u"ComboBox14"_s, 1}}
        << u"N=(0.5+0.5)X0.8-0.4=0.40  (ろ)"_s << none << none << none;
    // A 45 double alone gives (4.0+0.0)X0.8-0.4, the same text as Y2a, which is why Y2a is reused
    // for an X label here.
    QTest::newRow("2.8 margin") << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox3"_s, 6}} << Y2a << none
                                << none << none;
    QTest::newRow("Y, right single at the foot")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox9"_s, 2}, {u"ComboBox18"_s, 1}} << none << none
        << u"N=(1.5-0.5)X0.8-0.4=0.40  (ろ)"_s << none;
    QTest::newRow("first storey without braces of its own")
        << QVariantMap{{u"ComboBox8"_s, 2}} << none << none << u"N=(1.5+0.5)X0.8-0.4=1.20  (に)"_s
        << u"N=(1.5+0.5)X0.8+(0.0+0.0)X0.8-1.0=0.60  (ろ)"_s;
    QTest::newRow("zero made of 2.0 x 0.8 - 1.6")
        << QVariantMap{{u"ComboBox21"_s, 1}, {u"ComboBox3"_s, 4}} << u"N=(2.0+0.0)X0.8-0.4=1.20  (に)"_s
        << u"N=(2.0+0.0)X0.8+(0.0+0.0)X0.5-1.6=0.00 (い)"_s << none << none;
    QTest::newRow("first storey only, single beside double")
        << QVariantMap{{u"ComboBox21"_s, 1}, {u"ComboBox10"_s, 5}, {u"ComboBox11"_s, 2}} << none << none
        << none << u"N=(0.0+0.0)X0.8+(1.5+0.5)X0.5-1.6=-0.60 →0 (い)"_s;
    QTest::newRow("largest N") << QVariantMap{{u"ComboBox3"_s, 6}, {u"ComboBox5"_s, 6}} << Y2a
                               << u"N=(4.0+0.0)X0.8+(4.0+0.0)X0.8-1.0=5.40  (ぬ)"_s << none << none;
    QTest::newRow("no brace") << QVariantMap{} << none << none << none << none;
    QTest::newRow("one storey hides the first storey")
        << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox8"_s, 3}} << none << none << X2a << none;
}

void TestTimberJoint::formulaTexts()
{
    QFETCH(QVariantMap, choice);
    QFETCH(QString, label25);
    QFETCH(QString, label26);
    QFETCH(QString, label27);
    QFETCH(QString, label28);

    Fixture f;
    f.set(choice);
    // Button1 calculates, fills the labels and stocks; a non-empty error would leave the labels
    // empty.
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(f.text("Label25"), label25);
    QCOMPARE(f.text("Label26"), label26);
    QCOMPARE(f.text("Label27"), label27);
    QCOMPARE(f.text("Label28"), label28);
    // After a successful run the focus moves to the symbol field.
    QCOMPARE(f.model.focus(), u"ComboBox12"_s);
    // The texts live only during the run.
    const JointTab &tab = f.model.joint();
    const JointCalc::Result &run = tab.runningResult();
    QVERIFY(run.upperX.isEmpty() && run.upperY.isEmpty() && run.firstX.isEmpty() && run.firstY.isEmpty());
}

// Each brace list and its mounting list feed their own storey and direction:
// a 45X90 single at the foot alone gives (2.0-0.5), at the head it would be (2.0+0.5).
void TestTimberJoint::braceSlots_data()
{
    // Each row puts a 45 single at the foot (brace index 3, mount index 1) into one slot. An upper
    // brace fills its upper label and also the first-storey label of the same direction: 1.5 x 0.8
    // + 0 - 1.0 = 0.20. A first-storey brace gives the same 0.20 with the terms swapped.
    QTest::addColumn<QString>("brace");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("label25"); // upper X
    QTest::addColumn<QString>("label26"); // first X
    QTest::addColumn<QString>("label27"); // upper Y
    QTest::addColumn<QString>("label28"); // first Y

    const QString none;
    const QString upper = u"N=(2.0-0.5)X0.8-0.4=0.80  (は)"_s;
    const QString upperThenFirst = u"N=(2.0-0.5)X0.8+(0.0+0.0)X0.8-1.0=0.20  (ろ)"_s;
    const QString first = u"N=(0.0+0.0)X0.8+(2.0-0.5)X0.8-1.0=0.20  (ろ)"_s;
    QTest::newRow("upper X left") << u"ComboBox3"_s << u"ComboBox13"_s << upper << upperThenFirst << none << none;
    QTest::newRow("upper X right") << u"ComboBox4"_s << u"ComboBox14"_s << upper << upperThenFirst << none << none;
    QTest::newRow("first X left") << u"ComboBox5"_s << u"ComboBox15"_s << none << first << none << none;
    QTest::newRow("first X right") << u"ComboBox6"_s << u"ComboBox16"_s << none << first << none << none;
    QTest::newRow("upper Y left") << u"ComboBox8"_s << u"ComboBox17"_s << none << none << upper << upperThenFirst;
    QTest::newRow("upper Y right") << u"ComboBox9"_s << u"ComboBox18"_s << none << none << upper << upperThenFirst;
    QTest::newRow("first Y left") << u"ComboBox10"_s << u"ComboBox19"_s << none << none << none << first;
    QTest::newRow("first Y right") << u"ComboBox11"_s << u"ComboBox20"_s << none << none << none << first;
}

void TestTimberJoint::braceSlots()
{
    QFETCH(QString, brace);
    QFETCH(QString, mount);
    QFETCH(QString, label25);
    QFETCH(QString, label26);
    QFETCH(QString, label27);
    QFETCH(QString, label28);

    Fixture f;
    // Two separate calls fix the order: in one map "ComboBox13" would sort before "ComboBox3", so
    // the mount would be set while its brace was still 筋かいなし.
    f.set({{brace, 3}});
    f.set({{mount, 1}});
    QCOMPARE(f.model.press(u"Button1"_s).error, QString());
    QCOMPARE(f.text("Label25"), label25);
    QCOMPARE(f.text("Label26"), label26);
    QCOMPARE(f.text("Label27"), label27);
    QCOMPARE(f.text("Label28"), label28);
}

void TestTimberJoint::startState()
{
    Fixture f;
    // The model starts in two-storey mode with output index 0, which means all results.
    QCOMPARE(f.model.control(u"ComboBox1"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox1"_s).items,
        (QStringList{u"平屋建て　（２階建ての、2階部分がない1階）"_s, u"２階建て　"_s}));
    QCOMPARE(f.model.control(u"ComboBox3"_s).items.size(), 7);
    QCOMPARE(f.model.control(u"ComboBox3"_s).items.at(1), u"15X90（9φ）ｼﾝｸﾞﾙ"_s);
    QCOMPARE(f.model.control(u"ComboBox3"_s).items.at(6), u"45X90ﾀﾞﾌﾞﾙ"_s);
    QCOMPARE(f.model.control(u"ComboBox13"_s).items, (QStringList{u"柱頭部に取付く"_s, u"柱脚部に取付く"_s}));
    QCOMPARE(f.text("Label3"), u"2階筋かい　「左」"_s);
    QCOMPARE(f.text("Button1"), u"計算･ｽﾄｯｸ"_s);
    QCOMPARE(f.text("Button2"), u"ｸﾘｱ-"_s);
    QCOMPARE(f.model.control(u"ComboBox22"_s).index, 0);
    // The design state shows every mounting choice until the first change.
    for (int n = 13; n <= 20; ++n) {
        QVERIFY(f.visible(u"ComboBox%1"_s.arg(n)));
        QVERIFY(f.visible(u"Label%1"_s.arg(n)));
    }
    // The keyboard reaches the check button and the output list; not the clear button.
    QVERIFY(f.model.control(u"Button1"_s).tabStop);
    QVERIFY(f.model.control(u"ComboBox22"_s).tabStop);
    QVERIFY(!f.model.control(u"Button2"_s).tabStop);
}

void TestTimberJoint::fixedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    const QStringList positions{u"出隅"_s, u"その他"_s};
    const QStringList braces{u"筋かいなし"_s, u"15X90（9φ）ｼﾝｸﾞﾙ"_s, u"30X90ｼﾝｸﾞﾙ"_s, u"45X90ｼﾝｸﾞﾙ"_s,
        u"15X90（9φ）ﾀﾞﾌﾞﾙ"_s, u"30X90ﾀﾞﾌﾞﾙ"_s, u"45X90ﾀﾞﾌﾞﾙ"_s};
    QTest::newRow("column position, upper") << u"ComboBox7"_s << u"出隅"_s << positions;
    QTest::newRow("column position, first") << u"ComboBox21"_s << u"出隅"_s << positions;
    // One row per brace list, all eight sharing the same seven items and starting at 筋かいなし.
    for (const char *n : {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox8", "ComboBox9",
             "ComboBox10", "ComboBox11"})
        QTest::newRow(n) << QString::fromLatin1(n) << u"筋かいなし"_s << braces;
    QTest::newRow("output choice") << u"ComboBox22"_s << u"計算結果全て出力"_s
                                   << QStringList{u"計算結果全て出力"_s, u"採用する結果のみ出力"_s};
    // Label29 reads "2階" at start because ComboBox1 starts in two-storey mode; storeySwitch shows
    // it changing to "1階".
    QTest::newRow("storey label") << u"Label29"_s << u"2階"_s << QStringList();
    QTest::newRow("first-storey label") << u"Label21"_s << u"1階"_s << QStringList();
    QTest::newRow("first storey, Y right") << u"Label11"_s << u"1階筋かい　「右」"_s << QStringList();
    // 17 and 18 blanks make these captions wrap onto two lines.
    QTest::newRow("upper X caption") << u"Label22"_s
                                     << u"2階X方向 (平屋建てまたは、2階建ての2階部分"_s + QString(17, u' ')
            + u"がない1階）"_s << QStringList();
    QTest::newRow("upper Y caption") << u"Label24"_s
                                     << u"2階Ｙ方向　(平屋建てまたは、2階建ての2階部分"_s + QString(18, u' ')
            + u"がない1階）"_s << QStringList();
    QTest::newRow("first X caption") << u"Label23"_s << u"1階X方向"_s << QStringList();
    QTest::newRow("first Y caption") << u"Label30"_s << u"1階Y方向"_s << QStringList();
    QTest::newRow("note") << u"Label12"_s << u"*計算結果は、告示1460号第二号表三の柱の仕口の仕様参照"_s
                          << QStringList();
}

void TestTimberJoint::fixedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    Fixture f;
    const Control &ctl = f.model.control(name);
    QCOMPARE(ctl.text, text);
    // Label rows carry no items, so only their text is compared.
    if (!items.isEmpty())
        QCOMPARE(ctl.items, items);
}

void TestTimberJoint::storeySwitch()
{
    Fixture f;
    // Choices on first-storey controls, including a mount, are set and run first, so there is a
    // result and a mount index to watch across the switch.
    f.set({{u"ComboBox5"_s, 2}, {u"ComboBox11"_s, 6}, {u"ComboBox15"_s, 1}});
    f.model.press(u"Button1"_s);
    const QString firstX = f.text("Label26");
    QVERIFY(!firstX.isEmpty());

    // Switching to one storey renames the upper captions to 1階, hides every first-storey control
    // and resets the first-storey braces to 0.
    f.set({{u"ComboBox1"_s, 0}});
    QCOMPARE(f.text("Label29"), u"1階"_s);
    QCOMPARE(f.text("Label3"), u"1階筋かい　「左」"_s);
    QCOMPARE(f.text("Label8"), u"1階筋かい　「左」"_s);
    QCOMPARE(f.text("Label4"), u"1階筋かい　「右」"_s);
    QCOMPARE(f.text("Label9"), u"1階筋かい　「右」"_s);
    for (const char *n : {"Label5", "Label6", "Label10", "Label11", "Label15", "Label16", "Label19",
             "Label20", "Label21", "ComboBox5", "ComboBox6", "ComboBox10", "ComboBox11", "ComboBox15",
             "ComboBox16", "ComboBox19", "ComboBox20", "ComboBox21"})
        QVERIFY2(!f.visible(QString::fromLatin1(n)), n);
    for (const char *n : {"ComboBox5", "ComboBox6", "ComboBox10", "ComboBox11"})
        QCOMPARE(f.model.control(QString::fromLatin1(n)).index, 0);
    QCOMPARE(f.model.control(u"ComboBox15"_s).index, 1); // a hidden mount keeps its index
    QCOMPARE(f.text("Label26"), firstX); // results stay until the next run

    // Switching back shows the first-storey braces and labels again, but not the mounts, because
    // each mount follows its own brace.
    f.set({{u"ComboBox1"_s, 1}});
    QCOMPARE(f.text("Label29"), u"2階"_s);
    QCOMPARE(f.text("Label3"), u"2階筋かい　「左」"_s);
    QCOMPARE(f.text("Label9"), u"2階筋かい　「右」"_s);
    for (const char *n : {"Label5", "Label6", "Label10", "Label11", "Label21", "ComboBox5", "ComboBox6",
             "ComboBox10", "ComboBox11", "ComboBox21"})
        QVERIFY2(f.visible(QString::fromLatin1(n)), n);
    // The braces stay "筋かいなし", so their mounts stay hidden.
    QCOMPARE(f.model.control(u"ComboBox5"_s).index, 0);
    QVERIFY(!f.visible(u"ComboBox15"_s));
    QVERIFY(!f.visible(u"Label15"_s));
}

void TestTimberJoint::mountingVisibility_data()
{
    QTest::addColumn<QString>("brace");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("visible");

    const QStringList braces = {u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s, u"ComboBox6"_s,
        u"ComboBox8"_s, u"ComboBox9"_s, u"ComboBox10"_s, u"ComboBox11"_s};
    // Mount and label numbers follow the brace order: the i-th brace list drives ComboBox(13+i)
    // and Label(13+i).
    for (int i = 0; i < braces.size(); ++i) {
        const QString mount = u"ComboBox%1"_s.arg(13 + i);
        const QString label = u"Label%1"_s.arg(13 + i);
        // Singles (1 and 3) show the mount and doubles (4 and 6) hide it, which the row's expected
        // value encodes as index <= 3.
        for (int index : {1, 3, 4, 6})
            QTest::addRow("%s=%d", qPrintable(braces[i]), index)
                << braces[i] << index << mount << label << (index <= 3);
    }
}

void TestTimberJoint::mountingVisibility()
{
    QFETCH(QString, brace);
    QFETCH(int, index);
    QFETCH(QString, mount);
    QFETCH(QString, label);
    QFETCH(bool, visible);

    Fixture f;
    // Passing through another index first makes the final setIndex a second real change, so the
    // check sees post-change visibility and not the start state. Index 1 detours through 2; the
    // others detour through 1. Neither call's result is checked.
    f.model.setIndex(brace, index == 1 ? 2 : 1); // a real change first
    f.model.setIndex(brace, index);
    QCOMPARE(f.visible(mount), visible);
    QCOMPARE(f.visible(label), visible);
    // Every other mounting choice follows its own brace, "筋かいなし".
    for (int n = 13; n <= 20; ++n) {
        if (u"ComboBox%1"_s.arg(n) != mount)
            QVERIFY(!f.visible(u"ComboBox%1"_s.arg(n)));
    }
}

void TestTimberJoint::clear()
{
    Fixture f;
    // Non-brace choices are set as well, so the test can tell which values the clear button keeps
    // and which it resets.
    f.set({{u"ComboBox12"_s, u"C3"_s}, {u"ComboBox7"_s, 1}, {u"ComboBox21"_s, 1}, {u"ComboBox3"_s, 2},
        {u"ComboBox13"_s, 1}, {u"ComboBox6"_s, 5}, {u"ComboBox9"_s, 1}, {u"ComboBox10"_s, 4},
        {u"ComboBox22"_s, 1}});
    f.model.press(u"Button1"_s);
    QVERIFY(!f.text("Label25").isEmpty());

    // Button2 sends no stock; it resets the eight brace lists, empties the N labels and hides
    // every mount.
    const ActionResult r = f.model.press(u"Button2"_s);
    QVERIFY(!r.sent);
    for (const char *n : {"ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox8", "ComboBox9",
             "ComboBox10", "ComboBox11"})
        QCOMPARE(f.model.control(QString::fromLatin1(n)).index, 0);
    for (const char *n : {"Label25", "Label26", "Label27", "Label28"})
        QCOMPARE(f.text(n), QString());
    for (int n = 13; n <= 20; ++n)
        QVERIFY(!f.visible(u"ComboBox%1"_s.arg(n)));
    QCOMPARE(f.model.focus(), u"ComboBox12"_s);
    // The symbol, both column positions, the mount indexes and the output choice all survive the
    // clear.
    QCOMPARE(f.text("ComboBox12"), u"C3"_s);
    QCOMPARE(f.model.control(u"ComboBox7"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox21"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox13"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox22"_s).index, 1);
}

void TestTimberJoint::sheetRows_data()
{
    QTest::addColumn<QVariantMap>("choice");
    QTest::addColumn<QStringList>("expected");

    // Default geometry puts captions at x=2 and formulas at x=17, with rows stepping 6 down from
    // y=1. Upper X 1.60 < Y 2.80 adopts Y; first-storey X 4.20 >= Y 2.20 adopts X.
    QTest::newRow("two storeys, all results")
        << twoStoreyChoice(0)
        << QStringList{u"2,1:符号"_s, u"17,1:C1"_s, u"2,-5:2階 X"_s, u"17,-5:"_s + X2a, u"2,-11:2階 Y"_s,
               u"17,-11:"_s + Y2a, u"2,-17:2階(X＜Y)より *Y方向採用"_s, u"2,-23:1階 X"_s, u"17,-23:"_s + X1a,
               u"2,-29:1階 Y"_s, u"17,-29:"_s + Y1a, u"2,-35:1階(X≧Y)より *X方向採用"_s};
    // An unknown output choice from the settings file leaves the list
    // without a selection; the sheet then lists everything.
    QTest::newRow("no output choice: all results")
        << twoStoreyChoice(-1)
        << QStringList{u"2,1:符号"_s, u"17,1:C1"_s, u"2,-5:2階 X"_s, u"17,-5:"_s + X2a, u"2,-11:2階 Y"_s,
               u"17,-11:"_s + Y2a, u"2,-17:2階(X＜Y)より *Y方向採用"_s, u"2,-23:1階 X"_s, u"17,-23:"_s + X1a,
               u"2,-29:1階 Y"_s, u"17,-29:"_s + Y1a, u"2,-35:1階(X≧Y)より *X方向採用"_s};
    // Adopted-only output keeps one row per storey, naming the adopted direction in brackets.
    QTest::newRow("two storeys, adopted only")
        << twoStoreyChoice(1)
        << QStringList{u"2,1:符号"_s, u"17,1:C1"_s, u"2,-5:2階(Y)"_s, u"17,-5:"_s + Y2a, u"2,-11:1階(X)"_s,
               u"17,-11:"_s + X1a};

    QVariantMap moved = twoStoreyChoice(1);
    moved.insert(u"SaEdit4"_s, u"10"_s);
    moved.insert(u"SaEdit5"_s, u"50"_s);
    moved.insert(u"SaEdit3"_s, u"4.5"_s);
    // SaEdit4 and SaEdit5 move the origin to (10, 50), SaEdit3 sets the row step to 4.5, and
    // formulas stay 15 to the right: 50, 45.5, 41.
    QTest::newRow("other geometry") << moved
                                    << QStringList{u"10,50:符号"_s, u"25,50:C1"_s, u"10,45.5:2階(Y)"_s,
                                           u"25,45.5:"_s + Y2a, u"10,41:1階(X)"_s, u"25,41:"_s + X1a};

    // Without any brace the sheet is empty, even though a symbol is given.
    QTest::newRow("no brace: empty sheet") << QVariantMap{{u"ComboBox12"_s, u"C1"_s}} << QStringList{};

    QVariantMap noSymbol = twoStoreyChoice(1);
    noSymbol.remove(u"ComboBox12"_s);
    // An empty symbol drops only the symbol's row; the "符号" caption stays.
    QTest::newRow("empty symbol") << noSymbol
                                  << QStringList{u"2,1:符号"_s, u"2,-5:2階(Y)"_s, u"17,-5:"_s + Y2a,
                                         u"2,-11:1階(X)"_s, u"17,-11:"_s + X1a};

    const QString equalY = u"N=(0.0+0.0)X0.8-0.4=-0.40 →0 (い)"_s;
    // X has no braces while Y sums to -0.40 →0, so X≧Y adopts X. In adopted-only mode the adopted
    // X has no formula, and only the caption and symbol remain.
    const QVariantMap tie{
        {u"ComboBox1"_s, 0}, {u"ComboBox12"_s, u"P"_s}, {u"ComboBox8"_s, 1}, {u"ComboBox9"_s, 1}};
    QTest::newRow("one storey, tie, all results")
        << tie
        << QStringList{u"2,1:符号"_s, u"17,1:P"_s, u"2,-5:1階 Y"_s, u"17,-5:"_s + equalY,
               u"2,-11:1階(X≧Y)より *X方向採用"_s};
    QVariantMap tieAdopted = tie;
    tieAdopted.insert(u"ComboBox22"_s, 1);
    QTest::newRow("one storey, tie, adopted only") << tieAdopted << QStringList{u"2,1:符号"_s, u"17,1:P"_s};

    // On one storey, X2a (1.60) < Y2a (2.80), so only the Y row is listed, under "1階".
    QTest::newRow("one storey, Y adopted") << QVariantMap{{u"ComboBox1"_s, 0}, {u"ComboBox12"_s, u"P"_s},
        {u"ComboBox8"_s, 6}, {u"ComboBox3"_s, 3},
        {u"ComboBox22"_s, 1}} << QStringList{u"2,1:符号"_s, u"17,1:P"_s, u"2,-5:1階(Y)"_s, u"17,-5:"_s + Y2a};

    // 2.5 x 0.8 + 0.5 x 0.8 and 3.0 x 0.8 are both 1.4: X wins the tie.
    QTest::newRow("equal first-storey N of different make")
        << QVariantMap{{u"ComboBox12"_s, u"P"_s}, {u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 1},
               {u"ComboBox6"_s, 2}, {u"ComboBox15"_s, 1}, {u"ComboBox16"_s, 1}, {u"ComboBox8"_s, 5},
               {u"ComboBox22"_s, 1}}
        << QStringList{u"2,1:符号"_s, u"17,1:P"_s, u"2,-5:2階(Y)"_s,
               u"17,-5:N=(3.0+0.0)X0.8-0.4=2.00  (と)"_s, u"2,-11:1階(X)"_s,
               u"17,-11:N=(2.0+0.5)X0.8+(0.5+0.0)X0.8-1.0=1.40  (に)"_s};

    const QString firstOnly = u"N=(0.0+0.0)X0.8+(2.0+0.5)X0.8-1.0=1.00  (は)"_s;
    // With no upper braces, the upper rows are omitted and the first-storey formula uses (0.0+0.0)
    // for the upper term: 2.5 x 0.8 - 1.0 = 1.00.
    QTest::newRow("first storey braces only")
        << QVariantMap{{u"ComboBox12"_s, u"P"_s}, {u"ComboBox5"_s, 3}}
        << QStringList{u"2,1:符号"_s, u"17,1:P"_s, u"2,-5:1階 X"_s, u"17,-5:"_s + firstOnly,
               u"2,-11:1階(X≧Y)より *X方向採用"_s};
    QTest::newRow("first storey braces only, adopted only")
        << QVariantMap{{u"ComboBox12"_s, u"P"_s}, {u"ComboBox5"_s, 3}, {u"ComboBox22"_s, 1}}
        << QStringList{u"2,1:符号"_s, u"17,1:P"_s, u"2,-5:1階(X)"_s, u"17,-5:"_s + firstOnly};
}

void TestTimberJoint::sheetRows()
{
    QFETCH(QVariantMap, choice);
    QFETCH(QStringList, expected);

    Fixture f;
    f.set(choice);
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    QCOMPARE(lines(r.sheet), expected);
    QByteArray onClipboard;
    // The stock goes to the clipboard under the "Kestock00" format, and those bytes must equal
    // what the run reports.
    QVERIFY(f.clipboard.data(u"Kestock00"_s, &onClipboard));
    QCOMPARE(onClipboard, r.stock);
    if (expected.isEmpty())
        QCOMPARE(r.stock, QByteArray(4, '\0'));
    // The model's own sheet stays empty after a run; the rows reach only the result and the
    // clipboard.
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().texts.isEmpty());
}

void TestTimberJoint::wholeStock()
{
    Fixture f;
    f.app.textStyles[20].width = 77; // styles from 12 on travel untouched
    // One storey with a 45 single, symbol K1, width 30 and gap 10 from SaEdit42 and SaEdit43, and
    // "50" in ComboCalc1.
    f.set({{u"ComboBox1"_s, 0}, {u"ComboBox12"_s, u"K1"_s}, {u"ComboBox3"_s, 3}, {u"ComboBox2"_s, 4},
        {u"SaEdit42"_s, u"30"_s}, {u"SaEdit43"_s, u"10"_s}, {u"ComboCalc1"_s, u"50"_s}});
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());

    const QStringList texts = {u"符号"_s, u"K1"_s, u"1階 X"_s, X2a, u"1階(X≧Y)より *X方向採用"_s};
    QByteArray expected;
    // The header is 4 + 3 x 8 + 16 x 8 = 156 bytes; each of the 61 style entries is 3 x 4 + 5 x 2
    // + 6 + 6 = 34 bytes; 156 + 61 x 34 = 2230, which the size check confirms.
    putInt(expected, 5);
    putDouble(expected, 0.0);
    putDouble(expected, 1.0);
    putDouble(expected, 1.0);
    for (int i = 0; i < 16; ++i)
        putDouble(expected, 50.0);
    for (int i = 0; i <= 60; ++i) {
        // Only the first 12 entries take the width, gap and fixed values; entry 20 carries the 77
        // set by the fixture, and all other entries are zero.
        const bool frame = i < 12;
        putInt(expected, frame ? 0xFFFFFF : 0);
        putInt(expected, 0);
        putInt(expected, 0);
        putWord(expected, frame ? 30 : (i == 20 ? 77 : 0));
        putWord(expected, frame ? 30 : 0);
        putWord(expected, frame ? 10 : 0);
        putWord(expected, frame ? 1 : 0);
        putWord(expected, 0);
        putText(expected, QString());
        putText(expected, QString());
    }
    QCOMPARE(expected.size(), 2230);
    // Five text records follow in sheet order, each pointing by index into the text list appended
    // after them.
    expected += textRecord(2, 1, 0, 5);
    expected += textRecord(17, 1, 1, 5);
    expected += textRecord(2, -5, 2, 5);
    expected += textRecord(17, -5, 3, 5);
    expected += textRecord(2, -11, 4, 5);
    putInt(expected, 5);
    for (const QString &t : texts)
        putText(expected, t);

    QCOMPARE(r.stock.size(), expected.size());
    QCOMPARE(r.stock, expected);
}

void TestTimberJoint::outputErrors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");

    // Whole-number fields and decimal fields end their messages with different hints, and an empty
    // field or an out-of-range width gets its own wording.
    const QString number = u"\n数値を入力してください。"_s;
    const QString integer = u"\n整数を入力してください。"_s;
    QTest::newRow("width not an integer")
        << u"SaEdit42"_s << u"2.5"_s << u"「文字幅」の「2.5」は整数ではありません。"_s + integer;
    QTest::newRow("gap empty") << u"SaEdit43"_s << QString() << u"「文字空き」が空です。"_s + integer;
    QTest::newRow("width out of range")
        << u"SaEdit42"_s << u"70000"_s << u"「文字幅」は 0 から 9999 までの整数で入力してください。"_s;
    QTest::newRow("X distance") << u"SaEdit4"_s << u"x"_s
                                << u"「基準点からの Ｘ方向距離」の「x」は数値ではありません。"_s + number;
    QTest::newRow("Y distance") << u"SaEdit5"_s << u"1..2"_s
                                << u"「基準点からの Ｙ方向距離」の「1..2」は数値ではありません。"_s + number;
    QTest::newRow("spacing empty") << u"SaEdit3"_s << QString() << u"「文字間隔」が空です。"_s + number;
}

// A run that stops sends nothing and empties the N values of the last run.
void TestTimberJoint::outputErrors()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, error);

    Fixture f;
    f.set({{u"ComboBox3"_s, 3}});
    QVERIFY(f.model.press(u"Button1"_s).sent);
    QCOMPARE(f.text("Label25"), X2a);
    // setText's result is left unchecked, because the error is expected from the press that
    // follows.
    f.model.setText(field, value);
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, error);
    QVERIFY(!r.sent);
    QVERIFY(r.stock.isEmpty());
    // The earlier X2a is gone too, so a failed run never leaves old N values showing.
    for (const char *label : {"Label25", "Label26", "Label27", "Label28"})
        QCOMPARE(f.text(label), QString());
    QCOMPARE(f.model.sheet().count, 0);
}

void TestTimberJoint::changedChoiceGreysTheNValues()
{
    Fixture f;
    f.set({{u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 6}});
    QVERIFY(f.model.press(u"Button1"_s).sent);
    // Right after a run the N labels carry no colour.
    QCOMPARE(f.model.control(u"Label25"_s).color, QString());
    // Changing a brace greys each filled N label, because its value no longer matches the choices.
    f.set({{u"ComboBox4"_s, 2}});
    QCOMPARE(f.model.control(u"Label25"_s).color, u"clGray"_s);
    QCOMPARE(f.model.control(u"Label26"_s).color, u"clGray"_s);
    QCOMPARE(f.model.control(u"Label27"_s).color, QString()); // empty: nothing to grey
    // The output settings are no input of the N values.
    QVERIFY(f.model.press(u"Button1"_s).sent);
    f.set({{u"SaEdit3"_s, u"7"_s}});
    QCOMPARE(f.model.control(u"Label25"_s).color, QString());
}

void TestTimberJoint::failedRunLeavesNothingBehind()
{
    Fixture f;
    // "?" in the spacing field makes the run fail after the braces and symbol are already set.
    f.set({{u"ComboBox3"_s, 3}, {u"ComboBox12"_s, u"C"_s}, {u"SaEdit3"_s, u"?"_s}});
    QVERIFY(!f.model.press(u"Button1"_s).error.isEmpty());
    const JointTab &tab = f.model.joint();
    QVERIFY(tab.runningResult().upperX.isEmpty() && tab.runningResult().firstX.isEmpty());

    // Without braces the next run has no rows at all, not the failed run's.
    f.set({{u"SaEdit3"_s, u"6"_s}});
    // Clearing resets the braces before the retry, so a correct run has nothing to list.
    f.model.press(u"Button2"_s);
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    QVERIFY(r.sheet.isEmpty());
    // The retry stocks the same four zero bytes as any empty run, with no rows left from the
    // failed attempt.
    QCOMPARE(r.stock, QByteArray(4, '\0'));
}

// The runner uses a core application without a GUI, so these tests run headless.
QTEST_GUILESS_MAIN(TestTimberJoint)
#include "tst_timber_joint.moc"
