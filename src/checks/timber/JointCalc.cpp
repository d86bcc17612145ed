#include "timber/JointCalc.h"

#include "input/Number.h"
#include "timber/JointTables.h"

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

// "X3.30/2.7" where the storey is tall, nothing otherwise.
QString heightTerm(double height)
{
    if (heightFactor(height) == 1.0)
        return QString();
    return u"X"_s + Number::format("%1.2f", height) + u"/2.7"_s;
}

// One storey's "(d+k)XB", with the height factor where it applies.
QString storeyTerm(const BracePair &pair, Position position, double height)
{
    return u"(%1+%2)X%3%4"_s.arg(multiplierText(braceDifference(pair)), oneDecimal(braceCorrection(pair)),
        oneDecimal(columnFactor(position)), heightTerm(height));
}

struct Row
{
    double limit;
    const char16_t *letter;
};

// The upper limits of table 3's rows, with a margin for sums that land a
// hair above a limit in binary.
const Row letterRows[] = {
    {0.65001, u"ろ"},
    {1.0001, u"は"},
    {1.4001, u"に"},
    {1.6001, u"ほ"},
    {1.8001, u"へ"},
    {2.8001, u"と"},
    {3.7001, u"ち"},
    {4.7001, u"り"},
    {5.6001, u"ぬ"},
};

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

QString braceName(Brace brace)
{
    switch (brace) {
    case Brace::Single15:
        return u"15X90（9φ）ｼﾝｸﾞﾙ"_s;
    case Brace::Single30:
        return u"30X90ｼﾝｸﾞﾙ"_s;
    case Brace::Single45:
        return u"45X90ｼﾝｸﾞﾙ"_s;
    case Brace::Double15:
        return u"15X90（9φ）ﾀﾞﾌﾞﾙ"_s;
    case Brace::Double30:
        return u"30X90ﾀﾞﾌﾞﾙ"_s;
    case Brace::Double45:
        return u"45X90ﾀﾞﾌﾞﾙ"_s;
    case Brace::None:
        break;
    }
    return u"筋かいなし"_s;
}

double sideValue(const BracePair &pair, bool left)
{
    double v = braceValue(left ? pair.left : pair.right);
    for (const Face &f : left ? pair.leftFaces : pair.rightFaces)
        v += f.ratio;
    return v;
}

double heightFactor(double height)
{
    return height > tallStorey ? height / baseHeight : 1.0;
}

bool Input::bracesOnly() const
{
    for (const BracePair *p : {&upperX, &upperY, &firstX, &firstY}) {
        if (p->hasFaces())
            return false;
    }
    return heightFactor(upperHeight) == 1.0 && (!twoStoreys || heightFactor(firstHeight) == 1.0);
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
    // 2.5 + 0.9 - 0.9 is not 2.5 in binary.
    return settle(std::abs(sideValue(pair, true) - sideValue(pair, false)));
}

Result calculate(const Input &in)
{
    auto sum = [](const BracePair &p) { return braceDifference(p) + braceCorrection(p); };
    const double b2 = columnFactor(in.upperPosition);
    const double b1 = columnFactor(in.firstPosition);
    const double l2 = loadFactor(in.upperPosition, StoreyKind::UpperOrOnly);
    const double l1 = loadFactor(in.firstPosition, StoreyKind::First);
    // Each storey's term grows with its own height; at most 3.2 m the
    // factor is exactly 1 and the products stay as they were.
    const double h2 = heightFactor(in.upperHeight);
    const double h1 = heightFactor(in.firstHeight);
    auto term = [](double a, double b, double h) { return h == 1.0 ? a * b : a * b * h; };
    Result r;
    r.n.upperX = settle(term(sum(in.upperX), b2, h2) - l2);
    r.n.upperY = settle(term(sum(in.upperY), b2, h2) - l2);
    r.n.firstX = settle(term(sum(in.upperX), b2, h2) + term(sum(in.firstX), b1, h1) - l1);
    r.n.firstY = settle(term(sum(in.upperY), b2, h2) + term(sum(in.firstY), b1, h1) - l1);

    if (in.upperX.hasWall())
        r.upperX = upperFormula(in.upperX, in.upperPosition, r.n.upperX, in.upperHeight);
    if (in.upperY.hasWall())
        r.upperY = upperFormula(in.upperY, in.upperPosition, r.n.upperY, in.upperHeight);
    if (in.twoStoreys) {
        if (in.upperX.hasWall() || in.firstX.hasWall())
            r.firstX = firstFormula(in.upperX, in.firstX, in.upperPosition, in.firstPosition, r.n.firstX,
                in.upperHeight, in.firstHeight);
        if (in.upperY.hasWall() || in.firstY.hasWall())
            r.firstY = firstFormula(in.upperY, in.firstY, in.upperPosition, in.firstPosition, r.n.firstY,
                in.upperHeight, in.firstHeight);
    }
    return r;
}

QString jointLetterText(double n)
{
    const QString number = u"="_s + Number::format("%2.2f", n);
    if (n < 0)
        return number + u" →0 (い)"_s;
    if (n == 0)
        return number + u" (い)"_s;
    const QString letter = letterOf(n);
    if (letter.isEmpty())
        return u"(－ NG)"_s;
    return number + u"  ("_s + letter + u")"_s;
}

QString letterOf(double n)
{
    if (n <= 0)
        return u"い"_s;
    for (const Row &row : letterRows) {
        if (n <= row.limit)
            return QString::fromUtf16(row.letter);
    }
    return QString();
}

double designForce(double n)
{
    // The N the sheet shows, so the product can be checked by hand.
    const double shown = Number::format("%1.2f", n).toDouble();
    return std::round(shown * kNPerN * 100.0) / 100.0;
}

QString jointText(double n)
{
    if (!letterOf(n).isEmpty())
        return jointLetterText(n);
    return u"="_s + Number::format("%2.2f", n) + u"  (N×5.3="_s + Number::format("%1.2f", designForce(n))
        + u"kN以上の接合)"_s;
}

QString hardwareText(double n)
{
    const QString letter = letterOf(n);
    if (letter.isEmpty())
        return u"N×5.3=%1kN以上の接合（表三の(ぬ)を超える）"_s.arg(Number::format("%1.2f", designForce(n)));
    const JointTables::Hardware *h = JointTables::hardwareOf(letter);
    if (!h)
        return u"("_s + letter + u")"_s;
    if (h->capacityKn <= 0)
        return u"(%1) %2"_s.arg(letter, h->hardware);
    return u"(%1) %2kN %3"_s.arg(letter, h->capacityText, h->hardware);
}

QString multiplierText(double value)
{
    // Table values have one or two decimals, typed ones at most two.
    for (int decimals = 1; decimals < 3; ++decimals) {
        const double scaled = value * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return Number::fixed(value, 2, decimals);
    }
    return Number::fixed(value, 2, 3);
}

QString fixSigns(QString text)
{
    return text.replace(u"+-"_s, u"-"_s);
}

QString upperFormula(const BracePair &upper, Position upperPosition, double n, double height)
{
    const QString formula = u"N="_s + storeyTerm(upper, upperPosition, height) + u"-"_s
        + oneDecimal(loadFactor(upperPosition, StoreyKind::UpperOrOnly));
    return fixSigns(formula) + jointText(n);
}

QString firstFormula(const BracePair &upper, const BracePair &first, Position upperPosition,
    Position firstPosition, double n, double upperHeight, double firstHeight)
{
    const QString formula = u"N="_s + storeyTerm(upper, upperPosition, upperHeight) + u"+"_s
        + storeyTerm(first, firstPosition, firstHeight) + u"-"_s
        + oneDecimal(loadFactor(firstPosition, StoreyKind::First));
    return fixSigns(formula) + jointText(n);
}

} // namespace JointCalc
