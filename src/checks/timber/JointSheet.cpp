#include "timber/JointSheet.h"

#include "input/Number.h"

using namespace Qt::StringLiterals;

namespace JointSheet {

QString sideText(const JointCalc::BracePair &pair, bool left)
{
    using JointCalc::Brace;
    QStringList parts;
    const Brace brace = left ? pair.left : pair.right;
    if (brace != Brace::None) {
        QString b = u"筋かい"_s + JointCalc::braceName(brace);
        if (brace == Brace::Single15 || brace == Brace::Single30 || brace == Brace::Single45) {
            const JointCalc::Mount mount = left ? pair.leftMount : pair.rightMount;
            b += mount == JointCalc::Mount::Foot ? u" 柱脚部"_s : u" 柱頭部"_s;
        }
        parts.append(b + u" "_s + JointCalc::multiplierText(JointCalc::braceValue(brace)));
    }
    for (const JointCalc::Face &f : left ? pair.leftFaces : pair.rightFaces)
        parts.append(f.name + (f.typed ? u" 倍率入力 "_s : u" "_s) + JointCalc::multiplierText(f.ratio));
    if (parts.isEmpty())
        return u"壁なし 0.0"_s;
    if (parts.size() == 1)
        return parts.constFirst();
    return parts.join(u" + "_s) + u" = "_s + JointCalc::multiplierText(JointCalc::sideValue(pair, left));
}

QStringList tallStoreyTexts(const JointCalc::Input &input)
{
    QStringList out;
    auto add = [&](const QString &storey, double h) {
        if (JointCalc::heightFactor(h) != 1.0) {
            const QString m = Number::format("%1.2f", h);
            out.append(u"%1 横架材上端間 %2m > 3.2m: ×%2/2.7"_s.arg(storey, m));
        }
    };
    if (input.twoStoreys) {
        add(u"2階"_s, input.upperHeight);
        add(u"1階"_s, input.firstHeight);
    } else {
        add(u"1階"_s, input.upperHeight);
    }
    return out;
}

QList<Row> rows(const Options &options, const JointCalc::Input &input, const JointCalc::Result &result)
{
    QList<Row> rows;
    int m = 1;
    // Braces only on storeys of at most 3.2 m: the rows as they always were.
    const bool details = !input.bracesOnly();
    auto plainRow = [&](const QString &label, const QString &text) { rows.append({m++, label, text}); };
    // A storey's row; with walls other than braces, or a tall storey, the
    // walls of each side and the hardware follow it.
    // The upper storey's walls of a direction whose upper row was left out
    // still show under the first storey's row, whose formula uses them.
    bool upperXShown = false, upperYShown = false;
    auto row = [&](const QString &label, const QString &text, const JointCalc::BracePair *walls = nullptr,
                   double n = 0) {
        plainRow(label, text);
        if (!details || !walls)
            return;
        if (walls == &input.upperX)
            upperXShown = true;
        if (walls == &input.upperY)
            upperYShown = true;
        const JointCalc::BracePair *upperWalls = walls == &input.firstX && !upperXShown ? &input.upperX
            : walls == &input.firstY && !upperYShown                                 ? &input.upperY
                                                                                     : nullptr;
        if (upperWalls && upperWalls->hasWall()) {
            plainRow(u"　2階 左の壁"_s, sideText(*upperWalls, true));
            plainRow(u"　2階 右の壁"_s, sideText(*upperWalls, false));
        }
        const QString storey = upperWalls && upperWalls->hasWall() ? u"1階 "_s : QString();
        plainRow(u"　"_s + storey + u"左の壁"_s, sideText(*walls, true));
        plainRow(u"　"_s + storey + u"右の壁"_s, sideText(*walls, false));
        plainRow(u"　仕口"_s, JointCalc::hardwareText(n));
    };

    const bool x2 = !result.upperX.isEmpty();
    const bool y2 = !result.upperY.isEmpty();
    const bool x1 = !result.firstX.isEmpty();
    const bool y1 = !result.firstY.isEmpty();
    if (!(x2 || y2 || x1 || y1))
        return rows;
    rows.append({0, u"符号"_s, options.symbol});
    if (details) {
        for (const QString &t : tallStoreyTexts(input))
            plainRow(u"階高"_s, t);
    }

    // X wins a tie.
    const bool upperY = result.n.upperY > result.n.upperX;
    const bool firstY = result.n.firstY > result.n.firstX;
    // A one-storey house names its only storey "1階".
    const QString upper = input.twoStoreys ? u"2階"_s : u"1階"_s;
    const QString first = u"1階"_s;

    if (options.output == Output::AdoptedOnly) {
        if (x2 && !upperY)
            row(upper + u"(X)"_s, result.upperX, &input.upperX, result.n.upperX);
        if (y2 && upperY)
            row(upper + u"(Y)"_s, result.upperY, &input.upperY, result.n.upperY);
        if (input.twoStoreys) {
            if ((x1 || x2) && !firstY)
                row(first + u"(X)"_s, result.firstX, &input.firstX, result.n.firstX);
            if ((y1 || y2) && firstY)
                row(first + u"(Y)"_s, result.firstY, &input.firstY, result.n.firstY);
        }
        return rows;
    }

    auto adoption = [](const QString &storey, bool adoptY) {
        return adoptY ? storey + u"(X＜Y)より *Y方向採用"_s : storey + u"(X≧Y)より *X方向採用"_s;
    };
    if (x2 || y2) {
        if (x2)
            row(upper + u" X"_s, result.upperX, &input.upperX, result.n.upperX);
        if (y2)
            row(upper + u" Y"_s, result.upperY, &input.upperY, result.n.upperY);
        row(adoption(upper, upperY), QString());
    }
    if (input.twoStoreys) {
        if (x1 || x2)
            row(first + u" X"_s, result.firstX, &input.firstX, result.n.firstX);
        if (y1 || y2)
            row(first + u" Y"_s, result.firstY, &input.firstY, result.n.firstY);
        row(adoption(first, firstY), QString());
    }
    return rows;
}

} // namespace JointSheet
