#include "input/PrintedDigits.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

class TestInputPrintedDigits : public QObject
{
    Q_OBJECT

private slots:
    void rounding_data();
    void rounding();
    void texts();
    void notFiniteStaysAsItIs();
};

void TestInputPrintedDigits::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("up");
    QTest::addColumn<QString>("down");

    // 14.03 m2 at 1/7 needs 2.0043: printing 2.00 would hide the shortfall.
    QTest::newRow("14.03/7") << 14.03 / 7 << 2 << u"2.01"_s << u"2.00"_s;
    QTest::newRow("on a step") << 2.0 << 2 << u"2.00"_s << u"2.00"_s;
    QTest::newRow("error above a step") << 2.00000000001 << 2 << u"2.00"_s << u"2.00"_s;
    QTest::newRow("error below a step") << 0.99999999999 << 2 << u"1.00"_s << u"1.00"_s;
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << 1 << u"0.3"_s << u"0.3"_s;
    QTest::newRow("3*0.1 at 2") << 3 * 0.1 << 2 << u"0.30"_s << u"0.30"_s;
    QTest::newRow("beyond the guard") << 0.9999 << 2 << u"1.00"_s << u"0.99"_s;
    QTest::newRow("just past the guard") << 2.000000002 << 2 << u"2.01"_s << u"2.00"_s;
    QTest::newRow("half") << 2.005 << 2 << u"2.01"_s << u"2.00"_s;
    QTest::newRow("whole digits") << 2.5 << 0 << u"3"_s << u"2"_s;
    QTest::newRow("negative") << -1.234 << 2 << u"-1.23"_s << u"-1.24"_s;
    QTest::newRow("zero") << 0.0 << 2 << u"0.00"_s << u"0.00"_s;
    QTest::newRow("small positive") << 0.001 << 2 << u"0.01"_s << u"0.00"_s;
    QTest::newRow("large") << 123456.789 << 2 << u"123456.79"_s << u"123456.78"_s;
    QTest::newRow("too large to have places") << 1e300 << 2 << u"1e+300"_s << u"1e+300"_s;
}

void TestInputPrintedDigits::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, up);
    QFETCH(QString, down);
    const double u = PrintedDigits::roundRequiredUp(value, decimals);
    const double d = PrintedDigits::roundProvidedDown(value, decimals);
    if (std::fabs(value) > 1e200) {
        QCOMPARE(u, value);
        QCOMPARE(d, value);
        return;
    }
    QCOMPARE(PrintedDigits::requiredText(value, 0, decimals), up);
    QCOMPARE(PrintedDigits::providedText(value, 0, decimals), down);
    // The value returned is the printed one, not merely near it.
    QCOMPARE(u, up.toDouble());
    QCOMPARE(d, down.toDouble());
    QVERIFY(u >= value - PrintedDigits::kGuard);
    QVERIFY(d <= value + PrintedDigits::kGuard);
}

void TestInputPrintedDigits::texts()
{
    QCOMPARE(PrintedDigits::formatRequired("%3.2f", 14.03 / 7), u"2.01"_s);
    QCOMPARE(PrintedDigits::formatProvided("%3.2f", 2.0099), u"2.00"_s);
    QCOMPARE(PrintedDigits::formatRequired("%6.2f", 1.001), u"  1.01"_s);
    QCOMPARE(PrintedDigits::formatProvided("%-6.1f", 1.09), u"1.0   "_s);
    QCOMPARE(PrintedDigits::formatRequired("%2.0f", 1.2), u" 2"_s);
}

void TestInputPrintedDigits::notFiniteStaysAsItIs()
{
    const double inf = std::numeric_limits<double>::infinity();
    QCOMPARE(PrintedDigits::roundRequiredUp(inf, 2), inf);
    QCOMPARE(PrintedDigits::roundProvidedDown(-inf, 2), -inf);
    QVERIFY(std::isnan(PrintedDigits::roundRequiredUp(std::nan(""), 2)));
}

QTEST_APPLESS_MAIN(TestInputPrintedDigits)
#include "tst_input_printeddigits.moc"
