#pragma once

#include "project/Project.h"
#include "project/ScheduleTable.h"

#include <QString>

// The article and the date of the rule each check of the report applies,
// one line under the check's heading: "根拠：article（date、what it asks）".
namespace ReportRules {

// The required wall quantity: the formula in force since April 2025, or
// the old table under the transition.
QString wallRule(bool formula);
// The side quarters (四分割法).
QString sideQuarterRule();
// The column joints by N value.
QString jointRule();
// An opening check's table: daylight, ventilation, or the smoke schedule's
// smoke exhaust (1/50) or fire-access windows (1/30).
QString openingRule(ScheduleKind kind, ScheduleTable::Part part);

} // namespace ReportRules
