#include "timber/BuildingWeight.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Roof = Building::Roof;
using Finish = Building::Finish;
using Solar = Building::Solar;

// The official worked example: two storeys of 60 m², 3.0 m each, slate,
// siding, the standard solar panels, C0 0.2.
Building workedExample()
{
    Building b;
    b.storeys = 2;
    b.h1 = 3.0;
    b.h2 = 3.0;
    b.rise = 0.5;
    b.af1 = 60;
    b.af2 = 60;
    b.eaves = 0.5;
    b.pitch = 4;
    b.roof = Roof::Slate;
    b.finish = Finish::Siding;
    b.solar = Solar::Standard;
    return b;
}

Building snowy(int grade)
{
    Building b = workedExample();
    b.grade = grade;
    b.z = 0.9;
    b.snowDepth = 100;
    b.snowUnit = 30;
    return b;
}

// The further two-storey check: the upper floor smaller than the ground floor.
Building smallerUpper()
{
    Building b;
    b.storeys = 2;
    b.af2 = 49.69;
    b.af1 = 66.25;
    b.h2 = 2.8;
    b.h1 = 2.9;
    b.rise = 1.2;
    b.eaves = 0.6;
    b.pitch = 4.5;
    b.roof = Roof::Metal;
    b.finish = Finish::Board;
    b.solar = Solar::None;
    return b;
}

Building oneStorey()
{
    Building b;
    b.storeys = 1;
    b.af1 = 80;
    b.h1 = 2.9;
    b.rise = 1.0;
    b.eaves = 0.5;
    b.pitch = 4;
    b.roof = Roof::Slate;
    b.finish = Finish::Siding;
    b.solar = Solar::None;
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Building)

class TestTimberLwCalc : public QObject
{
    Q_OBJECT
private slots:
    void requiredLength_data();
    void requiredLength();
    void workedExampleWeights();
    void wallLoad_data();
    void wallLoad();
    void roundUp_data();
    void roundUp();
    void problems_data();
    void problems();
};

void TestTimberLwCalc::requiredLength_data()
{
    QTest::addColumn<Building>("building");
    QTest::addColumn<int>("lw1");
    QTest::addColumn<int>("lw2"); // 0 for one storey

    QTest::newRow("worked example") << workedExample() << 44 << 25;
    QTest::newRow("worked example grade 2, Z 0.9, snow") << snowy(2) << 64 << 44;
    QTest::newRow("worked example grade 3, Z 0.9, snow") << snowy(3) << 77 << 53;
    QTest::newRow("upper smaller, metal, board (r < 1)") << smallerUpper() << 28 << 17;
    QTest::newRow("one storey slate siding") << oneStorey() << 17 << 0;

    // Hand-worked from the same formulas, one change at a time.
    Building soft = workedExample();
    soft.c0 = 0.3; // W unchanged: 0.3/0.0196 x 4.21916 = 64.58, A2 x 0.3/0.0196 x 1.90487 = 36.77
    QTest::newRow("C0 0.3 inside the rounding") << soft << 65 << 37;

    Building larger = workedExample();
    larger.af2 = 72; // r = 1.2: no lean-to roof; W1 = 4.95256, W2 = 2.28585, A2 = 1.25456
    QTest::newRow("upper larger (r > 1)") << larger << 51 << 25;

    Building panels = workedExample();
    panels.solar = Solar::Mass;
    panels.solarMass = 612.24489795918; // 100 N/m² over max(Af1, Af2) = 60 m², not x Z2: W1 = 4.05262
    QTest::newRow("typed solar mass") << panels << 42 << 23;

    Building office = workedExample();
    office.office = true; // F2 = 1.41: W1 = 4.41916
    QTest::newRow("office live load") << office << 46 << 25;

    Building grade2 = workedExample();
    grade2.grade = 2; // Z 1: ROUNDUP(43.05) = 44, x 1.25 = 55; 25 x 1.25 = 31.25
    QTest::newRow("grade 2 without snow") << grade2 << 55 << 32;

    Building grade3 = workedExample();
    grade3.grade = 3; // 44 x 1.5 = 66; 25 x 1.5 = 37.5
    QTest::newRow("grade 3 without snow") << grade3 << 66 << 38;

    Building snowOnly = snowy(1); // Z only counts for grades 2 and 3
    QTest::newRow("grade 1 with snow") << snowOnly << 57 << 39;

    Building flatSnow = oneStorey();
    flatSnow.snowDepth = 100;
    flatSnow.snowUnit = 30; // snow 1050 x Z2 / slope = 1299.24 on a one-storey roof
    QTest::newRow("one storey with snow") << flatSnow << 30 << 0;
}

void TestTimberLwCalc::requiredLength()
{
    QFETCH(Building, building);
    QFETCH(int, lw1);
    QFETCH(int, lw2);
    QVERIFY(!BuildingWeight::check(building));
    const WeightResult r = BuildingWeight::compute(building);
    QCOMPARE(r.lw1, lw1);
    QCOMPARE(r.lw2, lw2);
}

void TestTimberLwCalc::workedExampleWeights()
{
    const WeightResult r = BuildingWeight::compute(workedExample());
    QCOMPARE(qRound(r.w1 * 1e5), 421916);
    QCOMPARE(qRound(r.w2 * 1e5), 190487);
    QCOMPARE(r.h, 6.75);
    QCOMPARE(qRound(r.z2 * 1e5), 133269);
    QCOMPARE(qRound(r.a2 * 1e4), 12612);

    const WeightResult flat = BuildingWeight::compute(oneStorey());
    QCOMPARE(flat.lw2, 0);
    QCOMPARE(flat.w2, 0.0);
    QCOMPARE(flat.a2, 1.0);
    QCOMPARE(flat.h, 1.0 / 2 + 2.9 + 0.5);
}

void TestTimberLwCalc::wallLoad_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("finish");
    QTest::addColumn<double>("insulation");
    QTest::addColumn<double>("expected");

    // Items rounded up to 10 N: 700 + 90 + 50, inner walls 200 x h / 2.8 not rounded.
    QTest::newRow("siding 2.8") << 2.8 << 600.0 << 70.0 << 700.0 + 90 + 50 + 200;
    QTest::newRow("siding 3.0") << 3.0 << 600.0 << 70.0 << 750.0 + 90 + 50 + 200 * 3.0 / 2.8;
    QTest::newRow("no insulation") << 2.8 << 600.0 << 0.0 << 700.0 + 0 + 50 + 200;
    QTest::newRow("earth 2.8") << 2.8 << 1000.0 << 70.0 << 1160.0 + 90 + 50 + 200;
}

void TestTimberLwCalc::wallLoad()
{
    QFETCH(double, h);
    QFETCH(double, finish);
    QFETCH(double, insulation);
    QFETCH(double, expected);
    QCOMPARE(BuildingWeight::wallLoad(h, finish, insulation), expected);
}

void TestTimberLwCalc::roundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("noise above a whole number") << 51.000000000000007 << 51.0;
    QTest::newRow("product with noise") << 0.7 * 0.1 * 1000 << 70.0; // 70.00000000000001
    QTest::newRow("a real fraction") << 51.0000000001 << 52.0;
    QTest::newRow("whole") << 44.0 << 44.0;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestTimberLwCalc::roundUp()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(BuildingWeight::roundUp(value), expected);
}

void TestTimberLwCalc::problems_data()
{
    QTest::addColumn<Building>("building");
    QTest::addColumn<int>("field"); // BuildingField

    Building b = workedExample();
    b.af1 = 0;
    QTest::newRow("no ground floor") << b << int(BuildingField::Af1);
    b = workedExample();
    b.af2 = 0;
    QTest::newRow("no upper floor") << b << int(BuildingField::Af2);
    b = oneStorey();
    b.af2 = 0;
    b.h2 = 0;
    QTest::newRow("one storey ignores the upper floor") << b << -1;
    b = workedExample();
    b.h1 = -1;
    QTest::newRow("negative height") << b << int(BuildingField::H1);
    b = workedExample();
    b.eaves = qQNaN();
    QTest::newRow("eaves not a number") << b << int(BuildingField::Eaves);
    b = workedExample();
    b.c0 = 0.25;
    QTest::newRow("C0 neither 0.2 nor 0.3") << b << int(BuildingField::C0);
    b = workedExample();
    b.grade = 2;
    b.z = 0.6;
    QTest::newRow("Z below 0.7") << b << int(BuildingField::Z);
    b.grade = 1;
    QTest::newRow("Z ignored for grade 1") << b << -1;
    b = workedExample();
    b.solar = Solar::Mass;
    b.solarMass = -5;
    QTest::newRow("negative solar mass") << b << int(BuildingField::SolarMass);
    b = workedExample();
    b.snowDepth = -1;
    QTest::newRow("negative snow") << b << int(BuildingField::SnowDepth);
    // Each value in range, together no building: a result no int holds.
    b = workedExample();
    b.af1 = 1e-9;
    b.af2 = 1e9;
    b.ceilingInsulation = 1e5;
    QTest::newRow("floors a world apart") << b << int(BuildingField::Af2);
    b = oneStorey();
    b.af1 = 1e-300;
    QTest::newRow("one storey, an area next to nothing") << b << -1;
}

void TestTimberLwCalc::problems()
{
    QFETCH(Building, building);
    QFETCH(int, field);
    const std::optional<BuildingProblem> p = BuildingWeight::check(building);
    QCOMPARE(p ? int(p->field) : -1, field);
    if (p)
        QVERIFY(!p->reason.isEmpty());
}

QTEST_APPLESS_MAIN(TestTimberLwCalc)
#include "tst_timber_buildingweight.moc"
