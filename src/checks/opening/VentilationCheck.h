#pragma once

#include "opening/OpeningCheck.h"

#include <QList>
#include <QString>

#include <optional>

// The ventilation check: the opening against 1/20 of the floor area and,
// for a shortfall, the fans that make it up (V = 20 Af / N).
namespace VentilationCheck {

// The fields a message of the check may name.
enum class Field { FloorFormula, OpeningFormula, AreaPerOccupant, FanVolume };

struct Input
{
    QString room;
    QString doorCode;
    QString floorFormula;
    QString openingFormula;
};

// What the fans are worked out from; read only where the opening falls short.
struct FanInput
{
    double areaPerOccupant = 0; // N, m² a person
    double fanVolume = 0; // q, m³/h one fan moves
};

struct Result
{
    QString requiredFormula; // "(floor)*1/20"
    double requiredArea = 0; // S
    double effectiveArea = 0; // s
    bool shortfall = false; // s < S: mechanical ventilation makes up the rest
    double shortfallArea = 0; // Af = 20 S - 20 s
    double areaPerOccupant = 0; // N
    double fanVolume = 0; // q
    double airVolume = 0; // V = 20 Af / N
    double fanCount = 0; // n
};

// The first of the two formulas that is empty.
std::optional<Field> missingField(const Input &in);
// The areas and, where they fall short, Af. Throws OpeningCheck::FieldError<Field>.
Result calculate(const Input &in);
// r with its fans worked out from fans (r.shortfall). Throws
// OpeningCheck::FieldError<Field>.
Result withFans(Result r, const FanInput &fans);
// n = V / q + 0.5 rounded half to even: the next whole number up, and
// for a whole ratio k, k when k is even, k + 1 when odd.
double fanCount(double V, double q);
// The result lines of the sheet.
QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l);

} // namespace VentilationCheck
