#pragma once

#include <QString>

// A figure printed beside a verdict must not contradict it: a required
// value prints rounded up at its printed digits, a provided one rounded
// down, so "2.01 / 2.00" stands beside NG where 2.0043 is needed and 2.00
// given. A value within 1e-9 of a printed step counts as on that step, so
// floating error (0.99999999999 for 1) does not move it a step. The
// verdict itself is always decided on the exact values.
namespace PrintedDigits {

// The absolute distance from a printed step within which a value is on it.
inline constexpr double kGuard = 1e-9;

// value rounded up (towards +inf) to decimals places; NaN, infinities and
// values too large to have those places are returned as they are.
double roundRequiredUp(double value, int decimals);
// value rounded down (towards -inf) to decimals places.
double roundProvidedDown(double value, int decimals);

// Number::fixed of the rounded value: "%width.decimalsf".
QString requiredText(double value, int width, int decimals);
QString providedText(double value, int width, int decimals);
// The same for a printf spec such as "%3.2f" (its precision is the digits).
QString formatRequired(const char *spec, double value);
QString formatProvided(const char *spec, double value);

} // namespace PrintedDigits
