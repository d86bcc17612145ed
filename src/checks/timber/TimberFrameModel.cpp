#include "timber/TimberFrameModel.h"

#include "form/Settings.h"
#include "input/Number.h"
#include "timber/JointTab.h"
#include "timber/BuildingDataForm.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"

using namespace Qt::StringLiterals;

namespace {

using Kind = Control::Kind;

QStringList scaleItems()
{
    return {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s, u"500"_s, u"600"_s,
        u"800"_s, u"1000"_s};
}

QStringList styleNumbers()
{
    QStringList items;
    for (int i = 1; i <= 60; ++i)
        items.append(QString::number(i));
    return items;
}

// Character width and gap are four-digit fields; anything else would not
// fit the style record.
int styleSize(int v, const QString &caption)
{
    if (v < 0 || v > 9999)
        throw CalcError(
            CalcError::Kind::Other, u"「%1」は 0 から 9999 までの整数で入力してください。"_s.arg(caption));
    return v;
}

} // namespace

TimberFrameModel::TimberFrameModel(AppState &app, ClipboardPort &clipboard) : FormModel(app, clipboard)
{
    add(u"TabSheet1"_s, Kind::Page, u"仕口金物"_s);
    add(u"TabSheet2"_s, Kind::Page, u"必要壁量"_s);
    add(u"TabSheet3"_s, Kind::Page, u"出力設定"_s);

    m_joint = std::make_unique<JointTab>(*this);
    m_wall = std::make_unique<WallTab>(*this);
    m_joint->declareControls();
    m_wall->declareControls();

    auto label = [this](const QString &name, const QString &caption) {
        add(name, Kind::Label, caption).tabStop = false;
    };
    label(u"Label201"_s, u"出力先のｽｹ-ﾙ"_s);
    label(u"Label202"_s, u"S=1/"_s);
    add(u"ComboCalc1"_s, Kind::Combo, QString(), scaleItems());
    label(u"Label203"_s, u"文字間隔"_s);
    add(u"SaEdit3"_s, Kind::Edit, u"6"_s);
    label(u"Label204"_s, u"基準点からの Ｙ方向距離"_s);
    add(u"SaEdit5"_s, Kind::Edit, u"1"_s);
    label(u"Label205"_s, u"基準点からの Ｘ方向距離"_s);
    add(u"SaEdit4"_s, Kind::Edit, u"2"_s);
    label(u"Label206"_s, u"文字幅"_s);
    add(u"SaEdit42"_s, Kind::Edit, u"25"_s);
    label(u"Label207"_s, u"*0.1mm"_s);
    label(u"Label208"_s, u"文字空き"_s);
    add(u"SaEdit43"_s, Kind::Edit, u"5"_s);
    label(u"Label209"_s, u"*0.1mm"_s);
    label(u"Label210"_s, u"出力文字NO"_s);
    c(u"Label210"_s).visible = false;
    const QStringList styles = styleNumbers();
    Control &style = add(u"ComboBox2"_s, Kind::List, styles.at(1), styles, 1);
    style.visible = false;
    c(u"ComboCalc1"_s).caption = u"出力先のｽｹ-ﾙ S=1/"_s;
    c(u"SaEdit3"_s).caption = u"文字間隔"_s;
    c(u"SaEdit5"_s).caption = u"基準点からの Ｙ方向距離"_s;
    c(u"SaEdit4"_s).caption = u"基準点からの Ｘ方向距離"_s;
    c(u"SaEdit42"_s).caption = u"文字幅"_s;
    c(u"SaEdit43"_s).caption = u"文字空き"_s;

    QStringList jointInputs{u"ComboBox12"_s, u"ComboBox1"_s, u"ComboBox7"_s, u"ComboBox21"_s};
    for (int n : {3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20})
        jointInputs.append(u"ComboBox%1"_s.arg(n));
    declareResults(u"Button1"_s, jointInputs, {u"Label25"_s, u"Label26"_s, u"Label27"_s, u"Label28"_s});
    declareResults(u"Button3"_s, WallTab::inputNames(), WallTab::resultNames());

    setActivePage(u"TabSheet2"_s);
}

TimberFrameModel::~TimberFrameModel() = default;

void TimberFrameModel::onStart()
{
    const bool first = startCount == 0;
    if (first) {
        m_sheet.clear();
        setFocus(u"ComboBox23"_s);
        const TimberOutputSettings &s = app().timberOutput;
        // Compared before subtracting: the file may hold any integer.
        setIndexOf(u"ComboBox2"_s, s.styleNumber > 0 ? s.styleNumber - 1 : -1);
        setTextOf(u"ComboCalc1"_s, Number::general(s.scale));
        setTextOf(u"SaEdit3"_s, Number::general(s.lineSpacing));
        setTextOf(u"SaEdit5"_s, Number::general(s.yDistance));
        setTextOf(u"SaEdit4"_s, Number::general(s.xDistance));
        setIndexOf(u"ComboBox22"_s, s.calculationType);
        scales.fill(s.scale);
    }
    ++startCount;
    if (!first)
        return;
    m_joint->onStart();
    m_wall->onStart();
    // The frame opens on the wall tab with the focus inside it.
    m_wall->onEnter(u"TabSheet2"_s);
}

void TimberFrameModel::storeOutputSettings()
{
    TimberOutputSettings &s = app().timberOutput;
    // A number a list cannot show stays as the file had it.
    if (index(u"ComboBox2"_s) >= 0)
        s.styleNumber = index(u"ComboBox2"_s) + 1;
    s.scale = number(u"ComboCalc1"_s);
    s.lineSpacing = number(u"SaEdit3"_s);
    s.yDistance = number(u"SaEdit5"_s);
    s.xDistance = number(u"SaEdit4"_s);
    if (index(u"ComboBox22"_s) >= 0)
        s.calculationType = index(u"ComboBox22"_s);
}

void TimberFrameModel::onScaleChanged()
{
    scales.fill(number(u"ComboCalc1"_s));
}

void TimberFrameModel::onPageChange(const QString &pageName)
{
    Q_UNUSED(pageName);
    storeOutputSettings();
}

void TimberFrameModel::onTextChanged(const QString &name)
{
    if (name == u"ComboCalc1") {
        onScaleChanged();
        return;
    }
    if (!m_joint->onTextChanged(name))
        m_wall->onTextChanged(name);
}

void TimberFrameModel::onIndexChanged(const QString &name)
{
    if (name == u"ComboBox22") {
        storeOutputSettings();
        return;
    }
    if (!m_joint->onIndexChanged(name))
        m_wall->onIndexChanged(name);
}

QString TimberFrameModel::checkOfPage(const QString &pageName) const
{
    if (pageName != u"TabSheet1" && pageName != u"TabSheet2")
        return QString();
    return control(pageName).text;
}

void TimberFrameModel::onPress(const QString &name, const QString &file)
{
    m_check = checkOfPage(u"TabSheet1"_s);
    if (m_joint->onPress(name, file))
        return;
    m_check = checkOfPage(u"TabSheet2"_s);
    m_wall->onPress(name, file);
    // A wall file written or read holds the tab's inputs (a failure has thrown).
    if ((name == u"Button4" || name == u"Button5") && !file.isEmpty())
        markSaved(WallFile::numberFields() + BuildingDataForm::choiceFields() + BuildingDataForm::numberFields()
            + QStringList{u"ComboBox23"_s, u"ComboBox24"_s, u"ComboBox25"_s, u"ComboBox26"_s, u"ComboCalc2"_s,
                u"ComboCalc3"_s});
}

QString TimberFrameModel::calculateButtonOf(const QString &pageName) const
{
    if (pageName == u"TabSheet1")
        return u"Button1"_s;
    if (pageName == u"TabSheet2")
        return u"Button3"_s;
    return QString();
}

void TimberFrameModel::onResultsShown(const QString &button)
{
    if (button == u"Button3")
        m_wall->markFailingRatios();
}

void TimberFrameModel::onEnter(const QString &name)
{
    if (!m_joint->onEnter(name))
        m_wall->onEnter(name);
}

void TimberFrameModel::onExit(const QString &name)
{
    if (!m_joint->onExit(name))
        m_wall->onExit(name);
}

TimberFrameModel::Geometry TimberFrameModel::outputGeometry() const
{
    Geometry g;
    g.a = number(u"SaEdit4"_s);
    g.b = number(u"SaEdit5"_s);
    g.c = number(u"SaEdit3"_s);
    return g;
}

void TimberFrameModel::ApplyTextStyles()
{
    const int width = styleSize(integer(u"SaEdit42"_s), caption(u"SaEdit42"_s));
    const int gap = styleSize(integer(u"SaEdit43"_s), caption(u"SaEdit43"_s));
    ::ApplyTextStyles(app().textStyles, width, gap);
}

void TimberFrameModel::beginSheet()
{
    m_sheet.begin();
}

void TimberFrameModel::addSheetLine(const QString &text, double x, double y)
{
    // No selection gives style 0, as the index is -1.
    m_sheet.addSheetLine(text, x, y, static_cast<quint8>(index(u"ComboBox2"_s) + 1));
}

void TimberFrameModel::sendStock()
{
    const QByteArray bytes = m_sheet.sendStock(scales, app().textStyles, clipboard());
    recordSent(MakeSentSheet(m_check, m_sheet.lines(), scales, app().textStyles,
                   static_cast<quint8>(index(u"ComboBox2"_s) + 1)),
        bytes);
}

void TimberFrameModel::endSheet()
{
    m_sheet.clear();
}
