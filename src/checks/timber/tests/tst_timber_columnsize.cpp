#include "timber/ColumnSizeCheck.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The official worked example: two storeys, 3.0 m each, eaves 0.5 m,
// pitch 4, slate, siding, standard solar panels, a house.
Building workedBuilding()
{
    Building b;
    b.storeys = 2;
    b.h1 = 3.0;
    b.h2 = 3.0;
    b.af1 = 60;
    b.af2 = 60;
    b.eaves = 0.5;
    b.pitch = 4;
    b.roof = Building::Roof::Slate;
    b.finish = Building::Finish::Siding;
    b.solar = Building::Solar::Standard;
    return b;
}

ColumnMaterial table(TimberStandard standard, const QString &species, const QString &grade)
{
    return {standard, species, grade, 0};
}

ColumnMaterial sugiVisual2()
{
    return table(TimberStandard::Visual, u"すぎ"_s, u"二級"_s);
}

ColumnMaterial glulamE95()
{
    return table(TimberStandard::Glulam, u"ー"_s, u"E95-F315(4層以上)"_s);
}

ColumnInput workedInput()
{
    ColumnInput in;
    in.building = workedBuilding();
    in.materials1 = {sugiVisual2(), glulamE95()};
    in.materials2 = {sugiVisual2()};
    in.sections = {{105, 105}, {120, 120}, {210, 105}};
    return in;
}

QList<double> areas(const QList<ColumnArea> &list)
{
    QList<double> out;
    for (const ColumnArea &a : list)
        out.append(a.area);
    return out;
}

ColumnEntry column(int storey, ColumnPosition position, double b, double d, double area)
{
    ColumnEntry c;
    c.symbol = u"C"_s;
    c.storey = storey;
    c.position = position;
    c.b = b;
    c.d = d;
    c.material = sugiVisual2();
    c.area = area;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(Building)
Q_DECLARE_METATYPE(ColumnMaterial)
Q_DECLARE_METATYPE(ColumnEntry)
Q_DECLARE_METATYPE(ColumnInput)
Q_DECLARE_METATYPE(ColumnField)

class TestTimberColumnSize : public QObject
{
    Q_OBJECT
private slots:
    void workedExample();
    void storeyResults_data();
    void storeyResults();
    void loadDifferences();
    void dbeBranches_data();
    void dbeBranches();
    void etaAndSlenderness_data();
    void etaAndSlenderness();
    void strengths_data();
    void strengths();
    void refusedMaterials_data();
    void refusedMaterials();
    void typedFc();
    void realColumns_data();
    void realColumns();
    void problems_data();
    void problems();
    void spreadsheetRounding();
};

void TestTimberColumnSize::workedExample()
{
    const ColumnInput in = workedInput();
    QVERIFY(!ColumnSize::check(in));
    const ColumnSize::Loads w = ColumnSize::loads(in.building);
    QCOMPARE(qRound(w.perimeter2 * 1e5), 190487);
    QCOMPARE(qRound(w.interior2 * 1e5), 145987);
    QCOMPARE(qRound(w.perimeter1 * 1e5), 491916);
    QCOMPARE(qRound(w.interior1 * 1e5), 358416);

    const ColumnResult r = ColumnSize::calculate(in);
    QCOMPARE(r.storeys.size(), 2);
    const ColumnStoreyResult &upper = r.storeys[0];
    const ColumnStoreyResult &first = r.storeys[1];
    QCOMPARE(upper.storey, 2);
    QCOMPARE(upper.l, 2895.0);
    QCOMPARE(upper.de, 84.0);
    QCOMPARE(upper.ratio, 34.4);
    QCOMPARE(first.storey, 1);
    QCOMPARE(first.l, 2880.0);
    QCOMPARE(first.de, 105.0);
    QCOMPARE(first.ratio, 27.4);

    // 2-2
    QCOMPARE(upper.materials[0].fc, 20.4);
    QCOMPARE(upper.materials[0].de, 81.0);
    QCOMPARE(first.materials[0].de, 102.0);
    QCOMPARE(first.materials[1].fc, 26.0);
    QCOMPARE(first.materials[1].de, 97.0);

    // 2-3: 105角, 120角, 210×105
    using L = QList<double>;
    QCOMPARE(areas(upper.materials[0].perimeter), (L{14.9, 26.3, 29.9}));
    QCOMPARE(areas(upper.materials[0].interior), (L{19.5, 34.3, 39.0}));
    QCOMPARE(areas(first.materials[0].perimeter), (L{5.8, 10.2, 11.7}));
    QCOMPARE(areas(first.materials[0].interior), (L{8.0, 14.1, 16.1}));
    QCOMPARE(areas(first.materials[1].perimeter), (L{7.4, 13.1, 14.9}));
    QCOMPARE(areas(first.materials[1].interior), (L{10.2, 17.9, 20.5}));
}

void TestTimberColumnSize::storeyResults_data()
{
    QTest::addColumn<Building>("building");
    QTest::addColumn<int>("storey");
    QTest::addColumn<double>("l");
    QTest::addColumn<int>("perimeter"); // kN/m² x 1e5
    QTest::addColumn<double>("dbe");
    QTest::addColumn<double>("dse");
    QTest::addColumn<double>("ratio");

    Building one;
    one.storeys = 1;
    one.h1 = 2.9;
    one.af1 = 80;
    one.solar = Building::Solar::Standard;
    // l = 2900 − 105 (the workbook's − 120 for the ratio of one storey is its slip)
    QTest::newRow("one storey") << one << 1 << 2795.0 << 188630 << 83.0 << 65.0 << 33.6;

    Building office = workedBuilding();
    office.office = true; // live load 1800 instead of 1300
    QTest::newRow("office, upper") << office << 2 << 2895.0 << 190487 << 84.0 << 67.0 << 34.4;
    QTest::newRow("office, first") << office << 1 << 2880.0 << 541916 << 107.0 << 67.0 << 26.9;
}

void TestTimberColumnSize::storeyResults()
{
    QFETCH(Building, building);
    QFETCH(int, storey);
    QFETCH(double, l);
    QFETCH(int, perimeter);
    QFETCH(double, dbe);
    QFETCH(double, dse);
    QFETCH(double, ratio);
    ColumnInput in;
    in.building = building;
    QVERIFY(!ColumnSize::check(in));
    const ColumnResult r = ColumnSize::calculate(in);
    QCOMPARE(r.storeys.size(), building.storeys);
    const ColumnStoreyResult &s = r.storeys[building.storeys - storey];
    QCOMPARE(s.storey, storey);
    QCOMPARE(s.l, l);
    QCOMPARE(qRound(s.wdPerimeter * 1e5), perimeter);
    QCOMPARE(s.dbe, dbe);
    QCOMPARE(s.dse, dse);
    QCOMPARE(s.de, std::max(dbe, dse));
    QCOMPARE(s.ratio, ratio);
}

void TestTimberColumnSize::loadDifferences()
{
    const ColumnSize::Loads base = ColumnSize::loads(workedBuilding());

    // Nothing is scaled by the floor-area ratio: a smaller upper floor
    // changes no load.
    Building smaller = workedBuilding();
    smaller.af2 = 40;
    const ColumnSize::Loads s = ColumnSize::loads(smaller);
    QCOMPARE(s.perimeter1, base.perimeter1);
    QCOMPARE(s.perimeter2, base.perimeter2);

    // A typed solar mass counts mass·9.8 / max(Af1, Af2), without Z2:
    // 600 kg over 60 m² is 98 N/m² more than no panels.
    Building none = workedBuilding();
    none.solar = Building::Solar::None;
    Building mass = workedBuilding();
    mass.solar = Building::Solar::Mass;
    mass.solarMass = 600;
    mass.af2 = 50;
    const ColumnSize::Loads n = ColumnSize::loads(none);
    const ColumnSize::Loads m = ColumnSize::loads(mass);
    QCOMPARE(qRound((m.perimeter2 - n.perimeter2) * 1e6), 98000);
    QCOMPARE(qRound((m.interior1 - n.interior1) * 1e6), 98000);
    QCOMPARE(qRound(m.perimeter1 * 1e5), 475062);

    // The office's live load is 500 N/m² more, on the first storey only.
    Building office = workedBuilding();
    office.office = true;
    const ColumnSize::Loads o = ColumnSize::loads(office);
    QCOMPARE(o.perimeter2, base.perimeter2);
    QCOMPARE(qRound((o.interior1 - base.interior1) * 1e6), 500000);
}

void TestTimberColumnSize::dbeBranches_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("d0");
    QTest::addColumn<double>("expected");
    // l/52.7 > d0: (12·l²/3000·d0²)^(1/4)
    QTest::newRow("slender: fourth root") << 2895.0 << 38.31 << 84.0;
    // l/8.66 < d0: d0 itself
    QTest::newRow("stocky: d0") << 2895.0 << 400.2 << 401.0;
    // between: l/75.05 + sqrt((l/75.05)² + d0²/1.3)
    QTest::newRow("between") << 2880.0 << 61.56 << 105.0;
}

void TestTimberColumnSize::dbeBranches()
{
    QFETCH(double, l);
    QFETCH(double, d0);
    QFETCH(double, expected);
    QCOMPARE(ColumnSize::dbe(l, d0), expected);
}

void TestTimberColumnSize::etaAndSlenderness_data()
{
    QTest::addColumn<double>("l");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("wd");
    QTest::addColumn<bool>("slender");
    QTest::addColumn<double>("eta"); // ignored when slender
    QTest::addColumn<double>("area");

    // λ = 3.46·895/105 = 29.5
    QTest::newRow("η = 1 (λ ≤ 30)") << 895.0 << 105.0 << 1.0 << false << 1.0 << 82.4;
    // λ = 95.4: 1.3 − 0.954
    QTest::newRow("η = 1.3 − 0.01λ") << 2895.0 << 105.0 << 1.904873619853035 << false
                                     << 1.3 - 0.01 * 3.46 * 2895 / 105 << 14.9;
    // λ = 111.3: 3000/λ²
    QTest::newRow("η = 3000/λ² (λ > 100)") << 2895.0 << 90.0 << 1.904873619853035 << false
                                          << 3000 / std::pow(3.46 * 2895 / 90, 2) << 7.7;
    // l/db = 4330/100 = 43.3 exactly, from h 4.435 − 0.105
    QTest::newRow("at the limit") << 4330.0 << 100.0 << 1.9 << false << 3000 / std::pow(3.46 * 43.3, 2) << 5.2;
    QTest::newRow("just beyond the limit") << 4330.0 << 99.0 << 1.9 << true << 0.0 << 0.0;
    QTest::newRow("67 at 2895 (43.2)") << 2895.0 << 67.0 << 1.904873619853035 << false
                                       << 3000 / std::pow(3.46 * 2895 / 67, 2) << 2.3;
    QTest::newRow("66 at 2895 (43.9)") << 2895.0 << 66.0 << 1.904873619853035 << true << 0.0 << 0.0;
}

void TestTimberColumnSize::etaAndSlenderness()
{
    QFETCH(double, l);
    QFETCH(double, side);
    QFETCH(double, wd);
    QFETCH(bool, slender);
    QFETCH(double, eta);
    QFETCH(double, area);
    const ColumnArea a = ColumnSize::area(l, {side, side}, 20.4, wd);
    QCOMPARE(a.slender, slender);
    if (!slender) {
        QVERIFY(qAbs(a.eta - eta) < 1e-12);
        QCOMPARE(a.area, area);
    }

    // The clear height of a storey of h 4.435 is 4330 exactly, not 4330.000000000001.
    Building tall = workedBuilding();
    tall.h2 = 4.435;
    QCOMPARE(ColumnSize::clearHeight(tall, 2), 4330.0);
}

void TestTimberColumnSize::strengths_data()
{
    QTest::addColumn<ColumnMaterial>("material");
    QTest::addColumn<double>("fc");
    QTest::newRow("えぞまつ visually graded") << table(TimberStandard::Visual, u"えぞまつ"_s, u"二級"_s) << 22.8;
    QTest::newRow("とどまつ visually graded") << table(TimberStandard::Visual, u"とどまつ"_s, u"一級"_s) << 27.0;
    QTest::newRow("the joined row by its name")
        << table(TimberStandard::Visual, u"えぞまつ及びとどまつ"_s, u"三級"_s) << 13.8;
    QTest::newRow("えぞまつ ungraded") << table(TimberStandard::Ungraded, u"えぞまつ"_s, u"ー"_s) << 17.7;
    QTest::newRow("すぎ E50") << table(TimberStandard::Machine, u"すぎ"_s, u"E50"_s) << 19.2;
    QTest::newRow("すぎ 目視二級") << sugiVisual2() << 20.4;
    QTest::newRow("glulam E95 4 layers") << glulamE95() << 26.0;
    QTest::newRow("LVL 180E 特級") << table(TimberStandard::Lvl, u"ー"_s, u"180E　特級"_s) << 46.8;
    QTest::newRow("the workbook's trailing space")
        << table(TimberStandard::Machine, u"あかまつ"_s, u"E150 "_s) << 39.0;
}

void TestTimberColumnSize::strengths()
{
    QFETCH(ColumnMaterial, material);
    QFETCH(double, fc);
    const ColumnStrength::Lookup found = ColumnStrength::find(material);
    QVERIFY2(found.fc, qPrintable(found.problem));
    QCOMPARE(*found.fc, fc);
    QCOMPARE(ColumnStrength::rows().size(), 169);
}

void TestTimberColumnSize::refusedMaterials_data()
{
    QTest::addColumn<ColumnMaterial>("material");
    QTest::addColumn<bool>("speciesWrong");
    QTest::addColumn<QString>("says");
    QTest::newRow("E50 of べいまつ")
        << table(TimberStandard::Machine, u"べいまつ"_s, u"E50"_s) << false
        << u"JAS機械等級区分構造用製材の「べいまつ」に等級「E50」はありません（E70、E90、E110、E130、E150 のいずれか）。"_s;
    QTest::newRow("えぞまつ machine-graded has no E50")
        << table(TimberStandard::Machine, u"えぞまつ"_s, u"E50"_s) << false << u"等級「E50」はありません"_s;
    QTest::newRow("species not in the standard")
        << table(TimberStandard::Visual, u"けやき"_s, u"一級"_s) << true << u"樹種「けやき」はありません"_s;
    QTest::newRow("ungraded with a grade")
        << table(TimberStandard::Ungraded, u"すぎ"_s, u"一級"_s) << false << u"（ー のいずれか）"_s;
    QTest::newRow("glulam with a species")
        << table(TimberStandard::Glulam, u"すぎ"_s, u"E95-F315(4層以上)"_s) << true << u"樹種「すぎ」"_s;
}

void TestTimberColumnSize::refusedMaterials()
{
    QFETCH(ColumnMaterial, material);
    QFETCH(bool, speciesWrong);
    QFETCH(QString, says);
    const ColumnStrength::Lookup found = ColumnStrength::find(material);
    QVERIFY(!found.fc);
    QCOMPARE(found.speciesWrong, speciesWrong);
    QVERIFY2(found.problem.contains(says), qPrintable(found.problem));

    ColumnInput in = workedInput();
    in.materials2.append(material);
    const std::optional<ColumnProblem> p = ColumnSize::check(in);
    QVERIFY(p);
    QCOMPARE(p->field, speciesWrong ? ColumnField::MaterialSpecies : ColumnField::MaterialGrade);
    QCOMPARE(p->storey, 2);
    QCOMPARE(p->index, 1);
    QCOMPARE(p->reason, found.problem);
}

void TestTimberColumnSize::typedFc()
{
    ColumnInput in = workedInput();
    in.materials2 = {ColumnMaterial{TimberStandard::Typed, {}, {}, 24.0}};
    QVERIFY(!ColumnSize::check(in));
    const ColumnStoreyResult upper = ColumnSize::calculate(in).storeys[0];
    QCOMPARE(upper.materials[0].fc, 24.0);
    QCOMPARE(upper.materials[0].de, 78.0);
    QCOMPARE(upper.materials[0].perimeter[0].area, 17.6);
    QCOMPARE(upper.materials[0].interior[0].area, 22.9);
    QCOMPARE(in.materials2[0].label(), u"Fc 24 N/mm2（指定）"_s);

    for (double fc : {0.0, -1.0, qQNaN()}) {
        in.materials2[0].fc = fc;
        const std::optional<ColumnProblem> p = ColumnSize::check(in);
        QVERIFY(p);
        QCOMPARE(p->field, ColumnField::MaterialFc);
    }
}

void TestTimberColumnSize::realColumns_data()
{
    QTest::addColumn<ColumnEntry>("entry");
    QTest::addColumn<bool>("slender");
    QTest::addColumn<bool>("overloaded");
    QTest::addColumn<bool>("thin");
    QTest::addColumn<double>("carries");
    QTest::addColumn<double>("required");

    using P = ColumnPosition;
    // すぎ 目視二級 on the upper storey of the worked example: 105角 carries 14.9 m².
    QTest::newRow("passes") << column(2, P::Perimeter, 105, 105, 5) << false << false << false << 14.9 << 81.0;
    QTest::newRow("passes, interior") << column(2, P::Interior, 105, 105, 10) << false << false << false << 19.5
                                      << 90.0;
    QTest::newRow("too slender") << column(2, P::Perimeter, 60, 60, 2) << true << false << true << 0.0 << 67.0;
    // 14.92 > 14.9 while its own de is still 105
    QTest::newRow("area beyond what it carries")
        << column(2, P::Perimeter, 105, 105, 14.92) << false << true << false << 14.9 << 105.0;
    // 240×90 carries 20.5 m², but 20 m² needs a side of 113
    QTest::newRow("shorter side below de")
        << column(2, P::Perimeter, 240, 90, 20) << false << false << true << 20.5 << 113.0;
    QTest::newRow("first storey, both") << column(1, P::Perimeter, 105, 105, 6) << false << true << true << 5.8
                                        << 106.0;
}

void TestTimberColumnSize::realColumns()
{
    QFETCH(ColumnEntry, entry);
    QFETCH(bool, slender);
    QFETCH(bool, overloaded);
    QFETCH(bool, thin);
    QFETCH(double, carries);
    QFETCH(double, required);
    ColumnInput in = workedInput();
    in.columns = {entry};
    QVERIFY(!ColumnSize::check(in));
    const ColumnResult r = ColumnSize::calculate(in);
    QCOMPARE(r.columns.size(), 1);
    const ColumnVerdict &v = r.columns[0];
    QCOMPARE(v.slender, slender);
    QCOMPARE(v.overloaded, overloaded);
    QCOMPARE(v.thin, thin);
    QCOMPARE(v.carries.slender, slender);
    if (!slender)
        QCOMPARE(v.carries.area, carries);
    QCOMPARE(v.required, required);
    QCOMPARE(v.side, std::min(entry.b, entry.d));
    QCOMPARE(v.ok(), !slender && !overloaded && !thin);
    QCOMPARE(r.failing(), v.ok() ? 0 : 1);
    QCOMPARE(v.reason().isEmpty(), v.ok());
}

void TestTimberColumnSize::problems_data()
{
    QTest::addColumn<ColumnInput>("input");
    QTest::addColumn<ColumnField>("field");
    QTest::addColumn<int>("index");

    ColumnInput noArea = workedInput();
    noArea.building.af1 = 0;
    QTest::newRow("building") << noArea << ColumnField::Building << 0;

    ColumnInput section = workedInput();
    section.sections[2].d = 0;
    QTest::newRow("section d") << section << ColumnField::SectionD << 2;
    section.sections[1].b = qInf();
    QTest::newRow("section b") << section << ColumnField::SectionB << 1;

    ColumnInput columns = workedInput();
    columns.columns = {column(1, ColumnPosition::Interior, 105, 105, 3),
        column(1, ColumnPosition::Interior, 105, 105, 0)};
    QTest::newRow("column area") << columns << ColumnField::ColumnArea << 1;
    columns.columns[1] = column(3, ColumnPosition::Interior, 105, 105, 3);
    QTest::newRow("column storey") << columns << ColumnField::ColumnStorey << 1;
    columns.columns[1] = column(1, ColumnPosition::Interior, -105, 105, 3);
    QTest::newRow("column b") << columns << ColumnField::ColumnB << 1;
    columns.columns[1] = column(1, ColumnPosition::Interior, 105, 105, 3);
    columns.columns[1].material = table(TimberStandard::Machine, u"べいつが"_s, u"E50"_s);
    QTest::newRow("column grade") << columns << ColumnField::ColumnGrade << 1;

    ColumnInput one = workedInput();
    one.building.storeys = 1;
    one.columns = {column(2, ColumnPosition::Interior, 105, 105, 3)};
    QTest::newRow("upper column of one storey") << one << ColumnField::ColumnStorey << 0;
}

void TestTimberColumnSize::problems()
{
    QFETCH(ColumnInput, input);
    QFETCH(ColumnField, field);
    QFETCH(int, index);
    const std::optional<ColumnProblem> p = ColumnSize::check(input);
    QVERIFY(p);
    QCOMPARE(p->field, field);
    QCOMPARE(p->index, index);
    QVERIFY(!p->reason.isEmpty());
    QCOMPARE(p->building.has_value(), field == ColumnField::Building);
}

void TestTimberColumnSize::spreadsheetRounding()
{
    // ROUNDUP and ROUNDDOWN see the value at 15 digits, as a spreadsheet does.
    QCOMPARE(ColumnSize::roundUp(84.000000000000014), 84.0);
    QCOMPARE(ColumnSize::roundUp(84.0000000001), 85.0);
    QCOMPARE(ColumnSize::roundDown(8.2 - 0.2, 1), 8.0); // 7.999999999999999
    QCOMPARE(ColumnSize::roundDown(1 - 0.9, 1), 0.1); // 0.09999999999999998
    QCOMPARE(ColumnSize::roundDown(14.98, 1), 14.9);
    QCOMPARE(ColumnSize::roundDown(2895.0 / 84, 1), 34.4);
}

QTEST_APPLESS_MAIN(TestTimberColumnSize)
#include "tst_timber_columnsize.moc"
