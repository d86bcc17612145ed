#include "input/Number.h"

#include "input/CalcError.h"

#include <QByteArray>
#include <QLocale>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Exact decimal expansion of |value| rounded to precision digits after the
// point, with ties going away from zero.
QByteArray roundedMagnitude(double magnitude, int precision)
{
    // glibc prints the exact binary value; 1100 places cover every double.
    constexpr int kExact = 1100;
    QByteArray exact(kExact + 400, '\0');
    const int n = std::snprintf(exact.data(), exact.size(), "%.*f", kExact, magnitude);
    exact.truncate(n);

    const qsizetype point = exact.indexOf('.');
    QByteArray digits = exact.left(point) + exact.mid(point + 1, precision);
    const bool roundUp = exact.at(point + 1 + precision) >= '5';
    if (roundUp) {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits.at(k) == '9') {
            digits[k] = '0';
            --k;
        }
        if (k >= 0)
            digits[k] = char(digits.at(k) + 1);
        else
            digits.prepend('1');
    }
    const qsizetype intLen = digits.size() - precision;
    QByteArray out = digits.left(intLen);
    if (precision > 0)
        out += '.' + digits.mid(intLen);
    return out;
}

bool allZero(const QByteArray &digits)
{
    for (char c : digits) {
        if (c != '0' && c != '.')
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
    QString body;
    if (std::isnan(value)) {
        body = u"nan"_s;
    } else if (std::isinf(value)) {
        body = value < 0 ? u"-inf"_s : u"inf"_s;
    } else {
        const QByteArray digits = roundedMagnitude(std::fabs(value), precision);
        // A value that rounds to zero prints without a sign, "-0.00" reads as a fault.
        const bool negative = std::signbit(value) && !allZero(digits);
        body = QString::fromLatin1(negative ? '-' + digits : digits);
    }
    return padText(body, width, leftAlign);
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
