#pragma once

#include <QString>

// Area formulas typed as drawing arithmetic ("3.64×2.73+1.82×0.91").
// Full-width digits, signs and brackets read as their half-width forms and a
// trailing unit (m2, m², ㎡) is ignored. A text that cannot be read whole
// (empty, no digit, a character outside the formula's alphabet, text left
// over, a number with two points, an operator without a number) throws
// CalcError(Unreadable) quoting the part as typed. Division by zero, 0/0,
// overflow and nesting deeper than kMaxFormulaDepth throw CalcError too.
// `wrappers` is the number of bracket pairs a caller put round a typed
// formula ("(" + typed + ")*1/7"); they do not count against the limit, so
// a person meets the limit the message states.
double EvalFormula(const QString &text, int wrappers = 0);

// The calculating combo box's own evaluator: no replacements, no zeroing
// of "X" as a product; a leading "//" gives the angle in degrees whose
// tangent is the value. The same full-width turn and refusals as above.
double CalcText(const QString &text);

// The full-width forms of digits, point, comma, + - * / ( ) { } = and the
// ideographic space turned into their half-width ones; nothing else changes.
QString HalfWidthFormula(const QString &text);

// A typed formula as the checks write it into a larger one and onto the
// sheet: half-width, without a trailing unit and without the closing
// brackets beyond those it opened ("2+3)" is "2+3").
QString FormulaBody(const QString &text);

inline constexpr int kMaxFormulaDepth = 200;
