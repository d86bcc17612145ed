#pragma once

#include "cases/CaseRunner.h"
#include "output/DxfExport.h"
#include "output/SheetOutput.h"

#include <QStringList>
#include <QTextStream>

// What "run" and "wall" share: the arguments FILE [--stock FILE]
// [--text FILE] [--pdf FILE] [--dxf FILE] [--dxf-version r12|r2000], the
// runner with the program's frames, and printing an outcome.
namespace CaseCommand {

struct Options
{
    QString input; // the first of inputs
    QStringList inputs;
    QString stockFile;
    QString textFile;
    QString pdfFile;
    QString dxfFile;
    DxfVersion dxfVersion = DxfVersion::R12;
};

// false, with a message on err, for anything but one file (or, with
// manyInputs, one or more) and the options.
bool parseArgs(const QStringList &args, const QString &command, Options *options, QTextStream &err,
    bool manyInputs = false);
CaseRunner runner();
// Prints the output document, or the error; then writes the last stock and
// the last sheet in each form asked for (exit 1 when none was sent or a file
// cannot be written; such a file is left as it was). A press whose file
// was not written or read also exits 1, its message on err.
int finish(const CaseOutcome &outcome, const Options &options, const PdfMaker &pdf, QTextStream &out,
    QTextStream &err);
// The writing part of finish: 0, or 1 with the messages on err.
int writeFiles(const CaseOutcome &outcome, const Options &options, const PdfMaker &pdf, QTextStream &err);

} // namespace CaseCommand
