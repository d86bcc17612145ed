#pragma once

#include <QString>

// Area formulas typed as drawing arithmetic ("3.64×2.73+1.82×0.91").
// Never a syntax error: unreadable text ends with the value so far or 0.
// Division by zero, 0/0, overflow and nesting deeper than
// kMaxFormulaDepth throw CalcError.
double EvalFormula(const QString &text);

// The calculating combo box's own evaluator: no replacements, no blanks
// skipped, no zeroing letters; a leading "//" gives the angle in degrees
// whose tangent is the value.
double CalcText(const QString &text);

inline constexpr int kMaxFormulaDepth = 200;
