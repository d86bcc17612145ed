#pragma once

#include "input/CalcError.h"
#include "timber/ColumnSizeCheck.h"

#include <QString>
#include <QStringList>

class TimberForm;

// The column-size tab's controls that other code names.
namespace ColumnControls {
extern const QString page; // "柱の小径"
extern const QString calculate; // "計算･ｽﾄｯｸ"
extern const QString resultGroup; // the per-column results, which grow with the frame
inline constexpr int kMaterialRows = 3; // per storey
inline constexpr int kSectionRows = 3;
inline constexpr int kColumnRows = 6;
} // namespace ColumnControls

// The column-size tab "柱の小径": its controls by objectName with their
// captions and items, the fields of the check's input and result they stand
// for, and the functions that read the input and show the result. The
// building itself is the wall tab's (storeys, floor areas, building data).
namespace ColumnBindings {

void declare(TimberForm &form);

// What a calculation reads (its own controls and the building's), and what
// it shows.
QStringList inputNames();
QStringList resultNames();

// The controls of one row of the column list, for the project's schedule.
struct ColumnRowNames
{
    QString symbol, storey, position, material, b, d, area, result;
};
const QList<ColumnRowNames> &columnRowNames();

// A standard, species or grade list changed: the lists after it offer only
// what the strength table has.
bool isMaterialList(const QString &name);
void refreshMaterial(TimberForm &form, const QString &changed);
// The building line and the states of the rows for the storeys chosen.
void showBuilding(TimberForm &form);

// Everything a press reads; a field that does not read throws a CalcError
// naming it.
ColumnInput read(const TimberForm &form);
CalcError error(const ColumnProblem &problem);
void showResult(TimberForm &form, const ColumnInput &in, const ColumnResult &r);
void clearResult(TimberForm &form);

} // namespace ColumnBindings
