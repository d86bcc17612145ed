#pragma once

#include <QStringList>

// The building's data for the weight-based method ("建物データ") and the
// quasi-bearing walls: which of them a person fills in. Their controls are
// declared with BuildingDataBindings.
namespace BuildingDataForm {

// The wall tab's method: the formula in force since April 2025, or the old table.
inline constexpr int kFormula = 0;
inline constexpr int kTable = 1;

// What an input of the data depends on besides the method.
enum class Needs { Always, TypedSolarMass, TwoStoreys, Grade };
// Whether an input is open: only under the formula, and then as the data calls for.
bool open(Needs needs, bool formula, bool typedSolarMass, bool twoStoreys, bool graded);

// The quasi-bearing walls' controls (2F X, 2F Y, 1F X, 1F Y); defined with
// the binding table.
extern const QStringList kQuasiFields;

} // namespace BuildingDataForm
