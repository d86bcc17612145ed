#pragma once

#include "timber/Frame3Part.h"

#include <QString>

// The wall-quantity tab "必要壁量" (TabSheet2): required walls per floor
// and direction, the existing walls against them, the side quarters, the
// wall ratio, the result sheet and the wall file.
class WallTab : public Frame3Part
{
public:
    using Frame3Part::Frame3Part;

    void declareControls() override;
    bool onIndexChanged(const QString &name) override;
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

    // Wall ratios; the upper pair is -1 after a one-storey run.
    double _Zyu_2x = 0;
    double _Zyu_2y = 0;
    double _Zyu_1x = 0;
    double _Zyu_1y = 0;

private:
    void ComputeResults();
    void SetWindFieldStates();
    void SetUpperFloorEnabled(bool enabled);
    bool MarkFace(const QString &name, const QString &color);
    bool MarkStrip(const QString &name, const QString &color);

    QString m_saveFileName = QStringLiteral("無題");
};
