#include "batch/Sk1Check.h"

#include "batch/CaseCommand.h"
#include "batch/CaseLines.h"

using namespace Qt::StringLiterals;

// sk1check run CASE.json... | - [--stock FILE] [--text FILE] [--pdf FILE] [--dxf FILE] [--dxf-version V]
int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf)
{
    return Sk1CheckRun(args, out, err, pdf, nullptr);
}

int Sk1CheckRun(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf, QIODevice *in)
{
    CaseCommand::Options options;
    if (!CaseCommand::parseArgs(args, u"run"_s, &options, err, true))
        return 2;
    if (options.inputs.size() > 1 || options.input == u"-")
        return RunCaseLines(options, pdf, out, err, in);
    return CaseCommand::finish(CaseCommand::runner().runFile(options.input), options, pdf, out, err);
}
