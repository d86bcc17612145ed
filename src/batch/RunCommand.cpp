#include "batch/Sk1Check.h"

#include "batch/CaseCommand.h"

using namespace Qt::StringLiterals;

// sk1check run CASE.json [--stock FILE]
int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString casePath;
    QString stockFile;
    if (!CaseCommand::parseArgs(args, u"run"_s, &casePath, &stockFile, err))
        return 2;
    return CaseCommand::finish(CaseCommand::runner().runFile(casePath), stockFile, out, err);
}
