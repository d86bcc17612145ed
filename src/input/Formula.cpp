#include "input/Formula.h"

#include "input/CalcError.h"
#include "input/Number.h"

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The combo box's evaluator works on a fixed buffer of this many characters.
constexpr qsizetype kComboBufferLength = 255;

[[noreturn]] void throwOverflow()
{
    throw CalcError(CalcError::Kind::Overflow, u"計算結果が大きすぎます（オーバーフロー）。"_s);
}

double checked(double result)
{
    if (std::isinf(result))
        throwOverflow();
    return result;
}

double divide(double a, double b)
{
    if (b == 0) {
        if (a == 0)
            throw CalcError(CalcError::Kind::InvalidOperation, u"0 ÷ 0 は計算できません。"_s);
        throw CalcError(CalcError::Kind::DivisionByZero, u"0 で除算しました。"_s);
    }
    return checked(a / b);
}

// Digits and points as collected: the value is read up to a second point
// ("1.2.3" is 1.2); nothing readable is 0.
double numberValue(const std::string &collected)
{
    std::string text = collected;
    const auto first = text.find('.');
    if (first != std::string::npos) {
        const auto second = text.find('.', first + 1);
        if (second != std::string::npos)
            text.resize(second);
    }
    if (text.find_first_of("0123456789") == std::string::npos)
        return 0;
    double v = 0;
    if (!Number::tryDouble(QString::fromLatin1(text), &v))
        throwOverflow(); // digits that do not fit a double
    return v;
}

// Recursive descent over one text. The formula dialect (area formulas) skips
// blanks and commas inside numbers and knows the zeroing letters; the combo
// dialect does neither and treats "X" as an ordinary character.
class Reader
{
public:
    enum class Dialect { Formula, Combo };

    Reader(const QString &text, Dialect dialect) : m_text(text), m_dialect(dialect) { }

    double expression()
    {
        double value = term();
        for (;;) {
            const QChar c = current();
            if (c == u'+') {
                ++m_pos;
                value = checked(value + term());
            } else if (c == u'-') {
                ++m_pos;
                value = checked(value - term());
            } else if (isZeroingLetter(c)) {
                return 0; // the letter stays: every level up to the next "(" ends as 0
            } else {
                return value;
            }
        }
    }

private:
    double term()
    {
        double value = factor();
        for (;;) {
            const QChar c = current();
            if (c == u'*' || (m_dialect == Dialect::Formula && (c == u'X' || c == u'x'))) {
                ++m_pos;
                value = checked(value * factor());
            } else if (c == u'/') {
                ++m_pos;
                value = divide(value, factor());
            } else if (isZeroingLetter(c)) {
                return 0;
            } else {
                return value;
            }
        }
    }

    double factor()
    {
        if (current() == u'(')
            return parenthesised();
        return number();
    }

    // At "(": the inner expression, then exactly one more character (normally
    // ")"); a missing ")" at the end of the text is taken as present.
    double parenthesised()
    {
        if (m_depth >= kMaxFormulaDepth)
            throw CalcError(CalcError::Kind::TooDeep,
                u"括弧の入れ子が深すぎます（%1 段まで計算できます）。"_s.arg(kMaxFormulaDepth));
        ++m_depth;
        ++m_pos;
        const double value = expression();
        if (m_pos < m_text.size())
            ++m_pos;
        --m_depth;
        return value;
    }

    double number()
    {
        if (current() == u'+')
            ++m_pos;
        // A unary plus before a parenthesis keeps the parenthesised value: 2*+(3) is 6.
        if (current() == u'(')
            return parenthesised();
        std::string collected;
        for (;;) {
            const QChar c = current();
            if ((c >= u'0' && c <= u'9') || c == u'.') {
                collected += char(c.unicode());
                ++m_pos;
            } else if (m_dialect == Dialect::Formula && (c == u' ' || c == u',')) {
                ++m_pos;
            } else {
                break;
            }
        }
        return numberValue(collected);
    }

    // The end of the text reads as a null character, which is in no class.
    QChar current() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    bool isZeroingLetter(QChar c) const
    {
        if (m_dialect != Dialect::Formula)
            return false;
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z' && u != u'X') || (u >= 0xFF71 && u <= 0xFF9D);
    }

    const QString m_text;
    const Dialect m_dialect;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

double EvalFormula(const QString &text)
{
    QString formula = text;
    formula.remove(QChar(u','));
    formula.remove(QChar(u'='));
    formula.replace(QChar(u'X'), QChar(u'*'), Qt::CaseInsensitive);
    formula.replace(QChar(u'×'), QChar(u'*'));
    formula.replace(QChar(u'÷'), QChar(u'/'));
    formula.replace(QChar(u'{'), QChar(u'('));
    formula.replace(QChar(u'}'), QChar(u')'));
    if (formula.contains(u".."_s))
        return 0;
    return Reader(formula, Reader::Dialect::Formula).expression();
}

double CalcText(const QString &text)
{
    // Positions past the buffer read as blanks, which end every level just
    // as the end of the text does.
    QString buffer = text.left(kComboBufferLength);
    if (buffer.startsWith(u"//"_s)) {
        const double value = Reader(buffer.mid(2), Reader::Dialect::Combo).expression();
        return std::atan(value) * 57.29577951308232;
    }
    return Reader(buffer, Reader::Dialect::Combo).expression();
}
