#include "batch/Sk1Check.h"

#include "batch/CaseCommand.h"

using namespace Qt::StringLiterals;

// sk1check run CASE.json [--stock FILE] [--text FILE] [--pdf FILE] [--dxf FILE] [--dxf-version V]
int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf)
{
    CaseCommand::Options options;
    if (!CaseCommand::parseArgs(args, u"run"_s, &options, err))
        return 2;
    return CaseCommand::finish(CaseCommand::runner().runFile(options.input), options, pdf, out, err);
}
