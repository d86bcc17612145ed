#include "form/IniFile.h"

#include <QFile>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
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
    const QByteArray t = text.trimmed();
    if (t.startsWith('[')) {
        line.header = true;
        const int close = t.indexOf(']');
        line.section = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (t.startsWith(';'))
        return line;
    const int eq = t.indexOf('=');
    if (eq > 0)
        line.key = t.left(eq).trimmed();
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
    m_eol.clear();

    // Line ends are whole code units: in UTF-16 the byte 0x0A is often half
    // of another character.
    qsizetype pos = start;
    while (pos < size) {
        qsizetype end = pos;
        while (end + step <= size && QByteArrayView(bytes).sliced(end, step) != lf)
            end += step;
        const bool hasEnd = end + step <= size;
        if (!hasEnd)
            end = size;
        QByteArray raw = bytes.mid(pos, end - pos);
        QByteArray eol;
        if (hasEnd) {
            eol = lf;
            if (raw.size() >= step && raw.size() % step == 0 && raw.endsWith(cr)) {
                raw.chop(step);
                eol = cr + lf;
            }
            if (m_eol.isEmpty())
                m_eol = eol;
        }
        const QByteArray text = wide ? utf16ToUtf8(raw, m_encoding == Encoding::Utf16LE) : raw;
        m_lines.append(makeLine(raw, text, eol));
        pos = hasEnd ? end + step : end;
    }
    if (m_eol.isEmpty())
        m_eol = cr + lf;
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
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).header && sameName(m_lines.at(i).section, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    int i = header + 1;
    while (i < m_lines.size() && !m_lines.at(i).header)
        ++i;
    return i;
}

int IniFile::findKey(int header, const QByteArray &key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (!m_lines.at(i).key.isEmpty() && sameName(m_lines.at(i).key, key))
            return i;
    }
    return -1;
}

bool IniFile::value(const QString &section, const QString &key, QString *out) const
{
    const int header = findSection(section.toUtf8().trimmed());
    if (header < 0)
        return false;
    const int at = findKey(header, key.toUtf8().trimmed());
    if (at < 0)
        return false;
    const QByteArray &text = m_lines.at(at).text;
    QByteArray v = text.mid(text.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (out)
        *out = QString::fromUtf8(v);
    return true;
}

void IniFile::insertLine(int at, const Line &line)
{
    // A last line without a line end gets one before anything follows it.
    if (at > 0 && m_lines.at(at - 1).eol.isEmpty())
        m_lines[at - 1].eol = m_eol;
    m_lines.insert(at, line);
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray s = section.toUtf8().trimmed();
    const QByteArray k = key.toUtf8().trimmed();
    const QByteArray v = value.toUtf8();

    const int header = findSection(s);
    if (header < 0) {
        insertLine(int(m_lines.size()), newLine('[' + s + ']'));
        insertLine(int(m_lines.size()), newLine(k + '=' + v));
        return;
    }
    const int at = findKey(header, k);
    if (at >= 0) {
        // Keep the key as spelt in the file, as the profile functions do,
        // and the line's own line end.
        Line line = newLine(m_lines.at(at).key + '=' + v);
        line.eol = m_lines.at(at).eol;
        m_lines[at] = line;
        return;
    }
    int insertAt = sectionEnd(header);
    while (insertAt > header + 1 && m_lines.at(insertAt - 1).text.trimmed().isEmpty())
        --insertAt;
    insertLine(insertAt, newLine(k + '=' + v));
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
