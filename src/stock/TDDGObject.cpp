#include "stock/TDDGObject.h"

#include "stock/ClipboardPort.h"
#include "stock/ShiftJis.h"
#include "stock/StockReader.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

constexpr int kFontNameBytes = 80;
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
void writeStyle(Cursor &out, const Rmoziretu2 &st, const QString &font, const QString &pfont)
{
    out.le(st.col);
    out.le(st.Pcol);
    out.le(st.PBcol);
    out.le(st.Haba);
    out.le(st.takasa);
    out.le(st.Pitch);
    out.le(st.Futosa);
    out.le(st.itaric);
    out.text(font);
    out.text(pfont);
}

// Shift-JIS length when no converter is available: ASCII and half-width
// katakana take one byte, everything else two.
qsizetype estimatedAnsiBytes(QStringView ch)
{
    const char16_t u = ch.front().unicode();
    if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F))
        return 1;
    return 2;
}

bool sameSize(const Rmoziretu2 &a, const Rmoziretu2 &b)
{
    return a.takasa == b.takasa && a.Haba == b.Haba && a.Pitch == b.Pitch;
}

int advance(const Rmoziretu2 &st)
{
    return int(st.Haba) + int(st.Pitch);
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
// memcmp covers them (fontNo and mozi_ari too, which never travel: a
// change there only writes the same header anew).
constexpr size_t kStyleNumbers = offsetof(Rmoziretu2, mozi_ari) + sizeof(Rmoziretu2::mozi_ari);
static_assert(kStyleNumbers == 3 * sizeof(quint32) + 5 * sizeof(quint16) + 2 * sizeof(quint8));

bool sameStyle(const Rmoziretu2 &a, const Rmoziretu2 &b)
{
    return std::memcmp(&a, &b, kStyleNumbers) == 0 && sameText(a.fontname, b.fontname)
        && sameText(a.Pfontname, b.Pfontname);
}

// The kept copy shares the names' data with the table it came from, so
// an unchanged table is the same bytes, names' pointers included: one
// memcmp. A name's data cannot be freed and reused while the copy holds it.
static_assert(sizeof(Rmoziretu2) == kStyleNumbers + 2 * sizeof(QString)
    && offsetof(Rmoziretu2, fontname) == kStyleNumbers);

bool sameStyles(std::span<const Rmoziretu2> styles, const std::vector<Rmoziretu2> &kept)
{
    if (styles.size() != kept.size())
        return false;
    if (std::memcmp(styles.data(), kept.data(), styles.size() * sizeof(Rmoziretu2)) == 0)
        return true;
    return std::equal(styles.begin(), styles.end(), kept.begin(), sameStyle);
}

// The header after the record count. A frame sends with the same scales and
// styles press after press, so the last one is kept and written again as it
// was; any difference, down to a bit of a double, writes it anew.
const QByteArray &headerBytes(double kakudo, double Bai_x, double Bai_y, std::span<const double> scales,
    std::span<const Rmoziretu2> styles)
{
    struct Last
    {
        double kakudo = 0, Bai_x = 0, Bai_y = 0;
        std::vector<double> scales;
        std::vector<Rmoziretu2> styles;
        QByteArray bytes;
        bool valid = false;
    };
    thread_local Last last;
    if (last.valid && sameBits(last.kakudo, kakudo) && sameBits(last.Bai_x, Bai_x)
        && sameBits(last.Bai_y, Bai_y)
        && std::equal(scales.begin(), scales.end(), last.scales.begin(), last.scales.end(), sameBits)
        && sameStyles(styles, last.styles))
        return last.bytes;

    QStringList fonts;
    fonts.reserve(2 * qsizetype(styles.size()));
    qsizetype size = 8 * (3 + qsizetype(scales.size()));
    for (const Rmoziretu2 &st : styles) {
        fonts << CutFontName(st.fontname) << CutFontName(st.Pfontname);
        size += kStyleFixedBytes + Cursor::textSize(fonts.at(fonts.size() - 2)) + Cursor::textSize(fonts.last());
    }
    QByteArray bytes(size, Qt::Uninitialized);
    Cursor out(bytes.data());
    out.real(kakudo);
    out.real(Bai_x);
    out.real(Bai_y);
    for (double scale : scales)
        out.real(scale);
    for (qsizetype i = 0; i < qsizetype(styles.size()); ++i)
        writeStyle(out, styles[i], fonts.at(2 * i), fonts.at(2 * i + 1));
    Q_ASSERT(out.at() == bytes.data() + bytes.size());

    last.valid = false; // stays so if a copy below throws
    last.kakudo = kakudo;
    last.Bai_x = Bai_x;
    last.Bai_y = Bai_y;
    last.scales.assign(scales.begin(), scales.end());
    last.styles.assign(styles.begin(), styles.end());
    last.bytes = bytes;
    last.valid = true;
    return last.bytes;
}

// Moves the record by the start point as its kind says and clears its
// flags; false for a kind a stock never stores.
bool storedRecord(Rdata &rec, double Dstart_x, double Dstart_y)
{
    auto shift = [&](int offX, int offY) {
        rec.setDoubleAt(offX, rec.doubleAt(offX) - Dstart_x);
        rec.setDoubleAt(offY, rec.doubleAt(offY) - Dstart_y);
    };
    switch (rec.ztyp()) {
    case ZuDrawType::DrSen:
    case ZuDrawType::DrBox:
        shift(Rdata::OffX1, Rdata::OffY1);
        shift(Rdata::OffX2, Rdata::OffY2);
        break;
    case ZuDrawType::DrMozi: // mx1, my1 only: mx2, my2 stay
    case ZuDrawType::Dren: // ex1, ey1
        shift(Rdata::OffX1, Rdata::OffY1);
        break;
    default:
        return false;
    }
    rec.setByteAt(Rdata::OffFlg, 0);
    rec.setByteAt(Rdata::OffPflg, 0);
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

QString CutFontName(const QString &name)
{
    // A UTF-16 code unit never takes more than two bytes in Shift-JIS.
    if (name.size() * 2 <= kFontNameBytes)
        return name;
    const bool exact = ShiftJis::available();
    qsizetype bytes = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        const qsizetype len
            = (name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) ? 2
                                                                                                       : 1;
        const QStringView ch = QStringView(name).mid(i, len);
        QByteArray encoded;
        const qsizetype n = exact && ShiftJis::encode(ch, &encoded) ? encoded.size() : estimatedAnsiBytes(ch);
        if (bytes + n > kFontNameBytes)
            break;
        bytes += n;
        i += len;
    }
    return name.left(i);
}

TDDGObject::TDDGObject() = default;

void TDDGObject::DataInput(const Rdata &_Rec, qint32 _AllData, double Dstart_x, double Dstart_y,
    double kakudo, double Bai_x, double Bai_y, std::span<const double> MaeGrupe_Scale,
    std::span<const Rmoziretu2> _Mymoziretu)
{
    Rdata rec = _Rec;
    if (kazu == 0) {
        const QByteArray &header = headerBytes(kakudo, Bai_x, Bai_y, MaeGrupe_Scale, _Mymoziretu);
        // Room for the records too, so they append without moving the header.
        M.reserve(M.size() + 4 + header.size() + qMax(0, _AllData) * qsizetype(Rdata::kSize) + 1024);
        writeLE(M, _AllData);
        M.append(header);
        ++kazu;
    }

    if (storedRecord(rec, Dstart_x, Dstart_y))
        writeBytes(M, rec.bytes.data(), Rdata::kSize);
}

QByteArray WriteStock(std::span<const Rdata> records, const QStringList &lines, std::span<const double> scales,
    std::span<const Rmoziretu2> styles)
{
    qsizetype size = 4;
    for (const QString &line : lines)
        size += Cursor::textSize(line);
    const QByteArray *header = nullptr;
    if (!records.empty()) {
        header = &headerBytes(0.0, 1.0, 1.0, scales, styles);
        size += 4 + header->size() + qsizetype(records.size()) * Rdata::kSize;
    }
    QByteArray out(size, Qt::Uninitialized);
    Cursor at(out.data());
    if (header) {
        at.le(qint32(records.size()));
        at.bytes(header->constData(), header->size());
        for (const Rdata &r : records) {
            Rdata rec = r;
            if (storedRecord(rec, 0.0, 0.0))
                at.bytes(rec.bytes.data(), Rdata::kSize);
        }
    }
    at.le(qint32(lines.size()));
    for (const QString &line : lines)
        at.text(line);
    out.truncate(at.at() - out.constData()); // a record never stored leaves its room
    return out;
}

void TDDGObject::CopyToClipBoad(quint8 _stock_no, ClipboardPort &clipboard)
{
    qsizetype size = 4;
    for (const QString &line : SList)
        size += Cursor::textSize(line);
    const qsizetype start = M.size();
    M.resize(start + size);
    Cursor out(M.data() + start);
    out.le(qint32(SList.size()));
    for (const QString &line : SList)
        out.text(line);
    Q_ASSERT(out.at() == M.data() + M.size());
    clipboard.setData(stockFormatName(_stock_no), M);
}

bool TDDGObject::DataOutput(
    std::span<const Rmoziretu2> _moziretu, quint8 _stock_no, const ClipboardPort &clipboard, QString *error)
{
    if (error)
        error->clear();
    QByteArray block;
    const bool present = clipboard.data(stockFormatName(_stock_no), &block);
    if (present)
        M.append(block);
    Data_kazu = 0;
    if (!present)
        return true;

    // Read into copies and take them over only when the whole header is
    // sound, so a rejected stock leaves nothing half read.
    StockReader reader(M, 0);
    qint32 count = 0;
    double k = 0, bx = 0, by = 0;
    ScaleTable scales{};
    StyleTable styles = Mymoziretu;
    if (!reader.readHeader(&count, &k, &bx, &by, &scales, &styles)) {
        pos = 0;
        if (error)
            *error = reader.error();
        return false;
    }
    kakudo = k;
    Bai_x = bx;
    Bai_y = by;
    MaeGrupe_Scale = scales;
    Mymoziretu = styles;
    const auto own = std::min<std::size_t>(_moziretu.size(), kStyleCount);
    std::copy_n(_moziretu.begin(), own, Sakimoziretu.begin());
    pos = reader.pos();
    Data_kazu = count;
    MatchTextStyles();
    return true;
}

void TDDGObject::MatchTextStyles()
{
    for (int n = 1; n <= kMatchedStyles; ++n)
        HenkoGoMoziBan[n] = 0;
    int matched = 0;
    for (int n = 1; n <= kMatchedStyles; ++n) {
        if (sameSize(Mymoziretu[n], Sakimoziretu[n])) {
            HenkoGoMoziBan[n] = quint8(n);
            ++matched;
        }
    }
    if (matched == kMatchedStyles)
        return;
    for (int n = 1; n <= kMatchedStyles; ++n) {
        if (HenkoGoMoziBan[n] != 0)
            continue;
        const Rmoziretu2 &stock = Mymoziretu[n];
        int equal = 0;
        for (int j = 1; j <= kMatchedStyles && equal == 0; ++j) {
            if (sameSize(Sakimoziretu[j], stock))
                equal = j;
        }
        if (equal != 0) {
            HenkoGoMoziBan[n] = quint8(equal);
            continue;
        }
        // The widest own style that is not wider than the stock's; a
        // width of 0 or less never counts.
        int best = 0;
        int bestWidth = 0;
        for (int j = 1; j <= kMatchedStyles; ++j) {
            const int w = advance(Sakimoziretu[j]);
            if (w <= advance(stock) && w > bestWidth) {
                best = j;
                bestWidth = w;
            }
        }
        HenkoGoMoziBan[n] = quint8(best != 0 ? best : 2);
    }
}

int TDDGObject::MoziBanHen(int _MoziNo) const
{
    if (_MoziNo < 1 || _MoziNo >= int(HenkoGoMoziBan.size()))
        return 1;
    const int mapped = HenkoGoMoziBan[_MoziNo];
    return mapped == 0 ? 1 : mapped;
}

QString TDDGObject::MoziNiniout(const QString &_st, int _MNO) const
{
    if (_MNO < 0 || _MNO >= kStyleCount)
        return _st;
    const Rmoziretu2 &st = Mymoziretu[_MNO];
    return _st
        + QStringLiteral("##%1/%2/%3/%4/%5/%6")
              .arg(st.Haba)
              .arg(st.takasa)
              .arg(st.Pitch)
              .arg(0)
              .arg(0)
              .arg(0);
}

void TDDGObject::Mozi_size_modosu(std::span<Rmoziretu2> HSakimoziretu) const
{
    const auto n = std::min<std::size_t>(HSakimoziretu.size(), kStyleCount);
    std::copy_n(Sakimoziretu.begin(), n, HSakimoziretu.begin());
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
    if (reader.readHeader(&result.recordCount, &result.kakudo, &result.Bai_x, &result.Bai_y, &result.scales,
            &result.styles)) {
        if (qint64(result.recordCount) * Rdata::kSize > reader.remaining()) {
            reader.fail(QStringLiteral(
                "ストックの図形データ %1 件（%2 バイト）がデータの残り %3 バイトに収まりません。")
                            .arg(result.recordCount)
                            .arg(qint64(result.recordCount) * Rdata::kSize)
                            .arg(reader.remaining()));
        }
        for (qint32 i = 0; reader.ok() && i < result.recordCount; ++i) {
            Rdata rec;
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
