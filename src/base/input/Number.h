#pragma once

#include <QString>

// Numbers as the program reads them from fields and writes them into
// labels, sheets and files. Every module uses these; nothing formats with
// printf directly, since printf rounds exact ties to even.
namespace Number {

// Strict reading of a field: optional blanks around, optional sign, digits
// with at most one ".", optional exponent. Anything else, the empty text
// included, throws CalcError(Conversion) whose Japanese message quotes the text.
double toDouble(const QString &text);
// Same, for a whole number (no point, no exponent).
int toInt(const QString &text);
// Non-throwing forms; false for text that toDouble/toInt would reject.
bool tryDouble(const QString &text, double *value);
bool tryInt(const QString &text, int *value);
// A number already known to be plain digits with at most one point (a
// formula's own reading), read in the C locale; false when it does not fit
// a double.
bool tryDigits(const char *digits, double *value);

// printf-like fixed format "%[-][width].[precision]f": ties round away from
// zero (0.125 -> "0.13", 2.5 with precision 0 -> "3"); width pads with
// blanks on the left, or on the right when leftAlign ("%-6.2f").
QString fixed(double value, int width, int precision, bool leftAlign = false);
// Convenience for a printf spec such as "%2.2f", "%-6.2f", "%1.0f".
QString format(const char *spec, double value);
// "%6s"-style padding of a text; width counts characters (UTF-16 code units).
QString padText(const QString &text, int width, bool leftAlign = false);

// Shortest general form with up to 15 significant digits, as "%g" and the
// settings file write it: 100 -> "100", 7.5 -> "7.5", 5/6 -> "0.833333333333333".
QString general(double value);
// Shortest text that reads back as the same double (at most 17 digits).
QString roundTrip(double value);

} // namespace Number
