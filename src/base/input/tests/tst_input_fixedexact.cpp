#include "input/Number.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

using namespace Qt::StringLiterals;

// Number::fixed against a slow reference that prints every double's exact
// binary value (1,100 places cover all of them) and rounds it by hand,
// ties away from zero. The two must agree on every value and precision.
namespace {

QString referenceFixed(double value, int width, int precision, bool leftAlign)
{
    QString body;
    if (std::isnan(value)) {
        body = u"nan"_s;
    } else if (std::isinf(value)) {
        body = value < 0 ? u"-inf"_s : u"inf"_s;
    } else {
        QByteArray exact(1500, '\0');
        const int n = std::snprintf(exact.data(), exact.size(), "%.*f", 1100, std::fabs(value));
        exact.truncate(n);
        const qsizetype point = exact.indexOf('.');
        QByteArray digits = exact.left(point) + exact.mid(point + 1, precision);
        if (exact.at(point + 1 + precision) >= '5') {
            qsizetype k = digits.size() - 1;
            while (k >= 0 && digits.at(k) == '9')
                digits[k--] = '0';
            if (k >= 0)
                digits[k] = char(digits.at(k) + 1);
            else
                digits.prepend('1');
        }
        const qsizetype intLen = digits.size() - precision;
        QByteArray out = digits.left(intLen);
        if (precision > 0)
            out += '.' + digits.mid(intLen);
        bool zero = true;
        for (char c : out)
            zero = zero && (c == '0' || c == '.');
        body = QString::fromLatin1(std::signbit(value) && !zero ? '-' + out : out);
    }
    if (body.size() >= width)
        return body;
    const QString fill(width - body.size(), u' ');
    return leftAlign ? body + fill : fill + body;
}

} // namespace

class TestInputFixedExact : public QObject
{
    Q_OBJECT

private slots:
    void binaryTies();
    void decimalLookalikes();
    void randomBitPatterns();
    void extremes();
    void sheetSizes();
};

#define SAME(v, w, p, left)                                                                                  \
    do {                                                                                                     \
        const QString got = Number::fixed((v), (w), (p), (left));                                            \
        const QString want = referenceFixed((v), (w), (p), (left));                                          \
        if (got != want)                                                                                     \
            QFAIL(qPrintable(u"%1 (%2 places): %3, expected %4"_s.arg(                                       \
                QString::number((v), 'g', 17), QString::number(p), got, want)));                             \
    } while (0)

// Every k/2^n is a tie at n-1 places; its neighbours in ulps are not.
void TestInputFixedExact::binaryTies()
{
    for (int n = 0; n <= 14; ++n) {
        for (int k = -260; k <= 260; k += (n > 8 ? 3 : 1)) {
            const double v = std::ldexp(double(k), -n);
            for (int p = 0; p <= n + 1; ++p) {
                SAME(v, 0, p, false);
                SAME(std::nextafter(v, 1e9), 6, p, false);
                SAME(std::nextafter(v, -1e9), 6, p, true);
            }
        }
    }
    // Ties with many places, and at the edge of what a double holds.
    for (int n = 15; n <= 60; ++n) {
        const double v = 1 + std::ldexp(1.0, -n);
        SAME(v, 0, n - 1, false);
        SAME(-v, 0, n - 1, false);
        SAME(std::ldexp(3.0, -n), 0, n - 1, false);
    }
    SAME(4503599627370495.5, 0, 0, false);
    SAME(-4503599627370496.5, 0, 0, false);
    SAME(std::ldexp(1.0, -1074), 0, 340, false);
}

// Values typed as decimals sit just above or below the tie they look like.
void TestInputFixedExact::decimalLookalikes()
{
    for (int d = 1; d <= 6; ++d) {
        const double scale = std::pow(10.0, d);
        for (int k = -3000; k <= 3000; k += (d > 2 ? 7 : 1)) {
            const double v = k / scale;
            for (int p = std::max(0, d - 2); p <= d; ++p)
                SAME(v, 4, p, false);
        }
    }
}

void TestInputFixedExact::randomBitPatterns()
{
    std::mt19937_64 rng(20240531);
    std::uniform_int_distribution<int> places(0, 20);
    for (int i = 0; i < 20000; ++i) {
        double v = 0;
        const quint64 bits = rng();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            continue;
        // Fold most values into the range sheets show, keeping every mantissa.
        int exp = 0;
        const double mant = std::frexp(v, &exp);
        const double folded = std::ldexp(mant, int(rng() % 40) - 20);
        const int p = places(rng);
        SAME(folded, 8, p, (i & 1) != 0);
        if (i % 50 == 0)
            SAME(v, 0, p, false);
    }
}

void TestInputFixedExact::extremes()
{
    const double max = std::numeric_limits<double>::max();
    const double denorm = std::numeric_limits<double>::denorm_min();
    for (int p : {0, 1, 2, 17, 100, 340}) {
        for (double v : {max, -max, denorm, -denorm, 0.0, -0.0, 1e-300, 5e-324, 0.5, -0.5, 1e22, 1e23}) {
            SAME(v, 0, p, false);
            SAME(v, 12, p, true);
        }
    }
    SAME(std::numeric_limits<double>::quiet_NaN(), 5, 2, false);
    SAME(-std::numeric_limits<double>::infinity(), 5, 2, true);
    // Out-of-range precisions are clamped, as before.
    QCOMPARE(Number::fixed(1.25, 0, -3), u"1"_s);
    QCOMPARE(Number::fixed(0.5, 0, 400), Number::fixed(0.5, 0, 340));
}

// Sheet values are short and have few places; they take a path of their
// own whose edges are the size of the whole part and the binary point.
void TestInputFixedExact::sheetSizes()
{
    std::mt19937_64 rng(7);
    for (int p = 0; p <= 5; ++p) {
        for (double edge : {1e15, 1e15 / 3, 0x1p53 / 1e4, 0x1p-64, 0x1p-63, 0x1p-62, 0x1p-11, 1.0}) {
            for (double v = std::nextafter(edge, 0.0), k = 0; k < 4; ++k, v = std::nextafter(v, 1e300)) {
                SAME(v, 0, p, false);
                SAME(-v, 0, p, false);
            }
        }
        for (int i = 0; i < 4000; ++i) {
            const double v = double(rng() % 2000000001) / std::pow(10.0, double(rng() % 8)) - 1000.0;
            SAME(v, 0, p, false);
            const double scaled = v * std::ldexp(1.0, int(rng() % 60) - 30);
            SAME(scaled, 0, p, false);
        }
    }
}

QTEST_GUILESS_MAIN(TestInputFixedExact)
#include "tst_input_fixedexact.moc"
