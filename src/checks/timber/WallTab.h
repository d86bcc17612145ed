#pragma once

#include "timber/TimberTab.h"
#include "timber/BuildingWeight.h"

#include <QString>

#include <array>

// The wall-quantity tab "必要壁量" (TabSheet2): required walls per floor
// and direction, the existing walls against them, the side quarters, the
// wall ratio, the result sheet and the wall file.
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
    void onStoreysChanged();
    // Calculate and stock.
    void calculate();
    // Save to / open from a wall file; an empty name is a cancelled dialog.
    void saveFile(const QString &file);
    void openFile(const QString &file);
    // Adopted lengths, then the whole-wall verdict labels.
    void judgeWholeWalls();

    static double maxOfThree(double a, double b, double c);

    // ComboBox26 chooses the formula in force since April 2025.
    bool formula() const;
    // Whether the last "計算･ｽﾄｯｸ" used the formula, and what it found.
    bool formulaRun() const { return m_formulaRun; }
    const Building &building() const { return m_building; }
    const WeightResult &weightResult() const { return m_weightResult; }

    // What a calculation reads, and what it shows (labels and result fields).
    static QStringList inputNames();
    static QStringList resultNames();
    // After a calculation: each wall-ratio cell whose check fails in red.
    void markFailingRatios();

    // The name the save dialog proposes: "無題" until a file is opened or
    // saved, then that file.
    QString saveFileName() const { return m_saveFileName; }

    // Adopted required lengths; the upper-floor pair only changes in
    // two-storey runs.
    double requiredUpperX = 0;
    double requiredUpperY = 0;
    double requiredFirstX = 0;
    double requiredFirstY = 0;

    // Required wall of each quarter strip (upper, down, left, right).
    double stripUpperTop = 0;
    double stripUpperBottom = 0;
    double stripUpperLeft = 0;
    double stripUpperRight = 0;
    double stripFirstTop = 0;
    double stripFirstBottom = 0;
    double stripFirstLeft = 0;
    double stripFirstRight = 0;

    // Quasi-bearing walls counted in the whole-floor check (formula only):
    // at most half the adopted required length.
    double quasiUpperX = 0;
    double quasiUpperY = 0;
    double quasiFirstX = 0;
    double quasiFirstY = 0;

    // Wall ratios; the upper pair is -1 after a one-storey run.
    double ratioUpperX = 0;
    double ratioUpperY = 0;
    double ratioFirstX = 0;
    double ratioFirstY = 0;

private:
    void computeResults();
    // Lw/100 into SaEdit2/SaEdit8 from the data as it stands, or empty.
    void showFormulaMultipliers();
    void methodOrDataChanged();
    void showFormulaResult(const Building &b, const WeightResult &r);
    // A designated wind zone takes the authority's value, 0.5 < v <= 0.75.
    void checkWindMultipliers() const;
    std::array<double, 4> readQuasiWalls(bool useFormula) const;
    void setWindFieldStates();
    void setUpperFloorEnabled(bool enabled);
    bool markFace(const QString &name, const QString &color);
    bool markStrip(const QString &name, const QString &color);

    QString m_saveFileName = QStringLiteral("無題");
    bool m_formulaRun = false;
    Building m_building;
    WeightResult m_weightResult;
    std::array<double, 4> m_quasi{}; // 2F X, 2F Y, 1F X, 1F Y as typed
};
