#include "timber/BuildingWeight.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The model plan behind the unit loads: 6 m × 16.5 m, openings 9 % of the
// outer walls.
constexpr double kShort = 6.0;
constexpr double kLong = 16.5;
constexpr double kOpenings = 0.09;
constexpr double kWallUnit = 0.0196; // kN per metre of wall of ratio 1
constexpr double kFloorDead = 610;
// Far beyond any house (a few dozen cm/m²), well inside an int.
constexpr int kMaxLw = 100000;

double roundUp10(double v)
{
    return BuildingWeight::roundUp(v / 10) * 10;
}

std::optional<BuildingProblem> problem(BuildingField field, const QString &reason)
{
    return BuildingProblem{field, reason};
}

} // namespace

namespace BuildingWeight {

double roundUp(double v)
{
    return std::ceil(QString::number(v, 'g', 15).toDouble());
}

double roofLoad(Building::Roof roof)
{
    switch (roof) {
    case Building::Roof::Tile:
        return 990;
    case Building::Roof::Slate:
        return 740;
    case Building::Roof::Metal:
        return 500;
    }
    return 990;
}

double finishLoad(Building::Finish finish)
{
    switch (finish) {
    case Building::Finish::Earth:
        return 1000;
    case Building::Finish::Mortar:
        return 890;
    case Building::Finish::Siding:
        return 600;
    case Building::Finish::Metal:
        return 500;
    case Building::Finish::Board:
        return 350;
    }
    return 1000;
}

double wallLoad(double h, double finish, double insulation)
{
    const double perimeterArea = 2 * kShort * h + 2 * kLong * h;
    const double plan = kShort * kLong;
    const double solid = perimeterArea * (1 - kOpenings) / plan;
    return roundUp10(finish * solid) + roundUp10(insulation * solid)
        + roundUp10(400 * perimeterArea * kOpenings / plan) + 200 * h / 2.8;
}

namespace {

// The result with the required lengths still as the doubles ROUNDUP gave,
// before they are taken as whole numbers.
struct Unrounded
{
    WeightResult result;
    double lw1 = 0;
    double lw2 = 0;
};

Unrounded computeUnrounded(const Building &b)
{
    Unrounded u;
    WeightResult &out = u.result;
    const double slope = std::sqrt(b.pitch * b.pitch + 100) / 10;
    out.z2 = (kLong + 2 * b.eaves) * (kShort + 2 * b.eaves) * slope / (kLong * kShort);

    double solar = 0;
    if (b.solar == Building::Solar::Standard)
        solar = 200 * out.z2;
    else if (b.solar == Building::Solar::Mass)
        solar = b.solarMass * 9.8 / (b.storeys == 2 ? std::max(b.af1, b.af2) : b.af1);
    // Snow lies on the plan area of the roof, eaves included.
    const double snow = b.snowDepth * b.snowUnit * 0.35 * out.z2 / slope;
    const double roofPart = roofLoad(b.roof) * out.z2 + solar + b.ceilingInsulation + snow;
    const double finish = finishLoad(b.finish);

    const double quake = b.c0 / kWallUnit;
    auto lw = [&b](double base) {
        if (b.grade == 1)
            return roundUp(base);
        const double level = roundUp(b.z * base);
        return roundUp(level * (b.grade == 2 ? 1.25 : 1.5));
    };

    if (b.storeys != 2) {
        out.w1 = roofPart / 1000 + wallLoad(b.h1, finish, b.wallInsulation) / 2 / 1000;
        out.h = b.rise / 2 + b.h1 + 0.5;
        u.lw1 = lw(quake * out.w1);
        return u;
    }

    const double r = b.af2 / b.af1;
    const double live = b.office ? 800 : 600;
    const double roofOnUpper = roofPart * r / 1000;
    const double s2 = wallLoad(b.h2, finish, b.wallInsulation) * r / 1000;
    const double f2 = (kFloorDead + live) * r / 1000;
    const double s1 = wallLoad(b.h1, finish, b.wallInsulation) / 1000;
    // The ground floor outside the upper one carries a lean-to roof.
    const double leanTo = r < 1 ? (1 - r) * roofPart / 1000 : 0;
    out.w2 = roofOnUpper + s2 / 2;
    out.w1 = roofOnUpper + s2 + f2 + s1 / 2 + leanTo;

    const double alpha = out.w2 / out.w1;
    out.h = b.rise / 2 + b.h2 + b.h1 + 0.5;
    const double t = 0.03 * out.h;
    out.a2 = 1 + (1 / std::sqrt(alpha) - alpha) * 2 * t / (1 + 3 * t);
    u.lw1 = lw(quake * out.w1);
    u.lw2 = lw(out.a2 * b.c0 / kWallUnit * out.w2 / r);
    return u;
}

} // namespace

std::optional<BuildingProblem> check(const Building &b)
{
    const QString positive = u"0 より大きい数値を入力してください。"_s;
    const QString nonNegative = u"0 以上の数値を入力してください。"_s;
    auto within = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    if (!(std::isfinite(b.af1) && b.af1 > 0))
        return problem(BuildingField::Af1, positive);
    if (b.storeys == 2 && !(std::isfinite(b.af2) && b.af2 > 0))
        return problem(BuildingField::Af2, positive);
    if (!(within(b.h1, 0, 10) && b.h1 > 0))
        return problem(BuildingField::H1, u"0 より大きく 10 以下の数値を入力してください。"_s);
    if (b.storeys == 2 && !(within(b.h2, 0, 10) && b.h2 > 0))
        return problem(BuildingField::H2, u"0 より大きく 10 以下の数値を入力してください。"_s);
    if (!within(b.rise, 0, 10))
        return problem(BuildingField::Rise, u"0 以上 10 以下の数値を入力してください。"_s);
    if (!within(b.eaves, 0, 5))
        return problem(BuildingField::Eaves, u"0 以上 5 以下の数値を入力してください。"_s);
    if (!within(b.pitch, 0, 20))
        return problem(BuildingField::gap, u"0 以上 20 以下の数値を入力してください。"_s);
    if (b.solar == Building::Solar::Mass && !(within(b.solarMass, 0, 1e7)))
        return problem(BuildingField::SolarMass, nonNegative);
    if (!within(b.ceilingInsulation, 0, 1e5))
        return problem(BuildingField::CeilingInsulation, nonNegative);
    if (!within(b.wallInsulation, 0, 1e5))
        return problem(BuildingField::WallInsulation, nonNegative);
    if (b.c0 != 0.2 && b.c0 != 0.3)
        return problem(BuildingField::C0, u"0.2 か 0.3 を選んでください。"_s);
    if (b.grade < 1 || b.grade > 3)
        return problem(BuildingField::Grade, u"1、2、3 のいずれかを選んでください。"_s);
    if (b.grade > 1 && !within(b.z, 0.7, 1.0))
        return problem(BuildingField::Z, u"0.7 以上 1.0 以下の数値を入力してください。"_s);
    if (!within(b.snowDepth, 0, 1000))
        return problem(BuildingField::SnowDepth, u"0 以上 1000 以下の数値を入力してください。"_s);
    if (!within(b.snowUnit, 0, 1000))
        return problem(BuildingField::SnowUnit, u"0 以上 1000 以下の数値を入力してください。"_s);
    // Each value may be in range while together they are no building (a
    // floor area a million times the other): the result must still be a
    // length a sheet can show.
    const Unrounded u = computeUnrounded(b);
    if (!(u.lw1 <= kMaxLw) || !(u.lw2 <= kMaxLw))
        return problem(b.storeys == 2 ? BuildingField::Af2 : BuildingField::Af1,
            u"この床面積と建物の条件では必要壁量が %1 cm/㎡ を超えます。入力を見直してください。"_s.arg(
                kMaxLw));
    return std::nullopt;
}

WeightResult compute(const Building &b)
{
    const Unrounded u = computeUnrounded(b);
    WeightResult out = u.result;
    out.lw1 = static_cast<int>(u.lw1);
    out.lw2 = static_cast<int>(u.lw2);
    return out;
}

} // namespace BuildingWeight
