#pragma once

#include <QString>

#include <optional>

// The building's data for the required wall quantity from its own weight
// (令46条 and 昭56建告第1100号 as amended in April 2025). Loads in N/m²,
// lengths in m, areas in m².
struct Building
{
    enum class Roof { Tile, Slate, Metal }; // 990, 740, 500 N/m²
    enum class Finish { Earth, Mortar, Siding, Metal, Board }; // 1000, 890, 600, 500, 350 N/m²
    enum class Solar { None, Standard, Mass };

    int storeys = 2;
    bool office = false; // live load 800 instead of 600
    double h1 = 3.0; // storey heights
    double h2 = 3.0;
    double rise = 0.5; // highest point minus eaves height
    double eaves = 0.5; // eaves depth from the wall centre line
    double pitch = 4; // 寸
    Roof roof = Roof::Slate;
    Finish finish = Finish::Siding;
    Solar solar = Solar::None;
    double solarMass = 0; // kg, with Solar::Mass
    double ceilingInsulation = 100;
    double wallInsulation = 70;
    double af1 = 0;
    double af2 = 0;
    double c0 = 0.2; // 0.3 on very soft ground the authority designates
    int grade = 1; // 耐震等級 1..3
    double z = 1; // regional factor, grades 2 and 3 only
    double snowDepth = 0; // cm; 0 outside heavy-snow areas
    double snowUnit = 30; // N/m² per cm
};

// Which input a problem concerns; the screen and the batch tool name it in
// their own words.
enum class BuildingField {
    Af1,
    Af2,
    H1,
    H2,
    Rise,
    Eaves,
    gap,
    SolarMass,
    CeilingInsulation,
    WallInsulation,
    C0,
    Grade,
    Z,
    SnowDepth,
    SnowUnit,
};

struct BuildingProblem
{
    BuildingField field;
    QString reason; // Japanese, e.g. "0 より大きい数値を入力してください。"
};

struct WeightResult
{
    int lw1 = 0; // cm/m²
    int lw2 = 0; // two storeys only
    double w1 = 0; // kN/m² of the ground-floor area
    double w2 = 0;
    double a2 = 1;
    double h = 0; // height for T = 0.03 h
    double z2 = 0; // roof area per plan area, eaves and slope included
};

namespace BuildingWeight {

// The first input out of range, if any.
std::optional<BuildingProblem> check(const Building &b);
// Only for a building that check() accepts.
WeightResult compute(const Building &b);

// Rounds up to a whole number after rounding to 15 significant digits, so
// that 51.000000000000007 stays 51.
double roundUp(double v);
// The load of the walls of a storey of height h per m² of its floor (N/m²).
double wallLoad(double h, double finish, double insulation);

double roofLoad(Building::Roof roof);
double finishLoad(Building::Finish finish);

} // namespace BuildingWeight
