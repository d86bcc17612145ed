#pragma once

#include "project/Project.h"

#include <QStringList>

// What the schedule table of a check shows: the room (or symbol) and the
// window code, the inputs in short, the key results and the verdict.
namespace ScheduleTable {

QStringList headers(ScheduleKind kind);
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
// "OK", "NG", "計算不可" or "—".
QString verdictText(const ScheduleRow &row);

} // namespace ScheduleTable
