#include "batch/Sk1Check.h"

int Sk1CheckDump(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Q_UNUSED(args);
    Q_UNUSED(out);
    err << QStringLiteral("まだ使えません。\n");
    return 2;
}
