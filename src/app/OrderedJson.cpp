/*
 * Parses JSON into OrderedJson values that keep object members in written order and rejects
 * duplicate names, and writes them back as indented text. Parser walks the bytes by recursive
 * descent, keeps the first error's message and byte position, and error() turns that position into
 * line and column. Values are built through the static constructors, and objects keep parallel key
 * and item lists. write places short flat containers on one line and others on several lines.
 */
#include "app/OrderedJson.h"

#include "input/Number.h"

#include <QStringDecoder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A value more than 64 levels below the top fails, so 65 nested empty arrays parse but 66 do not.
constexpr int kMaxDepth = 64;

class Parser
{
public:
    explicit Parser(const QByteArray &text) : m_s(text) { }

    bool document(OrderedJson *out)
    {
        // A leading UTF-8 BOM is skipped. After the one value only blanks may follow, so "1 2"
        // fails.
        if (m_s.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
        skipBlanks();
        if (!value(out, 0))
            return false;
        skipBlanks();
        if (m_pos < m_s.size())
            return fail(u"値の後に余分な文字があります"_s);
        return true;
    }

    QString error() const
    {
        // Line and column count from 1, and the column counts characters rather than bytes by
        // skipping UTF-8 continuation bytes: an error right after a two-byte "é" at the start of a
        // line is at column 2.
        int line = 1;
        int column = 1;
        for (qsizetype i = 0; i < m_errorPos && i < m_s.size(); ++i) {
            if (m_s.at(i) == '\n') {
                ++line;
                column = 1;
            } else if ((m_s.at(i) & 0xC0) != 0x80) {
                ++column;
            }
        }
        return u"JSON の %1 行 %2 列目：%3。"_s.arg(line).arg(column).arg(m_error);
    }

private:
    bool fail(const QString &what)
    {
        // Only the first failure is kept, with its position, while every caller returns false up
        // the chain.
        if (m_error.isEmpty()) {
            m_error = what;
            m_errorPos = m_pos;
        }
        return false;
    }

    bool atEnd() const { return m_pos >= m_s.size(); }
    // Returns NUL at the end, which matches no case, so callers need no separate end test.
    char peek() const { return atEnd() ? '\0' : m_s.at(m_pos); }

    void skipBlanks()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++m_pos;
    }

    bool literal(const char *word)
    {
        // The word must match exactly; "nul" fails with the position left at the word's first
        // letter.
        const QByteArray w(word);
        if (m_s.mid(m_pos, w.size()) != w)
            return fail(u"値がありません"_s);
        m_pos += w.size();
        return true;
    }

    bool value(OrderedJson *out, int depth)
    {
        if (depth > kMaxDepth)
            return fail(u"入れ子が深すぎます"_s);
        switch (peek()) {
        case '{':
            return object(out, depth);
        case '[':
            return array(out, depth);
        case '"': {
            QString s;
            if (!string(&s))
                return false;
            *out = OrderedJson::string(s);
            return true;
        }
        case 't':
            *out = OrderedJson::boolean(true);
            return literal("true");
        case 'f':
            *out = OrderedJson::boolean(false);
            return literal("false");
        case 'n':
            *out = OrderedJson();
            return literal("null");
        default:
            // A number may start only with '-' or a digit, so "+1" and ".5" fail here.
            if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
                return number(out);
            return fail(atEnd() ? u"途中で終わっています"_s : u"値がありません"_s);
        }
    }

    bool digits()
    {
        const qsizetype start = m_pos;
        while (peek() >= '0' && peek() <= '9')
            ++m_pos;
        return m_pos > start;
    }

    bool number(OrderedJson *out)
    {
        const qsizetype start = m_pos;
        if (peek() == '-')
            ++m_pos;
        // A leading 0 takes no more digits, so "01" stops after the 0 and the 1 then fails as
        // extra text or a missing separator.
        if (peek() == '0')
            ++m_pos;
        else if (!digits())
            return fail(u"数値が正しくありません"_s);
        if (peek() == '.') {
            ++m_pos;
            if (!digits())
                return fail(u"数値が正しくありません"_s);
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-')
                ++m_pos;
            if (!digits())
                return fail(u"数値が正しくありません"_s);
        }
        bool ok = false;
        const double v = m_s.mid(start, m_pos - start).toDouble(&ok);
        // A number too large for a double, such as 1e400, fails, with the error placed at the
        // number's first character.
        if (!ok || !std::isfinite(v)) {
            m_pos = start;
            return fail(u"数値が大きすぎます"_s);
        }
        *out = OrderedJson::number(v);
        return true;
    }

    bool hex4(char16_t *unit)
    {
        // Reads exactly four hex digits of either case into one UTF-16 unit.
        uint v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = peek();
            int d = -1;
            if (h >= '0' && h <= '9')
                d = h - '0';
            else if (h >= 'a' && h <= 'f')
                d = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                d = h - 'A' + 10;
            if (d < 0)
                return fail(u"\\u の後に 16 進数 4 桁が必要です"_s);
            v = v * 16 + uint(d);
            ++m_pos;
        }
        *unit = char16_t(v);
        return true;
    }

    bool string(QString *out)
    {
        ++m_pos; // the opening quote
        QByteArray utf8;
        QString text;
        auto flush = [&]() -> bool {
            if (utf8.isEmpty())
                return true;
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString part = decoder(utf8);
            if (decoder.hasError())
                return fail(u"文字列が UTF-8 ではありません"_s);
            text += part;
            utf8.clear();
            return true;
        };
        while (true) {
            if (atEnd())
                return fail(u"文字列が閉じていません"_s);
            const char ch = m_s.at(m_pos);
            if (ch == '"') {
                if (!flush())
                    return false;
                ++m_pos;
                *out = text;
                return true;
            }
            // Raw bytes below 0x20, tabs and line ends included, must be escaped.
            if (uchar(ch) < 0x20)
                return fail(u"文字列に制御文字があります"_s);
            if (ch != '\\') {
                utf8 += ch;
                ++m_pos;
                continue;
            }
            if (!flush())
                return false;
            ++m_pos;
            const char esc = peek();
            ++m_pos;
            switch (esc) {
            case '"':
                text += u'"';
                break;
            case '\\':
                text += u'\\';
                break;
            case '/':
                text += u'/';
                break;
            case 'b':
                text += u'\b';
                break;
            case 'f':
                text += u'\f';
                break;
            case 'n':
                text += u'\n';
                break;
            case 'r':
                text += u'\r';
                break;
            case 't':
                text += u'\t';
                break;
            case 'u': {
                char16_t unit = 0;
                if (!hex4(&unit))
                    return false;
                text += QChar(unit);
                break;
            }
            default:
                // Steps back so that the error points at the letter after the backslash.
                --m_pos;
                return fail(u"文字列のエスケープが正しくありません"_s);
            }
        }
    }

    bool array(OrderedJson *out, int depth)
    {
        ++m_pos;
        *out = OrderedJson::array();
        skipBlanks();
        // An empty array is handled first, so "[]" is accepted but "[1,]" fails, as a value must
        // follow every comma.
        if (peek() == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipBlanks();
            OrderedJson item;
            if (!value(&item, depth + 1))
                return false;
            out->append(item);
            skipBlanks();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == ']') {
                ++m_pos;
                return true;
            }
            return fail(u"「,」か「]」が必要です"_s);
        }
    }

    bool object(OrderedJson *out, int depth)
    {
        ++m_pos;
        *out = OrderedJson::object();
        skipBlanks();
        if (peek() == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            skipBlanks();
            if (peek() != '"')
                return fail(u"名前（\"…\"）が必要です"_s);
            const qsizetype keyPos = m_pos;
            QString key;
            if (!string(&key))
                return false;
            // A repeated name fails, with the error placed at the repeated name's opening quote.
            if (out->find(key)) {
                m_pos = keyPos;
                return fail(u"名前「%1」が重複しています"_s.arg(key));
            }
            skipBlanks();
            if (peek() != ':')
                return fail(u"「:」が必要です"_s);
            ++m_pos;
            skipBlanks();
            OrderedJson item;
            if (!value(&item, depth + 1))
                return false;
            out->insert(key, item);
            skipBlanks();
            if (peek() == ',') {
                ++m_pos;
                continue;
            }
            if (peek() == '}') {
                ++m_pos;
                return true;
            }
            return fail(u"「,」か「}」が必要です"_s);
        }
    }

    // Refers to the caller's bytes, which must outlive the parser, as they do in parse.
    const QByteArray &m_s;
    qsizetype m_pos = 0;
    QString m_error;
    qsizetype m_errorPos = 0;
};

void writeString(QByteArray &out, const QString &s)
{
    out += '"';
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        switch (u) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        default:
            if (u < 0x20 || ch.isSurrogate()) {
                // Lone surrogates have no UTF-8 form; escaping keeps the text exact.
                out += "\\u" + QByteArray::number(u, 16).rightJustified(4, '0');
            } else {
                out += QString(ch).toUtf8();
            }
        }
    }
    out += '"';
}

} // namespace

OrderedJson OrderedJson::boolean(bool v)
{
    OrderedJson j;
    j.m_type = Type::Bool;
    j.m_bool = v;
    return j;
}

OrderedJson OrderedJson::number(double v)
{
    OrderedJson j;
    j.m_type = Type::Number;
    j.m_number = v;
    return j;
}

OrderedJson OrderedJson::string(const QString &v)
{
    OrderedJson j;
    j.m_type = Type::String;
    j.m_string = v;
    return j;
}

OrderedJson OrderedJson::array()
{
    OrderedJson j;
    j.m_type = Type::Array;
    return j;
}

OrderedJson OrderedJson::object()
{
    OrderedJson j;
    j.m_type = Type::Object;
    return j;
}

const OrderedJson *OrderedJson::find(const QString &key) const
{
    // A linear search; a value with no keys, such as an array, returns null.
    const qsizetype i = m_keys.indexOf(key);
    return i < 0 ? nullptr : &m_items.at(size_t(i));
}

void OrderedJson::append(const OrderedJson &v)
{
    m_items.push_back(v);
}

void OrderedJson::insert(const QString &key, const OrderedJson &v)
{
    // An existing key keeps its position and takes the new value; a new key goes last.
    const qsizetype i = m_keys.indexOf(key);
    if (i >= 0) {
        m_items[size_t(i)] = v;
        return;
    }
    m_keys.append(key);
    m_items.push_back(v);
}

bool OrderedJson::parse(const QByteArray &text, OrderedJson *out, QString *error)
{
    Parser parser(text);
    OrderedJson result;
    // out is written only when the whole document parses.
    if (!parser.document(&result)) {
        if (error)
            *error = parser.error();
        return false;
    }
    *out = result;
    return true;
}

QString OrderedJson::typeName(Type type)
{
    switch (type) {
    case Type::Null:
        return u"null"_s;
    case Type::Bool:
        return u"真偽値"_s;
    case Type::Number:
        return u"数値"_s;
    case Type::String:
        return u"文字列"_s;
    case Type::Array:
        return u"配列"_s;
    case Type::Object:
        return u"オブジェクト"_s;
    }
    return QString();
}

bool OrderedJson::isFlat() const
{
    // A container goes on one line only with at most four items and none of them an array or
    // object, for example [1, 2, 3]; five numbers go on five lines.
    if (m_items.size() > 4)
        return false;
    for (const OrderedJson &item : m_items) {
        if (item.isArray() || item.isObject())
            return false;
    }
    return true;
}

void OrderedJson::write(QByteArray &out, int indent) const
{
    switch (m_type) {
    case Type::Null:
        out += "null";
        return;
    case Type::Bool:
        out += m_bool ? "true" : "false";
        return;
    case Type::Number:
        // Whole numbers below 1e15 in size print without a fraction, so 3.0 prints as 3; other
        // numbers go through Number::roundTrip; NaN and infinities print as null.
        if (!std::isfinite(m_number))
            out += "null";
        else if (m_number == std::trunc(m_number) && std::fabs(m_number) < 1e15)
            out += QByteArray::number(qint64(m_number));
        else
            out += Number::roundTrip(m_number).toUtf8();
        return;
    case Type::String:
        writeString(out, m_string);
        return;
    case Type::Array:
    case Type::Object:
        break;
    }

    const bool isObj = m_type == Type::Object;
    out += isObj ? '{' : '[';
    if (m_items.empty()) {
        out += isObj ? '}' : ']';
        return;
    }
    const bool flat = isFlat();
    // Two spaces per level; the items of a multi-line container sit one level deeper than its
    // closing bracket.
    const QByteArray pad(2 * (indent + 1), ' ');
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            out += flat ? ", " : ",";
        if (!flat)
            out += '\n' + pad;
        if (isObj) {
            writeString(out, m_keys.at(qsizetype(i)));
            out += ": ";
        }
        m_items[i].write(out, indent + 1);
    }
    if (!flat)
        out += '\n' + QByteArray(2 * indent, ' ');
    out += isObj ? '}' : ']';
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    // Output starts at indent 0 and has no final line end.
    write(out, 0);
    return out;
}
