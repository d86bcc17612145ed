#pragma once

#include "output/SheetOutput.h"

#include <QStringList>
#include <QTextStream>

// The batch tool, callable in-process: args without the program name.
// Returns the exit code. pdf paints --pdf pages; without it --pdf fails.
int Sk1CheckMain(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf = {});

// The commands, one file each.
// eval reads "-" from in, or from the process's standard input without one.
int Sk1CheckEval(const QStringList &args, QTextStream &out, QTextStream &err, QIODevice *in = nullptr);
int Sk1CheckDump(const QStringList &args, QTextStream &out, QTextStream &err);
int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf);
int Sk1CheckWall(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf);
int Sk1CheckLw(const QStringList &args, QTextStream &out, QTextStream &err);
int Sk1CheckColumn(const QStringList &args, QTextStream &out, QTextStream &err);
int Sk1CheckControls(const QStringList &args, QTextStream &out, QTextStream &err);
int Sk1CheckProject(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf);
