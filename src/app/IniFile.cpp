/*
 * Reads an ini file into a list of lines, each keeping its raw bytes plus its parsed section or
 * key, and writes that list back. Lookups scan the lines: findSection finds the first matching
 * header, sectionEnd finds the next header, and findKey finds the first key between them. setValue
 * rewrites or inserts single lines, so every other line is written back byte for byte, apart from
 * line ends.
 */
#include "app/IniFile.h"

#include <QFile>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::Line IniFile::parseLine(const QByteArray &raw)
{
    Line line;
    line.raw = raw;
    const QByteArray t = raw.trimmed();
    // A line starting with "[" is a header even without "]", and then the rest of the line is the
    // name.
    if (t.startsWith('[')) {
        line.header = true;
        const int close = t.indexOf(']');
        line.section = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (t.startsWith(';'))
        return line;
    const int eq = t.indexOf('=');
    // A line whose "=" is first or missing has no key and is kept only as raw text.
    if (eq > 0)
        line.key = t.left(eq).trimmed();
    return line;
}

void IniFile::parse(const QByteArray &bytes)
{
    m_lines.clear();
    QByteArray data = bytes;
    m_bom = data.startsWith(kBom);
    if (m_bom)
        data.remove(0, kBom.size());
    if (data.isEmpty())
        return;
    QList<QByteArray> raws = data.split('\n');
    // A final line end does not make an extra empty line: "a\nb\n" gives two lines.
    if (data.endsWith('\n'))
        raws.removeLast();
    for (QByteArray &raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        m_lines.append(parseLine(raw));
    }
}

bool IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file empties the content, so lines from an earlier load do not remain.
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
    const QByteArray &raw = m_lines.at(at).raw;
    QByteArray v = raw.mid(raw.indexOf('=') + 1).trimmed();
    // Example: key = "a b" gives a b, while "a' keeps both quotes because the ends differ.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (out)
        *out = QString::fromUtf8(v);
    return true;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QByteArray s = section.toUtf8().trimmed();
    const QByteArray k = key.toUtf8().trimmed();
    const QByteArray v = value.toUtf8();

    const int header = findSection(s);
    if (header < 0) {
        // A missing section is appended to the end of the file together with the key.
        m_lines.append(parseLine('[' + s + ']'));
        m_lines.append(parseLine(k + '=' + v));
        return;
    }
    const int at = findKey(header, k);
    if (at >= 0) {
        // Keep the key as spelt in the file, as the profile functions do.
        m_lines[at] = parseLine(m_lines.at(at).key + '=' + v);
        return;
    }
    int insertAt = sectionEnd(header);
    // The new key goes after the section's last non-blank line, so the blank lines before the next
    // section stay in place.
    while (insertAt > header + 1 && m_lines.at(insertAt - 1).raw.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, parseLine(k + '=' + v));
}

QByteArray IniFile::toBytes() const
{
    QByteArray out;
    if (m_bom)
        out += kBom;
    // Every line ends with CRLF, the last included, whatever line ends the file used.
    for (const Line &line : m_lines) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}
