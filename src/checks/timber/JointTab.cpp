#include "timber/JointTab.h"

#include "timber/TimberFrameModel.h"
#include "timber/JointSheet.h"

using namespace Qt::StringLiterals;

namespace {

using Kind = Control::Kind;

const QStringList &braceItems()
{
    static const QStringList items = {
        u"筋かいなし"_s,
        u"15X90（9φ）ｼﾝｸﾞﾙ"_s,
        u"30X90ｼﾝｸﾞﾙ"_s,
        u"45X90ｼﾝｸﾞﾙ"_s,
        u"15X90（9φ）ﾀﾞﾌﾞﾙ"_s,
        u"30X90ﾀﾞﾌﾞﾙ"_s,
        u"45X90ﾀﾞﾌﾞﾙ"_s,
    };
    return items;
}

const QStringList &mountItems()
{
    static const QStringList items = {u"柱頭部に取付く"_s, u"柱脚部に取付く"_s};
    return items;
}

const QStringList &positionItems()
{
    static const QStringList items = {u"出隅"_s, u"その他"_s};
    return items;
}

// Each brace choice with the mounting choice and label beside it.
struct BraceSlot
{
    const char16_t *brace;
    const char16_t *mount;
    const char16_t *mountLabel;
};

const BraceSlot braceSlots[] = {
    {u"ComboBox3", u"ComboBox13", u"Label13"},
    {u"ComboBox4", u"ComboBox14", u"Label14"},
    {u"ComboBox5", u"ComboBox15", u"Label15"},
    {u"ComboBox6", u"ComboBox16", u"Label16"},
    {u"ComboBox8", u"ComboBox17", u"Label17"},
    {u"ComboBox9", u"ComboBox18", u"Label18"},
    {u"ComboBox10", u"ComboBox19", u"Label19"},
    {u"ComboBox11", u"ComboBox20", u"Label20"},
};

QString name(const char16_t *n)
{
    return QString::fromUtf16(n);
}

// The four result labels open with a blank caption.
const QString blankResult = u"　　　　　　　　　　"_s;

// Brace captions of the upper (or only) storey.
QString leftCaption(const QString &storey)
{
    return storey + u"筋かい　「左」"_s;
}

QString rightCaption(const QString &storey)
{
    return storey + u"筋かい　「右」"_s;
}

} // namespace

void JointTab::declareControls()
{
    TimberFrameModel &f = m_frame;
    auto label
        = [&](const QString &n, const QString &caption) { f.add(n, Kind::Label, caption).tabStop = false; };
    auto list = [&](const QString &n, const QStringList &items, int index) {
        f.add(n, Kind::List, items.value(index), items, index);
    };

    label(u"Label1"_s, u"符号"_s);
    f.add(u"ComboBox12"_s, Kind::Combo);
    label(u"Label2"_s, u"規模"_s);
    list(u"ComboBox1"_s, {u"平屋建て　（２階建ての、2階部分がない1階）"_s, u"２階建て　"_s}, 1);
    label(u"Label7"_s, u"柱位置"_s);
    label(u"Label29"_s, u"2階"_s);
    list(u"ComboBox7"_s, positionItems(), 0);
    label(u"Label21"_s, u"1階"_s);
    list(u"ComboBox21"_s, positionItems(), 0);

    // X group, then the Y group in the same pattern.
    const QString braceLabels[2][4] = {{u"Label3"_s, u"Label4"_s, u"Label5"_s, u"Label6"_s},
        {u"Label8"_s, u"Label9"_s, u"Label10"_s, u"Label11"_s}};
    for (int g = 0; g < 2; ++g) {
        for (int storey = 0; storey < 2; ++storey) {
            const QString floor = storey == 0 ? u"2階"_s : u"1階"_s;
            const BraceSlot &l = braceSlots[g * 4 + storey * 2];
            const BraceSlot &r = braceSlots[g * 4 + storey * 2 + 1];
            label(braceLabels[g][storey * 2], leftCaption(floor));
            list(name(l.brace), braceItems(), 0);
            label(braceLabels[g][storey * 2 + 1], rightCaption(floor));
            list(name(r.brace), braceItems(), 0);
            label(name(l.mountLabel), u"取付位置"_s);
            list(name(l.mount), mountItems(), 0);
            label(name(r.mountLabel), u"取付位置"_s);
            list(name(r.mount), mountItems(), 0);
        }
    }

    label(u"Label22"_s, u"2階X方向 (平屋建てまたは、2階建ての2階部分                 がない1階）"_s);
    label(u"Label25"_s, blankResult);
    label(u"Label23"_s, u"1階X方向"_s);
    label(u"Label26"_s, blankResult);
    label(u"Label24"_s, u"2階Ｙ方向　(平屋建てまたは、2階建ての2階部分                  がない1階）"_s);
    label(u"Label27"_s, blankResult);
    label(u"Label30"_s, u"1階Y方向"_s);
    label(u"Label28"_s, blankResult);
    label(u"Label12"_s, u"*計算結果は、告示1460号第二号表三の柱の仕口の仕様参照"_s);

    const QStringList outputItems = {u"計算結果全て出力"_s, u"採用する結果のみ出力"_s};
    f.add(u"ComboBox22"_s, Kind::List, outputItems.at(0), outputItems, 0);
    f.add(u"Button2"_s, Kind::Button, u"ｸﾘｱ-"_s).tabStop = false;
    f.add(u"Button1"_s, Kind::Button, u"計算･ｽﾄｯｸ"_s);
}

bool JointTab::onIndexChanged(const QString &n)
{
    if (n == u"ComboBox1") {
        onStoreysChanged();
        return true;
    }
    for (const BraceSlot &s : braceSlots) {
        if (n == name(s.brace)) {
            onBraceChanged();
            return true;
        }
    }
    return false;
}

bool JointTab::onPress(const QString &n, const QString &file)
{
    Q_UNUSED(file);
    if (n == u"Button1") {
        calculate();
        return true;
    }
    if (n == u"Button2") {
        clearBraces();
        return true;
    }
    return false;
}

bool JointTab::twoStoreys() const
{
    return m_frame.index(u"ComboBox1"_s) == 1;
}

void JointTab::setVisible(const QString &n, bool visible)
{
    if (m_frame.control(n).visible != visible)
        m_frame.c(n).visible = visible;
}

void JointTab::onStoreysChanged()
{
    static const char16_t *const firstStorey[] = {
        u"Label5",
        u"Label6",
        u"Label10",
        u"Label11",
        u"Label15",
        u"Label16",
        u"Label19",
        u"Label20",
        u"Label21",
        u"ComboBox5",
        u"ComboBox6",
        u"ComboBox10",
        u"ComboBox11",
        u"ComboBox15",
        u"ComboBox16",
        u"ComboBox19",
        u"ComboBox20",
        u"ComboBox21",
    };
    const int storeys = m_frame.index(u"ComboBox1"_s);
    if (storeys == 0 || storeys == 1) {
        const bool two = storeys == 1;
        if (!two) {
            for (const char16_t *n : {u"ComboBox5", u"ComboBox6", u"ComboBox10", u"ComboBox11"})
                m_frame.setIndexOf(name(n), 0);
        }
        for (const char16_t *n : firstStorey)
            setVisible(name(n), two);
        const QString floor = two ? u"2階"_s : u"1階"_s;
        m_frame.setTextOf(u"Label29"_s, floor);
        m_frame.setTextOf(u"Label3"_s, leftCaption(floor));
        m_frame.setTextOf(u"Label8"_s, leftCaption(floor));
        m_frame.setTextOf(u"Label4"_s, rightCaption(floor));
        m_frame.setTextOf(u"Label9"_s, rightCaption(floor));
    }
    updateMountingVisibility();
}

void JointTab::onBraceChanged()
{
    updateMountingVisibility();
}

void JointTab::updateMountingVisibility()
{
    for (const BraceSlot &s : braceSlots) {
        const int brace = m_frame.index(name(s.brace));
        const bool single = brace >= 1 && brace <= 3;
        setVisible(name(s.mount), single);
        setVisible(name(s.mountLabel), single);
    }
}

void JointTab::clearBraces()
{
    for (const BraceSlot &s : braceSlots)
        m_frame.setIndexOf(name(s.brace), 0);
    for (const char16_t *n : {u"Label25", u"Label26", u"Label27", u"Label28"})
        m_frame.setTextOf(name(n), QString());
    onBraceChanged();
    m_frame.setFocus(u"ComboBox12"_s);
}

JointCalc::Choices JointTab::choices() const
{
    auto pair = [this](int first) {
        const BraceSlot &l = braceSlots[first];
        const BraceSlot &r = braceSlots[first + 1];
        return JointCalc::BracePair{m_frame.index(name(l.brace)), m_frame.index(name(r.brace)),
            m_frame.index(name(l.mount)), m_frame.index(name(r.mount))};
    };
    JointCalc::Choices ch;
    ch.p2 = m_frame.index(u"ComboBox7"_s);
    ch.p1 = m_frame.index(u"ComboBox21"_s);
    ch.upperX = pair(0);
    ch.firstX = pair(2);
    ch.upperY = pair(4);
    ch.firstY = pair(6);
    return ch;
}

void JointTab::computeNValues()
{
    const JointCalc::NValues n = JointCalc::ComputeNValues(choices());
    nX2 = n.x2;
    nY2 = n.y2;
    nX1 = n.x1;
    nY1 = n.y1;
}

void JointTab::buildFormulaTexts(int storey)
{
    const JointCalc::Choices ch = choices();
    if (storey == 2) {
        const QString x
            = ch.upperX.hasBrace() ? JointCalc::UpperFormulaText(ch.upperX, ch.p2, nX2) : QString();
        const QString y
            = ch.upperY.hasBrace() ? JointCalc::UpperFormulaText(ch.upperY, ch.p2, nY2) : QString();
        m_frame.setTextOf(u"Label25"_s, x);
        m_frame.setTextOf(u"Label27"_s, y);
        formulaX2 = x;
        formulaY2 = y;
        return;
    }
    QString x, y;
    if (twoStoreys()) {
        if (ch.upperX.hasBrace() || ch.firstX.hasBrace())
            x = JointCalc::FirstFormulaText(ch.upperX, ch.firstX, ch.p2, ch.p1, nX1);
        if (ch.upperY.hasBrace() || ch.firstY.hasBrace())
            y = JointCalc::FirstFormulaText(ch.upperY, ch.firstY, ch.p2, ch.p1, nY1);
    }
    m_frame.setTextOf(u"Label26"_s, x);
    m_frame.setTextOf(u"Label28"_s, y);
    formulaX1 = x;
    formulaY1 = y;
}

void JointTab::calculate()
{
    // Whatever stops the run, the next one starts from an empty buffer and
    // empty formula texts, so no row of this run can reach a later sheet.
    struct Cleanup
    {
        JointTab &tab;
        ~Cleanup()
        {
            tab.m_frame.endSheet();
            tab.formulaX2.clear();
            tab.formulaY2.clear();
            tab.formulaX1.clear();
            tab.formulaY1.clear();
        }
    } cleanup{*this};

    m_frame.ApplyTextStyles();
    computeNValues();
    buildFormulaTexts(2);
    buildFormulaTexts(1);
    writeSheet();
    m_frame.setFocus(u"ComboBox12"_s);
}

void JointTab::writeSheet()
{
    m_frame.beginSheet();
    const TimberFrameModel::Geometry g = m_frame.outputGeometry();

    JointSheet::Input in;
    in.symbol = m_frame.text(u"ComboBox12"_s);
    in.twoStoreys = twoStoreys();
    in.output = m_frame.index(u"ComboBox22"_s) == 1 ? JointSheet::Output::AdoptedOnly
                                                    : JointSheet::Output::AllResults;
    in.n = {nX2, nY2, nX1, nY1};
    in.textX2 = formulaX2;
    in.textY2 = formulaY2;
    in.textX1 = formulaX1;
    in.textY1 = formulaY1;

    for (const JointSheet::Row &row : JointSheet::Rows(in)) {
        const double y = g.b - row.m * g.c;
        m_frame.addSheetLine(row.label, g.a, y);
        m_frame.addSheetLine(row.text, g.a + JointSheet::ValueColumn, y);
    }
    m_frame.sendStock();
}
