/*
 * Decodes the little-endian fields of a stock through a bounds-checked cursor, and cuts font names
 * to 80 Shift-JIS bytes. Every read goes through take, which refuses to pass the end of the data.
 * fail records only the first message and the position where the failing item started. After a
 * failure every later read returns false without moving. The composite readers (text item, style,
 * header, line block) fill locals first and assign the caller's outputs only after every part has
 * been read, so a failed read leaves those outputs as they were.
 */
#include "stock/StockReader.h"

#include "stock/ShiftJis.h"

#include <QtEndian>

#include <cstring>

namespace {

// Limit applied by CutFontName, counted in Shift-JIS bytes rather than characters.
constexpr int kFontNameBytes = 80;

// Shift-JIS length when no converter is available: ASCII and half-width
// katakana take one byte, everything else two.
qsizetype estimatedAnsiBytes(QStringView ch)
{
    // Only the first code unit is looked at, so a surrogate pair falls in neither range and counts
    // as 2 bytes; 'a' gives 1 and U+FF71 gives 1.
    const char16_t u = ch.front().unicode();
    if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F))
        return 1;
    return 2;
}

} // namespace

QString CutFontName(const QString &name)
{
    // A UTF-16 code unit never takes more than two bytes in Shift-JIS.
    if (name.size() * 2 <= kFontNameBytes)
        return name;
    const bool exact = ShiftJis::available();
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        // A valid surrogate pair is measured and kept as one step, so the cut never splits it; a
        // lone surrogate is taken as a single unit.
        const qsizetype len
            = (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) ? 2
                                                                                                       : 1;
        const QStringView ch = QStringView(name).mid(i, len);
        QByteArray encoded;
        // When the converter is missing or cannot encode the character, the estimate is used
        // instead.
        const qsizetype n = exact && ShiftJis::encode(ch, &encoded) ? encoded.size() : estimatedAnsiBytes(ch);
        // Stops before the first character that would cross the limit. For 'a' plus 40 two-byte
        // kanji, 1 + 39*2 = 79 bytes, and the 40th kanji would make 81, so 39 kanji are kept.
        if (bytes + n > kFontNameBytes)
            break;
        bytes += n;
        i += len;
    }
    return name.left(i);
}

bool StockReader::fail(const QString &message)
{
    // Only the first failure is kept. Callers put m_pos back at the item's start before calling,
    // so m_errorPos names where that item began.
    if (ok()) {
        m_error = message;
        m_errorPos = m_pos;
    }
    return false;
}

bool StockReader::take(qint64 n, const char **data)
{
    // A sticky failure: once an error is set, every read refuses without moving the position.
    if (!ok())
        return false;
    // The check comes before any pointer is formed or the position advanced, so short data leaves
    // m_pos where the item started.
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
    // The 64-bit pattern is copied bit for bit into the double, so values such as -0.0 or NaN
    // payloads come back unchanged.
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
    // A count below 2 (including zero and negatives) cannot hold the terminating unit, and an odd
    // count cannot hold whole UTF-16 units.
    if (n < 2 || n % 2 != 0) { // at least the terminating zero unit
        m_pos = start;
        return fail(
            QStringLiteral("ストックの文字列の長さ %1 が正しくありません（先頭から %2 バイトの位置）。")
                .arg(n)
                .arg(start));
    }
    // remaining() is measured after the 4-byte count was taken. The position is then reset, so the
    // message subtracts 4 from the remaining bytes to report what followed the count.
    if (n > remaining()) {
        m_pos = start;
        return fail(QStringLiteral("ストックの文字列（先頭から %1 バイトの位置、%2 バイト）がデータの残り %3 "
                                   "バイトより長くなっています。")
                        .arg(start)
                        .arg(n)
                        .arg(remaining() - 4));
    }
    const char *p;
    // Cannot fail here, because the length was checked against remaining() just above.
    take(n, &p);
    QString s;
    s.reserve(n / 2);
    for (qint32 i = 0; i < n / 2; ++i) {
        const char16_t unit = qFromLittleEndian<quint16>(p + 2 * i);
        // Units after the first zero are dropped, yet all n bytes stay consumed, so the position
        // lands after the whole item.
        if (unit == 0)
            break;
        // Units are appended one by one, so a surrogate pair written as two units is rebuilt as
        // the same pair.
        s.append(QChar(unit));
    }
    *text = s;
    return true;
}

bool StockReader::readStyle(TextStyle *style)
{
    // Works on a copy so the fields that do not travel keep their values, and *style is untouched
    // if any field fails.
    TextStyle st = *style;
    if (!(readUInt32(&st.col) && readUInt32(&st.printColor) && readUInt32(&st.printBackColor) && readUInt16(&st.width)
            && readUInt16(&st.height) && readInt16(&st.gap) && readUInt16(&st.boldness)
            && readUInt16(&st.italic) && readText(&st.fontName) && readText(&st.printFontName)))
        return false;
    // Cutting happens after the full item was read, so the position always moves past the whole
    // name as stored.
    st.fontName = CutFontName(st.fontName);
    st.printFontName = CutFontName(st.printFontName);
    *style = st;
    return true;
}

bool StockReader::readRecord(DrawRecord *record)
{
    const char *p;
    if (!take(DrawRecord::kSize, &p))
        return false;
    // The record bytes are copied as they stand, with no byte-order conversion.
    std::memcpy(record->bytes.data(), p, DrawRecord::kSize);
    return true;
}

bool StockReader::readHeader(
    qint32 *recordCount, double *angle, double *scaleX, double *scaleY, ScaleTable *scales, StyleTable *styles)
{
    const qint64 start = m_pos;
    qint32 count;
    if (!readInt32(&count))
        return false;
    // Only negative counts are refused; zero is a valid header for a stock with no records.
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
    // Starts from the caller's table so fields that are not read (fontNo, used) survive.
    StyleTable st = *styles;
    for (TextStyle &s : st) {
        if (!readStyle(&s))
            return false;
    }
    *recordCount = count;
    *angle = k;
    *scaleX = bx;
    *scaleY = by;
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
