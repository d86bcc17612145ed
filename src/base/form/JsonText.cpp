#include "form/JsonText.h"

#include "input/Number.h"

#include <cmath>
#include <iterator>
#include <unordered_set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A character iterator that notes how far the parser has read, so that
// the checks made in the parser's callbacks can say where they stopped it.
class ReadIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = const char &;

    ReadIterator(const char *p, const char **furthest) : m_p(p), m_furthest(furthest) { }
    reference operator*() const { return *m_p; }
    ReadIterator &operator++()
    {
        ++m_p;
        if (m_p > *m_furthest)
            *m_furthest = m_p;
        return *this;
    }
    ReadIterator operator++(int)
    {
        ReadIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadIterator &other) const { return m_p == other.m_p; }
    bool operator!=(const ReadIterator &other) const { return m_p != other.m_p; }

private:
    const char *m_p;
    const char **m_furthest;
};

bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '+'
        || c == '-';
}

// Where the token that ends at end began: a string at its opening quote
// (the last quote before its closing one that no backslash escapes), a
// number or word at its first character, a bracket or separator at itself.
qsizetype tokenStart(QByteArrayView text, qsizetype end)
{
    qsizetype i = end - 1;
    if (i <= 0)
        return qMax<qsizetype>(i, 0);
    if (text.at(i) == '"') {
        for (--i; i > 0; --i) {
            if (text.at(i) != '"')
                continue;
            qsizetype slashes = 0;
            while (i - 1 - slashes >= 0 && text.at(i - 1 - slashes) == '\\')
                ++slashes;
            if (slashes % 2 == 0)
                break;
        }
        return i;
    }
    if (!isWordByte(text.at(i)))
        return i;
    while (i > 0 && isWordByte(text.at(i - 1)))
        --i;
    return i;
}

// Builds the value as the parser reads it (the parser keeps its own stack,
// it does not recurse), refusing a repeated member name and nesting beyond
// the limit where they occur.
class Builder : public nlohmann::json_sax<Json>
{
public:
    Builder(Json &root, const char *begin, const char **furthest)
        : m_root(root), m_begin(begin), m_furthest(furthest)
    {
    }

    QString problem; // set when a check stopped the parse
    qsizetype problemAt = 0; // byte offset of what the check refused
    // From the parser: byte offset, token and the library's message.
    qsizetype errorAt = -1;
    std::string token;
    std::string what;
    int errorId = 0;

    bool null() override { return place(Json(nullptr)); }
    bool boolean(bool v) override { return place(Json(v)); }
    bool number_integer(number_integer_t v) override { return place(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return place(Json(v)); }
    bool number_float(number_float_t v, const string_t &) override { return place(Json(v)); }
    bool string(string_t &v) override { return place(Json(std::move(v))); }
    bool binary(binary_t &) override { return false; }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t &name) override
    {
        Level &level = m_levels.back();
        if (!level.names.insert(name).second) {
            problem = u"名前「%1」が重複しています"_s.arg(QString::fromStdString(name));
            problemAt = keyStart();
            return false;
        }
        auto &members = level.value->get_ref<Json::object_t &>();
        members.emplace_back(std::move(name), nullptr);
        m_member = &members.back().second;
        return true;
    }

    bool parse_error(
        std::size_t position, const std::string &lastToken, const nlohmann::detail::exception &ex) override
    {
        errorAt = qsizetype(position);
        token = lastToken;
        what = ex.what();
        errorId = ex.id;
        return false;
    }

private:
    struct Level
    {
        Json *value;
        std::unordered_set<std::string> names; // objects only
    };

    qsizetype read() const { return *m_furthest - m_begin; }

    // The key just read ends at its closing quote.
    qsizetype keyStart() const { return tokenStart(QByteArrayView(m_begin, read()), read()); }

    Json *placed(Json &&v)
    {
        if (m_levels.empty()) {
            m_root = std::move(v);
            return &m_root;
        }
        Json &parent = *m_levels.back().value;
        if (parent.is_array()) {
            auto &items = parent.get_ref<Json::array_t &>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *m_member = std::move(v);
        return m_member;
    }

    bool place(Json &&v)
    {
        placed(std::move(v));
        return true;
    }

    bool open(Json &&container)
    {
        if (int(m_levels.size()) >= JsonText::kMaxDepth) {
            problem = u"入れ子が深すぎます（%1 段まで）"_s.arg(JsonText::kMaxDepth);
            problemAt = read() - 1;
            return false;
        }
        m_levels.push_back(Level{placed(std::move(container)), {}});
        return true;
    }

    bool close()
    {
        m_levels.pop_back();
        return true;
    }

    Json &m_root;
    const char *m_begin;
    const char **m_furthest;
    std::vector<Level> m_levels;
    Json *m_member = nullptr;
};

bool contains(const std::string &s, const char *part)
{
    return s.find(part) != std::string::npos;
}

// The library's refusal in the words and at the place this program has
// always used.
QString describe(const Builder &b, QByteArrayView text, qsizetype *at)
{
    const qsizetype end = qMin<qsizetype>(b.errorAt, text.size());
    const qsizetype offending = qMax<qsizetype>(0, qMin<qsizetype>(b.errorAt - 1, text.size()));
    const std::string &w = b.what;
    // A word the lexer gave up on ends with the character it stopped at.
    const bool word = contains(w, "invalid literal") && offending > 0 && offending < text.size()
        && !isWordByte(text.at(offending)) && isWordByte(text.at(offending - 1));
    qsizetype start = tokenStart(text, word ? offending : end);
    // A number is read on its own ("01" is two), and its text is exact.
    const bool number = !b.token.empty() && b.token.find_first_not_of("0123456789+-.eE") == std::string::npos
        && qsizetype(b.token.size()) <= end;
    if (number && !word)
        start = end - qsizetype(b.token.size());
    *at = offending;
    if (b.errorId == 406) {
        *at = start;
        return u"数値が大きすぎます"_s;
    }
    if (contains(w, "control character"))
        return u"文字列に制御文字があります"_s;
    if (contains(w, "forbidden character after backslash"))
        return u"文字列のエスケープが正しくありません"_s;
    if (contains(w, "must be followed by 4 hex digits"))
        return u"\\u の後に 16 進数 4 桁が必要です"_s;
    if (contains(w, "surrogate"))
        return u"文字列に対のないサロゲート（\\uD800～\\uDFFF）があります"_s;
    if (contains(w, "ill-formed UTF-8"))
        return u"文字列が UTF-8 ではありません"_s;
    if (contains(w, "missing closing quote")) {
        *at = text.size();
        return u"文字列が閉じていません"_s;
    }
    if (contains(w, "invalid number"))
        return u"数値が正しくありません"_s;
    *at = start;
    if (contains(w, "unexpected end of input") || (b.token.empty() && end >= text.size())) {
        *at = text.size();
        return u"途中で終わっています"_s;
    }
    if (contains(w, "expected end of input"))
        return u"値の後に余分な文字があります"_s;
    if (contains(w, "while parsing object key"))
        return u"名前（\"…\"）が必要です"_s;
    if (contains(w, "while parsing object separator"))
        return u"「:」が必要です"_s;
    if (contains(w, "while parsing array"))
        return u"「,」か「]」が必要です"_s;
    if (contains(w, "while parsing object"))
        return u"「,」か「}」が必要です"_s;
    return u"値がありません"_s;
}

QString located(QByteArrayView text, qsizetype at, const QString &what)
{
    int line = 1;
    int column = 1;
    for (qsizetype i = 0; i < at && i < text.size(); ++i) {
        if (text.at(i) == '\n') {
            ++line;
            column = 1;
        } else if ((text.at(i) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return u"JSON の %1 行 %2 列目：%3。"_s.arg(line).arg(column).arg(what);
}

bool isFlat(const Json &v)
{
    if (v.size() > 4)
        return false;
    for (const Json &item : v) {
        if (item.is_structured())
            return false;
    }
    return true;
}

} // namespace

namespace JsonText {

bool parse(QByteArrayView text, Json *out, QString *error)
{
    // Columns count from the file's first byte, the BOM included.
    const qsizetype skip = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const char *begin = text.data() + skip;
    const char *end = text.data() + text.size();
    const char *furthest = begin;
    Json value;
    Builder builder(value, begin, &furthest);
    bool ok = false;
    try {
        ok = Json::sax_parse(ReadIterator(begin, &furthest), ReadIterator(end, &furthest), &builder);
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &e) {
        // The parser reports through parse_error(); this is a safety net.
        builder.what = e.what();
        builder.errorAt = furthest - begin;
    }
    if (ok) {
        *out = std::move(value);
        return true;
    }
    if (error) {
        const QByteArrayView body = text.sliced(skip);
        qsizetype at = 0;
        QString what;
        if (!builder.problem.isEmpty()) {
            what = builder.problem;
            at = builder.problemAt;
        } else {
            what = describe(builder, body, &at);
        }
        *error = located(text, at + skip, what);
    }
    return false;
}

void writeNumber(QByteArray &out, double v)
{
    if (!std::isfinite(v))
        out += "null";
    else if (v == std::trunc(v) && std::fabs(v) < 1e15)
        out += QByteArray::number(qint64(v));
    else
        out += Number::roundTrip(v).toUtf8();
}

void writeString(QByteArray &out, QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    qsizetype plain = 0; // start of the run not yet copied
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar c = uchar(utf8.at(i));
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0xF0)
            continue;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            // Beyond the BMP: as its UTF-16 surrogate pair, as always.
            out.append(utf8.sliced(plain, i - plain));
            const char32_t cp = char32_t(c & 0x07) << 18 | char32_t(uchar(utf8.at(i + 1)) & 0x3F) << 12
                | char32_t(uchar(utf8.at(i + 2)) & 0x3F) << 6 | char32_t(uchar(utf8.at(i + 3)) & 0x3F);
            for (const char16_t unit :
                {char16_t(0xD800 + ((cp - 0x10000) >> 10)), char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))}) {
                const char escaped[] = {
                    '\\', 'u', hex[unit >> 12], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15], hex[unit & 15]};
                out.append(escaped, sizeof escaped);
            }
            i += 3;
            plain = i + 1;
            continue;
        }
        if (c >= 0xF0)
            continue;
        out.append(utf8.sliced(plain, i - plain));
        plain = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    out.append(utf8.sliced(plain));
    out += '"';
}

void write(QByteArray &out, const Json &value, int indent)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
        out += "null";
        return;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        writeNumber(out, value.get<double>());
        return;
    case Json::value_t::string: {
        const std::string &s = value.get_ref<const std::string &>();
        writeString(out, QByteArrayView(s.data(), qsizetype(s.size())));
        return;
    }
    case Json::value_t::array:
    case Json::value_t::object:
        break;
    }

    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    if (value.empty()) {
        out += isObject ? '}' : ']';
        return;
    }
    const bool flat = isFlat(value);
    const QByteArray pad(2 * (indent + 1), ' ');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first)
            out += flat ? ", " : ",";
        first = false;
        if (!flat) {
            out += '\n';
            out += pad;
        }
        if (isObject) {
            writeString(out, QByteArrayView(it.key().data(), qsizetype(it.key().size())));
            out += ": ";
        }
        write(out, it.value(), indent + 1);
    }
    if (!flat) {
        out += '\n';
        out += QByteArray(2 * indent, ' ');
    }
    out += isObject ? '}' : ']';
}

void writeLine(QByteArray &out, const Json &value)
{
    if (!value.is_structured()) {
        write(out, value);
        return;
    }
    const bool isObject = value.is_object();
    out += isObject ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first)
            out += ',';
        first = false;
        if (isObject) {
            writeString(out, QByteArrayView(it.key().data(), qsizetype(it.key().size())));
            out += ':';
        }
        writeLine(out, it.value());
    }
    out += isObject ? '}' : ']';
}

void append(Json &object, const QString &key, Json value)
{
    if (!object.is_object())
        object = Json::object();
    object.get_ref<Json::object_t &>().emplace_back(key.toStdString(), std::move(value));
}

Json fromText(const QString &text)
{
    return Json(text.toStdString());
}

QString toText(const Json &string)
{
    return string.is_string() ? QString::fromStdString(string.get_ref<const std::string &>()) : QString();
}

QString typeName(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return u"null"_s;
    case Json::value_t::boolean:
        return u"真偽値"_s;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return u"数値"_s;
    case Json::value_t::string:
        return u"文字列"_s;
    case Json::value_t::array:
        return u"配列"_s;
    case Json::value_t::object:
        return u"オブジェクト"_s;
    case Json::value_t::binary:
        break;
    }
    return QString();
}

} // namespace JsonText
