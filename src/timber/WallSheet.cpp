/*
 * Formats the fixed-width text lines of the wall result sheet and computes the ratios and
 * truncations behind them, through Number::format and Number::padText. The functions keep no
 * state, so call order does not matter.
 */
#include "timber/WallSheet.h"

#include "input/Number.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace WallSheet {

QString WallVerdict(double value, double limit)
{
    // Only a strictly larger value passes; a value equal to the limit is NG.
    return value > limit ? u" OK"_s : u"*NG"_s;
}

QString WholeWallLineText(double existing, double required)
{
    // Equality passes here: 5.00 against a required 5.00 gives OK.
    if (required > existing)
        return Number::format("%6.2f", existing) + u" <"_s + Number::format("%6.2f", required) + u" *NG"_s;
    return Number::format("%6.2f", existing) + u" >"_s + Number::format("%6.2f", required) + u"  OK"_s;
}

double CutDecimals(double v, int n)
{
    // Truncates toward zero; the added 0.01 in scaled units absorbs binary error, e.g. 0.29 with n
    // = 2 scales to about 28.99999, becomes 29.00999 and truncates to 29.
    const long double scale = std::pow(10.0L, n);
    return static_cast<double>(std::trunc(static_cast<long double>(v) * scale + 0.01L) / scale);
}

double WallRatio(double a, double b)
{
    // Zero on either side gives 0; otherwise smaller over larger, e.g. 3 and 4 give 0.75 in either
    // order.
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

QString RatioVerdict(double ratio)
{
    return ratio >= 0.5 ? u" OK"_s : u"*NG"_s;
}

QString WallRatioMessage(double ground_x, double ground_y, double upper_x, double upper_y)
{
    bool below = ground_x < 0.5 || ground_y < 0.5;
    // Both upper ratios negative means a one-storey run, so only the ground pair is checked.
    if (!(upper_x < 0 && upper_y < 0))
        below = below || upper_x < 0.5 || upper_y < 0.5;
    return below ? u"*NG  0.5未満部分があります!"_s : u" OK  全てクリア(≧0.5)"_s;
}

double TextValue(const QString &text)
{
    // An empty field reads as 0 without parsing.
    return text.isEmpty() ? 0.0 : Number::toDouble(text);
}

double ExtendedProduct(double a, double b)
{
    // Multiplies in long double and rounds to double once.
    return static_cast<double>(static_cast<long double>(a) * static_cast<long double>(b));
}

QString CalcLineText(const QString &area, const QString &multiplier, const QString &factor,
                     const QString &result)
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
