#include "batch/Sk1Check.h"

namespace {

void usage(QTextStream &err)
{
    err << QStringLiteral("使い方:\n"
                          "  sk1check eval [--combo] TEXT | --file FILE | -\n"
                          "  sk1check dump FILE\n"
                          "  sk1check run CASE.json... | - [--stock FILE] [出力]\n"
                          "  sk1check wall FILE.sk1 [--stock FILE] [出力]\n"
                          "  sk1check lw FILE.json\n"
                          "  sk1check column FILE.json\n"
                          "  sk1check project FILE.sk1p [--strict] [--pdf FILE]\n"
                          "  sk1check project --new FILE.sk1p --from CASE.json... [--name 物件名]\n"
                          "出力: [--text FILE] [--pdf FILE] [--dxf FILE [--dxf-version r12|r2000]]\n");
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
    if (command == u"project")
        return Sk1CheckProject(rest, out, err, pdf);
    usage(err);
    return 2;
}
