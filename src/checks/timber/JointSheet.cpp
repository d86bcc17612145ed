#include "timber/JointSheet.h"

using namespace Qt::StringLiterals;

namespace JointSheet {

QList<Row> rows(const Options &options, const JointCalc::Input &input, const JointCalc::Result &result)
{
    QList<Row> rows;
    int m = 1;
    auto row = [&](const QString &label, const QString &text) { rows.append({m++, label, text}); };

    const bool x2 = !result.upperX.isEmpty();
    const bool y2 = !result.upperY.isEmpty();
    const bool x1 = !result.firstX.isEmpty();
    const bool y1 = !result.firstY.isEmpty();
    if (!(x2 || y2 || x1 || y1))
        return rows;
    rows.append({0, u"符号"_s, options.symbol});

    // X wins a tie.
    const bool upperY = result.n.upperY > result.n.upperX;
    const bool firstY = result.n.firstY > result.n.firstX;
    // A one-storey house names its only storey "1階".
    const QString upper = input.twoStoreys ? u"2階"_s : u"1階"_s;
    const QString first = u"1階"_s;

    if (options.output == Output::AdoptedOnly) {
        if (x2 && !upperY)
            row(upper + u"(X)"_s, result.upperX);
        if (y2 && upperY)
            row(upper + u"(Y)"_s, result.upperY);
        if (input.twoStoreys) {
            if ((x1 || x2) && !firstY)
                row(first + u"(X)"_s, result.firstX);
            if ((y1 || y2) && firstY)
                row(first + u"(Y)"_s, result.firstY);
        }
        return rows;
    }

    auto adoption = [](const QString &storey, bool adoptY) {
        return adoptY ? storey + u"(X＜Y)より *Y方向採用"_s : storey + u"(X≧Y)より *X方向採用"_s;
    };
    if (x2 || y2) {
        if (x2)
            row(upper + u" X"_s, result.upperX);
        if (y2)
            row(upper + u" Y"_s, result.upperY);
        row(adoption(upper, upperY), QString());
    }
    if (input.twoStoreys) {
        if (x1 || x2)
            row(first + u" X"_s, result.firstX);
        if (y1 || y2)
            row(first + u" Y"_s, result.firstY);
        row(adoption(first, firstY), QString());
    }
    return rows;
}

} // namespace JointSheet
