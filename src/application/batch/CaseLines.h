#pragma once

#include "batch/CaseCommand.h"

#include <QIODevice>

// sk1check run with its standard input given: in, or the process's when
// nullptr. Sk1CheckRun is this with nullptr.
int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf, QIODevice *in);

// Several cases in one process, one JSON line each as it finishes: the
// case files of options.inputs in order, or, for the one input "-", the
// JSON Lines read from in. Each case starts from a fresh frame. With
// exports, each export option names a folder that gets one file per case.
// 0 when every case ran and wrote what it was asked to, 1 otherwise, 2 for
// options that do not fit several cases (then no case runs).
int RunCaseLines(const CaseCommand::Options &options, const PdfMaker &pdf, QTextStream &out, QTextStream &err,
    QIODevice *in);
