#include "timber/JointCalc.h"

#include "input/Number.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace JointCalc {

namespace {

enum class Kind { None, Single, Double };

Kind kindOf(Brace brace)
{
    switch (brace) {
    case Brace::Single15:
    case Brace::Single30:
    case Brace::Single45:
        return Kind::Single;
    case Brace::Double15:
    case Brace::Double30:
    case Brace::Double45:
        return Kind::Double;
    case Brace::None:
        break;
    }
    return Kind::None;
}

// Section of a brace: 0 for 15X90, 1 for 30X90, 2 for 45X90.
int sectionOf(Brace brace)
{
    return (int(brace) - 1) % 3;
}

double singleAlone(Brace brace, Mount mount)
{
    if (sectionOf(brace) == 0)
        return 0.0;
    return mount == Mount::Foot ? -0.5 : 0.5;
}

double twoSingles(Brace left, Brace right)
{
    static const double table[3][3] = {{0.0, 0.5, 0.5}, {0.5, 1.0, 1.0}, {0.5, 1.0, 1.0}};
    return table[sectionOf(left)][sectionOf(right)];
}

double besideDouble(Brace doubleBrace)
{
    return sectionOf(doubleBrace) == 0 ? 0.0 : 0.5;
}

// Every N is a multiple of 0.05, but sums like 2.5 x 0.8 + 0.5 x 0.8 and
// 3.0 x 0.8 land on different sides of 1.4 in binary, so two equal N values
// would adopt Y instead of X. Settling on a fine grid keeps the exact value
// without changing any shown digit or row.
double settle(double n)
{
    return std::round(n * 1e6) / 1e6;
}

QString oneDecimal(double v)
{
    return Number::format("%2.1f", v);
}

} // namespace

double braceValue(Brace brace)
{
    switch (brace) {
    case Brace::Single15:
        return 1.0;
    case Brace::Single30:
        return 1.5;
    case Brace::Single45:
        return 2.0;
    case Brace::Double15:
        return 2.0;
    case Brace::Double30:
        return 3.0;
    case Brace::Double45:
        return 4.0;
    case Brace::None:
        break;
    }
    return 0.0;
}

double braceCorrection(const BracePair &pair)
{
    const Kind l = kindOf(pair.left);
    const Kind r = kindOf(pair.right);
    if (l == Kind::None && r == Kind::None)
        return 0.0;
    if (l == Kind::None || r == Kind::None) {
        const bool leftSide = l != Kind::None;
        if ((leftSide ? l : r) == Kind::Double)
            return 0.0;
        return leftSide ? singleAlone(pair.left, pair.leftMount) : singleAlone(pair.right, pair.rightMount);
    }
    if (l == Kind::Single && r == Kind::Single) {
        if (pair.leftMount == Mount::Foot && pair.rightMount == Mount::Foot)
            return 0.0;
        return twoSingles(pair.left, pair.right);
    }
    if (l == Kind::Single)
        return besideDouble(pair.right);
    if (r == Kind::Single)
        return besideDouble(pair.left);
    return 0.0;
}

double columnFactor(Position position)
{
    return position == Position::ExternalCorner ? 0.8 : 0.5;
}

double loadFactor(Position position, StoreyKind kind)
{
    const bool corner = position == Position::ExternalCorner;
    if (kind == StoreyKind::UpperOrOnly)
        return corner ? 0.4 : 0.6;
    return corner ? 1.0 : 1.6;
}

double braceDifference(const BracePair &pair)
{
    return std::abs(braceValue(pair.left) - braceValue(pair.right));
}

Result calculate(const Input &in)
{
    auto sum = [](const BracePair &p) { return braceDifference(p) + braceCorrection(p); };
    const double b2 = columnFactor(in.upperPosition);
    const double b1 = columnFactor(in.firstPosition);
    const double l2 = loadFactor(in.upperPosition, StoreyKind::UpperOrOnly);
    const double l1 = loadFactor(in.firstPosition, StoreyKind::First);
    Result r;
    r.n.upperX = settle(sum(in.upperX) * b2 - l2);
    r.n.upperY = settle(sum(in.upperY) * b2 - l2);
    r.n.firstX = settle(sum(in.upperX) * b2 + sum(in.firstX) * b1 - l1);
    r.n.firstY = settle(sum(in.upperY) * b2 + sum(in.firstY) * b1 - l1);

    if (in.upperX.hasBrace())
        r.upperX = upperFormula(in.upperX, in.upperPosition, r.n.upperX);
    if (in.upperY.hasBrace())
        r.upperY = upperFormula(in.upperY, in.upperPosition, r.n.upperY);
    if (in.twoStoreys) {
        if (in.upperX.hasBrace() || in.firstX.hasBrace())
            r.firstX = firstFormula(in.upperX, in.firstX, in.upperPosition, in.firstPosition, r.n.firstX);
        if (in.upperY.hasBrace() || in.firstY.hasBrace())
            r.firstY = firstFormula(in.upperY, in.firstY, in.upperPosition, in.firstPosition, r.n.firstY);
    }
    return r;
}

QString jointLetterText(double n)
{
    struct Row
    {
        double limit;
        const char16_t *letter;
    };
    static const Row rows[] = {
        {0.65001, u"(ろ)"},
        {1.0001, u"(は)"},
        {1.4001, u"(に)"},
        {1.6001, u"(ほ)"},
        {1.8001, u"(へ)"},
        {2.8001, u"(と)"},
        {3.7001, u"(ち)"},
        {4.7001, u"(り)"},
        {5.6001, u"(ぬ)"},
    };
    const QString number = u"="_s + Number::format("%2.2f", n);
    if (n < 0)
        return number + u" →0 (い)"_s;
    if (n == 0)
        return number + u" (い)"_s;
    for (const Row &row : rows) {
        if (n <= row.limit)
            return number + u"  "_s + QString::fromUtf16(row.letter);
    }
    return u"(－ NG)"_s;
}

QString fixSigns(QString text)
{
    return text.replace(u"+-"_s, u"-"_s);
}

QString upperFormula(const BracePair &upper, Position upperPosition, double n)
{
    const QString formula = u"N=(%1+%2)X%3-%4"_s.arg(oneDecimal(braceDifference(upper)),
        oneDecimal(braceCorrection(upper)), oneDecimal(columnFactor(upperPosition)),
        oneDecimal(loadFactor(upperPosition, StoreyKind::UpperOrOnly)));
    return fixSigns(formula) + jointLetterText(n);
}

QString firstFormula(
    const BracePair &upper, const BracePair &first, Position upperPosition, Position firstPosition, double n)
{
    const QString formula = u"N=(%1+%2)X%3+(%4+%5)X%6-%7"_s.arg(oneDecimal(braceDifference(upper)),
        oneDecimal(braceCorrection(upper)), oneDecimal(columnFactor(upperPosition)),
        oneDecimal(braceDifference(first)), oneDecimal(braceCorrection(first)),
        oneDecimal(columnFactor(firstPosition)), oneDecimal(loadFactor(firstPosition, StoreyKind::First)));
    return fixSigns(formula) + jointLetterText(n);
}

} // namespace JointCalc
