#pragma once

#include "sheet/SentSheet.h"

#include <QStringList>

// A sheet as plain text: one row per line position, top to bottom; the
// lines of a row in the columns the sheet's x positions form (label, value,
// ...), separated by TAB, so a spreadsheet gets columns and a word
// processor or a CAD text command the calculation.
QStringList SheetRows(const QList<SheetLine> &lines);
// The rows, each ended by "\n".
QString SheetPlainText(const QList<SheetLine> &lines);
