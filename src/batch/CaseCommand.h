#pragma once

#include "app/CaseRunner.h"

#include <QStringList>
#include <QTextStream>

// What "run" and "wall" share: the arguments FILE [--stock FILE], the
// runner with the program's frames, and printing an outcome.
namespace CaseCommand {

// false, with a message on err, for anything but one file and an optional
// "--stock FILE".
bool parseArgs(
    const QStringList &args, const QString &command, QString *input, QString *stockFile, QTextStream &err);
CaseRunner runner();
// Prints the output document, or the error; with a stock file, writes the
// last stock sent (exit 1 when none was sent or the file cannot be written).
int finish(const CaseOutcome &outcome, const QString &stockFile, QTextStream &out, QTextStream &err);

} // namespace CaseCommand
