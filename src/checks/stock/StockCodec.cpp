#include "stock/StockCodec.h"

#include "sheet/ClipboardPort.h"
#include "stock/ShiftJis.h"
#include "stock/StockReader.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kStyleCount = 61;
constexpr int kMatchedStyles = 10;

void writeBytes(QByteArray &out, const void *data, qsizetype n)
{
    out.append(static_cast<const char *>(data), n);
}

template <typename T> void writeLE(QByteArray &out, T v)
{
    const T le = qToLittleEndian(v);
    writeBytes(out, &le, sizeof le);
}

// Writes into space already made: the header's 61 styles are some 700
// small fields, too many for an append each.
class Cursor
{
public:
    explicit Cursor(char *at) : m_at(at) { }
    template <typename T> void le(T v)
    {
        const T out = qToLittleEndian(v);
        std::memcpy(m_at, &out, sizeof out);
        m_at += sizeof out;
    }
    void real(double v)
    {
        quint64 raw;
        std::memcpy(&raw, &v, sizeof raw);
        le(raw);
    }
    void text(const QString &t)
    {
        le(qint32((t.size() + 1) * 2));
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // constData(): utf16() copies a literal to end it with a zero.
            std::memcpy(m_at, t.constData(), size_t(t.size()) * 2);
            m_at += t.size() * 2;
        } else {
            for (QChar c : t)
                le(quint16(c.unicode()));
        }
        le(quint16(0));
    }
    void bytes(const void *data, qsizetype n)
    {
        std::memcpy(m_at, data, size_t(n));
        m_at += n;
    }
    static qsizetype textSize(const QString &t) { return 4 + (t.size() + 1) * 2; }
    char *at() const { return m_at; }

private:
    char *m_at;
};

constexpr qsizetype kStyleFixedBytes = 3 * sizeof(quint32) + 5 * sizeof(quint16);

// The font names are Unicode here already; the text item carries them as
// UTF-16 without any code-page conversion.
void writeStyle(Cursor &out, const TextStyle &st, const QString &font, const QString &pfont)
{
    out.le(st.col);
    out.le(st.printColor);
    out.le(st.printBackColor);
    out.le(st.width);
    out.le(st.height);
    out.le(st.gap);
    out.le(st.boldness);
    out.le(st.italic);
    out.text(font);
    out.text(pfont);
}

bool sameSize(const TextStyle &a, const TextStyle &b)
{
    return a.height == b.height && a.width == b.width && a.gap == b.gap;
}

int advance(const TextStyle &st)
{
    return int(st.width) + int(st.gap);
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The kept copy usually shares the font names' data: no text compared.
bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// The numbers lie before the names with no gap between them, so one
// memcmp covers them (fontNo and used too, which never travel: a
// change there only writes the same header anew).
constexpr size_t kStyleNumbers = offsetof(TextStyle, used) + sizeof(TextStyle::used);
static_assert(kStyleNumbers == 3 * sizeof(quint32) + 5 * sizeof(quint16) + 2 * sizeof(quint8));

bool sameStyle(const TextStyle &a, const TextStyle &b)
{
    return std::memcmp(&a, &b, kStyleNumbers) == 0 && sameText(a.fontName, b.fontName)
        && sameText(a.printFontName, b.printFontName);
}

// The kept copy shares the names' data with the table it came from, so
// an unchanged table is the same bytes, names' pointers included: one
// memcmp. A name's data cannot be freed and reused while the copy holds it.
static_assert(sizeof(TextStyle) == kStyleNumbers + 2 * sizeof(QString)
    && offsetof(TextStyle, fontName) == kStyleNumbers);

bool sameStyles(std::span<const TextStyle> styles, const std::vector<TextStyle> &kept)
{
    if (styles.size() != kept.size())
        return false;
    if (std::memcmp(styles.data(), kept.data(), styles.size() * sizeof(TextStyle)) == 0)
        return true;
    return std::equal(styles.begin(), styles.end(), kept.begin(), sameStyle);
}

// The header after the record count. A frame sends with the same scales and
// styles press after press, so the last one is kept and written again as it
// was; any difference, down to a bit of a double, writes it anew.
const QByteArray &headerBytes(double angle, double scaleX, double scaleY, std::span<const double> scales,
    std::span<const TextStyle> styles)
{
    struct Last
    {
        double angle = 0, scaleX = 0, scaleY = 0;
        std::vector<double> scales;
        std::vector<TextStyle> styles;
        QByteArray bytes;
        bool valid = false;
    };
    thread_local Last last;
    if (last.valid && sameBits(last.angle, angle) && sameBits(last.scaleX, scaleX)
        && sameBits(last.scaleY, scaleY)
        && std::equal(scales.begin(), scales.end(), last.scales.begin(), last.scales.end(), sameBits)
        && sameStyles(styles, last.styles))
        return last.bytes;

    QStringList fonts;
    fonts.reserve(2 * qsizetype(styles.size()));
    qsizetype size = 8 * (3 + qsizetype(scales.size()));
    for (const TextStyle &st : styles) {
        fonts << CutFontName(st.fontName) << CutFontName(st.printFontName);
        size += kStyleFixedBytes + Cursor::textSize(fonts.at(fonts.size() - 2)) + Cursor::textSize(fonts.last());
    }
    QByteArray bytes(size, Qt::Uninitialized);
    Cursor out(bytes.data());
    out.real(angle);
    out.real(scaleX);
    out.real(scaleY);
    for (double scale : scales)
        out.real(scale);
    for (qsizetype i = 0; i < qsizetype(styles.size()); ++i)
        writeStyle(out, styles[i], fonts.at(2 * i), fonts.at(2 * i + 1));
    Q_ASSERT(out.at() == bytes.data() + bytes.size());

    last.valid = false; // stays so if a copy below throws
    last.angle = angle;
    last.scaleX = scaleX;
    last.scaleY = scaleY;
    last.scales.assign(scales.begin(), scales.end());
    last.styles.assign(styles.begin(), styles.end());
    last.bytes = bytes;
    last.valid = true;
    return last.bytes;
}

// Moves the record by the start point as its kind says and clears its
// flags; false for a kind a stock never stores.
bool storedRecord(DrawRecord &rec, double originX, double originY)
{
    auto shift = [&](int offX, int offY) {
        rec.setDoubleAt(offX, rec.doubleAt(offX) - originX);
        rec.setDoubleAt(offY, rec.doubleAt(offY) - originY);
    };
    switch (rec.drawType()) {
    case DrawType::Line:
    case DrawType::Box:
        shift(DrawRecord::OffX1, DrawRecord::OffY1);
        shift(DrawRecord::OffX2, DrawRecord::OffY2);
        break;
    case DrawType::Text: // mx1, my1 only: mx2, my2 stay
    case DrawType::Circle: // ex1, ey1
        shift(DrawRecord::OffX1, DrawRecord::OffY1);
        break;
    default:
        return false;
    }
    rec.setByteAt(DrawRecord::OffFlg, 0);
    rec.setByteAt(DrawRecord::OffPrintFlag, 0);
    return true;
}

} // namespace

void WriteText(QByteArray &out, const QString &text)
{
    const qint32 n = qint32((text.size() + 1) * 2);
    writeLE(out, n);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        writeBytes(out, text.constData(), text.size() * 2);
    } else {
        for (QChar c : text)
            writeLE(out, quint16(c.unicode()));
    }
    writeLE(out, quint16(0));
}

bool ReadText(const QByteArray &in, qint64 *pos, QString *text)
{
    StockReader reader(in, *pos);
    if (!reader.readText(text))
        return false;
    *pos = reader.pos();
    return true;
}

StockCodec::StockCodec() = default;

void StockCodec::writeRecord(const DrawRecord &record, qint32 allRecords, double originX, double originY,
    double angle, double scaleX, double scaleY, std::span<const double> scales,
    std::span<const TextStyle> styles)
{
    DrawRecord rec = record;
    if (writtenHeaders == 0) {
        const QByteArray &header = headerBytes(angle, scaleX, scaleY, scales, styles);
        // Room for the records too, so they append without moving the header.
        stockBytes.reserve(stockBytes.size() + 4 + header.size() + qMax(0, allRecords) * qsizetype(DrawRecord::kSize) + 1024);
        writeLE(stockBytes, allRecords);
        stockBytes.append(header);
        ++writtenHeaders;
    }

    if (storedRecord(rec, originX, originY))
        writeBytes(stockBytes, rec.bytes.data(), DrawRecord::kSize);
}

QByteArray WriteStock(std::span<const DrawRecord> records, const QStringList &lines, std::span<const double> scales,
    std::span<const TextStyle> styles)
{
    qsizetype size = 4;
    for (const QString &line : lines)
        size += Cursor::textSize(line);
    const QByteArray *header = nullptr;
    if (!records.empty()) {
        header = &headerBytes(0.0, 1.0, 1.0, scales, styles);
        size += 4 + header->size() + qsizetype(records.size()) * DrawRecord::kSize;
    }
    QByteArray out(size, Qt::Uninitialized);
    Cursor at(out.data());
    if (header) {
        at.le(qint32(records.size()));
        at.bytes(header->constData(), header->size());
        for (const DrawRecord &r : records) {
            DrawRecord rec = r;
            if (storedRecord(rec, 0.0, 0.0))
                at.bytes(rec.bytes.data(), DrawRecord::kSize);
        }
    }
    at.le(qint32(lines.size()));
    for (const QString &line : lines)
        at.text(line);
    out.truncate(at.at() - out.constData()); // a record never stored leaves its room
    return out;
}

void StockCodec::sendToClipboard(quint8 stockNumber, ClipboardPort &clipboard)
{
    qsizetype size = 4;
    for (const QString &line : SList)
        size += Cursor::textSize(line);
    const qsizetype start = stockBytes.size();
    stockBytes.resize(start + size);
    Cursor out(stockBytes.data() + start);
    out.le(qint32(SList.size()));
    for (const QString &line : SList)
        out.text(line);
    Q_ASSERT(out.at() == stockBytes.data() + stockBytes.size());
    clipboard.setData(stockFormatName(stockNumber), stockBytes);
}

bool StockCodec::readFromClipboard(
    std::span<const TextStyle> styles, quint8 stockNumber, const ClipboardPort &clipboard, QString *error)
{
    if (error)
        error->clear();
    QByteArray block;
    const bool present = clipboard.data(stockFormatName(stockNumber), &block);
    if (present)
        stockBytes.append(block);
    recordCount = 0;
    if (!present)
        return true;

    // Read into copies and take them over only when the whole header is
    // sound, so a rejected stock leaves nothing half read.
    StockReader reader(stockBytes, 0);
    qint32 count = 0;
    double k = 0, bx = 0, by = 0;
    ScaleTable readScales{};
    StyleTable readStyles = textStyles;
    if (!reader.readHeader(&count, &k, &bx, &by, &readScales, &readStyles)) {
        pos = 0;
        if (error)
            *error = reader.error();
        return false;
    }
    angle = k;
    scaleX = bx;
    scaleY = by;
    scales = readScales;
    textStyles = readStyles;
    const auto own = std::min<std::size_t>(styles.size(), kStyleCount);
    std::copy_n(styles.begin(), own, targetStyles.begin());
    pos = reader.pos();
    recordCount = count;
    MatchTextStyles();
    return true;
}

void StockCodec::MatchTextStyles()
{
    for (int n = 1; n <= kMatchedStyles; ++n)
        styleNumberMap[n] = 0;
    int matched = 0;
    for (int n = 1; n <= kMatchedStyles; ++n) {
        if (sameSize(textStyles[n], targetStyles[n])) {
            styleNumberMap[n] = quint8(n);
            ++matched;
        }
    }
    if (matched == kMatchedStyles)
        return;
    for (int n = 1; n <= kMatchedStyles; ++n) {
        if (styleNumberMap[n] != 0)
            continue;
        const TextStyle &stock = textStyles[n];
        int equal = 0;
        for (int j = 1; j <= kMatchedStyles && equal == 0; ++j) {
            if (sameSize(targetStyles[j], stock))
                equal = j;
        }
        if (equal != 0) {
            styleNumberMap[n] = quint8(equal);
            continue;
        }
        // The widest own style that is not wider than the stock's; a
        // width of 0 or less never counts.
        int best = 0;
        int bestWidth = 0;
        for (int j = 1; j <= kMatchedStyles; ++j) {
            const int w = advance(targetStyles[j]);
            if (w <= advance(stock) && w > bestWidth) {
                best = j;
                bestWidth = w;
            }
        }
        styleNumberMap[n] = quint8(best != 0 ? best : 2);
    }
}

int StockCodec::mappedStyleNumber(int styleNumber) const
{
    if (styleNumber < 1 || styleNumber >= int(styleNumberMap.size()))
        return 1;
    const int mapped = styleNumberMap[styleNumber];
    return mapped == 0 ? 1 : mapped;
}

QString StockCodec::styledText(const QString &text, int styleNumber) const
{
    if (styleNumber < 0 || styleNumber >= kStyleCount)
        return text;
    const TextStyle &st = textStyles[styleNumber];
    return text
        + QStringLiteral("##%1/%2/%3/%4/%5/%6")
              .arg(st.width)
              .arg(st.height)
              .arg(st.gap)
              .arg(0)
              .arg(0)
              .arg(0);
}

void StockCodec::restoreStyleSizes(std::span<TextStyle> styles) const
{
    const auto n = std::min<std::size_t>(styles.size(), kStyleCount);
    std::copy_n(targetStyles.begin(), n, styles.begin());
}

bool ParseStock(const QByteArray &bytes, ParsedStock *out, QString *error)
{
    ParsedStock result;

    // A writer that never stored a record wrote the line block only.
    StockReader bare(bytes);
    if (bare.readLineBlock(&result.lines) && bare.atEnd()) {
        *out = result;
        if (error)
            error->clear();
        return true;
    }

    StockReader reader(bytes);
    result.hasHeader = true;
    if (reader.readHeader(&result.recordCount, &result.angle, &result.scaleX, &result.scaleY, &result.scales,
            &result.styles)) {
        if (qint64(result.recordCount) * DrawRecord::kSize > reader.remaining()) {
            reader.fail(QStringLiteral(
                "ストックの図形データ %1 件（%2 バイト）がデータの残り %3 バイトに収まりません。")
                            .arg(result.recordCount)
                            .arg(qint64(result.recordCount) * DrawRecord::kSize)
                            .arg(reader.remaining()));
        }
        for (qint32 i = 0; reader.ok() && i < result.recordCount; ++i) {
            DrawRecord rec;
            reader.readRecord(&rec);
            result.records.append(rec);
        }
        reader.readLineBlock(&result.lines);
        if (reader.ok() && !reader.atEnd())
            reader.fail(
                QStringLiteral("ストックの末尾に余分なデータが %1 バイトあります。").arg(reader.remaining()));
    }
    if (!reader.ok()) {
        // Report the reading that came further: a short line block without
        // header fails early in the header, a broken header late.
        if (error) {
            *error = (!bare.ok() && bare.errorPos() > reader.errorPos()) ? bare.error() : reader.error();
        }
        return false;
    }
    *out = result;
    if (error)
        error->clear();
    return true;
}
