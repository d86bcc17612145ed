#pragma once

#include "timber/Frame3Part.h"
#include "timber/LwCalc.h"

#include <QString>

#include <array>

// The wall-quantity tab "必要壁量" (TabSheet2): required walls per floor
// and direction, the existing walls against them, the side quarters, the
// wall ratio, the result sheet and the wall file.
class WallTab : public Frame3Part
{
public:
    using Frame3Part::Frame3Part;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
    bool onTextChanged(const QString &name) override;
    bool onPress(const QString &name, const QString &file) override;
    bool onEnter(const QString &name) override;
    bool onExit(const QString &name) override;

    // Multipliers and field states for the chosen storeys, roof and wind zone.
    void TabSheet2Enter();
    void ComboBox23Change();
    // Calculate and stock.
    void Button3Click();
    // Save to / open from a wall file; an empty name is a cancelled dialog.
    void Button4Click(const QString &file);
    void Button5Click(const QString &file);
    // Adopted lengths, then the whole-wall verdict labels.
    void JudgeWholeWalls();

    static double MaxOfThree(double a, double b, double c);

    // ComboBox26 chooses the formula in force since April 2025.
    bool formula() const;
    // Whether the last "計算･ｽﾄｯｸ" used the formula, and what it found.
    bool formulaRun() const { return m_formulaRun; }
    const LwBuilding &lwBuilding() const { return m_lwBuilding; }
    const LwResult &lwResult() const { return m_lwResult; }

    // What a calculation reads, and what it shows (labels and result fields).
    static QStringList inputNames();
    static QStringList resultNames();
    // After a calculation: each wall-ratio cell whose check fails in red.
    void MarkFailingRatios();

    // The name the save dialog proposes: "無題" until a file is opened or
    // saved, then that file.
    QString saveFileName() const { return m_saveFileName; }

    // Adopted required lengths; the upper-floor pair only changes in
    // two-storey runs.
    double _HitKabe_2x = 0;
    double _HitKabe_2y = 0;
    double _HitKabe_1x = 0;
    double _HitKabe_1y = 0;

    // Required wall of each quarter strip (upper, down, left, right).
    double Hitu_kabe2_u = 0;
    double Hitu_kabe2_d = 0;
    double Hitu_kabe2_l = 0;
    double Hitu_kabe2_r = 0;
    double Hitu_kabe1_u = 0;
    double Hitu_kabe1_d = 0;
    double Hitu_kabe1_l = 0;
    double Hitu_kabe1_r = 0;

    // Quasi-bearing walls counted in the whole-floor check (formula only):
    // at most half the adopted required length.
    double _Jun_2x = 0;
    double _Jun_2y = 0;
    double _Jun_1x = 0;
    double _Jun_1y = 0;

    // Wall ratios; the upper pair is -1 after a one-storey run.
    double _Zyu_2x = 0;
    double _Zyu_2y = 0;
    double _Zyu_1x = 0;
    double _Zyu_1y = 0;

private:
    void ComputeResults();
    // Lw/100 into SaEdit2/SaEdit8 from the data as it stands, or empty.
    void ShowFormulaMultipliers();
    void MethodOrDataChanged();
    void ShowFormulaResult(const LwBuilding &b, const LwResult &r);
    // A designated wind zone takes the authority's value, 0.5 < v <= 0.75.
    void CheckWindMultipliers() const;
    std::array<double, 4> ReadQuasiWalls(bool useFormula) const;
    void SetWindFieldStates();
    void SetUpperFloorEnabled(bool enabled);
    bool MarkFace(const QString &name, const QString &color);
    bool MarkStrip(const QString &name, const QString &color);

    QString m_saveFileName = QStringLiteral("無題");
    bool m_formulaRun = false;
    LwBuilding m_lwBuilding;
    LwResult m_lwResult;
    std::array<double, 4> m_quasi{}; // 2F X, 2F Y, 1F X, 1F Y as typed
};
