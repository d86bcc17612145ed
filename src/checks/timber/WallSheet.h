#pragma once

#include "timber/BuildingWeight.h"

#include <QString>

class TimberFrameModel;
class WallTab;

// The worked calculation of the wall-quantity tab as result lines, written
// into the frame's buffer with TimberFrameModel::addSheetLine. Each block reads
// the output geometry itself; (dx, dy) shifts the whole block.
//
// Block 1: required walls for earthquake and wind, the adopted lengths and
// the whole-wall verdicts. Reads the tab's field texts and wall._HitKabe_*.
// After a run with the formula it begins with the method and each storey's
// Lw, and shows the quasi-bearing walls counted. Returns the lines written.
int WriteRequiredWallLines(TimberFrameModel &frame, const WallTab &wall, double dx, double dy);

// Block 2: side-quarter required walls, sufficiency ratios and wall ratios.
// Computes them while writing: stores wall.Hitu_kabe* and wall.ratioFirstX/_1y
// (and ratioUpperX/_2y for two storeys), sets Label103..Label106 as each ratio
// line is written and Label107 after the last line. A field that is not a
// number throws CalcError there, leaving the later values untouched.
// The caller passes dy = -spacing * (lines of block 1 + 1).
void WriteSideQuarterLines(TimberFrameModel &frame, WallTab &wall, double dx, double dy);

// Texts and small computations of the sheet and the result labels.
namespace WallSheet {

// Existing length against the adopted requirement as the screen label says
// it: " OK" only when value is strictly greater than limit, else "*NG".
QString WallVerdict(double value, double limit);
// The sheet's form: "%6.2f <%6.2f *NG" when required > existing, else
// "%6.2f >%6.2f  OK", filled with (existing, required).
QString WholeWallLineText(double existing, double required);
// Trunc(v * 10^n + 0.01) / 10^n, toward zero.
double CutDecimals(double v, int n);
// 0 when a or b is 0, else the smaller over the larger.
double WallRatio(double a, double b);
// "%4.2f / %4.2f = " with the smaller first (a first when equal).
QString RatioQuotientText(double a, double b);
// A wall ratio as the label and the sheet show it: cut to two decimals as
// the sufficiency ratios are, and never "0.50" for a ratio below 0.5.
QString RatioShownText(double ratio);
// " OK" for a wall ratio of 0.5 or more, "*NG" below.
QString RatioVerdict(double ratio);
// Overall message; upper-floor ratios both negative (one storey) do not count.
QString WallRatioMessage(double ground_x, double ground_y, double upper_x, double upper_y);
// 0 for an empty text, else the strict number (CalcError otherwise).
double TextValue(const QString &text);
// Product taken in extended precision, stored as double.
double ExtendedProduct(double a, double b);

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
