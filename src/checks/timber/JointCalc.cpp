#include "timber/JointCalc.h"

#include "input/Number.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace JointCalc {

namespace {

enum class Kind { None, Single, Double };

Kind kindOf(int brace)
{
    if (brace >= 1 && brace <= 3)
        return Kind::Single;
    if (brace >= 4 && brace <= 6)
        return Kind::Double;
    return Kind::None;
}

// Section of a brace: 0 for 15X90, 1 for 30X90, 2 for 45X90.
int sectionOf(int brace)
{
    return (brace - 1) % 3;
}

bool atFoot(int mount)
{
    return mount == 1;
}

double singleAlone(int brace, int mount)
{
    if (sectionOf(brace) == 0)
        return 0.0;
    return atFoot(mount) ? -0.5 : 0.5;
}

double twoSingles(int left, int right)
{
    static const double table[3][3] = {{0.0, 0.5, 0.5}, {0.5, 1.0, 1.0}, {0.5, 1.0, 1.0}};
    return table[sectionOf(left)][sectionOf(right)];
}

double besideDouble(int doubleBrace)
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

} // namespace

double BraceValue(int brace)
{
    switch (brace) {
    case 1:
        return 1.0;
    case 2:
        return 1.5;
    case 3:
        return 2.0;
    case 4:
        return 2.0;
    case 5:
        return 3.0;
    case 6:
        return 4.0;
    default:
        return 0.0;
    }
}

double BraceCorrection(int left, int right, int leftMount, int rightMount)
{
    const Kind l = kindOf(left);
    const Kind r = kindOf(right);
    if (l == Kind::None && r == Kind::None)
        return 0.0;
    if (l == Kind::None || r == Kind::None) {
        const bool leftSide = l != Kind::None;
        const int brace = leftSide ? left : right;
        if ((leftSide ? l : r) == Kind::Double)
            return 0.0;
        return singleAlone(brace, leftSide ? leftMount : rightMount);
    }
    if (l == Kind::Single && r == Kind::Single) {
        if (atFoot(leftMount) && atFoot(rightMount))
            return 0.0;
        return twoSingles(left, right);
    }
    if (l == Kind::Single)
        return besideDouble(right);
    if (r == Kind::Single)
        return besideDouble(left);
    return 0.0;
}

double ColumnFactor(int position)
{
    return position == 0 ? 0.8 : 0.5;
}

double LoadFactor(int position, StoreyKind kind)
{
    if (kind == StoreyKind::UpperOrOnly)
        return position == 0 ? 0.4 : 0.6;
    return position == 0 ? 1.0 : 1.6;
}

double BraceDifference(const BracePair &pair)
{
    return std::abs(BraceValue(pair.left) - BraceValue(pair.right));
}

double BraceCorrection(const BracePair &pair)
{
    return BraceCorrection(pair.left, pair.right, pair.leftMount, pair.rightMount);
}

NValues ComputeNValues(const Choices &ch)
{
    auto sum = [](const BracePair &p) { return BraceDifference(p) + BraceCorrection(p); };
    const double b2 = ColumnFactor(ch.p2);
    const double b1 = ColumnFactor(ch.p1);
    const double l2 = LoadFactor(ch.p2, StoreyKind::UpperOrOnly);
    const double l1 = LoadFactor(ch.p1, StoreyKind::First);
    NValues n;
    n.x2 = settle(sum(ch.upperX) * b2 - l2);
    n.y2 = settle(sum(ch.upperY) * b2 - l2);
    n.x1 = settle(sum(ch.upperX) * b2 + sum(ch.firstX) * b1 - l1);
    n.y1 = settle(sum(ch.upperY) * b2 + sum(ch.firstY) * b1 - l1);
    return n;
}

QString JointSpecText(double n)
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

QString FixSigns(QString text)
{
    return text.replace(u"+-"_s, u"-"_s);
}

QString UpperFormulaText(const BracePair &upper, int p2, double n)
{
    const QString formula = u"N=(%1+%2)X%3-%4"_s.arg(Number::format("%2.1f", BraceDifference(upper)),
        Number::format("%2.1f", BraceCorrection(upper)), Number::format("%2.1f", ColumnFactor(p2)),
        Number::format("%2.1f", LoadFactor(p2, StoreyKind::UpperOrOnly)));
    return FixSigns(formula) + JointSpecText(n);
}

QString FirstFormulaText(const BracePair &upper, const BracePair &first, int p2, int p1, double n)
{
    const QString formula = u"N=(%1+%2)X%3+(%4+%5)X%6-%7"_s.arg(
        Number::format("%2.1f", BraceDifference(upper)), Number::format("%2.1f", BraceCorrection(upper)),
        Number::format("%2.1f", ColumnFactor(p2)), Number::format("%2.1f", BraceDifference(first)),
        Number::format("%2.1f", BraceCorrection(first)), Number::format("%2.1f", ColumnFactor(p1)),
        Number::format("%2.1f", LoadFactor(p1, StoreyKind::First)));
    return FixSigns(formula) + JointSpecText(n);
}

} // namespace JointCalc
