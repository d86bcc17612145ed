#pragma once

#include "project/Project.h"

#include <QStringList>

// What the schedule table of a check shows: the room (or symbol) and the
// window code, the inputs in short, the key results and the verdict.
namespace ScheduleTable {

// The lists a schedule is shown in. The smoke schedule's rows are smoke
// exhaust (1/50, judged by room) and fire-access windows (1/30, by storey):
// one schedule in the file, two lists on screen.
enum class Part { Whole, SmokeExhaust, FireAccess };
// {Whole}, or for the smoke schedule {SmokeExhaust, FireAccess}.
QList<Part> parts(ScheduleKind kind);
Part partOf(ScheduleKind kind, const ScheduleRow &row);
// The indexes in project.rows(kind) of the part's rows, in schedule order.
QList<int> rowsOf(const Project &project, ScheduleKind kind, Part part);
// "排煙", "消防有窓"; the schedule's title for the whole.
QString partTitle(ScheduleKind kind, Part part);

// An opening schedule's last columns: the ratio the row was checked
// against and the verdict of its room (storey for fire-access windows).
QStringList headers(ScheduleKind kind, Part part = Part::Whole);
QStringList cells(ScheduleKind kind, const ScheduleRow &row);
QStringList wallHeaders();
QStringList wallCells(const ScheduleRow &row);
// The column data's listed columns, one row each: symbol, storey, position,
// b×d, tributary area, the tab's result and the verdict.
QStringList columnHeaders();
QList<QStringList> columnRows(const ScheduleRow &row);
// A joint's result as a table cell: the value of N and the joint's letter
// ("1.60 (ほ)"), without the formula it came from.
QString jointShort(const QString &result);
// What a wall result control shows, for tables ("1階 X方向 壁率比").
QString wallResultCaption(const QString &name);
// The room verdicts of an opening schedule by row: the verdict text and the
// room's line (its two areas, or why it has no verdict). Empty for joints.
QList<QPair<QString, QString>> roomCells(const Project &project, ScheduleKind kind);
// "X 行・Y 室、NG Z 室" (with the storeys of fire-access windows apart);
// a part counts its own rows and rooms, or storeys.
QString roomCount(const Project &project, ScheduleKind kind, Part part = Part::Whole);
// "OK", "NG", "計算不可" or "—".
QString verdictText(const ScheduleRow &row);

} // namespace ScheduleTable
