#include "batch/Sk1Check.h"

#include "batch/Usage.h"

namespace {

void usage(QTextStream &err)
{
    err << Sk1CheckUsage::all();
    err.flush();
}

} // namespace

int Sk1CheckMain(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf)
{
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    // Asked for, the usage is the output, not an error.
    if (command == u"--help" || command == u"-h" || command == u"help") {
        out << Sk1CheckUsage::all();
        return 0;
    }
    if (command == u"--version") {
        out << Sk1CheckUsage::version() << u'\n';
        return 0;
    }
    if (rest.contains(QStringLiteral("--help")) && !Sk1CheckUsage::of(command).isEmpty()) {
        out << Sk1CheckUsage::of(command);
        return 0;
    }
    if (command == u"eval")
        return Sk1CheckEval(rest, out, err);
    if (command == u"dump")
        return Sk1CheckDump(rest, out, err);
    if (command == u"run")
        return Sk1CheckRun(rest, out, err, pdf);
    if (command == u"wall")
        return Sk1CheckWall(rest, out, err, pdf);
    if (command == u"lw")
        return Sk1CheckLw(rest, out, err);
    if (command == u"column")
        return Sk1CheckColumn(rest, out, err);
    if (command == u"controls")
        return Sk1CheckControls(rest, out, err);
    if (command == u"project")
        return Sk1CheckProject(rest, out, err, pdf);
    usage(err);
    return 2;
}
