/*
 * Data-driven Qt Test cases pin down the two evaluators. EvalFormula is checked with its
 * replacements, blank skipping, zeroing letters and tolerance of unreadable text. CalcText is
 * checked without these, plus its "//" angle form and its 255-character buffer. Each _data slot
 * fills a table whose rows the matching slot reads with QFETCH. Error rows check both the
 * CalcError kind and the exact message, and the nesting rows test the depth limit at, just past
 * and far past kMaxFormulaDepth.
 */
#include "input/CalcError.h"
#include "input/Formula.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Registering the enum with the meta-type system lets it serve as a test-data column.
Q_DECLARE_METATYPE(CalcError::Kind)

namespace {

// tenTo(3) is "1000", which lets numbers too long to write out be built as text.
QString tenTo(int zeros)
{
    return u"1"_s + QString(zeros, u'0');
}

} // namespace

class TestInputFormula : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs each slot with the _data slot of the same name.
    void evalFormula_data();
    void evalFormula();
    void calcText_data();
    void calcText();
    void errors_data();
    void errors();
    void deepNesting_data();
    void deepNesting();
};

void TestInputFormula::evalFormula_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("product ×") << u"3.64×2.73"_s << 3.64 * 2.73;
    QTest::newRow("product x") << u"3.64x2.73"_s << 3.64 * 2.73;
    QTest::newRow("product X") << u"3.64X2.73"_s << 3.64 * 2.73;
    QTest::newRow("two areas") << u"3.64×2.73+1.82×0.91"_s << 3.64 * 2.73 + 1.82 * 0.91;
    QTest::newRow("bracket times") << u"(4.55+0.91)X2.73"_s << (4.55 + 0.91) * 2.73;
    QTest::newRow("÷") << u"10÷4"_s << 2.5;
    QTest::newRow("braces") << u"{1+1}"_s << 2.0;
    QTest::newRow("braces times") << u"{2+3}×4"_s << 20.0;
    QTest::newRow("left to right /") << u"8/2/2"_s << 2.0;
    QTest::newRow("precedence") << u"2+3*4"_s << 14.0;
    QTest::newRow("parentheses") << u"(2+3)*4"_s << 20.0;
    QTest::newRow("thousands comma") << u"1,234.5"_s << 1234.5;
    QTest::newRow("equals removed") << u"=2+3"_s << 5.0;

    // Two points in a row anywhere, also after the commas are gone.
    QTest::newRow("..") << u"1..2"_s << 0.0;
    // Commas go before the ".." check, so "1.,.2" becomes "1..2" and is refused.
    QTest::newRow(".,.") << u"1.,.2"_s << 0.0;
    // The check covers the whole text, so readable terms before the points count for nothing.
    QTest::newRow(".. later") << u"2+3+1..2"_s << 0.0;

    // Minus only subtracts.
    QTest::newRow("leading minus") << u"-5+2"_s << -3.0;
    // The minus after "*" starts no number: 2*0 gives 0, and the minus then subtracts 3.
    QTest::newRow("times minus") << u"2*-3"_s << -3.0;

    // Blanks belong to numbers only.
    QTest::newRow("blanks in number") << u" 1 2 . 5 "_s << 12.5;
    // The blank after 2 is skipped while 2 is read, and the one before 3 while 3 is read.
    QTest::newRow("blanks around operator") << u"2 + 3"_s << 5.0;
    // number() starts at the blank, reads nothing and stops at "(", so the bracket is never
    // opened.
    QTest::newRow("blank before (") << u" (2)"_s << 0.0;
    // After ")" no number is being read, so the blank ends the text at 2.
    QTest::newRow("blank after )") << u"(2) +3"_s << 2.0;

    // Unreadable text: value so far.
    QTest::newRow("trailing )") << u"2+3)"_s << 5.0;
    // Reading stops at "m" and the rest is dropped.
    QTest::newRow("unit") << u"10m2"_s << 10.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("commas only") << u",,,"_s << 0.0;
    QTest::newRow("full-width digits") << u"１０"_s << 0.0;
    QTest::newRow("lone point") << u"."_s << 0.0;
    QTest::newRow("5.") << u"5."_s << 5.0;
    QTest::newRow(".5") << u".5"_s << 0.5;
    // An operator with nothing after it adds a 0.
    QTest::newRow("operator at end") << u"2+"_s << 2.0;
    QTest::newRow("japanese text") << u"面積"_s << 0.0;

    // Zeroing letters.
    QTest::newRow("S=12") << u"S=12"_s << 0.0;
    QTest::newRow("s=12") << u"s=12"_s << 0.0;
    QTest::newRow("(2A)") << u"(2A)"_s << 0.0;
    QTest::newRow("2+3A") << u"2+3A"_s << 0.0;
    // The letter zeroes the bracket and is taken as its closing character. The ")" left over then
    // ends the outer level, so "+5" is never read.
    QTest::newRow("letter inside bracket") << u"1+(2A)+5"_s << 1.0;
    QTest::newRow("katakana start") << u"ｱ"_s << 0.0;
    QTest::newRow("katakana end") << u"2*3ｱ"_s << 0.0;
    QTest::newRow("katakana last") << u"2+3ﾝ"_s << 0.0;
    // U+FF9E lies just past the zeroing range, so it ends the text like any other unknown
    // character.
    QTest::newRow("katakana outside range") << u"2+3ﾞ"_s << 5.0;
    // Only upper-case letters zero; a lower-case x still multiplies.
    QTest::newRow("lower-case letter ends") << u"2+3a"_s << 5.0;

    // Missing closing parentheses stand at the end.
    QTest::newRow("open bracket") << u"(2+3"_s << 5.0;
    // Both missing brackets count as closed at the end, giving (5)*(4).
    QTest::newRow("open brackets") << u"((2+3)*(4"_s << 20.0;
    QTest::newRow("lone (") << u"("_s << 0.0;

    // Leading plus, and the choices for "+(" and a second point.
    QTest::newRow("+2") << u"+2"_s << 2.0;
    QTest::newRow("2*+3") << u"2*+3"_s << 6.0;
    QTest::newRow("+(2+3)") << u"+(2+3)"_s << 5.0;
    QTest::newRow("2*+(3)") << u"2*+(3)"_s << 6.0;
    // No operator follows the bracket, so the 3 ends reading.
    QTest::newRow("+(2)3 ignores digits") << u"+(2)3"_s << 2.0;
    QTest::newRow("1.2.3") << u"1.2.3"_s << 1.2;
    // Only "1.2" counts, but the whole "1.2.3" is consumed, so "+1" still adds.
    QTest::newRow("1.2.3+1") << u"1.2.3+1"_s << 2.2;
    // The blank is skipped, giving "1..2", which is cut at its second point; the ".." check saw no
    // adjacent points.
    QTest::newRow("1. .2") << u"1. .2"_s << 1.0;
}

void TestInputFormula::evalFormula()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(EvalFormula(text), expected);
}

void TestInputFormula::calcText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("2*3.5") << u"2*3.5"_s << 7.0;
    QTest::newRow("10/4") << u"10/4"_s << 2.5;
    QTest::newRow("-5") << u"-5"_s << -5.0;
    QTest::newRow("precedence") << u"2+3*4"_s << 14.0;
    QTest::newRow("parentheses") << u"(2+3)*4"_s << 20.0;
    QTest::newRow("1/100") << u"1/100"_s << 0.01;
    // The value after "//" goes through atan and is turned into degrees.
    QTest::newRow("//1") << u"//1"_s << 45.0;
    QTest::newRow("//0.5") << u"//0.5"_s << std::atan(0.5) * 57.29577951308232;
    QTest::newRow("//-1") << u"//-1"_s << -45.0;
    QTest::newRow("// only") << u"//"_s << 0.0;
    // A single slash is division, and the missing left number reads as 0.
    QTest::newRow("/ alone") << u"/2"_s << 0.0 / 2;

    // No replacements, no blanks skipped, no zeroing letters.
    QTest::newRow("X ends") << u"3X2"_s << 3.0;
    // Without replacement, "×" is no operator and ends the text.
    QTest::newRow("× ends") << u"3×2"_s << 3.0;
    QTest::newRow("comma ends") << u"1,234"_s << 1.0;
    QTest::newRow("blank ends") << u"1 2"_s << 1.0;
    QTest::newRow("blank before operator") << u"2 +3"_s << 2.0;
    // A leading blank leaves the first number empty.
    QTest::newRow("leading blank") << u" 5"_s << 0.0;
    QTest::newRow("letter is no zeroing") << u"2+3A"_s << 5.0;
    QTest::newRow("braces not replaced") << u"{2}"_s << 0.0;
    // Only EvalFormula refuses ".."; here the number is cut at its second point.
    QTest::newRow(".. not rejected") << u"1..2"_s << 1.0;

    QTest::newRow("open bracket") << u"(2+3"_s << 5.0;
    QTest::newRow("trailing )") << u"2+3)"_s << 5.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("2*+(3)") << u"2*+(3)"_s << 6.0;
    QTest::newRow("1.2.3") << u"1.2.3"_s << 1.2;

    // The buffer holds 255 characters.
    QTest::newRow("255 characters read") << QString(254, u'0') + u"7"_s << 7.0;
    // The 7 is the 256th character and is cut off, leaving only zeros.
    QTest::newRow("beyond 255 ignored") << QString(255, u'0') + u"7"_s << 0.0;
}

void TestInputFormula::calcText()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(CalcText(text), expected);
}

void TestInputFormula::errors_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<CalcError::Kind>("kind");
    QTest::addColumn<QString>("message");

    const QString divZero = u"0 で除算しました。"_s;
    const QString zeroZero = u"0 ÷ 0 は計算できません。"_s;
    const QString overflow = u"計算結果が大きすぎます（オーバーフロー）。"_s;
    const auto dz = CalcError::Kind::DivisionByZero;
    const auto inv = CalcError::Kind::InvalidOperation;
    const auto ovf = CalcError::Kind::Overflow;

    QTest::newRow("1/0") << false << u"1/0"_s << dz << divZero;
    QTest::newRow("1÷0") << false << u"1÷0"_s << dz << divZero;
    QTest::newRow("1/(2-2)") << false << u"1/(2-2)"_s << dz << divZero;
    // The missing divisor reads as 0.
    QTest::newRow("1/ empty") << false << u"1/"_s << dz << divZero;
    QTest::newRow("0/0") << false << u"0/0"_s << inv << zeroZero;
    // The minus starts no number, so the divisor is 0, just like the dividend.
    QTest::newRow("0/-5 reads 0/0") << false << u"0/-5"_s << inv << zeroZero;
    QTest::newRow("product overflow") << false << tenTo(200) + u"*"_s + tenTo(200) << ovf << overflow;
    // 10^400 does not fit a double and is refused while it is being read.
    QTest::newRow("literal overflow") << false << tenTo(400) << ovf << overflow;
    QTest::newRow("sum overflow") << false << u"%1+%1"_s.arg(tenTo(308)) << ovf << overflow;
    // The leading minus reads as 0 - 10^308, and subtracting another 10^308 leaves the double
    // range.
    QTest::newRow("difference overflow") << false << u"-%1-%1"_s.arg(tenTo(308)) << ovf << overflow;
    QTest::newRow("quotient overflow")
        << false << tenTo(300) + u"/0.00000000000000000001"_s << ovf << overflow;
    QTest::newRow("combo 1/0") << true << u"1/0"_s << dz << divZero;
    QTest::newRow("combo 0/0") << true << u"0/0"_s << inv << zeroZero;
    // The division throws before the angle is taken.
    QTest::newRow("combo //1/0") << true << u"//1/0"_s << dz << divZero;
}

void TestInputFormula::errors()
{
    QFETCH(bool, combo);
    QFETCH(QString, text);
    QFETCH(CalcError::Kind, kind);
    QFETCH(QString, message);
    try {
        const double v = combo ? CalcText(text) : EvalFormula(text);
        // Reaching this line means no error was thrown.
        QFAIL(qPrintable(u"no error, value %1"_s.arg(v)));
    } catch (const CalcError &e) {
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), message);
    }
}

void TestInputFormula::deepNesting_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("tooDeep");
    for (bool combo : {false, true}) {
        const char *tag = combo ? "combo" : "formula";
        // Exactly kMaxFormulaDepth brackets still evaluate.
        QTest::addRow("%s at the limit", tag) << combo << kMaxFormulaDepth << false;
        QTest::addRow("%s one beyond", tag) << combo << kMaxFormulaDepth + 1 << true;
        // The formula throws at the bracket one past the limit. The combo text is cut to 255
        // characters, which is still past the limit.
        QTest::addRow("%s pasted", tag) << combo << 500000 << true;
    }
}

void TestInputFormula::deepNesting()
{
    QFETCH(bool, combo);
    QFETCH(int, depth);
    QFETCH(bool, tooDeep);
    // The combo box reads 255 characters; unclosed brackets keep the limit case within that.
    const QString text
        = combo ? QString(depth, u'(') + u"7"_s : QString(depth, u'(') + u"7"_s + QString(depth, u')');
    try {
        const double v = combo ? CalcText(text) : EvalFormula(text);
        QVERIFY(!tooDeep);
        QCOMPARE(v, 7.0);
    } catch (const CalcError &e) {
        QVERIFY(tooDeep);
        QCOMPARE(e.kind(), CalcError::Kind::TooDeep);
        QCOMPARE(e.message(), u"括弧の入れ子が深すぎます（200 段まで計算できます）。"_s);
    }
}

// This builds a main without a GUI application. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestInputFormula)
#include "tst_input_formula.moc"
