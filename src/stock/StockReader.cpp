/*
 * Reads a stock byte by byte from m_bytes, starting at m_pos; every read goes through take, which
 * checks the length left and moves the position on. Integers and doubles are little-endian, and a
 * text item is an Int32 byte count followed by UTF-16LE units. The first failure stores a message
 * and its position, and from then on every read returns false without moving, so a chain of reads
 * joined with && stops at the first fault. Style, header and line-block reads fill local copies
 * and write their outputs only when every part has succeeded.
 */
#include "stock/StockReader.h"

#include "stock/TDDGObject.h"

#include <QtEndian>

#include <cstring>

bool StockReader::fail(const QString &message)
{
    // Only the first failure is kept, so a later call to fail cannot replace the earlier message
    // or its position.
    if (ok()) {
        m_error = message;
        m_errorPos = m_pos;
    }
    return false;
}

bool StockReader::take(qint64 n, const char **data)
{
    if (!ok())
        return false;
    // A short read does not advance, so the error position is the start of the item that did not
    // fit.
    if (n > remaining()) {
        return fail(QStringLiteral("ストックのデータが途中で終わっています（先頭から %1 バイトの位置で %2 "
                                   "バイトの項目が読めません。データは %3 バイトです）。")
                        .arg(m_pos)
                        .arg(n)
                        .arg(m_bytes.size()));
    }
    *data = m_bytes.constData() + m_pos;
    m_pos += n;
    return true;
}

template <typename T> bool StockReader::readLittleEndian(T *v)
{
    const char *p;
    if (!take(sizeof(T), &p))
        return false;
    *v = qFromLittleEndian<T>(p);
    return true;
}

bool StockReader::readInt32(qint32 *v)
{
    return readLittleEndian(v);
}

bool StockReader::readUInt32(quint32 *v)
{
    return readLittleEndian(v);
}

bool StockReader::readUInt16(quint16 *v)
{
    return readLittleEndian(v);
}

bool StockReader::readInt16(qint16 *v)
{
    return readLittleEndian(v);
}

bool StockReader::readDouble(double *v)
{
    quint64 raw;
    if (!readLittleEndian(&raw))
        return false;
    // The bits are copied as they are, so NaN payloads and signed zeros survive.
    std::memcpy(v, &raw, sizeof raw);
    return true;
}

bool StockReader::readText(QString *text)
{
    if (!ok())
        return false;
    const qint64 start = m_pos;
    qint32 n;
    if (!readInt32(&n))
        return false;
    // n counts bytes of whole 16-bit units, terminator included, so an empty string has n = 2. A
    // length that is odd or below 2 is rejected, and the position goes back to the length field.
    if (n < 2 || n % 2 != 0) { // at least the terminating zero unit
        m_pos = start;
        return fail(
            QStringLiteral("ストックの文字列の長さ %1 が正しくありません（先頭から %2 バイトの位置）。")
                .arg(n)
                .arg(start));
    }
    // Here remaining() counts from after the length field. After the rewind the message subtracts
    // those 4 bytes again; for example, n = 20 with 10 bytes left fails.
    if (n > remaining()) {
        m_pos = start;
        return fail(QStringLiteral("ストックの文字列（先頭から %1 バイトの位置、%2 バイト）がデータの残り %3 "
                                   "バイトより長くなっています。")
                        .arg(start)
                        .arg(n)
                        .arg(remaining() - 4));
    }
    const char *p;
    // This cannot fail after the checks above.
    take(n, &p);
    QString s;
    s.reserve(n / 2);
    for (qint32 i = 0; i < n / 2; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(p + 2 * i);
        // Reading stops at the first zero unit; the units after it are skipped, because take has
        // already moved past all n bytes.
        if (unit == 0)
            break;
        s.append(QChar(unit));
    }
    *text = s;
    return true;
}

bool StockReader::readStyle(Rmoziretu2 *style)
{
    Rmoziretu2 st = *style;
    if (!(readUInt32(&st.col) && readUInt32(&st.Pcol) && readUInt32(&st.PBcol) && readUInt16(&st.Haba)
            && readUInt16(&st.takasa) && readInt16(&st.Pitch) && readUInt16(&st.Futosa)
            && readUInt16(&st.itaric) && readText(&st.fontname) && readText(&st.Pfontname)))
        return false;
    // Names are cut to what fits in 80 ANSI bytes, the same cut headerBytes applies when it writes
    // them.
    st.fontname = CutFontName(st.fontname);
    st.Pfontname = CutFontName(st.Pfontname);
    *style = st;
    return true;
}

bool StockReader::readRecord(Rdata *record)
{
    const char *p;
    if (!take(Rdata::kSize, &p))
        return false;
    std::memcpy(record->bytes.data(), p, Rdata::kSize);
    return true;
}

bool StockReader::readHeader(
    qint32 *recordCount, double *kakudo, double *Bai_x, double *Bai_y, ScaleTable *scales, StyleTable *styles)
{
    const qint64 start = m_pos;
    qint32 count;
    if (!readInt32(&count))
        return false;
    if (count < 0) {
        m_pos = start;
        return fail(QStringLiteral("ストックの図形データ数 %1 が正しくありません。").arg(count));
    }
    double k, bx, by;
    if (!(readDouble(&k) && readDouble(&bx) && readDouble(&by)))
        return false;
    ScaleTable sc;
    for (double &v : sc) {
        if (!readDouble(&v))
            return false;
    }
    StyleTable st = *styles;
    for (Rmoziretu2 &s : st) {
        if (!readStyle(&s))
            return false;
    }
    *recordCount = count;
    *kakudo = k;
    *Bai_x = bx;
    *Bai_y = by;
    *scales = sc;
    *styles = st;
    return true;
}

bool StockReader::readLineBlock(QStringList *lines)
{
    const qint64 start = m_pos;
    qint32 count;
    if (!readInt32(&count))
        return false;
    if (count < 0) {
        m_pos = start;
        return fail(QStringLiteral("ストックの文字列数 %1 が正しくありません（先頭から %2 バイトの位置）。")
                        .arg(count)
                        .arg(start));
    }
    // No reserve(count): a lying count must not allocate; each item needs
    // at least 4 bytes, so the loop ends at the end of the data.
    QStringList list;
    for (qint32 i = 0; i < count; ++i) {
        QString line;
        if (!readText(&line))
            return false;
        list.append(line);
    }
    *lines = list;
    return true;
}
