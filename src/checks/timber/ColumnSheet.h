#pragma once

#include "timber/ColumnSizeCheck.h"

#include <QList>
#include <QString>

// The worked calculation of the minimum column size as sheet rows: the
// building's inputs, the loads with their formulas, each storey's l, d0,
// dbe, dse and de, each material's de and load-bearing areas, and each
// column's verdict.
namespace ColumnSheet {

struct Row
{
    int m = 0; // 0 for the header, then 1, 2, ... downwards
    QString label; // at x = a
    QString text; // at x = a + valueColumn
};

constexpr double valueColumn = 15.0;

QList<Row> rows(const ColumnInput &in, const ColumnResult &r);

// 「１/34.4」 as the workbook shows l/de.
QString ratioText(double ratio);
// "14.9", or 「細長比超過」 for a section too slender.
QString areaText(const ColumnArea &a);

} // namespace ColumnSheet
