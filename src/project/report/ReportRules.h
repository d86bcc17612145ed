#pragma once

#include "project/Project.h"

#include <QString>

// The article and the date of the rule each check of the report applies,
// one line under the check's heading.
namespace ReportRules {

// The required wall quantity: the formula in force since April 2025, or
// the old table under the transition.
QString wallRule(bool formula);
// The side quarters (四分割法).
QString sideQuarterRule();
// The column joints by N value.
QString jointRule();
// The opening checks' rules; empty where the report names none yet.
QString openingRule(ScheduleKind kind);

} // namespace ReportRules
