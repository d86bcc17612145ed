#pragma once

#include <QStringList>

struct ScheduleRow;

// The lines of the project report below the joint table for one column:
// the hardware of each N value, and where walls other than braces or a
// storey above 3.2 m were used, what each side is made of and the heights.
// Empty for a row that does not calculate.
QStringList jointDetails(const ScheduleRow &row);
