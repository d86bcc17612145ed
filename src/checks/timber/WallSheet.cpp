#include "timber/WallSheet.h"

#include "input/Number.h"
#include "input/PrintedDigits.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Required lengths print rounded up, existing ones and ratios cut.
QString required(const char *spec, double v)
{
    return Number::format(spec, PrintedDigits::roundRequiredUp(v, 2));
}

QString provided(const char *spec, double v)
{
    return Number::format(spec, WallCheck::CutDecimals(v, 2));
}

} // namespace

namespace WallSheet {

QString WholeWallLineText(double existing, double required)
{
    if (required > existing)
        return provided("%6.2f", existing) + u" <"_s + ::required("%6.2f", required) + u" *NG"_s;
    return provided("%6.2f", existing) + u" >"_s + ::required("%6.2f", required) + u"  OK"_s;
}

QString RatioQuotientText(double a, double b)
{
    const double first = b < a ? b : a;
    const double second = b < a ? a : b;
    return provided("%4.2f", first) + u" / "_s + provided("%4.2f", second) + u" = "_s;
}

QString CalcLineText(
    const QString &area, const QString &multiplier, const QString &factor, const QString &result)
{
    return Number::padText(area, 6) + u"  X "_s + Number::padText(multiplier, 5) + u"  X "_s
        + Number::padText(factor, 5) + u"  = "_s + Number::padText(result, 5);
}

QString AdoptedLineText(int storey, double x, double y)
{
    return u"*採用 %1階 X方向 = "_s.arg(storey) + ::required("%-6.2f", x) + u"  Y方向 = "_s
        + ::required("%-6.2f", y);
}

QString WholeWallPairText(int storey, const QString &xText, const QString &yText)
{
    return u"%1階 X方向"_s.arg(storey) + xText + u"    Y方向"_s + yText;
}

QString StripRequiredText(const QString &area, const QString &multiplier, double required)
{
    return Number::padText(area, 6) + u"  X "_s + Number::padText(multiplier, 5) + u" = "_s
        + ::required("%3.2f", required);
}

QString MethodLineText(const QString &method, const Building &b)
{
    QString text = u"算定方法 "_s + method;
    if (b.grade > 1)
        text += u"  耐震等級%1 (Z = %2)"_s.arg(b.grade).arg(Number::format("%.2f", b.z));
    if (b.snowDepth > 0)
        text += u"  積雪 %1cm X %2N/m2/cm"_s.arg(Number::general(b.snowDepth), Number::general(b.snowUnit));
    return text;
}

QString LwLineText(int storey, int lw, double w, double a, double c0, bool withA)
{
    QString text = u"Lw = %1 cm/m2  (W%2 = %3 kN/m2"_s.arg(lw).arg(storey).arg(Number::format("%.3f", w));
    if (withA)
        text += u"  A%1 = %2"_s.arg(storey).arg(Number::format("%.3f", a));
    return text + u"  C0 = %1)"_s.arg(Number::format("%.1f", c0));
}

QString QuasiLineText(int storey, double x, double y)
{
    return u"準耐力壁等(算入) %1階 X方向 = "_s.arg(storey) + provided("%-6.2f", x) + u"  Y方向 = "_s
        + provided("%-6.2f", y);
}

QString SufficiencyText(const QString &existing, double required, double ratio)
{
    return Number::padText(existing, 6) + u"  / "_s + ::required("%5.2f", required) + u" = "_s
        + provided("%3.2f", ratio);
}

QString WallRatioLineText(double a, double b, const QString &ratioLabel, const QString &verdict)
{
    return RatioQuotientText(a, b) + ratioLabel + u" "_s + verdict;
}

} // namespace WallSheet

namespace {

using namespace Wall;
using namespace WallSheet;
using namespace WallCheck;

// One block of the sheet: rows `spacing` apart from (x + dx, y + dy), each
// row its label at the block's x and its text `column` to the right.
class Block
{
public:
    Block(QList<Line> &out, const WallResult &r, double dx, double dy) : m_out(out)
    {
        m_x = r.sheetX + dx;
        m_y = r.sheetY + dy;
        m_spacing = r.lineSpacing;
    }

    int lines() const { return m_line; }

    void row(const QString &label, double column = 0, const QString &text = QString())
    {
        const double y = m_y - m_line * m_spacing;
        // Rows leave a text out where they have none.
        if (!label.isEmpty())
            m_out.append({label, m_x, y});
        if (!text.isEmpty())
            m_out.append({text, m_x + column, y});
        ++m_line;
    }

private:
    QList<Line> &m_out;
    double m_x = 0;
    double m_y = 0;
    double m_spacing = 0;
    int m_line = 0;
};

QString calcLine(const WallInput &in, const WallResult &r, Load load, Floor floor)
{
    const QString &factor = load == Quake ? in.quakeFactor.text : in.windFactor.text;
    return CalcLineText(
        in.area[load][floor].text, r.multiplierText[load][floor], factor, r.requiredText[load][floor]);
}

// Block 1: required walls for earthquake and wind, the adopted lengths and
// the whole-floor verdicts; under the formula it begins with the method and
// each storey's Lw, and shows the quasi-bearing walls counted.
int requiredWallLines(QList<Line> &out, const WallInput &in, const WallResult &r)
{
    const bool two = in.storeys == WallStoreys::Two;
    const QString upper = u"２階"_s;
    const QString ground = u"１階"_s;
    const QString windHead = u"見付面積 X  係数  X 割増率 = 必要壁量"_s;
    Block b(out, r, 0, 0);

    if (r.formula) {
        const Building &lb = r.building;
        const WeightResult &lr = r.weight;
        b.row(MethodLineText(in.methodText, lb));
        if (two)
            b.row(upper, 10, LwLineText(2, lr.lw2, lr.w2, lr.a2, lb.c0, true));
        b.row(ground, 10, LwLineText(1, lr.lw1, lr.w1, 1.0, lb.c0, two));
    } else if (in.method == WallMethod::Table) {
        // The old table stands only under the transition; its name says until when.
        b.row(u"算定方法 "_s + in.methodText);
    }
    b.row(u"地震力に対する必要壁量(m)"_s);
    b.row(QString(), 10, u"床面積  X  係数  X 割増率 = 必要壁量"_s);
    if (two)
        b.row(upper, 10, calcLine(in, r, Quake, Upper));
    b.row(ground, 10, calcLine(in, r, Quake, Ground));
    b.row(u"風圧力に対する必要壁量(m)"_s);
    b.row(u"(X面)"_s, 8.5, windHead);
    if (two)
        b.row(upper, 10, calcLine(in, r, WindX, Upper));
    b.row(ground, 10, calcLine(in, r, WindX, Ground));
    b.row(u"(Y面)"_s, 8.5, windHead);
    if (two)
        b.row(upper, 10, calcLine(in, r, WindY, Upper));
    b.row(ground, 10, calcLine(in, r, WindY, Ground));
    if (two)
        b.row(AdoptedLineText(2, r.adopted[Upper][X], r.adopted[Upper][Y]));
    b.row(AdoptedLineText(1, r.adopted[Ground][X], r.adopted[Ground][Y]));
    if (r.formula) {
        if (two)
            b.row(QuasiLineText(2, r.quasiCounted[Upper][X], r.quasiCounted[Upper][Y]));
        b.row(QuasiLineText(1, r.quasiCounted[Ground][X], r.quasiCounted[Ground][Y]));
    }
    b.row(u"全体壁量判定"_s);
    auto pair = [&r](int storey, Floor f) {
        return WholeWallPairText(storey, WholeWallLineText(r.existing[f][X], r.adopted[f][X]),
            WholeWallLineText(r.existing[f][Y], r.adopted[f][Y]));
    };
    if (two)
        b.row(pair(2, Upper));
    b.row(pair(1, Ground));
    return b.lines();
}

// Block 2: side-quarter required walls, fulfilment ratios and wall ratios.
void sideQuarterLines(QList<Line> &out, const WallInput &in, const WallResult &r, double dy)
{
    const bool two = in.storeys == WallStoreys::Two;
    const QString under = u"　　下"_s;
    const QString right = u"　　右"_s;
    const QString requiredHead = u"部分床面積 X 係数  = 必要壁量"_s;
    const QString ratioHead = u"存在壁量 / 必要壁量 = 壁量充足率"_s;
    auto strip = [&](Floor f, Side s) {
        return StripRequiredText(in.stripAreas[f][s].text, r.multiplierText[Quake][f], r.stripRequired[f][s]);
    };
    auto fulfilment = [&](Floor f, Side s) {
        return SufficiencyText(in.stripWalls[f][s].text, r.stripRequired[f][s], r.fulfilment[f][s]);
    };
    Block b(out, r, 0, dy);

    b.row(u"側端部分必要壁量"_s);
    b.row(u"X方向"_s, 10, requiredHead);
    if (two) {
        b.row(u"２階上"_s, 14, strip(Upper, Top));
        b.row(under, 14, strip(Upper, Bottom));
    }
    b.row(u"１階上"_s, 14, strip(Ground, Top));
    b.row(under, 14, strip(Ground, Bottom));
    b.row(u"Y方向"_s, 10, requiredHead);
    if (two) {
        b.row(u"２階左"_s, 14, strip(Upper, Left));
        b.row(right, 14, strip(Upper, Right));
    }
    b.row(u"１階左"_s, 14, strip(Ground, Left));
    b.row(right, 14, strip(Ground, Right));

    b.row(u"壁量充足率"_s);
    b.row(u"X方向"_s, 13, ratioHead);
    if (two) {
        b.row(u"２階上"_s, 14, fulfilment(Upper, Top));
        b.row(under, 14, fulfilment(Upper, Bottom));
    }
    b.row(u"１階上"_s, 14, fulfilment(Ground, Top));
    b.row(under, 14, fulfilment(Ground, Bottom));
    b.row(u"Y方向"_s, 13, ratioHead);
    if (two) {
        b.row(u"２階左"_s, 14, fulfilment(Upper, Left));
        b.row(right, 14, fulfilment(Upper, Right));
    }
    b.row(u"１階左"_s, 14, fulfilment(Ground, Left));
    b.row(right, 14, fulfilment(Ground, Right));

    auto ratioRow = [&](const QString &floor, Floor f, Direction d) {
        const Side first = d == X ? Top : Left;
        const Side second = d == X ? Bottom : Right;
        b.row(floor, 14,
            WallRatioLineText(r.fulfilment[f][first], r.fulfilment[f][second], r.ratioText[f][d],
                RatioVerdict(r.wallRatio[f][d])));
    };
    b.row(u"壁率比"_s);
    b.row(u"X方向"_s);
    if (two)
        ratioRow(u"２階"_s, Upper, X);
    ratioRow(u"１階"_s, Ground, X);
    b.row(u"Y方向"_s);
    if (two)
        ratioRow(u"２階"_s, Upper, Y);
    ratioRow(u"１階"_s, Ground, Y);
}

} // namespace

namespace WallSheet {

QList<Line> Lines(const WallInput &in, const WallResult &r)
{
    QList<Line> out;
    out.reserve(160);
    const int lines = requiredWallLines(out, in, r);
    // One empty line separates the blocks.
    sideQuarterLines(out, in, r, -r.lineSpacing * (lines + 1));
    return out;
}

} // namespace WallSheet
