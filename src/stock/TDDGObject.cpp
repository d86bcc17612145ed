#include "stock/TDDGObject.h"

#include "stock/ClipboardPort.h"
#include "stock/ShiftJis.h"
#include "stock/StockReader.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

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

void writeDouble(QByteArray &out, double v)
{
    quint64 raw;
    std::memcpy(&raw, &v, sizeof raw);
    writeLE(out, raw);
}

// The font names are Unicode here already; the text item carries them as
// UTF-16 without any code-page conversion.
void writeStyle(QByteArray &out, const Rmoziretu2 &st)
{
    writeLE(out, st.col);
    writeLE(out, st.Pcol);
    writeLE(out, st.PBcol);
    writeLE(out, st.Haba);
    writeLE(out, st.takasa);
    writeLE(out, st.Pitch);
    writeLE(out, st.Futosa);
    writeLE(out, st.itaric);
    WriteText(out, CutFontName(st.fontname));
    WriteText(out, CutFontName(st.Pfontname));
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

} // namespace

void WriteText(QByteArray &out, const QString &text)
{
    const qint32 n = qint32((text.size() + 1) * 2);
    writeLE(out, n);
    for (QChar c : text)
        writeLE(out, quint16(c.unicode()));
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
        writeLE(M, _AllData);
        writeDouble(M, kakudo);
        writeDouble(M, Bai_x);
        writeDouble(M, Bai_y);
        for (double scale : MaeGrupe_Scale)
            writeDouble(M, scale);
        for (const Rmoziretu2 &st : _Mymoziretu)
            writeStyle(M, st);
        ++kazu;
    }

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
        return; // never stored
    }
    rec.setByteAt(Rdata::OffFlg, 0);
    rec.setByteAt(Rdata::OffPflg, 0);
    writeBytes(M, rec.bytes.data(), Rdata::kSize);
}

void TDDGObject::CopyToClipBoad(quint8 _stock_no, ClipboardPort &clipboard)
{
    writeLE(M, qint32(SList.size()));
    for (const QString &line : SList)
        WriteText(M, line);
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
