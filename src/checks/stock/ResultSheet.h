#pragma once

#include "sheet/SentSheet.h"
#include "sheet/StockTypes.h"

#include <QList>
#include <QStringList>

class ClipboardPort;

// The result-line buffer every check frame keeps while it builds a sheet:
// one text line and one Text record per line, sent as stock 0.
class ResultSheet
{
public:
    explicit ResultSheet(quint8 lay) : m_lay(lay) { }

    // Empty buffer, ready for a new sheet (records empty, count 0, new texts).
    void begin();
    // Nothing for an empty text. styleNo goes to the record's col and no.
    void addSheetLine(const QString &text, double x, double y, quint8 styleNo);
    // Builds the stock from the buffer, the scale table and the style table
    // and places it on the clipboard as stock 0, with the sheet as plain
    // text beside it. Returns the bytes sent. The buffer is not cleared.
    QByteArray sendStock(
        const ScaleTable &scales, const StyleTable &textStyles, ClipboardPort &clipboard) const;
    // Empties the buffer after a sheet (also when the sheet failed).
    void clear();
    // The buffer's lines with their positions, in sheet order.
    QList<SheetLine> lines() const;

    int count = 0;
    QList<DrawRecord> records;
    QStringList texts;

private:
    quint8 m_lay;
};

// Styles 0..11 take the frame's character width (as width and height) and
// gap; the other fields and styles 12..60 stay as they are.
void ApplyTextStyles(StyleTable &styles, int width, int gap);
// Styles 0..11 as the main window sets them at start: width and height 25, gap 5.
void InitialTextStyles(StyleTable &styles);
// Character advance of style 0 (width + gap), in 0.1 mm.
int CharacterAdvance(const StyleTable &styles);
// Offset of the value column of the opening-checks sheets: (characterAdvance * 20) / 30,
// the integer product divided as a floating-point number (not rounded).
double ValueColumnOffset(int characterAdvance);
// The sheet as the views and exports take it: the style is the lines'
// style number, or style 0 where that one has no height (styles 12..60).
SentSheet MakeSentSheet(const QString &check, const QList<SheetLine> &lines, const ScaleTable &scales,
    const StyleTable &styles, quint8 styleNo);
