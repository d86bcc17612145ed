#include "opening/OpeningFrameModel.h"

#include "form/Settings.h"
#include "input/CalcError.h"
#include "input/Number.h"
#include "opening/DaylightCheck.h"
#include "opening/SmokeCheck.h"
#include "opening/VentilationCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using K = Control::Kind;

// Character width and gap are four-digit fields; anything else would not
// fit the style record and would wrap.
template <typename Frame> int styleSize(int v, const Frame &frame, const QString &field)
{
    if (v < 0 || v > 9999)
        throw CalcError(CalcError::Kind::Other,
            u"「%1」は 0 から 9999 までの整数で入力してください。"_s.arg(frame.caption(field)));
    return v;
}

} // namespace

OpeningFrameModel::OpeningFrameModel(AppState &app, ClipboardPort &clipboard)
    : FormModel(app, clipboard), m_daylight(std::make_unique<DaylightCheck>(*this)),
      m_ventilation(std::make_unique<VentilationCheck>(*this)), m_smoke(std::make_unique<SmokeCheck>(*this))
{
    add(u"TabSheet1"_s, K::Page, u"採光"_s);
    m_daylight->declareControls();
    add(u"TabSheet2"_s, K::Page, u"換気"_s);
    m_ventilation->declareControls();
    add(u"TabSheet3"_s, K::Page, u"排煙・消防有窓"_s);
    m_smoke->declareControls();
    add(u"TabSheet4"_s, K::Page, u"出力設定"_s);
    declareOutputControls();
    setActivePage(u"TabSheet1"_s);
    declareResults(u"Button2"_s,
        {u"ComboBox1"_s, u"RadioGroup1"_s, u"SaEdit1"_s, u"SaEdit2"_s, u"SaEdit8"_s, u"SaEdit9"_s,
            u"ComboBox3"_s, u"ComboBox4"_s, u"Edit1"_s, u"ComboBox2"_s, u"Edit2"_s},
        {u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s});
    declareResults(u"Button1"_s,
        {u"ComboBox6"_s, u"ComboBox7"_s, u"Edit3"_s, u"Edit4"_s, u"SaEdit6"_s, u"SaEdit7"_s},
        {u"Label33"_s, u"Label34"_s, u"Label35"_s, u"Label37"_s});
    declareResults(u"Button3"_s, {u"ComboBox8"_s, u"ComboBox9"_s, u"Edit5"_s, u"ComboBox10"_s, u"Edit6"_s},
        {u"Label49"_s, u"Label50"_s, u"Label51"_s});
}

OpeningFrameModel::~OpeningFrameModel() = default;

void OpeningFrameModel::declareOutputControls()
{
    add(u"Label19"_s, K::Label, u"出力先のｽｹ-ﾙ"_s);
    add(u"Label20"_s, K::Label, u"S=1/"_s);
    add(u"ComboCalc1"_s, K::Combo, QString(),
        {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s, u"500"_s, u"600"_s,
            u"800"_s, u"1000"_s});
    add(u"Bevel1"_s, K::Other).tabStop = false;
    add(u"Image1"_s, K::Other).tabStop = false;
    add(u"Label18"_s, K::Label, u"文字間隔"_s);
    add(u"SaEdit3"_s, K::Edit, u"6"_s);
    add(u"Label21"_s, K::Label, u"基準点からの Ｙ方向距離"_s);
    add(u"SaEdit5"_s, K::Edit, u"1"_s);
    add(u"Label22"_s, K::Label, u"基準点からの Ｘ方向距離"_s);
    add(u"SaEdit4"_s, K::Edit, u"2"_s);
    add(u"Label55"_s, K::Label, u"文字幅"_s);
    add(u"SaEdit10"_s, K::Edit, u"25"_s);
    add(u"Label57"_s, K::Label, u"*0.1mm"_s);
    add(u"Label56"_s, K::Label, u"文字空き"_s);
    add(u"SaEdit11"_s, K::Edit, u"5"_s);
    add(u"Label58"_s, K::Label, u"*0.1mm"_s);
    add(u"Label17"_s, K::Label, u"出力文字NO"_s).visible = false;
    QStringList styles;
    for (int i = 1; i <= 60; ++i)
        styles << QString::number(i);
    add(u"ComboBox5"_s, K::List, styles.at(1), styles, 1).visible = false;
    c(u"ComboCalc1"_s).caption = u"出力先のｽｹ-ﾙ S=1/"_s;
    c(u"SaEdit3"_s).caption = u"文字間隔"_s;
    c(u"SaEdit5"_s).caption = u"基準点からの Ｙ方向距離"_s;
    c(u"SaEdit4"_s).caption = u"基準点からの Ｘ方向距離"_s;
    c(u"SaEdit10"_s).caption = u"文字幅"_s;
    c(u"SaEdit11"_s).caption = u"文字空き"_s;
}

QString OpeningFrameModel::verdictText(double required, double effective)
{
    return required > effective ? u"*NG"_s : u"*OK"_s;
}

QString OpeningFrameModel::missingDataMessage(const QString &caption)
{
    const QString message = u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。"_s;
    return caption.isEmpty() ? message : message + u"\r\n「%1」を入力してください。"_s.arg(caption);
}

double OpeningFrameModel::finite(double v, const QString &fields, const QString &quantity)
{
    if (!std::isfinite(v))
        throw CalcError(CalcError::Kind::Overflow,
            u"%1から求めた%2が大きすぎて計算できません。\r\n%1の値を確認してください。"_s.arg(
                fields, quantity));
    return v;
}

void OpeningFrameModel::onStart()
{
    loadOutputSettings();
}

void OpeningFrameModel::loadOutputSettings()
{
    if (startCount == 0) {
        OpeningOutputSettings &h = app().openingOutput;
        m_sheet.clear();
        // Compared before subtracting: the file may hold any integer.
        setIndexOf(u"ComboBox5"_s, h.styleNumber > 0 ? h.styleNumber - 1 : -1);
        setTextOf(u"ComboCalc1"_s, Number::general(h.scale));
        setTextOf(u"SaEdit3"_s, Number::general(h.lineSpacing));
        setTextOf(u"SaEdit5"_s, Number::general(h.yDistance));
        setTextOf(u"SaEdit4"_s, Number::general(h.xDistance));
        h.yDistance = number(u"SaEdit5"_s);
        h.xDistance = number(u"SaEdit4"_s);
        scales.fill(h.scale);
        setFocus(u"ComboBox1"_s);
    }
    ++startCount;
}

QString OpeningFrameModel::calculateButtonOf(const QString &pageName) const
{
    if (pageName == u"TabSheet1")
        return u"Button2"_s;
    if (pageName == u"TabSheet2")
        return u"Button1"_s;
    if (pageName == u"TabSheet3")
        return u"Button3"_s;
    return QString();
}

void OpeningFrameModel::onPageChange(const QString &pageName)
{
    Q_UNUSED(pageName);
    storeOutputSettings();
}

// Field by field: a field that holds no number stops the write-back there,
// the fields before it keep their new values.
void OpeningFrameModel::storeOutputSettings()
{
    OpeningOutputSettings &h = app().openingOutput;
    // A style number the list cannot show stays as the file had it.
    if (index(u"ComboBox5"_s) >= 0)
        h.styleNumber = index(u"ComboBox5"_s) + 1;
    h.scale = number(u"ComboCalc1"_s);
    h.lineSpacing = number(u"SaEdit3"_s);
    h.yDistance = number(u"SaEdit5"_s);
    h.xDistance = number(u"SaEdit4"_s);
}

QString OpeningFrameModel::checkOfPage(const QString &pageName) const
{
    if (pageName == u"TabSheet4")
        return QString();
    return has(pageName) ? control(pageName).text : QString();
}

void OpeningFrameModel::onPress(const QString &name, const QString &file)
{
    Q_UNUSED(file);
    static const QHash<QString, QString> pageOfButton{
        {u"Button2"_s, u"TabSheet1"_s}, {u"Button1"_s, u"TabSheet2"_s}, {u"Button3"_s, u"TabSheet3"_s}};
    m_check = checkOfPage(pageOfButton.value(name));
    if (name == u"Button2")
        m_daylight->calculate();
    else if (name == u"Button1")
        m_ventilation->calculate();
    else if (name == u"Button3")
        m_smoke->calculate();
    else if (name.startsWith(u"SpeedButton"))
        copyFromOtherTab(name);
}

void OpeningFrameModel::copyFromOtherTab(const QString &sender)
{
    struct Reuse
    {
        const char16_t *button;
        const char16_t *from[4];
        const char16_t *to[4];
        const char16_t *calculate; // the button whose results the copy makes stale
    };
    // Room name, door/window code, floor-area formula, opening-area formula.
    static const Reuse table[] = {
        {u"SpeedButton1", {u"ComboBox6", u"ComboBox7", u"Edit3", u"Edit4"},
            {u"ComboBox3", u"ComboBox4", u"Edit1", u"Edit2"}, u"Button2"},
        {u"SpeedButton2", {u"ComboBox8", u"ComboBox9", u"Edit5", u"Edit6"},
            {u"ComboBox3", u"ComboBox4", u"Edit1", u"Edit2"}, u"Button2"},
        {u"SpeedButton3", {u"ComboBox3", u"ComboBox4", u"Edit1", u"Edit2"},
            {u"ComboBox6", u"ComboBox7", u"Edit3", u"Edit4"}, u"Button1"},
        {u"SpeedButton4", {u"ComboBox8", u"ComboBox9", u"Edit5", u"Edit6"},
            {u"ComboBox6", u"ComboBox7", u"Edit3", u"Edit4"}, u"Button1"},
        {u"SpeedButton5", {u"ComboBox3", u"ComboBox4", u"Edit1", u"Edit2"},
            {u"ComboBox8", u"ComboBox9", u"Edit5", u"Edit6"}, u"Button3"},
        {u"SpeedButton6", {u"ComboBox6", u"ComboBox7", u"Edit3", u"Edit4"},
            {u"ComboBox8", u"ComboBox9", u"Edit5", u"Edit6"}, u"Button3"},
    };
    for (const Reuse &r : table) {
        if (sender != QStringView(r.button))
            continue;
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            const QString to = QString::fromUtf16(r.to[i]);
            const QString value = text(QString::fromUtf16(r.from[i]));
            changed = changed || text(to) != value;
            setTextOf(to, value);
        }
        if (changed)
            markStale(QString::fromUtf16(r.calculate));
        return;
    }
}

void OpeningFrameModel::prepareOutput()
{
    scales.fill(app().openingOutput.scale);
    const int width = styleSize(integer(u"SaEdit10"_s), *this, u"SaEdit10"_s);
    const int gap = styleSize(integer(u"SaEdit11"_s), *this, u"SaEdit11"_s);
    ApplyTextStyles(app().textStyles, width, gap);
    characterAdvance = CharacterAdvance(app().textStyles);
}

OpeningFrameModel::Layout OpeningFrameModel::resultLayout() const
{
    Layout l;
    l.X = number(u"SaEdit4"_s);
    l.Y = number(u"SaEdit5"_s);
    l.P = number(u"SaEdit3"_s);
    l.V = ValueColumnOffset(characterAdvance);
    return l;
}

quint8 OpeningFrameModel::styleNumber() const
{
    return quint8(index(u"ComboBox5"_s) + 1);
}

void OpeningFrameModel::beginSheet()
{
    m_sheet.begin();
    m_lines.clear();
    m_sheetStyle = styleNumber(); // the output tab cannot change while a sheet is built
}

void OpeningFrameModel::addSheetLine(const QString &text, double x, double y)
{
    if (text.isEmpty())
        return;
    m_sheet.addSheetLine(text, x, y, m_sheetStyle);
    m_lines.append(SheetLine{text, x, y});
}

void OpeningFrameModel::sendStock()
{
    const QByteArray bytes = m_sheet.sendStock(scales, app().textStyles, clipboard());
    recordSent(MakeSentSheet(m_check, m_lines, scales, app().textStyles, m_sheetStyle), bytes);
}

void OpeningFrameModel::endSheet()
{
    m_sheet.clear();
    m_lines.clear();
}
