#include "timber/ColumnTab.h"

#include "timber/BuildingDataBindings.h"
#include "timber/ColumnBindings.h"
#include "timber/ColumnSheet.h"
#include "timber/WallBindings.h"

void ColumnTab::declareControls()
{
    ColumnBindings::declare(m_frame);
}

bool ColumnTab::onIndexChanged(const QString &name)
{
    if (ColumnBindings::isMaterialList(name)) {
        ColumnBindings::refreshMaterial(m_frame, name);
        return true;
    }
    // The storeys and the building data are the wall tab's too: it handles
    // them after this.
    if (name == WallControls::storeys || BuildingDataBindings::isDataControl(name))
        ColumnBindings::showBuilding(m_frame);
    return false;
}

bool ColumnTab::onPress(const QString &name, const QString &file)
{
    Q_UNUSED(file);
    if (name != ColumnControls::calculate)
        return false;
    calculate();
    return true;
}

bool ColumnTab::onEnter(const QString &name)
{
    if (name != ColumnControls::page)
        return false;
    // The building may have changed on the wall tab.
    ColumnBindings::showBuilding(m_frame);
    return true;
}

void ColumnTab::calculate()
{
    struct Cleanup
    {
        ColumnTab &tab;
        bool done = false;
        ~Cleanup()
        {
            tab.m_frame.endSheet();
            if (!done)
                tab.m_result = {};
        }
    } cleanup{*this};

    m_result = {};
    ColumnBindings::clearResult(m_frame);
    ColumnBindings::showBuilding(m_frame);
    m_frame.applyTextStyles();
    const TimberForm::Geometry g = m_frame.outputGeometry();
    const ColumnInput input = ColumnBindings::read(m_frame);
    m_result = ColumnSize::calculate(input);
    ColumnBindings::showResult(m_frame, input, m_result);

    m_frame.beginSheet();
    for (const ColumnSheet::Row &row : ColumnSheet::rows(input, m_result)) {
        const double y = g.y - row.m * g.lineSpacing;
        if (!row.label.isEmpty())
            m_frame.addSheetLine(row.label, g.x, y);
        m_frame.addSheetLine(row.text, g.x + ColumnSheet::valueColumn, y);
    }
    m_frame.sendStock();
    cleanup.done = true;
}
