#include "timber/JointTab.h"

#include "timber/JointBindings.h"
#include "timber/JointSheet.h"
#include "timber/TimberTab.h"


JointTab::~JointTab() = default;

void JointTab::declareControls()
{
    JointBindings::declare(m_frame);
}

bool JointTab::onTextChanged(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

bool JointTab::onIndexChanged(const QString &name)
{
    if (name == JointControls::storeys) {
        onStoreysChanged();
        return true;
    }
    if (JointBindings::isBraceList(name)) {
        JointBindings::showMounts(m_frame);
        return true;
    }
    return false;
}

bool JointTab::onPress(const QString &name, const QString &file)
{
    Q_UNUSED(file);
    if (name == JointControls::calculate) {
        calculate();
        return true;
    }
    if (name == JointControls::clear) {
        clear();
        return true;
    }
    return false;
}

bool JointTab::onEnter(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

bool JointTab::onExit(const QString &name)
{
    Q_UNUSED(name);
    return false;
}

void JointTab::onStoreysChanged()
{
    const JointBindings::Storeys storeys = JointBindings::readStoreys(m_frame);
    if (storeys != JointBindings::Storeys::Unchosen) {
        const bool two = storeys == JointBindings::Storeys::Two;
        // A one-storey house has no first-storey braces.
        if (!two)
            JointBindings::clearFirstStoreyBraces(m_frame);
        JointBindings::showStoreys(m_frame, two);
    }
    JointBindings::showMounts(m_frame);
}

// The symbol, positions, mounts, heights and output choice stay as they are.
void JointTab::clear()
{
    JointBindings::clearBraces(m_frame);
    JointBindings::clearWalls(m_frame);
    JointBindings::clearResult(m_frame);
    JointBindings::showMounts(m_frame);
    m_frame.setFocus(JointControls::symbol);
}

void JointTab::calculate()
{
    // Whatever stops the run, the next one starts from an empty buffer and
    // an empty result, so no row of this run can reach a later sheet.
    struct Cleanup
    {
        JointTab &tab;
        ~Cleanup()
        {
            tab.m_frame.endSheet();
            tab.m_run = {};
        }
    } cleanup{*this};

    m_frame.applyTextStyles();
    const JointCalc::Input input = JointBindings::readInput(m_frame);
    m_run = JointCalc::calculate(input);
    JointBindings::showResult(m_frame, m_run);
    writeSheet(input);
    m_frame.setFocus(JointControls::symbol);
}

void JointTab::writeSheet(const JointCalc::Input &input)
{
    m_frame.beginSheet();
    const TimberForm::Geometry g = m_frame.outputGeometry();
    const JointSheet::Options options = JointBindings::readSheetOptions(m_frame);
    for (const JointSheet::Row &row : JointSheet::rows(options, input, m_run)) {
        const double y = g.y - row.m * g.lineSpacing;
        m_frame.addSheetLine(row.label, g.x, y);
        m_frame.addSheetLine(row.text, g.x + JointSheet::valueColumn, y);
    }
    m_frame.sendStock();
}
