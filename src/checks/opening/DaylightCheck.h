#pragma once

#include "opening/OpeningCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The daylight check: the correction coefficient of up to two patterns
// (distance D to the boundary, height H above the opening's centre), the
// required area (floor area times the ratio) and the effective area
// (opening area times the coefficient), and their sheet.
namespace DaylightCheck {

// The zoning districts in the order the district list shows them.
enum class ZoningDistrict {
    Unchosen = -1,
    LowRiseResidential1,
    LowRiseResidential2,
    MidHighRiseResidential1,
    MidHighRiseResidential2,
    Residential1,
    Residential2,
    QuasiResidential,
    QuasiIndustrial,
    Industrial,
    ExclusivelyIndustrial,
    NeighbourhoodCommercial,
    Commercial,
    Unzoned,
};

// Whether the opening faces a road, as the radio group offers it.
enum class RoadFrontage { Unchosen = -1, NotOnRoad, OnRoad };

// The required ratios of opening to floor area, in the order of the list.
enum class Ratio { Unchosen = -1, OneSeventh, OneTwentieth, OneThirtieth, OneFiftieth, OneFifth, OneTenthLit };

// The fields a message of the check may name.
enum class Field { Distance1, Height1, Distance2, Height2, FloorFormula, OpeningFormula };

struct Input
{
    ZoningDistrict district = ZoningDistrict::Unchosen;
    RoadFrontage road = RoadFrontage::Unchosen;
    double distance1 = 0, height1 = 0; // pattern 1
    double distance2 = 0, height2 = 0; // pattern 2, in use where distance2 > 0
    QString room;
    QString doorCode;
    QString floorFormula;
    Ratio ratio = Ratio::Unchosen;
    QString openingFormula;
};

// The last calculation that went through; the next one starts from it.
struct Result
{
    double distance1 = 0, height1 = 0, distance2 = 0, height2 = 0;
    double coefficient1 = 0;
    QString coefficientBasis1;
    double coefficient2 = 0; // changes only while pattern 2 is in use
    QString coefficientBasis2;
    QString requiredFormula;
    QString effectiveFormula;
    double requiredArea = 0, effectiveArea = 0;
    QString requiredText, effectiveText;
};

// A district's coefficient rule: v = D / H * k - c, threshold distance T.
struct Rule
{
    double k;
    double c;
    double T;
    const char16_t *basis; // the basis text before the value, "D/HX6-1.4="
};
Rule ruleOf(ZoningDistrict district);
// A ratio as the formula takes it ("1/7"); empty for none.
QString ratioOf(Ratio ratio);
// The ratio list's items: each ratio, with the condition under which a
// room may take it where it has one.
QStringList ratioItems();
// v bounded by the road frontage and D.
double boundCoefficient(double v, RoadFrontage road, double D, double T);
// A coefficient as it enters the effective-area formula in full digits.
QString formulaNumber(double v);

// The first field a calculation needs that is empty, in the order a
// person is asked for them.
std::optional<Field> missingField(const Input &in);
// Pattern 2 out of use keeps last's coefficient 2. Throws
// OpeningCheck::FieldError<Field>.
Result calculate(const Input &in, const Result &last);
// The result lines of the sheet.
QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l);

} // namespace DaylightCheck
