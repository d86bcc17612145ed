#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A small ini file reader and writer that behaves like the Windows profile
// functions: "[Section]" headers and "key=value" lines, names compared without
// regard to case, blanks around names and values ignored, the first of
// duplicate sections or keys wins, lines starting with ";" are comments.
// Lines are kept as bytes, so content this program does not understand
// (other sections, comments, text in another encoding) survives a rewrite.
class IniFile
{
public:
    // Empty file: no sections.
    IniFile() = default;

    // Replaces the content; tolerates CRLF or LF line ends and a UTF-8 BOM.
    void parse(const QByteArray &bytes);
    // false when the file is missing or cannot be read; the content is then empty.
    bool load(const QString &path);

    // The value of a key, trimmed and with one pair of enclosing quotes
    // removed; false when the section or key is missing.
    bool value(const QString &section, const QString &key, QString *out) const;
    // Updates the key in place, or appends it to its section (after the
    // section's last non-blank line), or appends the section to the file.
    void setValue(const QString &section, const QString &key, const QString &value);

    // The whole file with CRLF line ends (and the BOM it was read with).
    QByteArray toBytes() const;

private:
    struct Line
    {
        QByteArray raw; // the line without its line end
        QByteArray section; // for a header: the trimmed section name
        QByteArray key; // for a key line: the trimmed key
        bool header = false;
    };

    static Line parseLine(const QByteArray &raw);
    // Index of the first header with this name, or -1.
    int findSection(const QByteArray &section) const;
    // Index of the first key line with this name in the section at header, or -1.
    int findKey(int header, const QByteArray &key) const;
    // One past the last line of the section at header.
    int sectionEnd(int header) const;

    QList<Line> m_lines;
    bool m_bom = false;
};
