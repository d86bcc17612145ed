#include "timber/JointSheet.h"

using namespace Qt::StringLiterals;

namespace JointSheet {

QList<Row> Rows(const Input &in)
{
    QList<Row> rows;
    int m = 1;
    auto row = [&](const QString &label, const QString &text) { rows.append({m++, label, text}); };

    const bool x2 = !in.textX2.isEmpty();
    const bool y2 = !in.textY2.isEmpty();
    const bool x1 = !in.textX1.isEmpty();
    const bool y1 = !in.textY1.isEmpty();
    if (!(x2 || y2 || x1 || y1))
        return rows;
    rows.append({0, u"符号"_s, in.symbol});

    // X wins a tie.
    const bool upperY = in.n.y2 > in.n.x2;
    const bool firstY = in.n.y1 > in.n.x1;
    // A one-storey house names its only storey "1階".
    const QString upper = in.twoStoreys ? u"2階"_s : u"1階"_s;
    const QString first = u"1階"_s;

    if (in.output == Output::AdoptedOnly) {
        if (x2 && !upperY)
            row(upper + u"(X)"_s, in.textX2);
        if (y2 && upperY)
            row(upper + u"(Y)"_s, in.textY2);
        if (in.twoStoreys) {
            if ((x1 || x2) && !firstY)
                row(first + u"(X)"_s, in.textX1);
            if ((y1 || y2) && firstY)
                row(first + u"(Y)"_s, in.textY1);
        }
        return rows;
    }

    auto adoption = [](const QString &storey, bool adoptY) {
        return adoptY ? storey + u"(X＜Y)より *Y方向採用"_s : storey + u"(X≧Y)より *X方向採用"_s;
    };
    if (x2 || y2) {
        if (x2)
            row(upper + u" X"_s, in.textX2);
        if (y2)
            row(upper + u" Y"_s, in.textY2);
        row(adoption(upper, upperY), QString());
    }
    if (in.twoStoreys) {
        if (x1 || x2)
            row(first + u" X"_s, in.textX1);
        if (y1 || y2)
            row(first + u" Y"_s, in.textY1);
        row(adoption(first, firstY), QString());
    }
    return rows;
}

} // namespace JointSheet
