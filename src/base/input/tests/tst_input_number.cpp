/*
 * Exercises Number's text-to-number readers and number-to-text formatters through Qt Test
 * data-driven slots: each *_data slot builds a table of rows, and its partner slot runs once per
 * row, fetching that row's columns. The readers are checked on accepted and rejected inputs, and
 * every rejection must arrive as a CalcError of Conversion kind whose message quotes the text. The
 * formatters are checked for fixed rounding, printf-style specs, padding, a general form with 15
 * significant digits and a round-trip form. A final test compares the reader bit for bit against
 * std::from_chars over hand-picked and randomly generated decimals.
 */
#include "input/CalcError.h"
#include "input/Number.h"

#include <QTest>

#include <cmath>
#include <charconv>
#include <cstring>
#include <random>
#include <limits>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test; a slot named X_data supplies the rows for slot X, and
// QFETCH reads that row's columns by name.
class TestInputNumber : public QObject
{
    Q_OBJECT

private slots:
    void toDoubleAccepts_data();
    void toDoubleAccepts();
    void toDoubleRejects_data();
    void toDoubleRejects();
    void toIntAccepts_data();
    void toIntAccepts();
    void toIntRejects_data();
    void toIntRejects();
    void tryFormsDoNotThrow();
    void fixedRounding_data();
    void fixedRounding();
    void formatSpecs_data();
    void formatSpecs();
    void padText_data();
    void padText();
    void general_data();
    void general();
    void roundTrip_data();
    void roundTrip();
    void decimalsReadAsStrtod();
};

void TestInputNumber::toDoubleAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << u"12"_s << 12.0;
    QTest::newRow("decimal") << u"3.64"_s << 3.64;
    QTest::newRow("blanks around") << u"  7.5 "_s << 7.5;
    QTest::newRow("tab") << u"\t2"_s << 2.0;
    QTest::newRow("minus") << u"-0.25"_s << -0.25;
    QTest::newRow("plus") << u"+4"_s << 4.0;
    QTest::newRow("trailing point") << u"5."_s << 5.0;
    QTest::newRow("leading point") << u".5"_s << 0.5;
    QTest::newRow("exponent") << u"1.5e3"_s << 1500.0;
    QTest::newRow("exponent sign") << u"25E-2"_s << 0.25;
    // 1e-400 lies below the smallest subnormal double, so the reader must return 0 rather than
    // reject it, unlike 1e400, which is rejected as overflow.
    QTest::newRow("underflow is zero") << u"1e-400"_s << 0.0;
    // The text has more digits than a double can hold, so it must round to the nearest double,
    // which is the one the literal 0.1 gives.
    QTest::newRow("long digits") << u"0.1000000000000000055511151231257827"_s << 0.1;
}

void TestInputNumber::toDoubleAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // QCOMPARE on doubles is a fuzzy comparison, so exact bit equality is checked separately in
    // decimalsReadAsStrtod.
    QCOMPARE(Number::toDouble(text), expected);
}

void TestInputNumber::toDoubleRejects_data()
{
    QTest::addColumn<QString>("text");
    // A null QString counts as empty input, and the expected message then has nothing between the
    // quotes.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << u"   "_s;
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("trailing letters") << u"10m"_s;
    QTest::newRow("two points") << u"1.2.3"_s;
    QTest::newRow("lone point") << u"."_s;
    QTest::newRow("lone sign") << u"-"_s;
    QTest::newRow("two signs") << u"--1"_s;
    QTest::newRow("comma decimal") << u"1,5"_s;
    QTest::newRow("thousands") << u"1,000"_s;
    QTest::newRow("inner blank") << u"1 2"_s;
    QTest::newRow("formula") << u"2*3"_s;
    // Only ASCII digits are read here; full-width digits are refused, although the edit filter
    // converts them when they are typed or pasted.
    QTest::newRow("full-width digits") << u"１０"_s;
    QTest::newRow("bare exponent") << u"1e"_s;
    QTest::newRow("exponent point") << u"1e2.5"_s;
    QTest::newRow("hex") << u"0x10"_s;
    // The inf and nan spellings are refused, and so is 1e400, whose value would overflow to
    // infinity.
    QTest::newRow("inf") << u"inf"_s;
    QTest::newRow("nan") << u"nan"_s;
    QTest::newRow("overflow") << u"1e400"_s;
}

void TestInputNumber::toDoubleRejects()
{
    QFETCH(QString, text);
    // If the call returns at all, QFAIL fails the row; the catch checks both the error kind and
    // the exact message with the text substituted for %1.
    try {
        Number::toDouble(text);
        QFAIL("no error");
    } catch (const CalcError &e) {
        QCOMPARE(e.kind(), CalcError::Kind::Conversion);
        // The integer reader uses a different message from this one, so each reject test pins its
        // own wording.
        QCOMPARE(e.message(), u"'%1' は正しい数値ではありません。"_s.arg(text));
    }
}

void TestInputNumber::toIntAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << u"42"_s << 42;
    QTest::newRow("blanks") << u" 7 "_s << 7;
    QTest::newRow("negative") << u"-3"_s << -3;
    QTest::newRow("plus") << u"+3"_s << 3;
    // Leading zeros are skipped, and both ends of the int range are accepted exactly; one past
    // either end is rejected in toIntRejects.
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("max") << u"2147483647"_s << std::numeric_limits<int>::max();
    QTest::newRow("min") << u"-2147483648"_s << std::numeric_limits<int>::min();
}

void TestInputNumber::toIntAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(Number::toInt(text), expected);
}

void TestInputNumber::toIntRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("decimal") << u"1.5"_s;
    QTest::newRow("trailing point") << u"1."_s;
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("letters") << u"x1"_s;
    QTest::newRow("too big") << u"2147483648"_s;
    QTest::newRow("too small") << u"-2147483649"_s;
}

void TestInputNumber::toIntRejects()
{
    QFETCH(QString, text);
    try {
        Number::toInt(text);
        QFAIL("no error");
    } catch (const CalcError &e) {
        QCOMPARE(e.kind(), CalcError::Kind::Conversion);
        QCOMPARE(e.message(), u"'%1' は正しい整数値ではありません。"_s.arg(text));
    }
}

void TestInputNumber::tryFormsDoNotThrow()
{
    // Both outputs start at 99, so any write made by a failed parse would show up in the
    // comparisons that follow.
    double d = 99;
    int i = 99;
    QVERIFY(!Number::tryDouble(u"x"_s, &d));
    QCOMPARE(d, 99.0);
    QVERIFY(!Number::tryInt(u"1.0"_s, &i));
    QCOMPARE(i, 99);
    QVERIFY(Number::tryDouble(u"2.5"_s, &d));
    QCOMPARE(d, 2.5);
    QVERIFY(Number::tryInt(u"-8"_s, &i));
    QCOMPARE(i, -8);
    // A null output pointer is allowed, and the success of the parse is still returned.
    QVERIFY(Number::tryDouble(u"1"_s, nullptr));
}

void TestInputNumber::fixedRounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    // Exact binary ties go away from zero.
    QTest::newRow("0.125 tie") << 0.125 << 2 << 2 << u"0.13"_s;
    QTest::newRow("-0.125 tie") << -0.125 << 2 << 2 << u"-0.13"_s;
    QTest::newRow("2.5 tie") << 2.5 << 1 << 0 << u"3"_s;
    QTest::newRow("0.5 tie") << 0.5 << 1 << 0 << u"1"_s;
    QTest::newRow("-2.5 tie") << -2.5 << 1 << 0 << u"-3"_s;
    QTest::newRow("3.5 tie") << 3.5 << 1 << 0 << u"4"_s;
    QTest::newRow("0.375 tie") << 0.375 << 4 << 2 << u"0.38"_s;
    QTest::newRow("1.25 tie") << 1.25 << 2 << 1 << u"1.3"_s;
    // The zero product drops out, leaving 1/128 = 0.0078125, an exact binary tie at the seventh
    // decimal, which rounds away from zero to 0.007813.
    QTest::newRow("tie with 6 places") << 0.0000005 * 0 + 1.0 / 128 << 1 << 6 << u"0.007813"_s;
    // Not a tie: the stored value decides.
    QTest::newRow("1.005 below") << 1.005 << 2 << 2 << u"1.00"_s;
    QTest::newRow("0.015 above") << 0.015 << 2 << 2 << u"0.01"_s;
    QTest::newRow("2.675 below") << 2.675 << 2 << 2 << u"2.67"_s;
    QTest::newRow("1.115 above") << 1.115 << 2 << 2 << u"1.11"_s;
    QTest::newRow("round up") << 9.9372 << 2 << 2 << u"9.94"_s;
    // Rounding 9.999 to two places carries through every digit, giving 10.00 with one more integer
    // digit than the input.
    QTest::newRow("carry") << 9.999 << 2 << 2 << u"10.00"_s;
    QTest::newRow("carry new digit") << 99.5 << 1 << 0 << u"100"_s;
    QTest::newRow("12.4") << 12.4 << 1 << 0 << u"12"_s;
    // 1e20 is exact in binary, so all 21 integer digits are printed without switching to exponent
    // form.
    QTest::newRow("large") << 1e20 << 1 << 1 << u"100000000000000000000.0"_s;
    QTest::newRow("tiny") << 1e-300 << 1 << 2 << u"0.00"_s;
    // No minus sign on a zero result.
    QTest::newRow("negative zero") << -0.0 << 4 << 2 << u"0.00"_s;
    // -0.001 rounds to zero and must lose its minus; -0.005 is stored slightly beyond -0.005 in
    // magnitude, so it stays -0.01.
    QTest::newRow("rounds to zero") << -0.001 << 4 << 2 << u"0.00"_s;
    QTest::newRow("rounds to -0.01") << -0.005 << 4 << 2 << u"-0.01"_s;
    // Width pads.
    QTest::newRow("width pads left") << 1.5 << 6 << 2 << u"  1.50"_s;
    // The width is only a minimum: a longer result is never cut.
    QTest::newRow("width too small") << 123.456 << 2 << 2 << u"123.46"_s;
    // Infinity prints as inf, right-aligned within the width, with no decimal places.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 5 << 2 << u"  inf"_s;
}

void TestInputNumber::fixedRounding()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(Number::fixed(value, width, precision), expected);
}

void TestInputNumber::formatSpecs_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // 0.125 gives 0.13, the same away-from-zero tie rule that fixed follows.
    QTest::newRow("%2.2f") << u"%2.2f"_s << 0.125 << u"0.13"_s;
    QTest::newRow("%3.2f") << u"%3.2f"_s << 3.0 << u"3.00"_s;
    QTest::newRow("%2.1f") << u"%2.1f"_s << 0.25 << u"0.3"_s;
    QTest::newRow("%1.0f") << u"%1.0f"_s << 2.5 << u"3"_s;
    QTest::newRow("%2.0f") << u"%2.0f"_s << 4.0 << u" 4"_s;
    // A '-' flag pads on the right, and the width counts the minus sign, as in " -1.50".
    QTest::newRow("%-6.2f") << u"%-6.2f"_s << 1.5 << u"1.50  "_s;
    QTest::newRow("%6.2f") << u"%6.2f"_s << -1.5 << u" -1.50"_s;
    QTest::newRow("%4.2f") << u"%4.2f"_s << 10.0 << u"10.00"_s;
    QTest::newRow("%.1f") << u"%.1f"_s << 0.05 << u"0.1"_s;
    // Without a precision, %f prints six places; %g drops trailing zeros, and %8g pads its result
    // to 8.
    QTest::newRow("%f default precision") << u"%f"_s << 1.0 << u"1.000000"_s;
    QTest::newRow("%g") << u"%g"_s << 100.0 << u"100"_s;
    QTest::newRow("%8g") << u"%8g"_s << 7.5 << u"     7.5"_s;
}

void TestInputNumber::formatSpecs()
{
    QFETCH(QString, spec);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // format takes a char pointer, so the spec is converted to Latin-1 bytes; the temporary
    // QByteArray lives until the end of the full expression.
    QCOMPARE(Number::format(spec.toLatin1().constData(), value), expected);
}

void TestInputNumber::padText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii right") << u"ab"_s << 5 << false << u"   ab"_s;
    QTest::newRow("ascii left") << u"ab"_s << 5 << true << u"ab   "_s;
    // The width counts QString characters, so two kanji need four pad spaces to reach 6.
    QTest::newRow("japanese counts characters") << u"採光"_s << 6 << false << u"    採光"_s;
    // The voiced mark is a character of its own, so the text is 3 long and needs two spaces to
    // reach 5.
    QTest::newRow("half-width katakana") << u"ｶﾍﾞ"_s << 5 << false << u"  ｶﾍﾞ"_s;
    QTest::newRow("longer than width") << u"123456"_s << 5 << false << u"123456"_s;
    // A null text gives the width in spaces alone.
    QTest::newRow("empty") << QString() << 2 << false << u"  "_s;
}

void TestInputNumber::padText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, left);
    QFETCH(QString, expected);
    QCOMPARE(Number::padText(text, width, left), expected);
}

void TestInputNumber::general_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // The rows match %.15g output (15 significant digits, trailing zeros dropped, exponent form
    // for 1e-05 and for 16-digit values), except that negative zero prints as 0.
    QTest::newRow("100") << 100.0 << u"100"_s;
    QTest::newRow("7.5") << 7.5 << u"7.5"_s;
    QTest::newRow("5/6") << 5.0 / 6 << u"0.833333333333333"_s;
    // 0.1+0.2 is 0.30000000000000004 in binary; 15 significant digits round that away and print
    // 0.3.
    QTest::newRow("0.1+0.2") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("negative") << -2.5 << u"-2.5"_s;
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    QTest::newRow("0.01") << 1.0 / 100 << u"0.01"_s;
    QTest::newRow("small fixed") << 0.0001 << u"0.0001"_s;
    QTest::newRow("small exponent") << 0.00001 << u"1e-05"_s;
    QTest::newRow("15 digits") << 123456789012345.0 << u"123456789012345"_s;
    QTest::newRow("16 digits") << 1234567890123456.0 << u"1.23456789012346e+15"_s;
    // Scaling by 1000 and back must print the plain values, not a tail of stray digits.
    QTest::newRow("2500 from 2.5") << 2.5 * 1000 << u"2500"_s;
    QTest::newRow("back to 2.5") << 2500 * 0.001 << u"2.5"_s;
}

void TestInputNumber::general()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(Number::general(value), expected);
}

void TestInputNumber::roundTrip_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("0.1+0.2") << 0.1 + 0.2;
    QTest::newRow("5/6") << 5.0 / 6;
    QTest::newRow("3.64*2.73") << 3.64 * 2.73;
    // max and the smallest subnormal test both ends of the range.
    QTest::newRow("max") << std::numeric_limits<double>::max();
    QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("negative") << -1234.5678;
}

void TestInputNumber::roundTrip()
{
    QFETCH(double, value);
    const QString text = Number::roundTrip(value);
    QCOMPARE(Number::toDouble(text), value);
    // These fixed checks repeat on every row; they show that roundTrip prints 17 significant
    // digits for 0.1+0.2, where general prints 0.3, and drops the sign of negative zero.
    QCOMPARE(Number::roundTrip(100), u"100"_s);
    QCOMPARE(Number::roundTrip(0.1 + 0.2), u"0.30000000000000004"_s);
    QCOMPARE(Number::roundTrip(-0.0), u"0"_s);
}


// Short decimals are read without strtod; every one must come out as
// strtod's correctly rounded value, bit for bit, the sign of zero included.
void TestInputNumber::decimalsReadAsStrtod()
{
    // A fixed seed makes the 20000 generated texts the same on every run, so a failing text can be
    // reproduced.
    std::mt19937_64 rng(11);
    // Hand-picked cases cover signed zeros, a point with digits on only one side, a leading plus,
    // 15 and 16 nines, tiny fractions, long leading zeros and a value near the top of the double
    // range.
    QStringList texts{u"0"_s, u"-0"_s, u"-0.000"_s, u"5."_s, u".5"_s, u"+.25"_s, u"999999999999999"_s,
        u"9999999999999999"_s, u"0.1"_s, u"0.0000000000000000000001"_s, u"0.00000000000000000000001"_s,
        u"123456789012345.6"_s, u"00000000000000000000012.5"_s, u"8.9884656743115795e307"_s};
    for (int i = 0; i < 20000; ++i) {
        // Each text is an optional minus, 0 to 11 integer digits, a point and 0 to 13 decimals.
        QString t = (rng() % 2) ? u"-"_s : QString();
        const int before = int(rng() % 12);
        const int after = int(rng() % 14);
        for (int k = 0; k < before; ++k)
            t += QChar(u'0' + char16_t(rng() % 10));
        t += u'.';
        for (int k = 0; k < after; ++k)
            t += QChar(u'0' + char16_t(rng() % 10));
        // A lone "." or "-." has no digits and is not a number, so it is not added.
        if (before + after > 0)
            texts << t;
    }
    for (const QString &text : texts) {
        // from_chars reads as strtod in the C locale, whatever the process locale.
        const QByteArray latin = text.toLatin1();
        // from_chars accepts no leading '+', so the plus is skipped only when computing the
        // expected value; Number still gets the full text.
        const qsizetype plus = latin.startsWith('+') ? 1 : 0;
        double want = 0;
        std::from_chars(latin.constData() + plus, latin.constData() + latin.size(), want);
        double got = 0;
        QVERIFY2(Number::tryDouble(text, &got), qPrintable(text));
        // memcmp compares bit patterns, so -0.0 and 0.0 are told apart, which a QCOMPARE on
        // doubles would not do.
        QVERIFY2(std::memcmp(&got, &want, sizeof got) == 0, qPrintable(text));
        // tryDigits is fed only unsigned texts without an exponent, so only those rows test it.
        if (!text.startsWith(u'-') && !text.startsWith(u'+') && !text.contains(u'e')) {
            QVERIFY2(Number::tryDigits(text.toLatin1().constData(), &got), qPrintable(text));
            QVERIFY2(std::memcmp(&got, &want, sizeof got) == 0, qPrintable(text));
        }
    }
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestInputNumber)
#include "tst_input_number.moc"
