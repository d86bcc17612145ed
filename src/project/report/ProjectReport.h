#pragma once

#include "project/Project.h"
#include "output/SheetPages.h"

#include <QList>
#include <QString>

// The calculation report of a whole project, A4 portrait: a cover with the
// project's data and a summary, one table per check (inputs in short, the
// required and effective values, the verdict of every row, the rooms with
// several windows totalled, the totals and the NG count), then the wall
// quantity: the rules applied, the building's data (formula), its results,
// the existing walls per storey and direction, the side quarters' strips
// and its sheet. Long texts wrap inside their cells, never cut. Every page
// names the project and carries its number. The rows are reported as they
// stand; recalculate them first.
QList<SheetPage> LayoutProjectReport(const Project &project, const QString &printedDate);

// Room totals of an opening check: the room's required area (the rows share
// its floor, so the largest of them) against the sum of its windows'
// effective areas. Only rooms with more than one row.
struct RoomTotal
{
    QString room;
    int windows = 0;
    double required = 0;
    double effective = 0;
    bool ng() const { return required > effective; }
};
QList<RoomTotal> RoomTotals(const Project &project, ScheduleKind kind);
