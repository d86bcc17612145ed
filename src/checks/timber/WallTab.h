#pragma once

#include "timber/TimberTab.h"
#include "timber/WallCheck.h"

#include <QString>
#include <QStringList>

// The wall-quantity tab "必要壁量": its handlers. A press reads the input
// through the tab's bindings, runs the check, shows the result and sends the
// sheet; the choices set the multipliers and field states; the wall file
// saves and opens the inputs.
class WallTab : public TimberTab
{
public:
    using TimberTab::TimberTab;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
    bool onTextChanged(const QString &name) override;
    bool onPress(const QString &name, const QString &file) override;
    bool onEnter(const QString &name) override;
    bool onExit(const QString &name) override;

    // Multipliers and field states for the chosen storeys, roof and wind zone.
    void onTabEntered();
    // Calculate and stock.
    void calculate();
    // Save to / open from a wall file; an empty name is a cancelled dialog.
    void saveFile(const QString &file);
    void openFile(const QString &file);

    // What a calculation reads, and what it shows (labels and result fields).
    static QStringList inputNames();
    static QStringList resultNames();
    // After a calculation: each wall-ratio cell whose check fails in red.
    void markFailingRatios();

    // What the last press found (as far as it got).
    const WallResult &result() const { return m_result; }

    // The name the save dialog proposes: "無題" until a file is opened or
    // saved, then that file.
    QString saveFileName() const { return m_saveFileName; }

private:
    // Lw/100 into the multipliers from the data as it stands, or empty.
    void showFormulaMultipliers();
    void methodOrDataChanged();
    bool isMethodOrData(const QString &name) const;

    QString m_saveFileName = QStringLiteral("無題");
    WallResult m_result;
};
