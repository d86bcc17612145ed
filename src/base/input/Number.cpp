#include "input/Number.h"

#include "input/CalcError.h"

#include <QByteArray>
#include <QLocale>
#include <QVarLengthArray>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

using namespace Qt::StringLiterals;

namespace {

// The process locale may use "," as the decimal point; field texts never do.
double strtodC(const char *text, char **end)
{
#ifdef _WIN32
    static const _locale_t c = _create_locale(LC_ALL, "C");
    return _strtod_l(text, end, c);
#else
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, end, c);
#endif
}

// [sign] digits [. digits] with at most 15 significant digits and 22
// places: the digits as a whole number and a power of ten are both exact
// doubles, so one division rounds as strtod would. False where that does
// not hold (an exponent, more digits); strtod reads those.
bool shortDecimal(const char *text, double *value)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    quint64 digits = 0;
    int significant = 0;
    int places = 0;
    bool point = false;
    bool any = false;
    for (;; ++p) {
        if (*p >= '0' && *p <= '9') {
            any = true;
            if (digits != 0 || *p != '0')
                ++significant;
            if (significant > 15)
                return false;
            digits = digits * 10 + quint64(*p - '0');
            if (point && ++places > 22)
                return false;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (*p != '\0' || !any)
        return false;
    const double v = double(digits) / kPow10[places];
    *value = negative ? -v : v;
    return true;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The trimmed text when it has the shape [sign] digits [. digits] [e [sign] digits]
// with at least one digit in the mantissa, copied as Latin-1 into buf (which
// grows only for a long text); false otherwise.
template <qsizetype N> bool numberShape(const QString &text, bool integerOnly, QVarLengthArray<char, N> &buf)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;

    qsizetype i = begin;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    int digits = 0;
    while (i < end && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (!integerOnly && i < end && text.at(i) == u'.') {
        ++i;
        while (i < end && isDigit(text.at(i))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (!integerOnly && i < end && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < end && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        int expDigits = 0;
        while (i < end && isDigit(text.at(i))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != end)
        return false;
    buf.resize(end - begin + 1);
    for (qsizetype k = begin; k < end; ++k)
        buf[k - begin] = char(text.at(k).unicode());
    buf[end - begin] = '\0';
    return true;
}

// A double has as many places in decimal as it has binary places after the
// point, so it is an exact tie at `precision` places only when it has
// precision + 1 of them.
bool exactTie(double magnitude, int precision)
{
    const double shifted = std::ldexp(magnitude, precision + 1);
    if (shifted != std::floor(shifted))
        return false;
    const double unshifted = std::ldexp(magnitude, precision);
    return unshifted != std::floor(unshifted);
}

// |value| to precision places, ties away from zero, into buf; returns the
// length. printf rounds correctly but sends exact ties to even, so a tie
// is printed exactly, one place longer, and its final 5 rounded up here.
int roundedMagnitude(double magnitude, int precision, char *buf, int size)
{
    const bool tie = magnitude < 0x1p53 && exactTie(magnitude, precision);
    if (!tie)
        return std::snprintf(buf, size, "%.*f", precision, magnitude);
    // buf[0] is kept free for a carry into a new leading digit.
    int n = std::snprintf(buf + 1, size - 1, "%.*f", precision + 1, magnitude);
    --n; // drop the final 5
    if (precision == 0)
        --n; // and the point before it
    int k = n;
    for (; k >= 1; --k) {
        if (buf[k] == '.')
            continue;
        if (buf[k] != '9') {
            ++buf[k];
            break;
        }
        buf[k] = '0';
    }
    if (k == 0) {
        buf[0] = '1';
        ++n;
    } else {
        std::memmove(buf, buf + 1, n);
    }
    buf[n] = '\0';
    return n;
}

// |value| to precision places for the sizes sheets show (precision at most
// 4, magnitude below 1e15) in exact integer arithmetic: the magnitude is
// M * 2^E with M below 2^53, so M * 5^precision stays below 2^63 and its
// binary point says exactly whether the rest is below, at or above a half.
// Rounds like roundedMagnitude; returns the length, or -1 where it does not apply.
int roundedSmallMagnitude(double magnitude, int precision, char *buf)
{
    static constexpr quint64 kPow5[] = {1, 5, 25, 125, 625};
    static constexpr quint64 kPow10[] = {1, 10, 100, 1000, 10000};
    if (precision > 4 || !(magnitude < 1e15))
        return -1;
    quint64 rounded = 0;
    if (magnitude != 0) {
        int e = 0;
        const double f = std::frexp(magnitude, &e);
        const quint64 n = quint64(std::ldexp(f, 53)) * kPow5[precision];
        const int shift = 53 - e - precision; // value = n / 2^shift
        if (shift <= 0) {
            rounded = n << -shift; // below 1e19: no overflow
        } else if (shift < 64) {
            const quint64 rest = n & ((quint64(1) << shift) - 1);
            rounded = (n >> shift) + (rest >= (quint64(1) << (shift - 1)) ? 1 : 0);
        } // else below a half: 0
    }
    const quint64 whole = rounded / kPow10[precision];
    quint64 part = rounded % kPow10[precision];
    char tmp[24];
    int t = 0;
    quint64 w = whole;
    do {
        tmp[t++] = char('0' + w % 10);
        w /= 10;
    } while (w != 0);
    int n = 0;
    while (t > 0)
        buf[n++] = tmp[--t];
    if (precision > 0) {
        buf[n++] = '.';
        for (int i = precision - 1; i >= 0; --i) {
            buf[n + i] = char('0' + part % 10);
            part /= 10;
        }
        n += precision;
    }
    buf[n] = '\0';
    return n;
}

bool allZero(const char *digits, int n)
{
    for (int i = 0; i < n; ++i) {
        if (digits[i] != '0' && digits[i] != '.')
            return false;
    }
    return true;
}

} // namespace

namespace Number {

bool tryDouble(const QString &text, double *value)
{
    QVarLengthArray<char, 64> shape;
    if (!numberShape(text, false, shape))
        return false;
    double v = 0;
    if (!shortDecimal(shape.constData(), &v)) {
        char *end = nullptr;
        v = strtodC(shape.constData(), &end);
        if (end != shape.constData() + shape.size() - 1 || std::isinf(v))
            return false;
    }
    if (value)
        *value = v;
    return true;
}

bool tryDigits(const char *digits, double *value)
{
    double v = 0;
    if (!shortDecimal(digits, &v)) {
        char *end = nullptr;
        v = strtodC(digits, &end);
        if (end == digits || *end != '\0' || std::isinf(v))
            return false;
    }
    if (value)
        *value = v;
    return true;
}

bool tryInt(const QString &text, int *value)
{
    QVarLengthArray<char, 64> shape;
    if (!numberShape(text, true, shape))
        return false;
    bool ok = false;
    const int v = QByteArray::fromRawData(shape.constData(), shape.size() - 1).toInt(&ok);
    if (!ok)
        return false;
    if (value)
        *value = v;
    return true;
}

double toDouble(const QString &text)
{
    double v = 0;
    if (!tryDouble(text, &v)) {
        const QString named = text.trimmed().isEmpty()
            ? u"「%1」が空です。\n数値を入力してください。"_s
            : u"「%1」の「"_s + text + u"」は数値ではありません。\n数値を入力してください。"_s;
        throw CalcError(CalcError::Kind::Conversion, u"'%1' は正しい数値ではありません。"_s.arg(text), named);
    }
    return v;
}

int toInt(const QString &text)
{
    int v = 0;
    if (!tryInt(text, &v)) {
        const QString named = text.trimmed().isEmpty()
            ? u"「%1」が空です。\n整数を入力してください。"_s
            : u"「%1」の「"_s + text + u"」は整数ではありません。\n整数を入力してください。"_s;
        throw CalcError(
            CalcError::Kind::Conversion, u"'%1' は正しい整数値ではありません。"_s.arg(text), named);
    }
    return v;
}

QString fixed(double value, int width, int precision, bool leftAlign)
{
    precision = qBound(0, precision, 340);
    if (std::isnan(value))
        return padText(u"nan"_s, width, leftAlign);
    if (std::isinf(value))
        return padText(value < 0 ? u"-inf"_s : u"inf"_s, width, leftAlign);

    // 309 integer digits, the point, 341 places and a carry.
    char digits[664];
    int n = roundedSmallMagnitude(std::fabs(value), precision, digits);
    if (n < 0)
        n = roundedMagnitude(std::fabs(value), precision, digits, sizeof digits);
    // A value that rounds to zero prints without a sign, "-0.00" reads as a fault.
    const bool negative = std::signbit(value) && !allZero(digits, n);
    const int length = n + (negative ? 1 : 0);
    const int fill = width > length ? width - length : 0;
    QString out(length + fill, Qt::Uninitialized);
    QChar *p = out.data();
    if (!leftAlign) {
        for (int i = 0; i < fill; ++i)
            *p++ = u' ';
    }
    if (negative)
        *p++ = u'-';
    for (int i = 0; i < n; ++i)
        *p++ = QLatin1Char(digits[i]);
    if (leftAlign) {
        for (int i = 0; i < fill; ++i)
            *p++ = u' ';
    }
    return out;
}

QString format(const char *spec, double value)
{
    // %[-][width][.precision](f|g)
    const char *p = spec;
    bool ok = p && *p == '%';
    bool leftAlign = false;
    int width = 0;
    int precision = 6;
    char conversion = 'f';
    if (ok) {
        ++p;
        while (*p == '-') {
            leftAlign = true;
            ++p;
        }
        while (*p >= '0' && *p <= '9')
            width = width * 10 + (*p++ - '0');
        if (*p == '.') {
            ++p;
            precision = 0;
            while (*p >= '0' && *p <= '9')
                precision = precision * 10 + (*p++ - '0');
        }
        conversion = *p;
        ok = (conversion == 'f' || conversion == 'g') && p[1] == '\0';
    }
    Q_ASSERT_X(ok, "Number::format", spec);
    if (!ok || conversion == 'g')
        return padText(general(value), width, leftAlign);
    return fixed(value, width, precision, leftAlign);
}

QString padText(const QString &text, int width, bool leftAlign)
{
    if (text.size() >= width)
        return text;
    const QString fill(width - text.size(), u' ');
    return leftAlign ? text + fill : fill + text;
}

QString general(double value)
{
    if (value == 0)
        return u"0"_s;
    return QString::number(value, 'g', 15);
}

QString roundTrip(double value)
{
    if (value == 0)
        return u"0"_s;
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace Number
