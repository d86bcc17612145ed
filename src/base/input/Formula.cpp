#include "input/Formula.h"

#include "input/CalcError.h"
#include "input/Number.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The combo box's evaluator works on a fixed buffer of this many characters.
constexpr qsizetype kComboBufferLength = 255;

const QString kExpected = u"\n数値と + - × ÷ ( ) の式で入力してください。"_s;
const QString kNoDivisionByZero = u"\n0 で割らない式を入力してください。"_s;

[[noreturn]] void throwOverflow()
{
    throw CalcError(CalcError::Kind::Overflow, u"計算結果が大きすぎます（オーバーフロー）。"_s,
        u"「%1」の計算結果が大きすぎます（オーバーフロー）。\nもっと小さい数値を入力してください。"_s);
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
            throw CalcError(CalcError::Kind::InvalidOperation, u"0 ÷ 0 は計算できません。"_s,
                u"「%1」の計算に 0 ÷ 0 があり、計算できません。"_s + kNoDivisionByZero);
        throw CalcError(CalcError::Kind::DivisionByZero, u"0 で除算しました。"_s,
            u"「%1」の計算で 0 で除算しました。"_s + kNoDivisionByZero);
    }
    return checked(a / b);
}

[[noreturn]] void refuse(const QString &message, const QString &hint = kExpected)
{
    throw CalcError(CalcError::Kind::Unreadable, message + hint, u"「%1」の"_s + message + hint);
}

// A quoted part of a long text is cut short: the start of what follows, or
// the end of what went before.
constexpr qsizetype kQuoteLength = 24;

QString head(const QString &part)
{
    return part.size() > kQuoteLength ? part.left(kQuoteLength) + u'…' : part;
}

QString tail(const QString &part)
{
    return part.size() > kQuoteLength ? u'…' + part.right(kQuoteLength) : part;
}

[[noreturn]] void refuseUnread(const QString &part)
{
    refuse(u"「%1」を読めません。"_s.arg(head(part)));
}

QChar halfWidth(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) {
        const char16_t ascii = char16_t(u - 0xFF01 + 0x21);
        if ((ascii >= u'0' && ascii <= u'9') || QStringView(u".,+-*/(){}=").contains(QChar(ascii)))
            return QChar(ascii);
        return c;
    }
    if (u == 0x2212) // minus sign
        return QChar(u'-');
    if (u == 0x3000) // ideographic space
        return QChar(u' ');
    return c;
}

bool isBlank(QChar c)
{
    return c == u' ';
}

bool inAlphabet(QChar c)
{
    switch (c.unicode()) {
    case u'.': case u',': case u' ': case u'+': case u'-': case u'*': case u'/': case u'X': case u'x':
    case u'×': case u'÷': case u'(': case u')': case u'{': case u'}': case u'=':
        return true;
    default:
        return c >= u'0' && c <= u'9';
    }
}

// The half-width text without a trailing unit and the blanks around it.
QString withoutUnit(const QString &halfWidthText)
{
    QString t = halfWidthText;
    auto chopBlanks = [&t] {
        while (!t.isEmpty() && isBlank(std::as_const(t).back()))
            t.chop(1);
    };
    chopBlanks();
    // Every unit ends in one of these.
    if (t.isEmpty() || !QStringView(u"2²㎡").contains(std::as_const(t).back()))
        return t;
    for (QStringView unit : {u"m2", u"m²", u"\uFF4D2", u"\uFF4D²", u"㎡"}) {
        if (t.endsWith(unit)) {
            t.chop(unit.size());
            chopBlanks();
            break;
        }
    }
    return t;
}

// One text ready to be read: `text` is what the reader sees, origin(i)
// the position of text[i] in `source`, the text as typed (one character for
// one: the full-width turn keeps positions), so refusals quote the person's
// own characters.
struct Prepared
{
    QString source;
    QString text;
    QList<qsizetype> origins; // empty when the text is the source's start unchanged
    qsizetype origin(qsizetype i) const { return origins.isEmpty() ? i : origins.at(i); }
};

// Characters the formula reader passes over.
bool skippedInFormula(QChar c)
{
    return c == u',' || c == u'=';
}

// The character the formula reader sees for c.
QChar formulaChar(QChar c)
{
    if (c == u'X' || c == u'x' || c == u'×')
        return u'*';
    if (c == u'÷')
        return u'/';
    if (c == u'{')
        return u'(';
    if (c == u'}')
        return u')';
    return c;
}

Prepared prepare(const QString &typed, bool formula, qsizetype skip = 0)
{
    Prepared p;
    const QString half = withoutUnit(HalfWidthFormula(typed));
    p.source = typed.left(half.size());
    // Most formulas are read as typed: no copy, no table of positions.
    bool asTyped = skip == 0;
    for (qsizetype i = 0; asTyped && formula && i < half.size(); ++i) {
        switch (half.at(i).unicode()) {
        case u',': case u'=': case u'X': case u'x': case u'×': case u'÷': case u'{': case u'}':
            asTyped = false;
            break;
        default:
            break;
        }
    }
    if (asTyped) {
        p.text = half;
        return p;
    }
    p.text.reserve(half.size());
    p.origins.reserve(half.size() + 1);
    for (qsizetype i = skip; i < half.size(); ++i) {
        QChar c = half.at(i);
        if (formula) {
            if (skippedInFormula(c))
                continue;
            c = formulaChar(c);
        }
        p.text.append(c);
        p.origins.append(i);
    }
    p.origins.append(half.size());
    return p;
}

// Refusals that need no reading: nothing there, a stranger character, no digit.
void checkWhole(const Prepared &p)
{
    if (std::all_of(p.text.cbegin(), p.text.cend(), [](QChar c) { return c.isSpace(); }))
        refuse(u"計算式がありません。"_s, u"\n数値か計算式を入力してください。"_s);
    for (qsizetype i = 0; i < p.text.size(); ++i) {
        if (!inAlphabet(p.text.at(i)))
            refuseUnread(p.source.mid(p.origin(i)).trimmed());
    }
    bool digit = false;
    for (QChar c : p.text)
        digit = digit || (c >= u'0' && c <= u'9');
    if (!digit)
        refuse(u"「%1」には数字がありません。"_s.arg(head(p.source.trimmed())),
            u"\n数値か計算式を入力してください。"_s);
}

// Digits and points as collected, at most one point: nothing but digits is
// 0 for a lone point.
double numberValue(const std::string &collected)
{
    if (collected.find_first_of("0123456789") == std::string::npos)
        return 0;
    double v = 0;
    if (!Number::tryDigits(collected.c_str(), &v))
        throwOverflow(); // digits that do not fit a double
    return v;
}

// Recursive descent over one prepared text. The formula dialect skips
// blanks and commas inside numbers; the combo dialect reads a number
// without them and treats "X" as an ordinary character. Both skip blanks
// between numbers, signs and brackets.
class Reader
{
public:
    enum class Dialect { Formula, Combo };

    Reader(const Prepared &p, Dialect dialect, int wrappers = 0)
        : m_p(p), m_text(p.text), m_dialect(dialect), m_depth(-wrappers)
    {
    }

    // The value of the whole text; after it only blanks and closing brackets
    // may follow.
    double read()
    {
        const double value = expression();
        for (qsizetype i = m_pos; i < m_text.size(); ++i) {
            const QChar c = m_text.at(i);
            if (!isBlank(c) && c != u')')
                refuseUnread(quoteFrom(m_pos));
        }
        return value;
    }

private:
    double expression()
    {
        double value = term(true);
        for (;;) {
            skipBlanks();
            const QChar c = current();
            if (c == u'+') {
                ++m_pos;
                value = checked(value + term(false));
            } else if (c == u'-') {
                ++m_pos;
                value = checked(value - term(false));
            } else {
                return value;
            }
        }
    }

    double term(bool first)
    {
        double value = factor(first);
        for (;;) {
            skipBlanks();
            const QChar c = current();
            if (c == u'*') {
                ++m_pos;
                value = checked(value * factor(false));
            } else if (c == u'/') {
                ++m_pos;
                value = divide(value, factor(false));
            } else {
                return value;
            }
        }
    }

    double factor(bool first)
    {
        skipBlanks();
        if (current() == u'(')
            return parenthesised();
        return number(first);
    }

    // At "(": the inner expression, then its ")"; a missing ")" at the end
    // of the text is taken as present.
    double parenthesised()
    {
        if (m_depth >= kMaxFormulaDepth)
            throw CalcError(CalcError::Kind::TooDeep,
                u"括弧の入れ子が深すぎます（%1 段まで計算できます）。"_s.arg(kMaxFormulaDepth),
                u"「%1」の括弧の入れ子が深すぎます（"_s + QString::number(kMaxFormulaDepth)
                    + u" 段まで計算できます）。"_s);
        ++m_depth;
        ++m_pos;
        const double value = expression();
        skipBlanks();
        if (current() == u')')
            ++m_pos;
        else if (m_pos < m_text.size())
            refuseUnread(quoteFrom(m_pos));
        --m_depth;
        return value;
    }

    // A number; with `first` (the first of an expression) it may be left out
    // before a sign, as in "-5+2", which reads as 0 - 5 + 2.
    double number(bool first)
    {
        const qsizetype start = m_pos;
        if (current() == u'+')
            ++m_pos;
        // A unary plus before a parenthesis keeps the parenthesised value: 2*+(3) is 6.
        if (current() == u'(')
            return parenthesised();
        std::string collected;
        int points = 0;
        for (;;) {
            const QChar c = current();
            if ((c >= u'0' && c <= u'9') || c == u'.') {
                collected += char(c.unicode());
                points += c == u'.' ? 1 : 0;
                ++m_pos;
            } else if (m_dialect == Dialect::Formula && isBlank(c)) {
                ++m_pos;
            } else {
                break;
            }
        }
        if (points > 1)
            refuse(u"「%1」を読めません。"_s.arg(head(quote(start, m_pos))),
                u"\n小数点は一つの数値に一つまでです。"_s);
        if (collected.find_first_of("0123456789") == std::string::npos) {
            const bool untouched = collected.empty() && m_pos == start;
            skipBlanks();
            const QChar next = current();
            if (first && untouched && (next == u'-' || next == u'+'))
                return 0;
            const QString before = quote(0, start);
            if (before.isEmpty())
                refuseUnread(quoteFrom(start));
            refuse(u"「%1」の後に数値がありません。"_s.arg(tail(before)));
        }
        return numberValue(collected);
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
            ++m_pos;
    }

    // The text as typed between two reading positions, without outer blanks.
    QString quote(qsizetype from, qsizetype to) const
    {
        const qsizetype a = m_p.origin(from);
        const qsizetype b = m_p.origin(to);
        return m_p.source.mid(a, b - a).trimmed();
    }
    QString quoteFrom(qsizetype from) const { return quote(from, m_text.size()); }

    // The end of the text reads as a null character, which is in no class.
    QChar current() const { return m_pos < m_text.size() ? m_text.at(m_pos) : QChar(); }

    const Prepared &m_p;
    const QString &m_text;
    const Dialect m_dialect;
    qsizetype m_pos = 0;
    int m_depth;
};

} // namespace

QString HalfWidthFormula(const QString &text)
{
    // Most texts are typed half-width already; they go back without a copy.
    // Only characters from U+2212 on are turned.
    const QChar *chars = text.constData();
    qsizetype i = 0;
    while (i < text.size() && (chars[i].unicode() < 0x2212 || halfWidth(chars[i]) == chars[i]))
        ++i;
    if (i == text.size())
        return text;
    QString out = text;
    for (; i < out.size(); ++i)
        out[i] = halfWidth(out.at(i));
    return out;
}

QString FormulaBody(const QString &text)
{
    QString body = withoutUnit(HalfWidthFormula(text));
    // Closing brackets beyond those opened end the reading; they are no part
    // of the formula.
    auto count = [&body](QStringView chars) {
        qsizetype n = 0;
        for (QChar c : std::as_const(body))
            n += chars.contains(c) ? 1 : 0;
        return n;
    };
    const QString &read = body; // reading a QString through a const reference never copies it
    while (!body.isEmpty() && (read.back() == u')' || read.back() == u'}')
        && count(u")}") > count(u"({")) {
        body.chop(1);
        while (!body.isEmpty() && isBlank(read.back()))
            body.chop(1);
    }
    return body;
}

double EvalFormula(const QString &text, int wrappers)
{
    const Prepared p = prepare(text, true);
    checkWhole(p);
    return Reader(p, Reader::Dialect::Formula, wrappers).read();
}

double CalcText(const QString &text)
{
    const bool angle = HalfWidthFormula(text).startsWith(u"//"_s);
    const Prepared p = prepare(text, false, angle ? 2 : 0);
    checkWhole(p);
    const double value = Reader(p, Reader::Dialect::Combo).read();
    // The box reads a buffer of 255 characters; more is text it cannot read.
    if (p.origin(p.text.size()) > kComboBufferLength)
        refuseUnread(p.source.mid(kComboBufferLength).trimmed());
    return angle ? std::atan(value) * 57.29577951308232 : value;
}
