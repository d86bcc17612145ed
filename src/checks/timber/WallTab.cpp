#include "timber/WallTab.h"

#include "timber/BuildingDataBindings.h"
#include "timber/TimberOutputBindings.h"
#include "timber/WallBindings.h"
#include "timber/WallFile.h"
#include "timber/WallSheet.h"

#include <QScopeGuard>

void WallTab::declareControls()
{
    WallBindings::declare(m_frame);
}

bool WallTab::isMethodOrData(const QString &name) const
{
    return name == WallControls::method || BuildingDataBindings::isDataControl(name);
}

bool WallTab::onIndexChanged(const QString &name)
{
    if (isMethodOrData(name)) {
        methodOrDataChanged();
        return true;
    }
    if (!WallBindings::isStoreysRoofOrWind(name))
        return false;
    onTabEntered();
    return true;
}

// Only the earthquake multipliers follow the method and the data; a wind
// multiplier typed for a designated zone stays.
void WallTab::methodOrDataChanged()
{
    WallBindings::applyMethodStates(m_frame);
    if (WallBindings::method(m_frame) == WallMethod::Formula) {
        showFormulaMultipliers();
        return;
    }
    WallBindings::showTableMultipliers(m_frame);
}

bool WallTab::onTextChanged(const QString &name)
{
    if (!WallBindings::isFloorArea(name) && !isMethodOrData(name))
        return false;
    if (WallBindings::method(m_frame) == WallMethod::Formula)
        showFormulaMultipliers();
    return true;
}

void WallTab::showFormulaMultipliers()
{
    const WallInput in = WallBindings::readForWeight(m_frame);
    const std::optional<Building> b = WallCheck::building(in);
    if (!b) {
        WallBindings::showWeighing(m_frame, nullptr, nullptr);
        return;
    }
    const WeightResult r = BuildingWeight::compute(*b);
    WallBindings::showWeighing(m_frame, &*b, &r);
}

bool WallTab::onPress(const QString &name, const QString &file)
{
    if (name == WallControls::calculate)
        calculate();
    else if (name == WallControls::saveFile)
        saveFile(file);
    else if (name == WallControls::openFile)
        openFile(file);
    else
        return false;
    return true;
}

bool WallTab::onEnter(const QString &name)
{
    if (name == TimberControls::wallPage) {
        onTabEntered();
        return true;
    }
    return WallBindings::markPlan(m_frame, name, true);
}

bool WallTab::onExit(const QString &name)
{
    return WallBindings::markPlan(m_frame, name, false);
}

void WallTab::onTabEntered()
{
    WallBindings::showChoices(m_frame);
    const WallStoreys storeys = WallBindings::storeys(m_frame);
    if (storeys != WallStoreys::One && storeys != WallStoreys::Two)
        return;
    if (WallBindings::method(m_frame) == WallMethod::Formula)
        showFormulaMultipliers();
}

void WallTab::calculate()
{
    const WallInput in
        = WallBindings::read(m_frame, {m_result.wallRatio[Wall::Upper][Wall::X], m_result.wallRatio[Wall::Upper][Wall::Y]});
    try {
        if (!WallCheck::runs(in))
            return;
    } catch (const WallProblem &p) {
        throw WallBindings::error(p);
    }
    m_frame.applyTextStyles();
    WallResult r = WallCheck::calculate(in);
    if (r.weighed && r.formula)
        WallBindings::showWeighing(m_frame, &r.building, &r.weight);
    // The upper floor's ratios stay what the run left, found or not.
    m_result.wallRatio[Wall::Upper] = r.wallRatio[Wall::Upper];
    if (r.problem)
        throw WallBindings::error(*r.problem);
    m_result = r;
    WallBindings::showResult(m_frame, r);

    m_frame.beginSheet();
    const auto cleanUp = qScopeGuard([this] { m_frame.endSheet(); });
    for (const WallSheet::Line &line : WallSheet::Lines(in, r))
        m_frame.addSheetLine(line.text, line.x, line.y);
    m_frame.sendStock();
    m_frame.setFocus(WallControls::storeys);
}

void WallTab::saveFile(const QString &file)
{
    if (file.isEmpty())
        return;
    // The dialog keeps the chosen name for the next time, saved or not.
    m_saveFileName = file;
    QString error;
    if (!WallFile::save(file, WallFile::contentOf(m_frame), &error))
        throw CalcError(CalcError::Kind::Other, error);
}

void WallTab::openFile(const QString &file)
{
    if (file.isEmpty())
        return;
    // Read and check the whole file before anything on the tab changes.
    WallFile::Content content;
    QString error;
    if (!WallFile::load(file, &content, &error))
        throw CalcError(CalcError::Kind::Other, error);
    WallFile::show(m_frame, content);
    m_saveFileName = file;
    onTabEntered();
    m_frame.markStale(WallControls::calculate);
}

QStringList WallTab::inputNames()
{
    return WallBindings::inputNames();
}

QStringList WallTab::resultNames()
{
    return WallBindings::resultNames();
}

void WallTab::markFailingRatios()
{
    WallBindings::markFailingRatios(m_frame, m_result);
}
