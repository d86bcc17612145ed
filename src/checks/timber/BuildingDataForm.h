#pragma once

#include "timber/BuildingWeight.h"

#include <QString>
#include <QStringList>

#include <optional>

class TimberFrameModel;

// The building's data on the wall-quantity tab ("建物データ") for the
// weight-based method, and the quasi-bearing walls: the controls, their
// states, and reading them into an Building.
namespace BuildingDataForm {

// ComboBox26 "算定方法": 0 the formula in force since April 2025, 1 the old table.
inline constexpr int kFormula = 0;
inline constexpr int kTable = 1;

void declare(TimberFrameModel &frame);
bool isDataControl(const QString &name);
// The choices and numbers kept in the wall file, in file order.
const QStringList &choiceFields();
const QStringList &numberFields();
// Item counts of choiceFields(), for checking a file.
const QList<int> &choiceCounts();
// The texts a new tab shows.
QString defaultText(const QString &name);
int defaultIndex(const QString &name);

// Enables what the method, the storeys, the solar choice and the grade call for.
void applyStates(TimberFrameModel &frame);

// The building from the tab. Strict: a field that is not a number or a
// value out of range throws CalcError naming the field by its caption.
Building read(const TimberFrameModel &frame);
// Quiet: nothing when the data is incomplete or out of range.
std::optional<Building> tryRead(const TimberFrameModel &frame);

// The caption of a field as the person sees it.
QString caption(BuildingField field);
// The caption of one of the data's controls by name; empty for any other name.
QString captionOf(const QString &name);

// Quasi-bearing walls (length x ratio, m): 2F X, 2F Y, 1F X, 1F Y.
inline const QStringList kQuasiFields{QStringLiteral("SaEdit55"), QStringLiteral("SaEdit56"),
    QStringLiteral("SaEdit57"), QStringLiteral("SaEdit58")};

} // namespace BuildingDataForm
