#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The clipboard as the stock writer and reader see it: one block of bytes
// per registered format name ("Kestock00" ...). Setting one format leaves
// the other formats on the clipboard alone.
class ClipboardPort
{
public:
    virtual ~ClipboardPort() = default;
    virtual void setData(const QString &format, const QByteArray &bytes) = 0;
    // The block and the plain text (text/plain, UTF-8) in one clipboard
    // change, so a paste anywhere gets the sheet that was just sent.
    virtual void setDataWithText(const QString &format, const QByteArray &bytes, const QString &text) = 0;
    // Empty and false when the format is not on the clipboard.
    virtual bool data(const QString &format, QByteArray *bytes) const = 0;
};

// For tests and the batch tool.
class MemoryClipboard : public ClipboardPort
{
public:
    void setData(const QString &format, const QByteArray &bytes) override
    {
        if (format == textFormat())
            m_text = QString();
        m_blocks.insert(format, bytes);
    }
    // The text is kept under "text/plain" as UTF-8. A press sends text after
    // text that is seldom read: it is turned into UTF-8 when read.
    void setDataWithText(const QString &format, const QByteArray &bytes, const QString &text) override
    {
        m_blocks.insert(format, bytes);
        m_blocks.insert(textFormat(), QByteArray());
        m_text = text;
    }
    static QString textFormat() { return QStringLiteral("text/plain"); }
    bool data(const QString &format, QByteArray *bytes) const override
    {
        auto it = m_blocks.constFind(format);
        if (it == m_blocks.constEnd())
            return false;
        *bytes = format == textFormat() && !m_text.isNull() ? m_text.toUtf8() : *it;
        return true;
    }
    int setCount() const { return m_blocks.size(); }
    void clear()
    {
        m_blocks.clear();
        m_text = QString();
    }

private:
    QHash<QString, QByteArray> m_blocks;
    QString m_text; // the text block while it is kept as text; null otherwise
};

// "Kestock01", "Kestock02", anything else "Kestock00".
QString stockFormatName(int stockNo);
