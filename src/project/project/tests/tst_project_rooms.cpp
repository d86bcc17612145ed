#include "project/Project.h"
#include "project/ProjectRunner.h"
#include "project/RoomVerdicts.h"
#include "project/ScheduleTable.h"

#include "opening/OpeningBindings.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace OpeningControls;

namespace {

ControlValue text(const QString &name, const QString &value)
{
    ControlValue v;
    v.name = name;
    v.text = value;
    return v;
}

ControlValue index(const QString &name, int i)
{
    ControlValue v;
    v.name = name;
    v.byIndex = true;
    v.index = i;
    return v;
}

// A daylight window: residential district, not on a road, D 1 and H 3
// (coefficient 0.60) unless onRoad (coefficient 1.00), ratio 1/7.
ScheduleRow daylightRow(const QString &room, const QString &code, const QString &floor, const QString &opening,
    bool onRoad = false)
{
    ScheduleRow r;
    r.inputs = {index(daylightDistrict, 0), index(daylightRoad, onRoad ? 1 : 0), text(daylightDistance1, u"1"_s),
        text(daylightHeight1, u"3"_s), text(daylightDistance2, u"0"_s), text(daylightHeight2, u"0"_s),
        text(daylightRoom, room), text(daylightDoorCode, code), text(daylightFloor, floor), index(daylightRatio, 0),
        text(daylightOpening, opening)};
    return r;
}

// A smoke row: ratio 0 is 1/50 for a room, 1 is 1/30 for a storey's windows.
ScheduleRow smokeRow(const QString &room, const QString &code, int ratio, const QString &floor, const QString &opening)
{
    ScheduleRow r;
    r.inputs = {text(smokeRoom, room), text(smokeDoorCode, code), text(smokeFloor, floor), index(smokeRatio, ratio),
        text(smokeOpening, opening)};
    return r;
}

} // namespace

class TestProjectRooms : public QObject
{
    Q_OBJECT

private slots:
    void twoWindowsPassAsOneRoom();
    void storeysExceedOneThirtieth_data();
    void storeysExceedOneThirtieth();
    void printedFiguresDoNotHideAShortfall();
    void sameNameDifferentFloorIsAConflict();
    void namesMatchAfterFolding();
    void smokeAndFireAccessRowsOfOneFloorBothStay();
};

void TestProjectRooms::twoWindowsPassAsOneRoom()
{
    // LDK 3.64 x 4.55 needs 2.37; windows of 1.83 and 1.12 each fall short alone.
    Project p;
    p.put(ScheduleKind::Daylight, daylightRow(u"LDK"_s, u"AW-1"_s, u"3.64*4.55"_s, u"3.05"_s));
    p.put(ScheduleKind::Daylight, daylightRow(u"LDK"_s, u"AW-2"_s, u"3.64*4.55"_s, u"1.12/0.6"_s));
    ProjectRunner::recalculateAll(p);
    QCOMPARE(p.rows(ScheduleKind::Daylight).size(), 2);
    for (const ScheduleRow &r : p.rows(ScheduleKind::Daylight))
        QCOMPARE(r.verdict, u"NG"_s);
    QCOMPARE(p.ngCount(), 2);

    const QList<RoomVerdict> rooms = RoomVerdicts::of(p, ScheduleKind::Daylight);
    QCOMPARE(rooms.size(), 1);
    const RoomVerdict &ldk = rooms.first();
    QCOMPARE(ldk.rows, (QList<int>{0, 1}));
    QCOMPARE(ldk.ratio, u"1/7"_s);
    QVERIFY(qFuzzyCompare(ldk.floorArea, 3.64 * 4.55));
    QVERIFY(qFuzzyCompare(ldk.providedArea, 1.83 + 1.12));
    QVERIFY(ldk.passed);
    QCOMPARE(ldk.verdictText(), u"OK"_s);
    QCOMPARE(RoomVerdicts::ngCount(p), 0);
    QVERIFY2(ldk.summary().contains(u"必要開口面積 2.37㎡"_s), qPrintable(ldk.summary()));
    QVERIFY2(ldk.summary().contains(u"有効開口面積 2.95㎡"_s), qPrintable(ldk.summary()));
    // The schedule counts the room; each row shows its window alone and its room.
    QCOMPARE(ScheduleTable::roomCount(p, ScheduleKind::Daylight), u"2 行・1 室、NG 0 室"_s);
    const QList<QPair<QString, QString>> cells = ScheduleTable::roomCells(p, ScheduleKind::Daylight);
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells.at(1).first, u"OK"_s);
    const QStringList row = ScheduleTable::cells(ScheduleKind::Daylight, p.rows(ScheduleKind::Daylight).at(1));
    QCOMPARE(row.mid(4, 4), (QStringList{u"2.37"_s, u"1.12"_s, u"NG"_s, u"1/7"_s}));

    // A row never calculated (as one captured on the screen) is calculated for its figures.
    Project fresh;
    for (const ScheduleRow &r : p.rows(ScheduleKind::Daylight)) {
        ScheduleRow copy = r;
        copy.figures = OpeningFigures();
        fresh.put(ScheduleKind::Daylight, copy);
    }
    QVERIFY(RoomVerdicts::of(fresh, ScheduleKind::Daylight).first().passed);
}

void TestProjectRooms::storeysExceedOneThirtieth_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QStringList>("openings");
    QTest::addColumn<bool>("passed");

    // Fire-access windows must exceed 1/30; smoke exhaust needs at least 1/50.
    QTest::newRow("1/30 exactly, two windows") << 1 << u"30"_s << QStringList{u"0.6"_s, u"0.4"_s} << false;
    QTest::newRow("1/30 exceeded") << 1 << u"30"_s << QStringList{u"0.6"_s, u"0.41"_s} << true;
    QTest::newRow("1/30 short") << 1 << u"30"_s << QStringList{u"0.5"_s, u"0.4"_s} << false;
    QTest::newRow("1/50 exactly") << 0 << u"50"_s << QStringList{u"0.6"_s, u"0.4"_s} << true;
    QTest::newRow("1/50 short") << 0 << u"50"_s << QStringList{u"0.5"_s, u"0.4"_s} << false;
}

void TestProjectRooms::storeysExceedOneThirtieth()
{
    QFETCH(int, ratio);
    QFETCH(QString, floor);
    QFETCH(QStringList, openings);
    QFETCH(bool, passed);
    Project p;
    for (int i = 0; i < openings.size(); ++i)
        p.put(ScheduleKind::Smoke, smokeRow(u"1階"_s, u"AW-%1"_s.arg(i + 1), ratio, floor, openings.at(i)));
    ProjectRunner::recalculateAll(p);
    const QList<RoomVerdict> rooms = RoomVerdicts::of(p, ScheduleKind::Smoke);
    QCOMPARE(rooms.size(), 1);
    QCOMPARE(rooms.first().storey, ratio == 1);
    QCOMPARE(rooms.first().checkTitle(), ratio == 1 ? u"有窓"_s : u"排煙"_s);
    QCOMPARE(rooms.first().passed, passed);
    QCOMPARE(RoomVerdicts::ngCount(p), passed ? 0 : 1);
}

void TestProjectRooms::printedFiguresDoNotHideAShortfall()
{
    // 14.03 m2 needs 2.0043; a window giving 2.00 prints "2.01 / 2.00" beside NG.
    Project p;
    p.put(ScheduleKind::Daylight, daylightRow(u"洋室"_s, u"AW-1"_s, u"14.03"_s, u"2"_s, true));
    ProjectRunner::recalculateAll(p);
    const ScheduleRow &row = p.rows(ScheduleKind::Daylight).first();
    QCOMPARE(row.result(daylightRequired), u"2.01"_s);
    QCOMPARE(row.result(daylightEffective), u"2.00"_s);
    QCOMPARE(row.verdict, u"NG"_s);
    const RoomVerdict room = RoomVerdicts::of(p, ScheduleKind::Daylight).first();
    QVERIFY(!room.passed);
    QVERIFY2(room.summary().contains(u"必要開口面積 2.01㎡"_s), qPrintable(room.summary()));
    QVERIFY2(room.summary().contains(u"有効開口面積 2.00㎡"_s), qPrintable(room.summary()));
}

void TestProjectRooms::sameNameDifferentFloorIsAConflict()
{
    Project p;
    p.put(ScheduleKind::Daylight, daylightRow(u"洋室"_s, u"AW-1"_s, u"10"_s, u"5"_s));
    p.put(ScheduleKind::Daylight, daylightRow(u"洋室"_s, u"AW-2"_s, u"12"_s, u"5"_s));
    p.put(ScheduleKind::Smoke, smokeRow(u"2階"_s, u"AW-1"_s, 1, u"40"_s, u"2"_s));
    p.put(ScheduleKind::Smoke, smokeRow(u"2階"_s, u"AW-2"_s, 1, u"41"_s, u"2"_s));
    ProjectRunner::recalculateAll(p);

    const RoomVerdict room = RoomVerdicts::of(p, ScheduleKind::Daylight).first();
    QVERIFY(room.conflict);
    QVERIFY(!room.passed);
    QVERIFY(!room.isNg()); // no verdict at all, not an NG
    QCOMPARE(room.verdictText(), u"室名重複"_s);
    QVERIFY2(room.error.contains(u"「洋室」"_s) && room.error.contains(u"「洋室1」"_s)
            && room.error.contains(u"「洋室2」"_s) && room.error.contains(u"10.00㎡ と 12.00㎡"_s),
        qPrintable(room.error));
    QVERIFY(room.summary().contains(room.error));

    const RoomVerdict storey = RoomVerdicts::of(p, ScheduleKind::Smoke).first();
    QVERIFY(storey.storey && storey.conflict);
    QVERIFY2(storey.error.contains(u"階「2階」"_s), qPrintable(storey.error));
}

void TestProjectRooms::namesMatchAfterFolding()
{
    QCOMPARE(RoomVerdicts::foldName(u"　ＬＤＫ１ "_s), u"LDK1"_s);
    QCOMPARE(RoomVerdicts::foldName(u"ｌｄｋ"_s), u"ldk"_s);
    QCOMPARE(RoomVerdicts::foldName(u"洋室２"_s), u"洋室2"_s);

    Project p;
    p.put(ScheduleKind::Daylight, daylightRow(u"ＬＤＫ１"_s, u"AW-1"_s, u"14"_s, u"2"_s, true));
    p.put(ScheduleKind::Daylight, daylightRow(u" LDK1"_s, u"AW-2"_s, u"14"_s, u"0.5"_s, true));
    p.put(ScheduleKind::Daylight, daylightRow(QString(), u"AW-3"_s, u"14"_s, u"9"_s, true));
    p.put(ScheduleKind::Daylight, daylightRow(QString(), u"AW-4"_s, u"14"_s, u"9"_s, true));
    ProjectRunner::recalculateAll(p);
    const QList<RoomVerdict> rooms = RoomVerdicts::of(p, ScheduleKind::Daylight);
    // Rows without a name cannot be matched: each is a room of its own.
    QCOMPARE(rooms.size(), 3);
    QCOMPARE(rooms.at(0).rows, (QList<int>{0, 1}));
    QCOMPARE(rooms.at(0).name, u"ＬＤＫ１"_s);
    QVERIFY(rooms.at(0).passed);
    QVERIFY(rooms.at(1).passed && rooms.at(2).passed);
}

void TestProjectRooms::smokeAndFireAccessRowsOfOneFloorBothStay()
{
    Project p;
    p.put(ScheduleKind::Smoke, smokeRow(u"1階"_s, u"AW-1"_s, 0, u"50"_s, u"1"_s));
    p.put(ScheduleKind::Smoke, smokeRow(u"1階"_s, u"AW-1"_s, 1, u"30"_s, u"1"_s));
    QCOMPARE(p.rows(ScheduleKind::Smoke).size(), 2);
    ProjectRunner::recalculateAll(p);
    const QList<RoomVerdict> rooms = RoomVerdicts::of(p, ScheduleKind::Smoke);
    QCOMPARE(rooms.size(), 2);
    QVERIFY(!rooms.at(0).storey && rooms.at(0).passed);
    QVERIFY(rooms.at(1).storey && !rooms.at(1).passed);
    QCOMPARE(ScheduleTable::roomCount(p, ScheduleKind::Smoke), u"2 行・1 室、NG 0 室・有窓 1 階、NG 1 階"_s);
    // Each row shows the ratio it was checked against.
    QCOMPARE(ScheduleTable::cells(ScheduleKind::Smoke, p.rows(ScheduleKind::Smoke).at(1)).at(7), u"1/30"_s);
    // On screen each has its own list and count.
    using ScheduleTable::Part;
    QCOMPARE(ScheduleTable::rowsOf(p, ScheduleKind::Smoke, Part::SmokeExhaust), QList<int>{0});
    QCOMPARE(ScheduleTable::rowsOf(p, ScheduleKind::Smoke, Part::FireAccess), QList<int>{1});
    QCOMPARE(ScheduleTable::roomCount(p, ScheduleKind::Smoke, Part::SmokeExhaust), u"1 行・1 室、NG 0 室"_s);
    QCOMPARE(ScheduleTable::roomCount(p, ScheduleKind::Smoke, Part::FireAccess), u"1 行・1 階、NG 1 階"_s);
}

QTEST_MAIN(TestProjectRooms)
#include "tst_project_rooms.moc"
