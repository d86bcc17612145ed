#pragma once

#include "timber/ColumnSizeCheck.h"
#include "timber/TimberTab.h"

#include <QString>

// The column-size tab "柱の小径": a press reads the materials, sections and
// columns with the wall tab's building through the bindings, calculates,
// shows the results per storey and per column and sends the sheet.
class ColumnTab : public TimberTab
{
public:
    using TimberTab::TimberTab;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
    bool onPress(const QString &name, const QString &file) override;
    bool onEnter(const QString &name) override;

    // What the last press found; emptied whatever stops a run.
    const ColumnResult &result() const { return m_result; }

private:
    void calculate();

    ColumnResult m_result;
};
