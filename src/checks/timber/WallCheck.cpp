#include "timber/WallCheck.h"

#include "input/Number.h"
#include "input/PrintedDigits.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;
using namespace Wall;

namespace {

// The value of a field the check needs, strictly.
double need(const WallNumber &n)
{
    if (n.error) {
        WallProblem p;
        p.kind = WallProblem::Kind::Unreadable;
        p.fields[0] = n.field;
        p.reading = n.error;
        throw p;
    }
    return n.value;
}

// The same, an empty field counting as 0.
double needOrZero(const WallNumber &n)
{
    return n.text.isEmpty() ? 0.0 : need(n);
}

bool twoStoreys(const WallInput &in)
{
    return in.storeys == WallStoreys::Two;
}

bool formula(const WallInput &in)
{
    return in.method == WallMethod::Formula;
}

// A designated wind zone takes the authority's value, 0.5 < v <= 0.75.
void checkWindMultipliers(const WallInput &in)
{
    if (in.windZone != WindZone::Designated)
        return;
    const std::pair<Load, Floor> order[] = {{WindX, Upper}, {WindX, Ground}, {WindY, Upper}, {WindY, Ground}};
    for (const auto &[load, floor] : order) {
        if (floor == Upper && !twoStoreys(in))
            continue;
        const WallNumber &n = in.multiplier[load][floor];
        if (n.error || !(n.value > 0.5 && n.value <= 0.75)) {
            WallProblem p;
            p.kind = WallProblem::Kind::WindMultiplier;
            p.fields[0] = n.field;
            p.typed = n.text;
            throw p;
        }
    }
}

// Quasi-bearing walls as typed (empty counts 0), under the formula only.
std::array<std::array<double, 2>, 2> readQuasiWalls(const WallInput &in)
{
    std::array<std::array<double, 2>, 2> out{};
    if (!formula(in))
        return out;
    for (int f = twoStoreys(in) ? Upper : Ground; f <= Ground; ++f) {
        for (int d = X; d <= Y; ++d) {
            const WallNumber &n = in.quasiWalls[f][d];
            if (!n.text.isEmpty() && !(!n.error && n.value >= 0)) {
                WallProblem p;
                p.kind = WallProblem::Kind::QuasiWall;
                p.fields[0] = n.field;
                throw p;
            }
            out[f][d] = n.text.isEmpty() ? 0.0 : n.value;
        }
    }
    return out;
}

// (area x multiplier) x factor in extended precision.
double requiredLength(const WallNumber &area, const WallNumber &multiplier, const WallNumber &factor,
    WallField result)
{
    const long double a = need(area);
    const long double m = need(multiplier);
    const long double k = need(factor);
    const double value = static_cast<double>(a * m * k);
    if (!std::isfinite(value)) {
        WallProblem p;
        p.kind = WallProblem::Kind::Overflow;
        p.fields = {result, area.field, multiplier.field};
        throw p;
    }
    return value;
}

// A required length this run computed is judged exactly; one only shown on
// the tab, as its text reads.
double adoptedValue(const WallResult &r, const WallInput &in, Load load, Floor floor)
{
    if (r.requiredWritten[load][floor])
        return r.requiredValue[load][floor];
    return needOrZero(in.shownRequired[load][floor]);
}

void weigh(const WallInput &in, WallResult &r, std::array<std::array<double, 2>, 2> &quasi)
{
    checkWindMultipliers(in);
    r.formula = formula(in);
    if (r.formula) {
        WallProblem p;
        const std::optional<Building> b = WallCheck::building(in, &p);
        if (!b)
            throw p;
        r.building = *b;
        r.weight = BuildingWeight::compute(*b);
    }
    quasi = readQuasiWalls(in);
    r.weighed = true;
}

// The multipliers as the run uses them: the formula rewrites the earthquake's.
void useMultipliers(const WallInput &in, WallResult &r, std::array<std::array<WallNumber, 2>, 3> &used)
{
    used = in.multiplier;
    if (r.formula) {
        const auto [upper, ground] = WallCheck::formulaMultipliers(r.building, r.weight);
        for (const auto &[floor, text] : {std::pair{Upper, upper}, std::pair{Ground, ground}}) {
            WallNumber &n = used[Quake][floor];
            n.text = text;
            n.error.reset();
            n.value = 0;
            if (!Number::tryDouble(text, &n.value)) {
                try {
                    Number::toDouble(text);
                } catch (const CalcError &e) {
                    n.error = e;
                }
            }
        }
    }
    for (int load = Quake; load <= WindY; ++load)
        for (int floor = Upper; floor <= Ground; ++floor)
            r.multiplierText[load][floor] = used[load][floor].text;
}

void computeRequired(
    const WallInput &in, WallResult &r, const std::array<std::array<WallNumber, 2>, 3> &used)
{
    for (int load = Quake; load <= WindY; ++load)
        for (int floor = Upper; floor <= Ground; ++floor)
            r.requiredText[load][floor] = in.shownRequired[load][floor].text;
    if (in.storeys == WallStoreys::None)
        return;
    // Each row in the order the tab has always filled them.
    std::vector<std::pair<Load, Floor>> rows;
    if (twoStoreys(in))
        rows = {{Quake, Upper}, {Quake, Ground}, {WindX, Upper}, {WindX, Ground}, {WindY, Upper},
            {WindY, Ground}};
    else
        rows = {{Quake, Ground}, {WindX, Ground}, {WindY, Ground}};
    for (const auto &[load, floor] : rows) {
        const WallNumber &factor = load == Quake ? in.quakeFactor : in.windFactor;
        const double value = requiredLength(in.area[load][floor], used[load][floor], factor,
            WallFields::required(Load(load), Floor(floor)));
        r.requiredValue[load][floor] = value;
        r.requiredText[load][floor] = Number::format("%2.2f", PrintedDigits::roundRequiredUp(value, 2));
        r.requiredWritten[load][floor] = true;
    }
}

void judgeWholeFloors(const WallInput &in, WallResult &r, const std::array<std::array<double, 2>, 2> &quasi)
{
    const bool two = twoStoreys(in);
    // The larger of the earthquake's and the wind's; the wind on the Y face
    // needs walls in X. Arguments are read last to first, as always.
    auto adopt = [&](Floor floor, Load wind) {
        const double w = adoptedValue(r, in, wind, floor);
        const double q = adoptedValue(r, in, Quake, floor);
        return std::max({q, w, 0.0});
    };
    if (two) {
        r.adopted[Upper][X] = adopt(Upper, WindY);
        r.adopted[Upper][Y] = adopt(Upper, WindX);
    }
    r.adopted[Ground][X] = adopt(Ground, WindY);
    r.adopted[Ground][Y] = adopt(Ground, WindX);

    // Quasi-bearing walls count up to half the requirement, and only under the formula.
    auto counted = [&](Floor f, Direction d) {
        return r.formula ? std::min(quasi[f][d], r.adopted[f][d] / 2) : 0.0;
    };
    for (int f = two ? Upper : Ground; f <= Ground; ++f)
        for (int d = X; d <= Y; ++d)
            r.quasiCounted[f][d] = counted(Floor(f), Direction(d));

    // A one-storey run has no upper-floor ratios, whatever it finds next.
    if (in.storeys == WallStoreys::One) {
        r.wallRatio[Upper][X] = -1;
        r.wallRatio[Upper][Y] = -1;
    }
    r.upper = two ? WallResult::Upper::Judged
        : in.storeys == WallStoreys::One ? WallResult::Upper::Cleared
                                         : WallResult::Upper::Kept;
    for (int f = two ? Upper : Ground; f <= Ground; ++f) {
        for (int d = X; d <= Y; ++d) {
            const double bearing = needOrZero(in.walls[f][d]);
            r.wholeVerdict[f][d] = WallCheck::WallVerdict(bearing + r.quasiCounted[f][d], r.adopted[f][d]);
            r.existing[f][d] = r.formula ? bearing + r.quasiCounted[f][d] : bearing;
        }
    }
}

void judgeSideQuarters(const WallInput &in, WallResult &r, const std::array<std::array<WallNumber, 2>, 3> &used)
{
    const bool two = twoStoreys(in);
    auto stripRequired = [&](Floor f, Side s) {
        // Read last to first, as the product's arguments always were.
        const double m = need(used[Quake][f]);
        const double a = need(in.stripAreas[f][s]);
        r.stripRequired[f][s] = WallCheck::ExtendedProduct(a, m);
    };
    const std::pair<Floor, Side> strips[] = {{Upper, Top}, {Upper, Bottom}, {Ground, Top}, {Ground, Bottom},
        {Upper, Left}, {Upper, Right}, {Ground, Left}, {Ground, Right}};
    for (const auto &[f, s] : strips)
        if (f == Ground || two)
            stripRequired(f, s);

    // Both directions keep their ratios exact; only the printed figures are cut.
    for (const auto &[f, s] : strips) {
        if (f == Upper && !two)
            continue;
        const double required = r.stripRequired[f][s];
        r.fulfilment[f][s] = required == 0 ? 0 : needOrZero(in.stripWalls[f][s]) / required;
    }

    for (int f = two ? Upper : Ground; f <= Ground; ++f) {
        r.wallRatio[f][X] = WallCheck::WallRatio(r.fulfilment[f][Top], r.fulfilment[f][Bottom]);
        r.wallRatio[f][Y] = WallCheck::WallRatio(r.fulfilment[f][Left], r.fulfilment[f][Right]);
        for (int d = X; d <= Y; ++d)
            r.ratioText[f][d] = WallCheck::RatioShownText(r.wallRatio[f][d]);
    }
    r.ratioMessage = WallCheck::WallRatioMessage(
        r.wallRatio[Ground][X], r.wallRatio[Ground][Y], r.wallRatio[Upper][X], r.wallRatio[Upper][Y]);
}

} // namespace

namespace WallCheck {

bool runs(const WallInput &in)
{
    return need(in.area[Quake][Ground]) > 0.01;
}

WallResult calculate(const WallInput &in)
{
    WallResult r;
    r.wallRatio[Upper][X] = in.keptUpperRatios[X];
    r.wallRatio[Upper][Y] = in.keptUpperRatios[Y];
    try {
        // Every check comes before the first result.
        std::array<std::array<double, 2>, 2> quasi{};
        weigh(in, r, quasi);
        std::array<std::array<WallNumber, 2>, 3> used;
        useMultipliers(in, r, used);
        computeRequired(in, r, used);
        r.sheetX = need(in.sheetX);
        r.sheetY = need(in.sheetY);
        r.lineSpacing = need(in.lineSpacing);
        judgeWholeFloors(in, r, quasi);
        judgeSideQuarters(in, r, used);
    } catch (const WallProblem &p) {
        r.problem = p;
    }
    return r;
}

std::optional<Building> building(const WallInput &in, WallProblem *problem)
{
    const BuildingData &d = in.building;
    Building b;
    b.storeys = in.storeys == WallStoreys::One ? 1 : 2;
    b.roof = static_cast<Building::Roof>(qBound(0, d.roof, 2));
    b.finish = static_cast<Building::Finish>(qBound(0, d.finish, 4));
    b.solar = static_cast<Building::Solar>(qBound(0, d.solar, 2));
    b.office = d.use == 1;
    b.c0 = d.ground == 1 ? 0.3 : 0.2;
    b.grade = qBound(0, d.grade, 2) + 1;

    auto take = [problem](const BuildingData::Number &n, BuildingField field, double *out) {
        if (n.ok) {
            *out = n.value;
            return true;
        }
        if (problem) {
            problem->kind = WallProblem::Kind::BuildingUnreadable;
            problem->building = field;
        }
        return false;
    };
    using F = BuildingField;
    bool ok = take(d.floorArea1, F::Af1, &b.af1);
    if (b.storeys == 2)
        ok = ok && take(d.floorArea2, F::Af2, &b.af2);
    ok = ok && take(d.height1, F::H1, &b.h1);
    if (b.storeys == 2)
        ok = ok && take(d.height2, F::H2, &b.h2);
    ok = ok && take(d.rise, F::Rise, &b.rise);
    ok = ok && take(d.eaves, F::Eaves, &b.eaves);
    ok = ok && take(d.pitch, F::gap, &b.pitch);
    if (b.solar == Building::Solar::Mass)
        ok = ok && take(d.solarMass, F::SolarMass, &b.solarMass);
    ok = ok && take(d.ceilingInsulation, F::CeilingInsulation, &b.ceilingInsulation);
    ok = ok && take(d.wallInsulation, F::WallInsulation, &b.wallInsulation);
    if (b.grade > 1)
        ok = ok && take(d.z, F::Z, &b.z);
    ok = ok && take(d.snowDepth, F::SnowDepth, &b.snowDepth);
    if (b.snowDepth != 0)
        ok = ok && take(d.snowUnit, F::SnowUnit, &b.snowUnit);
    if (!ok)
        return std::nullopt;

    if (const std::optional<BuildingProblem> p = BuildingWeight::check(b)) {
        if (problem) {
            problem->kind = WallProblem::Kind::BuildingRange;
            problem->building = p->field;
            problem->reason = p->reason;
        }
        return std::nullopt;
    }
    return b;
}

std::pair<QString, QString> formulaMultipliers(const Building &b, const WeightResult &r)
{
    return {b.storeys == 2 ? Number::format("%.2f", r.lw2 / 100.0) : QString(), Number::format("%.2f", r.lw1 / 100.0)};
}

std::pair<QString, QString> weightLines(const Building &b, const WeightResult &r)
{
    const QString ground = u"１階 Lw = %1 cm/m2  W1 = %2 kN/m2"_s.arg(r.lw1).arg(Number::format("%.3f", r.w1));
    const QString upper = b.storeys == 2
        ? u"２階 Lw = %1 cm/m2  W2 = %2 kN/m2  A2 = %3"_s.arg(r.lw2).arg(
              Number::format("%.3f", r.w2), Number::format("%.3f", r.a2))
        : QString();
    return {upper, ground};
}

std::pair<QString, QString> tableMultipliers(WallStoreys storeys, RoofWeight roof)
{
    const bool heavy = roof == RoofWeight::Heavy;
    if (storeys == WallStoreys::One)
        return {QString(), heavy ? u"0.15"_s : u"0.11"_s};
    return {heavy ? u"0.21"_s : u"0.15"_s, heavy ? u"0.33"_s : u"0.29"_s};
}

QString windMultiplier(WindZone zone)
{
    return zone == WindZone::Designated ? u"0.75"_s : u"0.5"_s;
}

QString WallVerdict(double value, double limit)
{
    return value > limit ? u" OK"_s : u"*NG"_s;
}

double CutDecimals(double v, int n)
{
    return v < 0 ? -PrintedDigits::roundProvidedDown(-v, n) : PrintedDigits::roundProvidedDown(v, n);
}

double WallRatio(double a, double b)
{
    if (a == 0 || b == 0)
        return 0;
    return std::min(a, b) / std::max(a, b);
}

QString RatioShownText(double ratio)
{
    double shown = CutDecimals(ratio, 2);
    // The guard against floating error can lift 0.4999999999 to 0.50; a failing ratio must not read as passing.
    if (ratio < 0.5 && shown >= 0.5)
        shown = 0.49;
    return Number::format("%2.2f", shown);
}

QString RatioVerdict(double ratio)
{
    return ratio >= 0.5 ? u" OK"_s : u"*NG"_s;
}

QString WallRatioMessage(double ground_x, double ground_y, double upper_x, double upper_y)
{
    bool below = ground_x < 0.5 || ground_y < 0.5;
    if (!(upper_x < 0 && upper_y < 0))
        below = below || upper_x < 0.5 || upper_y < 0.5;
    return below ? u"*NG  0.5未満部分があります!"_s : u" OK  全てクリア(≧0.5)"_s;
}

double TextValue(const QString &text)
{
    return text.isEmpty() ? 0.0 : Number::toDouble(text);
}

double ExtendedProduct(double a, double b)
{
    return static_cast<double>(static_cast<long double>(a) * static_cast<long double>(b));
}

} // namespace WallCheck
