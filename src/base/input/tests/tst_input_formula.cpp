#include "input/CalcError.h"
#include "input/Formula.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CalcError::Kind)

namespace {

QString tenTo(int zeros)
{
    return u"1"_s + QString(zeros, u'0');
}

} // namespace

class TestInputFormula : public QObject
{
    Q_OBJECT

private slots:
    void evalFormula_data();
    void evalFormula();
    void calcText_data();
    void calcText();
    void errors_data();
    void errors();
    void refusals_data();
    void refusals();
    void namedRefusal();
    void formulaBody_data();
    void formulaBody();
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

    // Minus only subtracts: a leading one reads as 0 minus the rest.
    QTest::newRow("leading minus") << u"-5+2"_s << -3.0;
    QTest::newRow("minus in brackets") << u"2*(-3)"_s << -6.0;

    // Blanks inside numbers and between the parts of a formula.
    QTest::newRow("blanks in number") << u" 1 2 . 5 "_s << 12.5;
    QTest::newRow("blanks around operator") << u"2 + 3"_s << 5.0;
    QTest::newRow("blank before (") << u" (2)"_s << 2.0;
    QTest::newRow("blank after )") << u"(2) +3"_s << 5.0;

    // Closing brackets left over and a unit at the end are no unread text.
    QTest::newRow("trailing )") << u"2+3)"_s << 5.0;
    QTest::newRow("trailing ) and blanks") << u"2+3 ) ) "_s << 5.0;
    QTest::newRow("unit m2") << u"10m2"_s << 10.0;
    QTest::newRow("unit ㎡ after blank") << u"10 ㎡"_s << 10.0;
    QTest::newRow("unit m²") << u"3.64×2.73m²"_s << 3.64 * 2.73;
    QTest::newRow("unit full-width") << u"１０ｍ２"_s << 10.0;
    QTest::newRow("5.") << u"5."_s << 5.0;
    QTest::newRow(".5") << u".5"_s << 0.5;

    // Full-width forms read as their half-width ones.
    QTest::newRow("full-width product") << u"３．６４×２．７３"_s << 3.64 * 2.73;
    QTest::newRow("full-width asterisk") << u"３．６４＊２．７３"_s << 3.64 * 2.73;
    QTest::newRow("full-width digits") << u"１０"_s << 10.0;
    QTest::newRow("full-width signs and brackets") << u"（１＋２）／３－１"_s << 0.0;
    QTest::newRow("minus sign U+2212") << u"5−2"_s << 3.0;
    QTest::newRow("full-width braces") << u"｛１＋１｝×２"_s << 4.0;
    QTest::newRow("full-width comma and equals") << u"＝１，２３４"_s << 1234.0;
    QTest::newRow("ideographic space") << u"２　＋　３"_s << 5.0;

    // Missing closing parentheses stand at the end.
    QTest::newRow("open bracket") << u"(2+3"_s << 5.0;
    QTest::newRow("open brackets") << u"((2+3)*(4"_s << 20.0;

    // Leading plus.
    QTest::newRow("+2") << u"+2"_s << 2.0;
    QTest::newRow("2*+3") << u"2*+3"_s << 6.0;
    QTest::newRow("+(2+3)") << u"+(2+3)"_s << 5.0;
    QTest::newRow("2*+(3)") << u"2*+(3)"_s << 6.0;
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
    QTest::newRow("//1") << u"//1"_s << 45.0;
    QTest::newRow("//0.5") << u"//0.5"_s << std::atan(0.5) * 57.29577951308232;
    QTest::newRow("//-1") << u"//-1"_s << -45.0;

    // Blanks between the parts are skipped; full-width forms are turned.
    QTest::newRow("blank before operator") << u"2 +3"_s << 5.0;
    QTest::newRow("leading blank") << u" 5"_s << 5.0;
    QTest::newRow("full-width") << u"１０／４"_s << 2.5;
    QTest::newRow("full-width angle") << u"／／１"_s << 45.0;
    QTest::newRow("unit") << u"10m2"_s << 10.0;

    QTest::newRow("open bracket") << u"(2+3"_s << 5.0;
    QTest::newRow("trailing )") << u"2+3)"_s << 5.0;
    QTest::newRow("2*+(3)") << u"2*+(3)"_s << 6.0;

    // The buffer holds 255 characters.
    QTest::newRow("255 characters read") << QString(254, u'0') + u"7"_s << 7.0;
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
    QTest::newRow("0/0") << false << u"0/0"_s << inv << zeroZero;
    QTest::newRow("product overflow") << false << tenTo(200) + u"*"_s + tenTo(200) << ovf << overflow;
    QTest::newRow("literal overflow") << false << tenTo(400) << ovf << overflow;
    QTest::newRow("sum overflow") << false << u"%1+%1"_s.arg(tenTo(308)) << ovf << overflow;
    QTest::newRow("difference overflow") << false << u"-%1-%1"_s.arg(tenTo(308)) << ovf << overflow;
    QTest::newRow("quotient overflow")
        << false << tenTo(300) + u"/0.00000000000000000001"_s << ovf << overflow;
    QTest::newRow("combo 1/0") << true << u"1/0"_s << dz << divZero;
    QTest::newRow("combo 0/0") << true << u"0/0"_s << inv << zeroZero;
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
        QFAIL(qPrintable(u"no error, value %1"_s.arg(v)));
    } catch (const CalcError &e) {
        QCOMPARE(e.kind(), kind);
        QCOMPARE(e.message(), message);
    }
}

void TestInputFormula::refusals_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString expected = u"\n数値と + - × ÷ ( ) の式で入力してください。"_s;
    const QString enter = u"\n数値か計算式を入力してください。"_s;
    const QString empty = u"計算式がありません。"_s + enter;
    auto unread = [&](const QString &part) { return u"「%1」を読めません。"_s.arg(part) + expected; };
    auto noDigit = [&](const QString &part) { return u"「%1」には数字がありません。"_s.arg(part) + enter; };
    auto points = [](const QString &part) {
        return u"「%1」を読めません。\n小数点は一つの数値に一つまでです。"_s.arg(part);
    };
    auto after
        = [&](const QString &part) { return u"「%1」の後に数値がありません。"_s.arg(part) + expected; };

    for (bool combo : {false, true}) {
        const char *d = combo ? "combo" : "formula";
        QTest::addRow("%s empty", d) << combo << QString() << empty;
        QTest::addRow("%s blank", d) << combo << u"  \u3000"_s << empty;
        QTest::addRow("%s unit only", d) << combo << u"m2"_s << empty;
        QTest::addRow("%s minus only", d) << combo << u"-"_s << noDigit(u"-"_s);
        QTest::addRow("%s brackets only", d) << combo << u"()"_s << noDigit(u"()"_s);
        QTest::addRow("%s letters", d) << combo << u"abc"_s << unread(u"abc"_s);
        QTest::addRow("%s S=12", d) << combo << u"S=12"_s << unread(u"S=12"_s);
        QTest::addRow("%s katakana", d) << combo << u"ｱ"_s << unread(u"ｱ"_s);
        QTest::addRow("%s middle dot", d) << combo << u"3.64・2.73"_s << unread(u"・2.73"_s);
        QTest::addRow("%s as typed", d) << combo << u"３．６４・２．７３"_s << unread(u"・２．７３"_s);
        QTest::addRow("%s unit not last", d) << combo << u"10m2+1"_s << unread(u"m2+1"_s);
        QTest::addRow("%s exponent", d) << combo << u"1e3"_s << unread(u"e3"_s);
        QTest::addRow("%s bracket after number", d) << combo << u"2(3)"_s << unread(u"(3)"_s);
        QTest::addRow("%s two brackets", d) << combo << u"(2+3)(4)"_s << unread(u"(4)"_s);
        QTest::addRow("%s number after blank", d) << combo << u"(2) 3"_s << unread(u"3"_s);
        QTest::addRow("%s two points in a row", d) << combo << u"1..2"_s << points(u"1..2"_s);
        QTest::addRow("%s two points", d) << combo << u"1.2.3+1"_s << points(u"1.2.3"_s);
        QTest::addRow("%s operator at end", d) << combo << u"2+"_s << after(u"2+"_s);
        QTest::addRow("%s divisor missing", d) << combo << u"1/"_s << after(u"1/"_s);
        QTest::addRow("%s minus after times", d) << combo << u"2*-3"_s << after(u"2*"_s);
        QTest::addRow("%s double minus", d) << combo << u"--5"_s << after(u"-"_s);
        QTest::addRow("%s empty bracket", d) << combo << u"2+()"_s << after(u"2+("_s);
        QTest::addRow("%s operator first", d) << combo << u"*2"_s << unread(u"*2"_s);
        QTest::addRow("%s unclosed at start", d) << combo << u"(*2"_s << after(u"("_s);
    }
    QTest::newRow("formula points across a comma") << false << u"1.,.2"_s << points(u"1.,.2"_s);
    QTest::newRow("formula blanks in a number") << false << u"1. .2"_s << points(u"1. .2"_s);
    QTest::newRow("formula letter after number") << false << u"2+3A"_s << unread(u"A"_s);
    QTest::newRow("formula full-width letter") << false << u"１０ａ"_s << unread(u"ａ"_s);
    QTest::newRow("formula commas only") << false << u",,,"_s << empty;
    QTest::newRow("formula equals only") << false << u"="_s << empty;

    // The box has no replacements: these characters belong to its alphabet
    // but end its reading.
    QTest::newRow("combo X") << true << u"3X2"_s << unread(u"X2"_s);
    QTest::newRow("combo ×") << true << u"3×2"_s << unread(u"×2"_s);
    QTest::newRow("combo comma") << true << u"1,234"_s << unread(u",234"_s);
    QTest::newRow("combo blank in number") << true << u"1 2"_s << unread(u"2"_s);
    QTest::newRow("combo braces") << true << u"{2}"_s << unread(u"{2}"_s);
    QTest::newRow("combo angle only") << true << u"//"_s << empty;
    QTest::newRow("combo angle then X") << true << u"//1X"_s << unread(u"X"_s);
    QTest::newRow("formula long text cut short")
        << false << u"2+"_s + QString(30, u'a') << unread(QString(24, u'a') + u"…"_s);
    QTest::newRow("combo beyond 255") << true << QString(255, u'0') + u"7"_s << unread(u"7"_s);
}

void TestInputFormula::refusals()
{
    QFETCH(bool, combo);
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        const double v = combo ? CalcText(text) : EvalFormula(text);
        QFAIL(qPrintable(u"no refusal, value %1"_s.arg(v)));
    } catch (const CalcError &e) {
        QCOMPARE(e.kind(), CalcError::Kind::Unreadable);
        QCOMPARE(e.message(), message);
    }
}

void TestInputFormula::namedRefusal()
{
    try {
        EvalFormula(u"3.64・2.73"_s);
        QFAIL("no refusal");
    } catch (const CalcError &e) {
        QCOMPARE(e.inField(u"床面積(計算式)"_s).message(),
            u"「床面積(計算式)」の「・2.73」を読めません。\n数値と + - × ÷ ( ) の式で入力してください。"_s);
    }
    try {
        EvalFormula(u"1/0"_s);
        QFAIL("no error");
    } catch (const CalcError &e) {
        QCOMPARE(e.inField(u"開口面積(計算式)"_s).message(),
            u"「開口面積(計算式)」の計算で 0 で除算しました。\n0 で割らない式を入力してください。"_s);
    }
}

void TestInputFormula::formulaBody_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body");
    QTest::newRow("as typed") << u"3.64×2.73"_s << u"3.64×2.73"_s;
    QTest::newRow("full-width") << u"３．６４＊２．７３"_s << u"3.64*2.73"_s;
    QTest::newRow("unit") << u"10 ㎡ "_s << u"10"_s;
    QTest::newRow("closing bracket left over") << u"2+3) )"_s << u"2+3"_s;
    QTest::newRow("balanced brackets stay") << u"(2+3)"_s << u"(2+3)"_s;
    QTest::newRow("open bracket stays") << u"(2+3"_s << u"(2+3"_s;
}

void TestInputFormula::formulaBody()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    QCOMPARE(FormulaBody(text), body);
    // Wrapped as the checks wrap it, the body gives the typed value.
    QCOMPARE(EvalFormula(u'(' + body + u")*1"_s), EvalFormula(text));
}

void TestInputFormula::deepNesting_data()
{
    QTest::addColumn<bool>("combo");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("tooDeep");
    for (bool combo : {false, true}) {
        const char *tag = combo ? "combo" : "formula";
        QTest::addRow("%s at the limit", tag) << combo << kMaxFormulaDepth << false;
        QTest::addRow("%s one beyond", tag) << combo << kMaxFormulaDepth + 1 << true;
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

QTEST_GUILESS_MAIN(TestInputFormula)
#include "tst_input_formula.moc"
