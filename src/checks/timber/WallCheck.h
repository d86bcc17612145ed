#pragma once

#include "input/CalcError.h"
#include "timber/BuildingWeight.h"

#include <QString>

#include <array>
#include <optional>

// The bearing-wall quantity of a timber house ("必要壁量"): the required
// length per floor and direction for the earthquake and the wind, the
// existing walls against it, the side quarters ("四分割法") and their wall
// ratios. Pure: the tab's bindings read the input and show the result.
namespace Wall {
// Indices of the arrays below.
enum Floor { Upper, Ground };
enum Load { Quake, WindX, WindY }; // the floor area, the X face, the Y face
enum Direction { X, Y };
enum Side { Top, Bottom, Left, Right }; // quarter strips: X direction top and bottom, Y direction left and right
} // namespace Wall

// Every number the check reads, for naming it in a message.
enum class WallField {
    // Per load and floor: the area, its multiplier and the required length.
    UpperFloorArea, UpperQuakeMultiplier, UpperQuakeRequired,
    GroundFloorArea, GroundQuakeMultiplier, GroundQuakeRequired,
    UpperXFaceArea, UpperXWindMultiplier, UpperXWindRequired,
    GroundXFaceArea, GroundXWindMultiplier, GroundXWindRequired,
    UpperYFaceArea, UpperYWindMultiplier, UpperYWindRequired,
    GroundYFaceArea, GroundYWindMultiplier, GroundYWindRequired,
    QuakeFactor, WindFactor,
    // Existing bearing walls of the whole floor.
    UpperWallX, UpperWallY, GroundWallX, GroundWallY,
    // Existing walls and floor areas of the quarter strips.
    UpperTopWall, UpperBottomWall, UpperLeftWall, UpperRightWall,
    GroundTopWall, GroundBottomWall, GroundLeftWall, GroundRightWall,
    UpperTopArea, UpperBottomArea, UpperLeftArea, UpperRightArea,
    GroundTopArea, GroundBottomArea, GroundLeftArea, GroundRightArea,
    // Quasi-bearing walls (formula only).
    UpperQuasiX, UpperQuasiY, GroundQuasiX, GroundQuasiY,
    // Where the sheet goes (the frame's output settings).
    SheetX, SheetY, LineSpacing,
};

namespace WallFields {
constexpr WallField area(Wall::Load load, Wall::Floor floor)
{
    return WallField(int(load) * 6 + int(floor) * 3);
}
constexpr WallField multiplier(Wall::Load load, Wall::Floor floor)
{
    return WallField(int(area(load, floor)) + 1);
}
constexpr WallField required(Wall::Load load, Wall::Floor floor)
{
    return WallField(int(area(load, floor)) + 2);
}
constexpr WallField wall(Wall::Floor floor, Wall::Direction direction)
{
    return WallField(int(WallField::UpperWallX) + int(floor) * 2 + int(direction));
}
constexpr WallField stripWall(Wall::Floor floor, Wall::Side side)
{
    return WallField(int(WallField::UpperTopWall) + int(floor) * 4 + int(side));
}
constexpr WallField stripArea(Wall::Floor floor, Wall::Side side)
{
    return WallField(int(WallField::UpperTopArea) + int(floor) * 4 + int(side));
}
constexpr WallField quasi(Wall::Floor floor, Wall::Direction direction)
{
    return WallField(int(WallField::UpperQuasiX) + int(floor) * 2 + int(direction));
}
} // namespace WallFields

// A number field as read: its value, or why it is none. The check takes the
// value only where it needs it, so the messages come in the order it reads;
// the text stays for the sheet, which quotes what was typed.
struct WallNumber
{
    WallField field{};
    QString text;
    double value = 0;
    std::optional<CalcError> error; // the text is no number
};

// Why a run stops. The fields are named by the tab's captions.
struct WallProblem
{
    enum class Kind {
        Unreadable, // fields[0] is no number; reading says why
        Overflow, // the product of fields[1] and fields[2] for fields[0] is too large
        WindMultiplier, // fields[0] of a designated zone outside 0.5 < v <= 0.75; typed as typed
        QuasiWall, // fields[0] neither empty nor a number of 0 or more
        BuildingUnreadable, // the building's field is no number
        BuildingRange, // the building's field out of range: reason
    };
    Kind kind = Kind::Unreadable;
    std::array<WallField, 3> fields{};
    std::optional<CalcError> reading;
    QString typed;
    BuildingField building{};
    QString reason;
};

// The choices as the lists number them; None where a list has no selection.
enum class WallStoreys { None = -1, One = 0, Two = 1 };
enum class WallMethod { None = -1, Formula = 0, Table = 1 }; // since / before April 2025
enum class WindZone { None = -1, Designated = 0, Other = 1 };
enum class RoofWeight { None = -1, Heavy = 0, Light = 1 };

// The building's data for the formula as read; the check refuses what does
// not give a Building.
struct BuildingData
{
    // The list indices of roof, finish, solar panels, use, ground and grade.
    int roof = -1, finish = -1, solar = -1, use = -1, ground = -1, grade = -1;
    struct Number
    {
        double value = 0;
        bool ok = false;
    };
    Number floorArea1, floorArea2, height1, height2, rise, eaves, pitch, solarMass, ceilingInsulation,
        wallInsulation, z, snowDepth, snowUnit;
};

struct WallInput
{
    WallStoreys storeys = WallStoreys::Two;
    RoofWeight roof = RoofWeight::Heavy;
    WindZone windZone = WindZone::Other;
    WallMethod method = WallMethod::Formula;
    QString methodText; // the method as its list shows it, for the sheet

    // [load][floor]: the area and the multiplier per m²; the required length
    // as the tab shows it before the run (only adopted when no storey count
    // is chosen, which computes none).
    std::array<std::array<WallNumber, 2>, 3> area, multiplier, shownRequired;
    WallNumber quakeFactor, windFactor;
    // [floor][direction]
    std::array<std::array<WallNumber, 2>, 2> walls, quasiWalls;
    // [floor][side]
    std::array<std::array<WallNumber, 4>, 2> stripAreas, stripWalls;
    BuildingData building;
    // Where the sheet goes.
    WallNumber sheetX, sheetY, lineSpacing;
    // The upper floor's wall ratios the tab holds from its last run; a run
    // without a storey count leaves them and its message weighs them.
    std::array<double, 2> keptUpperRatios{};
};

struct WallResult
{
    // The formula's weighing; weighed once every check before the first
    // result has passed (its multipliers are shown even if the run stops later).
    bool weighed = false;
    bool formula = false;
    Building building;
    WeightResult weight;
    // [load][floor]: the multiplier as used and the required length as shown;
    // written where this run computed it.
    // The required length exactly, and as the tab prints it (rounded up).
    std::array<std::array<QString, 2>, 3> multiplierText, requiredText;
    std::array<std::array<double, 2>, 3> requiredValue{};
    std::array<std::array<bool, 2>, 3> requiredWritten{};
    // [floor][direction]
    std::array<std::array<double, 2>, 2> adopted{}, quasiCounted{}, existing{}, wallRatio{};
    std::array<std::array<QString, 2>, 2> wholeVerdict, ratioText;
    // How the upper floor's verdicts and wall ratios stand after the run.
    enum class Upper { Judged, Cleared, Kept };
    Upper upper = Upper::Judged;
    // [floor][side]: required wall of each strip and its fulfilment ratio.
    std::array<std::array<double, 4>, 2> stripRequired{}, fulfilment{};
    QString ratioMessage;
    double sheetX = 0, sheetY = 0, lineSpacing = 0;
    std::optional<WallProblem> problem; // the run stopped here
};

namespace WallCheck {

// A press calculates only for a ground floor area above 0.01 m²; throws
// WallProblem when that area is no number.
bool runs(const WallInput &in);
// The whole run. A problem stops it; what was found before stays in the result.
WallResult calculate(const WallInput &in);
// The building for the formula, or nothing (problem filled when given).
std::optional<Building> building(const WallInput &in, WallProblem *problem = nullptr);
// Lw/100 as the multiplier fields show it: {upper floor, ground floor}.
std::pair<QString, QString> formulaMultipliers(const Building &b, const WeightResult &r);
// The weight lines beside the building data: {upper floor, ground floor}.
std::pair<QString, QString> weightLines(const Building &b, const WeightResult &r);
// The table's multipliers per m² for the roof weight: {upper floor, ground floor}.
std::pair<QString, QString> tableMultipliers(WallStoreys storeys, RoofWeight roof);
// The wind multiplier a zone starts with.
QString windMultiplier(WindZone zone);

// Texts and small computations of the verdicts.
// Existing length against the adopted requirement as the screen label says
// it: " OK" only when value is strictly greater than limit, else "*NG".
QString WallVerdict(double value, double limit);
// v cut toward zero at n decimals; within 1e-9 of a step counts as on it
// (0.99999999999 gives 1, 0.9999 gives 0.99).
double CutDecimals(double v, int n);
// 0 when a or b is 0, else the smaller over the larger.
double WallRatio(double a, double b);
// A wall ratio as the label and the sheet show it: cut to two decimals as
// the fulfilment ratios are, and never "0.50" for a ratio below 0.5.
QString RatioShownText(double ratio);
// " OK" for a wall ratio of 0.5 or more, "*NG" below.
QString RatioVerdict(double ratio);
// Overall message; upper-floor ratios both negative (one storey) do not count.
QString WallRatioMessage(double ground_x, double ground_y, double upper_x, double upper_y);
// 0 for an empty text, else the strict number (CalcError otherwise).
double TextValue(const QString &text);
// Product taken in extended precision, stored as double.
double ExtendedProduct(double a, double b);

} // namespace WallCheck
