#include "timber/WallSheet.h"

#include "input/Number.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallTab.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace WallSheet {

QString WallVerdict(double value, double limit)
{
    return value > limit ? u" OK"_s : u"*NG"_s;
}

QString WholeWallLineText(double existing, double required)
{
    if (required > existing)
        return Number::format("%6.2f", existing) + u" <"_s + Number::format("%6.2f", required) + u" *NG"_s;
    return Number::format("%6.2f", existing) + u" >"_s + Number::format("%6.2f", required) + u"  OK"_s;
}

double CutDecimals(double v, int n)
{
    const long double scale = std::pow(10.0L, n);
    return static_cast<double>(std::trunc(static_cast<long double>(v) * scale + 0.01L) / scale);
}

double WallRatio(double a, double b)
{
    if (a == 0 || b == 0)
        return 0;
    return std::min(a, b) / std::max(a, b);
}

QString RatioQuotientText(double a, double b)
{
    const double first = b < a ? b : a;
    const double second = b < a ? a : b;
    return Number::format("%4.2f", first) + u" / "_s + Number::format("%4.2f", second) + u" = "_s;
}

QString RatioShownText(double ratio)
{
    double shown = CutDecimals(ratio, 2);
    // The cut's small allowance can lift 0.4999 to 0.50; a failing ratio must not read as passing.
    if (ratio < 0.5 && shown >= 0.5)
        shown = 0.49;
    return Number::format("%2.2f", shown);
}

QString RatioVerdict(double ratio)
{
    return ratio >= 0.5 ? u" OK"_s : u"*NG"_s;
}

QString WallRatioMessage(double ground_x, double ground_y, double upper_x, double upper_y)
{
    bool below = ground_x < 0.5 || ground_y < 0.5;
    if (!(upper_x < 0 && upper_y < 0))
        below = below || upper_x < 0.5 || upper_y < 0.5;
    return below ? u"*NG  0.5未満部分があります!"_s : u" OK  全てクリア(≧0.5)"_s;
}

double TextValue(const QString &text)
{
    return text.isEmpty() ? 0.0 : Number::toDouble(text);
}

double ExtendedProduct(double a, double b)
{
    return static_cast<double>(static_cast<long double>(a) * static_cast<long double>(b));
}

QString CalcLineText(
    const QString &area, const QString &multiplier, const QString &factor, const QString &result)
{
    return Number::padText(area, 6) + u"  X "_s + Number::padText(multiplier, 5) + u"  X "_s
        + Number::padText(factor, 5) + u"  = "_s + Number::padText(result, 5);
}

QString AdoptedLineText(int storey, double x, double y)
{
    return u"*採用 %1階 X方向 = "_s.arg(storey) + Number::format("%-6.2f", x) + u"  Y方向 = "_s
        + Number::format("%-6.2f", y);
}

QString WholeWallPairText(int storey, const QString &xText, const QString &yText)
{
    return u"%1階 X方向"_s.arg(storey) + xText + u"    Y方向"_s + yText;
}

QString StripRequiredText(const QString &area, const QString &multiplier, double required)
{
    return Number::padText(area, 6) + u"  X "_s + Number::padText(multiplier, 5) + u" = "_s
        + Number::format("%3.2f", required);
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
    return u"準耐力壁等(算入) %1階 X方向 = "_s.arg(storey) + Number::format("%-6.2f", x) + u"  Y方向 = "_s
        + Number::format("%-6.2f", y);
}

QString SufficiencyText(const QString &existing, double required, double ratio)
{
    return Number::padText(existing, 6) + u"  / "_s + Number::format("%5.2f", required) + u" = "_s
        + Number::format("%3.2f", ratio);
}

QString WallRatioLineText(double a, double b, const QString &ratioLabel, const QString &verdict)
{
    return RatioQuotientText(a, b) + ratioLabel + u" "_s + verdict;
}

} // namespace WallSheet

namespace {

// One block of the sheet: rows `spacing` apart from (X + dx, Y + dy).
class Block
{
public:
    Block(TimberFrameModel &frame, double dx, double dy) : m_frame(frame)
    {
        const TimberFrameModel::Geometry g = frame.outputGeometry();
        m_x = g.a + dx;
        m_y = g.b + dy;
        m_spacing = g.c;
    }

    int lines() const { return m_line; }

    // Writes the next row: the column-0 text first, then the other column.
    void row(const QString &label, double column = 0, const QString &text = QString())
    {
        const double y = m_y - m_line * m_spacing;
        m_frame.addSheetLine(label, m_x, y);
        m_frame.addSheetLine(text, m_x + column, y);
        ++m_line;
    }

private:
    TimberFrameModel &m_frame;
    double m_x = 0;
    double m_y = 0;
    double m_spacing = 0;
    int m_line = 0;
};

bool twoStoreys(const TimberFrameModel &frame)
{
    return frame.index(u"ComboBox23"_s) == 1;
}

QString calcLine(const TimberFrameModel &frame, const char *area, const char *multiplier, const char *factor,
    const char *result)
{
    return WallSheet::CalcLineText(frame.text(QLatin1String(area)), frame.text(QLatin1String(multiplier)),
        frame.text(QLatin1String(factor)), frame.text(QLatin1String(result)));
}

} // namespace

int WriteRequiredWallLines(TimberFrameModel &frame, const WallTab &wall, double dx, double dy)
{
    using namespace WallSheet;
    const bool two = twoStoreys(frame);
    const QString upper = u"２階"_s;
    const QString ground = u"１階"_s;
    const QString windHead = u"見付面積 X  係数  X 割増率 = 必要壁量"_s;
    Block b(frame, dx, dy);

    const bool formula = wall.formulaRun();
    if (formula) {
        const Building &lb = wall.building();
        const WeightResult &lr = wall.weightResult();
        b.row(MethodLineText(frame.control(u"ComboBox26"_s).text, lb));
        if (two)
            b.row(upper, 10, LwLineText(2, lr.lw2, lr.w2, lr.a2, lb.c0, true));
        b.row(ground, 10, LwLineText(1, lr.lw1, lr.w1, 1.0, lb.c0, two));
    }
    b.row(u"地震力に対する必要壁量(m)"_s);
    b.row(QString(), 10, u"床面積  X  係数  X 割増率 = 必要壁量"_s);
    if (two)
        b.row(upper, 10, calcLine(frame, "SaEdit1", "SaEdit2", "ComboCalc2", "SaEdit6"));
    b.row(ground, 10, calcLine(frame, "SaEdit7", "SaEdit8", "ComboCalc2", "SaEdit9"));
    b.row(u"風圧力に対する必要壁量(m)"_s);
    b.row(u"(X面)"_s, 8.5, windHead);
    if (two)
        b.row(upper, 10, calcLine(frame, "SaEdit10", "SaEdit11", "ComboCalc3", "SaEdit12"));
    b.row(ground, 10, calcLine(frame, "SaEdit13", "SaEdit14", "ComboCalc3", "SaEdit15"));
    b.row(u"(Y面)"_s, 8.5, windHead);
    if (two)
        b.row(upper, 10, calcLine(frame, "SaEdit16", "SaEdit17", "ComboCalc3", "SaEdit18"));
    b.row(ground, 10, calcLine(frame, "SaEdit19", "SaEdit20", "ComboCalc3", "SaEdit21"));
    if (two)
        b.row(AdoptedLineText(2, wall.requiredUpperX, wall.requiredUpperY));
    b.row(AdoptedLineText(1, wall.requiredFirstX, wall.requiredFirstY));
    if (formula) {
        if (two)
            b.row(QuasiLineText(2, wall.quasiUpperX, wall.quasiUpperY));
        b.row(QuasiLineText(1, wall.quasiFirstX, wall.quasiFirstY));
    }
    // Bearing walls plus the quasi-bearing walls counted (0 under the table).
    auto existing = [&frame, formula](const QString &field, double quasi) {
        const double bearing = frame.numberOrZero(field);
        return formula ? bearing + quasi : bearing;
    };
    b.row(u"全体壁量判定"_s);
    if (two)
        b.row(WholeWallPairText(2, WholeWallLineText(existing(u"SaEdit26"_s, wall.quasiUpperX), wall.requiredUpperX),
            WholeWallLineText(existing(u"SaEdit27"_s, wall.quasiUpperY), wall.requiredUpperY)));
    b.row(WholeWallPairText(1, WholeWallLineText(existing(u"SaEdit28"_s, wall.quasiFirstX), wall.requiredFirstX),
        WholeWallLineText(existing(u"SaEdit29"_s, wall.quasiFirstY), wall.requiredFirstY)));
    return b.lines();
}

namespace {

double stripRequired(const TimberFrameModel &frame, const QString &area, const QString &multiplier)
{
    return WallSheet::ExtendedProduct(frame.number(area), frame.number(multiplier));
}

double sufficiency(const TimberFrameModel &frame, const QString &existing, double required)
{
    if (required == 0)
        return 0;
    return frame.numberOrZero(existing) / required;
}

} // namespace

void WriteSideQuarterLines(TimberFrameModel &frame, WallTab &wall, double dx, double dy)
{
    using namespace WallSheet;
    const bool two = twoStoreys(frame);
    const QString upper = u"２階"_s;
    const QString ground = u"１階"_s;
    const QString under = u"　　下"_s;
    const QString right = u"　　右"_s;
    const QString requiredHead = u"部分床面積 X 係数  = 必要壁量"_s;
    const QString ratioHead = u"存在壁量 / 必要壁量 = 壁量充足率"_s;
    const QString m2 = u"SaEdit2"_s;
    const QString m1 = u"SaEdit8"_s;
    auto strip = [&frame](const QString &area, const QString &multiplier, double required) {
        return StripRequiredText(frame.text(area), frame.text(multiplier), required);
    };
    Block b(frame, dx, dy);

    b.row(u"側端部分必要壁量"_s);
    b.row(u"X方向"_s, 10, requiredHead);
    if (two) {
        wall.stripUpperTop = stripRequired(frame, u"SaEdit34"_s, m2);
        wall.stripUpperBottom = stripRequired(frame, u"SaEdit35"_s, m2);
        b.row(u"２階上"_s, 14, strip(u"SaEdit34"_s, m2, wall.stripUpperTop));
        b.row(under, 14, strip(u"SaEdit35"_s, m2, wall.stripUpperBottom));
    }
    wall.stripFirstTop = stripRequired(frame, u"SaEdit38"_s, m1);
    wall.stripFirstBottom = stripRequired(frame, u"SaEdit39"_s, m1);
    b.row(u"１階上"_s, 14, strip(u"SaEdit38"_s, m1, wall.stripFirstTop));
    b.row(under, 14, strip(u"SaEdit39"_s, m1, wall.stripFirstBottom));
    b.row(u"Y方向"_s, 10, requiredHead);
    if (two) {
        wall.stripUpperLeft = stripRequired(frame, u"SaEdit36"_s, m2);
        wall.stripUpperRight = stripRequired(frame, u"SaEdit37"_s, m2);
        b.row(u"２階左"_s, 14, strip(u"SaEdit36"_s, m2, wall.stripUpperLeft));
        b.row(right, 14, strip(u"SaEdit37"_s, m2, wall.stripUpperRight));
    }
    wall.stripFirstLeft = stripRequired(frame, u"SaEdit40"_s, m1);
    wall.stripFirstRight = stripRequired(frame, u"SaEdit41"_s, m1);
    b.row(u"１階左"_s, 14, strip(u"SaEdit40"_s, m1, wall.stripFirstLeft));
    b.row(right, 14, strip(u"SaEdit41"_s, m1, wall.stripFirstRight));

    // X ratios stay whole; Y ratios are cut to two decimals.
    b.row(u"壁量充足率"_s);
    b.row(u"X方向"_s, 13, ratioHead);
    double r2u = 0, r2d = 0, r2l = 0, r2r = 0;
    if (two) {
        r2u = sufficiency(frame, u"SaEdit22"_s, wall.stripUpperTop);
        b.row(u"２階上"_s, 14, SufficiencyText(frame.text(u"SaEdit22"_s), wall.stripUpperTop, r2u));
        r2d = sufficiency(frame, u"SaEdit23"_s, wall.stripUpperBottom);
        b.row(under, 14, SufficiencyText(frame.text(u"SaEdit23"_s), wall.stripUpperBottom, r2d));
    }
    const double r1u = sufficiency(frame, u"SaEdit30"_s, wall.stripFirstTop);
    b.row(u"１階上"_s, 14, SufficiencyText(frame.text(u"SaEdit30"_s), wall.stripFirstTop, r1u));
    const double r1d = sufficiency(frame, u"SaEdit31"_s, wall.stripFirstBottom);
    b.row(under, 14, SufficiencyText(frame.text(u"SaEdit31"_s), wall.stripFirstBottom, r1d));
    b.row(u"Y方向"_s, 13, ratioHead);
    if (two) {
        r2l = CutDecimals(sufficiency(frame, u"SaEdit24"_s, wall.stripUpperLeft), 2);
        b.row(u"２階左"_s, 14, SufficiencyText(frame.text(u"SaEdit24"_s), wall.stripUpperLeft, r2l));
        r2r = CutDecimals(sufficiency(frame, u"SaEdit25"_s, wall.stripUpperRight), 2);
        b.row(right, 14, SufficiencyText(frame.text(u"SaEdit25"_s), wall.stripUpperRight, r2r));
    }
    const double r1l = CutDecimals(sufficiency(frame, u"SaEdit32"_s, wall.stripFirstLeft), 2);
    b.row(u"１階左"_s, 14, SufficiencyText(frame.text(u"SaEdit32"_s), wall.stripFirstLeft, r1l));
    const double r1r = CutDecimals(sufficiency(frame, u"SaEdit33"_s, wall.stripFirstRight), 2);
    b.row(right, 14, SufficiencyText(frame.text(u"SaEdit33"_s), wall.stripFirstRight, r1r));

    // Each wall ratio reaches its label just before its line.
    auto ratioRow = [&](const QString &floor, double a, double b2, double &ratio, const QString &label) {
        ratio = WallRatio(a, b2);
        const QString shown = RatioShownText(ratio);
        frame.setTextOf(label, shown);
        b.row(floor, 14, WallRatioLineText(a, b2, shown, RatioVerdict(ratio)));
    };
    b.row(u"壁率比"_s);
    b.row(u"X方向"_s);
    if (two)
        ratioRow(upper, r2u, r2d, wall.ratioUpperX, u"Label103"_s);
    ratioRow(ground, r1u, r1d, wall.ratioFirstX, u"Label104"_s);
    b.row(u"Y方向"_s);
    if (two)
        ratioRow(upper, r2l, r2r, wall.ratioUpperY, u"Label105"_s);
    ratioRow(ground, r1l, r1r, wall.ratioFirstY, u"Label106"_s);

    frame.setTextOf(u"Label107"_s, WallRatioMessage(wall.ratioFirstX, wall.ratioFirstY, wall.ratioUpperX, wall.ratioUpperY));
}
