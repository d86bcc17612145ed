#pragma once

#include "project/Project.h"

class FormModel;

// Works a project's rows out by driving the same form models a person uses:
// a fresh frame with the project's output settings, the row's inputs set in
// the form's order, the calculate button pressed, the results read back.
namespace ProjectRunner {

// The inputs of a check as the frame holds them now.
ControlValues captureInputs(const FormModel &model, const QStringList &names);
// A row from the frame after its calculate button ran: inputs, results, verdict.
ScheduleRow captureRow(const FormModel &model, const QStringList &inputs, const QStringList &results,
    bool hasVerdict, const QString &error = QString());
// With the exact areas of an opening check, which the room's verdict sums.
ScheduleRow captureRow(ScheduleKind kind, const FormModel &model, const QString &error = QString());
ScheduleRow captureWall(const FormModel &model, const QString &error = QString());

// Sets the inputs into the model in their order; inputs a person could not
// reach at that moment (disabled, hidden) are passed over.
void applyInputs(FormModel &model, const ControlValues &inputs);
// A frame's tabs: every input and every result as shown, untrimmed.
ScheduleRow captureTabs(const FormModel &model, const QString &frame);
// Puts the tabs back: the inputs (their handlers run), then the results as saved.
void applyTabs(FormModel &model, const ScheduleRow &row);

ScheduleRow recalculate(const Project &project, ScheduleKind kind, const ScheduleRow &row);
// The wall data; *sheet receives the sheet it sent.
ScheduleRow recalculateWall(const Project &project, const ScheduleRow &row, SentSheet *sheet);
ScheduleRow captureColumn(const FormModel &model, const QString &error = QString());
ScheduleRow recalculateColumn(const Project &project, const ScheduleRow &row, SentSheet *sheet);
void recalculateAll(Project &project);

// The rows a case file ("sk1check run" format) calculates: after every
// press of a calculate button that went through, the check's inputs at
// that moment (a later row of the same key replaces an earlier one). false with a Japanese message when the
// case does not run.
bool addCase(Project &project, const QString &casePath, QString *error);

} // namespace ProjectRunner
