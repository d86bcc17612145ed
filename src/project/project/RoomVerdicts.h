#pragma once

#include "project/Project.h"

#include <QList>
#include <QString>

// The verdicts of a project's opening checks by room: the windows of one
// room are judged together (the sum of their effective areas against the
// room's required area), and the fire-access windows by storey. A window
// that alone falls short does not fail its room.
struct RoomVerdict
{
    ScheduleKind kind = ScheduleKind::Daylight;
    bool storey = false; // fire-access windows, judged per storey
    QString name; // as its first row gives it, trimmed
    QList<int> rows; // the rows of project.rows(kind), in schedule order
    QString ratio; // "1/7"; empty where the rows disagree
    double floorArea = 0;
    double requiredArea = 0;
    double providedArea = 0; // sum of the rows' effective areas
    bool conflict = false; // rows of the name give different floor areas
    QString error; // why no verdict: a row that did not calculate, or the conflict
    bool passed = false;

    // "OK", "NG", "計算不可" or "室名重複".
    QString verdictText() const;
    bool isNg() const { return error.isEmpty() && !passed; }
    // The check as a person names it: "採光", "換気", "排煙", "有窓".
    QString checkTitle() const;
    // One line: the check, the room or storey and both areas.
    QString summary() const;
};

namespace RoomVerdicts {

// A room name as rows are matched by: blanks trimmed, full-width letters
// and digits folded to half width.
QString foldName(const QString &name);

// A smoke-schedule row checked against 1/30: a fire-access window, judged
// by storey.
bool isFireAccess(ScheduleKind kind, const ScheduleRow &row);

// The rooms (and for the smoke schedule the storeys of its fire-access
// rows after its rooms) of an opening schedule; empty for the joints.
// Rows without their exact figures are calculated again.
QList<RoomVerdict> of(const Project &project, ScheduleKind kind);
// Every opening schedule's, in schedule order.
QList<RoomVerdict> all(const Project &project);
// NG rooms and storeys, NG joints and an NG wall check.
int ngCount(const Project &project);

} // namespace RoomVerdicts
