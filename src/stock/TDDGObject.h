#pragma once

#include "stock/StockTypes.h"

#include <QBuffer>
#include <QStringList>

#include <span>

class ClipboardPort;

// Builds one stock (writer) or reads one back (reader). One object, one stock.
class TDDGObject
{
public:
    TDDGObject();

    // Writer. The first call writes the header from its arguments.
    void DataInput(const Rdata &_Rec, qint32 _AllData, double Dstart_x, double Dstart_y, double kakudo,
        double Bai_x, double Bai_y, std::span<const double> MaeGrupe_Scale,
        std::span<const Rmoziretu2> _Mymoziretu);
    // Appends the line block and places all of M on the clipboard.
    void CopyToClipBoad(quint8 _stock_no, ClipboardPort &clipboard);

    // Reader. Returns false, with a Japanese message in *error, for a stock
    // that ends inside a field or a text item or announces a text item
    // longer than the rest; nothing past the end is read.
    bool DataOutput(std::span<const Rmoziretu2> _moziretu, quint8 _stock_no, const ClipboardPort &clipboard,
        QString *error = nullptr);
    int MoziBanHen(int _MoziNo) const;
    QString MoziNiniout(const QString &_st, int _MNO) const;
    void Mozi_size_modosu(std::span<Rmoziretu2> HSakimoziretu) const;

    qint32 Data_kazu = 0;
    double Bai_x = 0;
    double Bai_y = 0;
    double kakudo = 0;
    QStringList SList;
    QByteArray M; // the stock's bytes
    qint64 pos = 0; // reader position in M
    ScaleTable MaeGrupe_Scale{};
    StyleTable Mymoziretu{};

private:
    void MatchTextStyles();

    qint32 kazu = 0;
    StyleTable Sakimoziretu{};
    std::array<quint8, 61> HenkoGoMoziBan{}; // index 1..60 used
};

// The bytes of a stock a writer gets from DataInput of each record (no
// shift, angle 0, factors 1, the record count as _AllData) and the line
// block CopyToClipBoad adds, in one go.
QByteArray WriteStock(std::span<const Rdata> records, const QStringList &lines, std::span<const double> scales,
    std::span<const Rmoziretu2> styles);
// Text item: Integer byte count (code units + 1) * 2, UTF-16LE, one zero unit.
void WriteText(QByteArray &out, const QString &text);
// Reads a text item at *pos; false (and *pos unchanged) when it does not fit.
bool ReadText(const QByteArray &in, qint64 *pos, QString *text);
// A font name as far as it fits in 80 bytes of the ANSI code page
// (Shift-JIS), cut before a character that would not fit.
QString CutFontName(const QString &name);

// A whole stock as a reader sees it, for dumps and tests.
struct ParsedStock
{
    bool hasHeader = false;
    qint32 recordCount = 0;
    double kakudo = 0, Bai_x = 0, Bai_y = 0;
    ScaleTable scales{};
    StyleTable styles{};
    QList<Rdata> records;
    QStringList lines;
};
// Header (when the stock has more than a line block), records and line
// block. False with a Japanese message for a malformed stock.
bool ParseStock(const QByteArray &bytes, ParsedStock *out, QString *error);
