#pragma once

// The wall and joint sheets' printed figures must not contradict their
// verdicts: a required length prints rounded up at its printed digits, an
// existing (provided) one and every ratio rounded down. A value within 1e-9
// of a printed step counts as on it, so floating error (0.99999999999 for
// 1) does not move it a step. Verdicts are decided on the exact values.
// Same names and meaning as the opening checks' helpers, kept apart here.
namespace WallDigits {

inline constexpr double kGuard = 1e-9;

// value rounded up (towards +inf) to decimals places; NaN, infinities and
// values too large to have those places come back as they are.
double roundRequiredUp(double value, int decimals);
// value rounded down (towards -inf) to decimals places; for a ratio (never
// negative) this is the cut at its printed digits.
double roundProvidedDown(double value, int decimals);

} // namespace WallDigits
