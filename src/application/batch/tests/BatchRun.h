#pragma once

#include "batch/Sk1Check.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

// One sk1check command run in this process, as the tests see it.
struct BatchRun
{
    int code = -1;
    QString out;
    QString err;
    QJsonObject doc; // out read as a JSON object; empty when it is none
};

inline BatchRun sk1check(const QStringList &args)
{
    BatchRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = Sk1CheckMain(args, out, err);
    out.flush();
    err.flush();
    r.doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    return r;
}
