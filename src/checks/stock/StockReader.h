#pragma once

#include "sheet/StockTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A bounds-checked cursor over the bytes of a stock. A read that would go
// past the end fails and leaves the position where the item started; the
// first failure sticks (later reads fail too) and keeps its Japanese message.
class StockReader
{
public:
    explicit StockReader(const QByteArray &bytes, qint64 pos = 0) : m_bytes(bytes), m_pos(pos) { }

    bool readInt32(qint32 *v);
    bool readUInt32(quint32 *v);
    bool readUInt16(quint16 *v);
    bool readInt16(qint16 *v);
    bool readDouble(double *v);
    // Text item: Integer byte count n (even, at least 2), n bytes of
    // UTF-16LE; the text ends at the first zero code unit.
    bool readText(QString *text);
    // The fields that travel in a stock; fontNo and used keep their values.
    // Font names are cut to what fits in 80 bytes of the ANSI code page.
    bool readStyle(TextStyle *style);
    bool readRecord(DrawRecord *record);
    // Record count, angle, magnifications, 16 scales, 61 styles.
    bool readHeader(qint32 *recordCount, double *angle, double *scaleX, double *scaleY, ScaleTable *scales,
        StyleTable *styles);
    // Integer line count, then one text item per line.
    bool readLineBlock(QStringList *lines);

    bool fail(const QString &message);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Where the failed item started.
    qint64 errorPos() const { return m_errorPos; }
    qint64 pos() const { return m_pos; }
    qint64 remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

private:
    bool take(qint64 n, const char **data);
    template <typename T> bool readLittleEndian(T *v);

    const QByteArray &m_bytes;
    qint64 m_pos;
    QString m_error;
    qint64 m_errorPos = -1;
};

// A font name as far as it fits in 80 bytes of the ANSI code page
// (Shift-JIS), cut before a character that would not fit.
QString CutFontName(const QString &name);
