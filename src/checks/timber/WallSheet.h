#pragma once

#include "timber/BuildingWeight.h"
#include "timber/WallCheck.h"

#include <QList>
#include <QString>

// The worked calculation of the wall-quantity tab as result lines.
namespace WallSheet {

struct Line
{
    QString text;
    double x = 0;
    double y = 0;
};

// The sheet of a run from what it read and found, placed at the result's
// sheet position. Block 1: the required walls for earthquake and wind, the
// adopted lengths and the whole-floor verdicts (after a run with the
// formula it begins with the method and each storey's Lw, and shows the
// quasi-bearing walls counted). Block 2, one empty line below: the side
// quarters' required walls, fulfilment ratios and wall ratios.
QList<Line> Lines(const WallInput &in, const WallResult &r);

} // namespace WallSheet

// Texts and small computations of the sheet and the result labels.
namespace WallSheet {

// The sheet's form: "%6.2f <%6.2f *NG" when required > existing, else
// "%6.2f >%6.2f  OK", filled with (existing, required).
QString WholeWallLineText(double existing, double required);
// "%4.2f / %4.2f = " with the smaller first (a first when equal).
QString RatioQuotientText(double a, double b);

// "%6s  X %5s  X %5s  = %5s" (F1).
QString CalcLineText(
    const QString &area, const QString &multiplier, const QString &factor, const QString &result);
// "*採用 N階 X方向 = %-6.2f  Y方向 = %-6.2f" for storey N (F2, F3).
QString AdoptedLineText(int storey, double x, double y);
// "N階 X方向%s    Y方向%s" (F4, F5).
QString WholeWallPairText(int storey, const QString &xText, const QString &yText);
// "%6s  X %5s = %3.2f" (F6).
QString StripRequiredText(const QString &area, const QString &multiplier, double required);
// "算定方法 <method>", with the grade, Z and snow when they apply.
QString MethodLineText(const QString &method, const Building &b);
// "Lw = 25 cm/m2  (W2 = 1.905 kN/m2  A2 = 1.261  C0 = 0.2)"; no Ai for one storey.
QString LwLineText(int storey, int lw, double w, double a, double c0, bool withA);
// "準耐力壁等(算入) N階 X方向 = %-6.2f  Y方向 = %-6.2f".
QString QuasiLineText(int storey, double x, double y);
// "%6s  / %5.2f = %3.2f" (F7).
QString SufficiencyText(const QString &existing, double required, double ratio);
// RatioQuotientText(a, b) + label text + " " + verdict (F8).
QString WallRatioLineText(double a, double b, const QString &ratioLabel, const QString &verdict);

} // namespace WallSheet
