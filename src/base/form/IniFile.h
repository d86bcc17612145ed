#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A small ini file reader and writer that behaves like the Windows profile
// functions: "[Section]" headers and "key=value" lines, names compared without
// regard to case, blanks around names and values ignored, the first of
// duplicate sections or keys wins, lines starting with ";" are comments.
// Lines are kept as bytes with their own line ends, so content this program
// does not understand (other sections, comments, text in another encoding)
// survives a rewrite byte for byte; only the lines it writes change.
class IniFile
{
public:
    // UTF-16 is recognised by its byte-order mark; anything else is read as
    // bytes, UTF-8 with or without a BOM.
    enum class Encoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

    // Empty file: no sections.
    IniFile() = default;

    // Replaces the content; tolerates CRLF or LF line ends and the marks above.
    void parse(const QByteArray &bytes);
    // false when the file is missing or cannot be read; the content is then empty.
    bool load(const QString &path);

    // The value of a key, trimmed and with one pair of enclosing quotes
    // removed; false when the section or key is missing.
    bool value(const QString &section, const QString &key, QString *out) const;
    // Updates the key in place, or appends it to its section (after the
    // section's last non-blank line), or appends the section to the file.
    // A new line ends like the file's first line (CRLF in a new file).
    void setValue(const QString &section, const QString &key, const QString &value);

    // The whole file, in the encoding and with the mark it was read with.
    QByteArray toBytes() const;

private:
    struct Line
    {
        QByteArray raw; // the line in the file's encoding, without its line end
        QByteArray eol; // its line end as read, empty for a last line without one
        QByteArray text; // the line as UTF-8 (the raw bytes unless UTF-16)
        QByteArray section; // for a header: the trimmed section name
        // For a key line: where the trimmed key stands in text (no copy
        // per line; a fuzz run reads millions of them).
        qsizetype keyFrom = 0;
        qsizetype keySize = 0;
        QByteArrayView key() const { return QByteArrayView(text).sliced(keyFrom, keySize); }
        bool header = false;
    };

    // A line read from the file, or (raw empty) one this program writes.
    Line makeLine(const QByteArray &raw, const QByteArray &text, const QByteArray &eol) const;
    Line newLine(const QByteArray &text) const;
    // "\r" and "\n" in the file's encoding.
    QByteArray unit(char ascii) const;
    // Index of the first header with this name, or -1.
    int findSection(const QByteArray &section) const;
    // Index of the first key line with this name in the section at header, or -1.
    int findKey(int header, QByteArrayView key) const;
    // One past the last line of the section at header.
    int sectionEnd(int header) const;
    void insertLine(int at, const Line &line);

    QList<Line> m_lines;
    // The header lines' indexes, ascending: a lookup goes from section to
    // section, not through every line of a long file.
    QList<int> m_headers;
    Encoding m_encoding = Encoding::Bytes;
    QByteArray m_eol = QByteArrayLiteral("\r\n"); // for new lines
    // A last byte that is half a UTF-16 unit; kept last, so lines added
    // before it stay on whole units.
    QByteArray m_tail;
};
