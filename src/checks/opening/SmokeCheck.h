#pragma once

#include "opening/OpeningCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The smoke check: the smoke exhaust opening of a room (1/50 of its floor
// area) or the fire-access windows of a floor (1/30), and their sheet.
namespace SmokeCheck {

// The ratio list, in its order: what the check is for.
enum class Ratio { Unchosen = -1, SmokeExhaust, FireAccessWindows };

// The fields a message of the check may name.
enum class Field { FloorFormula, OpeningFormula };

struct Input
{
    QString room; // a room, or the floor for fire-access windows
    QString doorCode;
    QString floorFormula;
    Ratio ratio = Ratio::Unchosen;
    QString openingFormula;
};

struct Result
{
    Ratio ratio = Ratio::Unchosen; // the rule the areas were compared by
    QString requiredFormula; // "(floor)*1/50"
    double requiredArea = 0;
    double effectiveArea = 0;
};

// Fire-access windows must exceed their share; smoke exhaust must reach it.
OpeningCheck::Comparison comparisonOf(Ratio ratio);
// A ratio as the formula takes it ("1/50"); empty for none.
QString ratioOf(Ratio ratio);
// The ratio list's items.
QStringList ratioItems();

// The first of the two formulas that is empty.
std::optional<Field> missingField(const Input &in);
// Throws OpeningCheck::FieldError<Field>.
Result calculate(const Input &in);
// The result lines of the sheet.
QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l);

} // namespace SmokeCheck
