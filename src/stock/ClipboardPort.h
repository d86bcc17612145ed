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
    // Empty and false when the format is not on the clipboard.
    virtual bool data(const QString &format, QByteArray *bytes) const = 0;
};

// For tests and the batch tool.
class MemoryClipboard : public ClipboardPort
{
public:
    void setData(const QString &format, const QByteArray &bytes) override { m_blocks.insert(format, bytes); }
    bool data(const QString &format, QByteArray *bytes) const override
    {
        auto it = m_blocks.constFind(format);
        if (it == m_blocks.constEnd())
            return false;
        *bytes = *it;
        return true;
    }
    int setCount() const { return m_blocks.size(); }
    void clear() { m_blocks.clear(); }

private:
    QHash<QString, QByteArray> m_blocks;
};

// "Kestock01", "Kestock02", anything else "Kestock00".
QString stockFormatName(int stockNo);
