#pragma once

#include "project/Project.h"
#include "output/SheetPages.h"

#include <QList>
#include <QString>

// The calculation report of a whole project, A4 portrait: a cover with the
// project's data and a summary, one table per check (inputs in short, the
// required and effective values of every window; then each room, or storey
// for fire-access windows, once with its verdict; no sums across rooms),
// then the wall quantity: the rules applied, the building's data (formula),
// its results, the existing walls per storey and direction, the side
// quarters' strips and its sheet. Long texts wrap inside their cells, never
// cut. Every page names the project and carries its number. The rows are
// reported as they stand; recalculate them first.
QList<SheetPage> LayoutProjectReport(const Project &project, const QString &printedDate);
