#include "input/Number.h"

#include "input/CalcError.h"

#include <QByteArray>
#include <QLocale>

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

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The trimmed text when it has the shape [sign] digits [. digits] [e [sign] digits]
// with at least one digit in the mantissa; an empty array otherwise.
QByteArray numberShape(const QString &text, bool integerOnly)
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
        return {};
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
            return {};
    }
    if (i != end)
        return {};
    return text.mid(begin, end - begin).toLatin1();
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
    const QByteArray shape = numberShape(text, false);
    if (shape.isEmpty())
        return false;
    char *end = nullptr;
    const double v = strtodC(shape.constData(), &end);
    if (end != shape.constData() + shape.size() || std::isinf(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool tryInt(const QString &text, int *value)
{
    const QByteArray shape = numberShape(text, true);
    if (shape.isEmpty())
        return false;
    bool ok = false;
    const int v = shape.toInt(&ok);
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
    const int n = roundedMagnitude(std::fabs(value), precision, digits, sizeof digits);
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
