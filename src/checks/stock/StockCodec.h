#pragma once

#include "sheet/StockTypes.h"

#include <QBuffer>
#include <QStringList>

#include <span>

class ClipboardPort;

// Builds one stock (writer) or reads one back (reader). One object, one stock.
class StockCodec
{
public:
    StockCodec();

    // Writer. The first call writes the header from its arguments.
    void writeRecord(const DrawRecord &record, qint32 allRecords, double originX, double originY, double angle,
        double scaleX, double scaleY, std::span<const double> scales,
        std::span<const TextStyle> styles);
    // Appends the line block and places all of stockBytes on the clipboard.
    void sendToClipboard(quint8 stockNumber, ClipboardPort &clipboard);

    // Reader. Returns false, with a Japanese message in *error, for a stock
    // that ends inside a field or a text item or announces a text item
    // longer than the rest; nothing past the end is read.
    bool readFromClipboard(std::span<const TextStyle> ownStyles, quint8 stockNumber, const ClipboardPort &clipboard,
        QString *error = nullptr);
    int mappedStyleNumber(int styleNumber) const;
    QString styledText(const QString &text, int styleNumber) const;
    void restoreStyleSizes(std::span<TextStyle> styles) const;

    qint32 recordCount = 0;
    double scaleX = 0;
    double scaleY = 0;
    double angle = 0;
    QStringList SList;
    QByteArray stockBytes; // the stock's bytes
    qint64 pos = 0; // reader position in stockBytes
    ScaleTable scales{};
    StyleTable textStyles{};

private:
    void MatchTextStyles();

    qint32 writtenHeaders = 0;
    StyleTable targetStyles{};
    std::array<quint8, 61> styleNumberMap{}; // index 1..60 used
};

// The bytes of a stock a writer gets from writeRecord of each record (no
// shift, angle 0, factors 1, the record count as allRecords) and the line
// block sendToClipboard adds, in one go.
QByteArray WriteStock(std::span<const DrawRecord> records, const QStringList &lines, std::span<const double> scales,
    std::span<const TextStyle> styles);
// Text item: Integer byte count (code units + 1) * 2, UTF-16LE, one zero unit.
void WriteText(QByteArray &out, const QString &text);
// Reads a text item at *pos; false (and *pos unchanged) when it does not fit.
bool ReadText(const QByteArray &in, qint64 *pos, QString *text);

// A whole stock as a reader sees it, for dumps and tests.
struct ParsedStock
{
    bool hasHeader = false;
    qint32 recordCount = 0;
    double angle = 0, scaleX = 0, scaleY = 0;
    ScaleTable scales{};
    StyleTable styles{};
    QList<DrawRecord> records;
    QStringList lines;
};
// Header (when the stock has more than a line block), records and line
// block. False with a Japanese message for a malformed stock.
bool ParseStock(const QByteArray &bytes, ParsedStock *out, QString *error);
