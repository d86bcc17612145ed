#include "timber/TimberFrameModel.h"

#include "form/Settings.h"
#include "timber/ColumnBindings.h"
#include "timber/ColumnTab.h"
#include "timber/JointBindings.h"
#include "timber/JointTab.h"
#include "timber/TimberOutputBindings.h"
#include "timber/WallBindings.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"

TimberFrameModel::TimberFrameModel(AppState &app, ClipboardPort &clipboard) : TimberForm(app, clipboard)
{
    TimberOutputBindings::declarePages(*this);
    m_joint = std::make_unique<JointTab>(*this);
    m_wall = std::make_unique<WallTab>(*this);
    m_column = std::make_unique<ColumnTab>(*this);
    m_joint->declareControls();
    m_wall->declareControls();
    m_column->declareControls();
    TimberOutputBindings::declareOutputSettings(*this);
    declareResults(JointControls::calculate, JointControls::inputNames(), JointControls::resultNames());
    declareResults(WallControls::calculate, WallTab::inputNames(), WallTab::resultNames());
    declareResults(ColumnControls::calculate, ColumnBindings::inputNames(), ColumnBindings::resultNames());
    setActivePage(TimberControls::wallPage);
}

TimberFrameModel::~TimberFrameModel() = default;

void TimberFrameModel::onStart()
{
    const bool first = startCount == 0;
    if (first) {
        m_sheet.clear();
        setFocus(WallControls::storeys);
        const TimberOutputSettings &s = app().timberOutput;
        TimberOutputBindings::show(*this, s);
        scales.fill(s.scale);
    }
    ++startCount;
    if (!first)
        return;
    m_joint->onStart();
    m_wall->onStart();
    // The frame opens on the wall tab with the focus inside it.
    m_wall->onEnter(TimberControls::wallPage);
}

void TimberFrameModel::storeOutputSettings()
{
    TimberOutputBindings::store(*this, app().timberOutput);
}

void TimberFrameModel::onScaleChanged()
{
    scales.fill(TimberOutputBindings::scale(*this));
}

void TimberFrameModel::onPageChange(const QString &pageName)
{
    Q_UNUSED(pageName);
    storeOutputSettings();
}

void TimberFrameModel::onTextChanged(const QString &name)
{
    if (name == TimberControls::scale) {
        onScaleChanged();
        return;
    }
    if (!m_joint->onTextChanged(name))
        m_wall->onTextChanged(name);
}

void TimberFrameModel::onIndexChanged(const QString &name)
{
    if (name == JointControls::outputChoice) {
        storeOutputSettings();
        return;
    }
    if (!m_joint->onIndexChanged(name) && !m_column->onIndexChanged(name))
        m_wall->onIndexChanged(name);
}

QString TimberFrameModel::checkOfPage(const QString &pageName) const
{
    if (pageName != TimberControls::jointPage && pageName != TimberControls::wallPage
        && pageName != ColumnControls::page)
        return QString();
    return control(pageName).text;
}

void TimberFrameModel::onPress(const QString &name, const QString &file)
{
    m_check = checkOfPage(TimberControls::jointPage);
    if (m_joint->onPress(name, file))
        return;
    m_check = checkOfPage(ColumnControls::page);
    if (m_column->onPress(name, file))
        return;
    m_check = checkOfPage(TimberControls::wallPage);
    m_wall->onPress(name, file);
    // A wall file written or read holds the tab's inputs (a failure has thrown).
    if ((name == WallControls::saveFile || name == WallControls::openFile) && !file.isEmpty())
        markSaved(WallFile::fieldNames());
}

QString TimberFrameModel::calculateButtonOf(const QString &pageName) const
{
    if (pageName == TimberControls::jointPage)
        return JointControls::calculate;
    if (pageName == TimberControls::wallPage)
        return WallControls::calculate;
    if (pageName == ColumnControls::page)
        return ColumnControls::calculate;
    return QString();
}

void TimberFrameModel::onResultsShown(const QString &button)
{
    if (button == WallControls::calculate)
        m_wall->markFailingRatios();
}

void TimberFrameModel::onEnter(const QString &name)
{
    if (!m_joint->onEnter(name) && !m_column->onEnter(name))
        m_wall->onEnter(name);
}

void TimberFrameModel::onExit(const QString &name)
{
    if (!m_joint->onExit(name))
        m_wall->onExit(name);
}

TimberForm::Geometry TimberFrameModel::outputGeometry() const
{
    Geometry g;
    g.x = number(TimberControls::xDistance);
    g.y = number(TimberControls::yDistance);
    g.lineSpacing = number(TimberControls::lineSpacing);
    return g;
}

void TimberFrameModel::applyTextStyles()
{
    const int width = TimberOutputBindings::characterWidth(*this);
    const int gap = TimberOutputBindings::characterGap(*this);
    ::ApplyTextStyles(app().textStyles, width, gap);
}

void TimberFrameModel::beginSheet()
{
    m_sheet.begin();
}

void TimberFrameModel::addSheetLine(const QString &text, double x, double y)
{
    // No selection gives style 0.
    m_sheet.addSheetLine(text, x, y, static_cast<quint8>(TimberOutputBindings::styleNumber(*this)));
}

void TimberFrameModel::sendStock()
{
    const QByteArray bytes = m_sheet.sendStock(scales, app().textStyles, clipboard());
    SentSheet sent = MakeSentSheet(m_check, m_sheet.lines(), scales, app().textStyles,
        static_cast<quint8>(TimberOutputBindings::styleNumber(*this)));
    // A joint sheet is about one column; the wall sheet about the whole house.
    if (m_check == checkOfPage(TimberControls::jointPage))
        sent.subject = control(JointControls::symbol).text.trimmed();
    recordSent(std::move(sent), bytes);
}

void TimberFrameModel::endSheet()
{
    m_sheet.clear();
}
