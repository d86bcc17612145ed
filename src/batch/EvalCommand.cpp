#include "batch/Sk1Check.h"

#include "input/CalcError.h"
#include "input/Formula.h"
#include "input/Number.h"

using namespace Qt::StringLiterals;

// sk1check eval [--combo] [--] TEXT
int Sk1CheckEval(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QStringList rest = args;
    bool combo = false;
    if (!rest.isEmpty() && rest.first() == u"--combo") {
        combo = true;
        rest.removeFirst();
    }
    // "--" lets a text start with "--".
    if (!rest.isEmpty() && rest.first() == u"--")
        rest.removeFirst();
    if (rest.size() != 1) {
        err << u"使い方: sk1check eval [--combo] TEXT\n"_s;
        err.flush();
        return 2;
    }

    try {
        const double value = combo ? CalcText(rest.first()) : EvalFormula(rest.first());
        out << Number::roundTrip(value) << u'\n';
        out.flush();
        return 0;
    } catch (const CalcError &e) {
        err << e.message() << u'\n';
        err.flush();
        return 1;
    }
}
