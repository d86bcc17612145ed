#include "form/IniFile.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");

bool sameName(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isUtf16(IniFile::Encoding e)
{
    return e == IniFile::Encoding::Utf16LE || e == IniFile::Encoding::Utf16BE;
}

QByteArray utf16ToUtf8(const QByteArray &raw, bool littleEndian)
{
    QString s;
    s.reserve(raw.size() / 2);
    for (qsizetype i = 0; i + 1 < raw.size(); i += 2) {
        const uchar a = uchar(raw.at(i));
        const uchar b = uchar(raw.at(i + 1));
        s.append(QChar(char16_t(littleEndian ? a | b << 8 : b | a << 8)));
    }
    return s.toUtf8();
}

QByteArray utf8ToUtf16(const QByteArray &text, bool littleEndian)
{
    const QString s = QString::fromUtf8(text);
    QByteArray out;
    out.reserve(2 * s.size());
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        const char lo = char(u & 0xFF);
        const char hi = char(u >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

// ASCII text as bytes at out, copied inside Qt: a fuzz build would trace
// every comparison of a loop here.
char *putAscii(char *out, QStringView ascii)
{
    return QStringEncoder(QStringConverter::Latin1).appendToBuffer(out, ascii);
}

// A section or key name asked for, as UTF-8 and trimmed. The settings ask
// for a few dozen short ASCII names per read or write: those stay on the
// stack instead of costing an allocation each.
class Utf8Name
{
public:
    explicit Utf8Name(const QString &name)
    {
        if (name.size() > qsizetype(sizeof m_ascii) || !QtPrivate::isAscii(name)) {
            m_bytes = name.toUtf8().trimmed();
            return;
        }
        const char *end = putAscii(m_ascii, name);
        const QByteArrayView view = QByteArrayView(m_ascii, end).trimmed();
        m_bytes = QByteArray::fromRawData(view.data(), view.size());
    }
    Utf8Name(const Utf8Name &) = delete;
    Utf8Name &operator=(const Utf8Name &) = delete;
    const QByteArray &bytes() const { return m_bytes; }

private:
    char m_ascii[64];
    QByteArray m_bytes;
};

// "key=value" in one allocation when the value is ASCII (numbers are).
QByteArray keyLine(QByteArrayView key, const QString &value)
{
    if (!QtPrivate::isAscii(value))
        return key.toByteArray() + '=' + value.toUtf8();
    QByteArray out(key.size() + 1 + value.size(), Qt::Uninitialized);
    char *at = std::copy(key.begin(), key.end(), out.data());
    *at++ = '=';
    putAscii(at, value);
    return out;
}

} // namespace

QByteArray IniFile::unit(char ascii) const
{
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return QByteArray(1, ascii) + '\0';
    case Encoding::Utf16BE:
        return QByteArray(1, '\0') + ascii;
    case Encoding::Bytes:
    case Encoding::Utf8Bom:
        break;
    }
    return QByteArray(1, ascii);
}

IniFile::Line IniFile::makeLine(const QByteArray &raw, const QByteArray &text, const QByteArray &eol) const
{
    Line line;
    line.raw = raw;
    line.text = text;
    line.eol = eol;
    // Views: a file of many lines is read without a copy per line.
    const QByteArrayView t = QByteArrayView(text).trimmed();
    if (t.startsWith('[')) {
        line.header = true;
        const qsizetype close = t.indexOf(']');
        line.section = t.sliced(1, close < 0 ? t.size() - 1 : close - 1).trimmed().toByteArray();
        return line;
    }
    if (t.startsWith(';'))
        return line;
    const qsizetype eq = t.indexOf('=');
    if (eq > 0) {
        const QByteArrayView key = t.first(eq).trimmed();
        line.keyFrom = key.data() - text.constData();
        line.keySize = key.size();
    }
    return line;
}

IniFile::Line IniFile::newLine(const QByteArray &text) const
{
    const QByteArray raw = isUtf16(m_encoding) ? utf8ToUtf16(text, m_encoding == Encoding::Utf16LE) : text;
    return makeLine(raw, text, m_eol);
}

void IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    m_headers.clear();
    m_encoding = Encoding::Bytes;
    qsizetype start = 0;
    if (bytes.startsWith(kUtf8Bom)) {
        m_encoding = Encoding::Utf8Bom;
        start = kUtf8Bom.size();
    } else if (bytes.startsWith(kUtf16LEBom)) {
        m_encoding = Encoding::Utf16LE;
        start = 2;
    } else if (bytes.startsWith(kUtf16BEBom)) {
        m_encoding = Encoding::Utf16BE;
        start = 2;
    }
    const bool wide = isUtf16(m_encoding);
    const qsizetype step = wide ? 2 : 1;
    m_tail.clear();
    qsizetype size = bytes.size();
    if (wide && (size - start) % 2 != 0) {
        m_tail = bytes.right(1);
        --size;
    }
    const QByteArray lf = unit('\n');
    const QByteArray cr = unit('\r');
    const QByteArray crlf = cr + lf; // shared by every line that ends so
    m_eol.clear();

    // Line ends are whole code units: in UTF-16 the byte 0x0A is often half
    // of another character.
    const auto nextEnd = [&](qsizetype from) {
        if (!wide) {
            const qsizetype at = bytes.indexOf('\n', from);
            return at < 0 || at >= size ? size : at;
        }
        for (qsizetype at = from; at + 2 <= size; at += 2) {
            if (bytes.at(at) == lf.at(0) && bytes.at(at + 1) == lf.at(1))
                return at;
        }
        return size;
    };
    m_lines.reserve(bytes.count('\n') + 1);
    qsizetype pos = start;
    while (pos < size) {
        const qsizetype end = nextEnd(pos);
        const bool hasEnd = end < size;
        QByteArray raw = bytes.mid(pos, end - pos);
        QByteArray eol;
        if (hasEnd) {
            eol = lf;
            if (raw.size() >= step && raw.size() % step == 0 && raw.endsWith(cr)) {
                raw.chop(step);
                eol = crlf;
            }
            if (m_eol.isEmpty())
                m_eol = eol;
        }
        const QByteArray text = wide ? utf16ToUtf8(raw, m_encoding == Encoding::Utf16LE) : raw;
        m_lines.append(makeLine(raw, text, eol));
        if (m_lines.constLast().header)
            m_headers.append(int(m_lines.size() - 1));
        pos = hasEnd ? end + step : end;
    }
    if (m_eol.isEmpty())
        m_eol = crlf;
}

bool IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        parse(QByteArray());
        return false;
    }
    parse(file.readAll());
    return file.error() == QFileDevice::NoError;
}

int IniFile::findSection(const QByteArray &section) const
{
    for (const int i : m_headers) {
        if (sameName(m_lines.at(i).section, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    const auto next = std::upper_bound(m_headers.cbegin(), m_headers.cend(), header);
    return next == m_headers.cend() ? int(m_lines.size()) : *next;
}

int IniFile::findKey(int header, QByteArrayView key) const
{
    const Line *lines = m_lines.constData();
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (lines[i].keySize > 0 && sameName(lines[i].key(), key))
            return i;
    }
    return -1;
}

bool IniFile::value(const QString &section, const QString &key, QString *out) const
{
    const int header = findSection(Utf8Name(section).bytes());
    if (header < 0)
        return false;
    const int at = findKey(header, Utf8Name(key).bytes());
    if (at < 0)
        return false;
    if (out) {
        const QByteArrayView text(m_lines.at(at).text);
        QByteArrayView v = text.sliced(text.indexOf('=') + 1).trimmed();
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.sliced(1, v.size() - 2);
        *out = QString::fromUtf8(v);
    }
    return true;
}

void IniFile::insertLine(int at, const Line &line)
{
    // A last line without a line end gets one before anything follows it.
    if (at > 0 && m_lines.at(at - 1).eol.isEmpty())
        m_lines[at - 1].eol = m_eol;
    m_lines.insert(at, line);
    // Headers from here on move down one line.
    auto later = std::lower_bound(m_headers.begin(), m_headers.end(), at);
    for (auto i = later; i != m_headers.end(); ++i)
        ++*i;
    if (line.header)
        m_headers.insert(later, at);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const Utf8Name s(section);
    const Utf8Name k(key);

    const int header = findSection(s.bytes());
    if (header < 0) {
        insertLine(int(m_lines.size()), newLine('[' + s.bytes() + ']'));
        insertLine(int(m_lines.size()), newLine(keyLine(k.bytes(), value)));
        return;
    }
    const int at = findKey(header, k.bytes());
    if (at >= 0) {
        // Keep the key as spelt in the file, as the profile functions do,
        // and the line's own line end.
        Line &line = m_lines[at];
        line.text = keyLine(line.key(), value);
        line.keyFrom = 0;
        line.raw = isUtf16(m_encoding) ? utf8ToUtf16(line.text, m_encoding == Encoding::Utf16LE) : line.text;
        return;
    }
    int insertAt = sectionEnd(header);
    while (insertAt > header + 1 && QByteArrayView(m_lines.at(insertAt - 1).text).trimmed().isEmpty())
        --insertAt;
    insertLine(insertAt, newLine(keyLine(k.bytes(), value)));
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    switch (m_encoding) {
    case Encoding::Utf8Bom:
        out += kUtf8Bom;
        break;
    case Encoding::Utf16LE:
        out += kUtf16LEBom;
        break;
    case Encoding::Utf16BE:
        out += kUtf16BEBom;
        break;
    case Encoding::Bytes:
        break;
    }
    for (const Line &line : m_lines) {
        out += line.raw;
        out += line.eol;
    }
    out += m_tail;
    return out;
}
