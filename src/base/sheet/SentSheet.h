#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

struct SheetLine
{
    QString text;
    double x = 0;
    double y = 0;
};

// A sheet as it left the program with a stock: what the sheet view, the
// clipboard text, print, PDF and DXF need. Positions are paper millimetres
// from the reference point, y upwards (the sheet grows downwards).
struct SentSheet
{
    QString check; // the check's name as its tab shows it ("採光"); empty: no sheet
    QString subject; // the room, or the column's symbol, the sheet is about; may be empty
    QList<SheetLine> lines; // in sheet order
    double scale = 100; // denominator of the drawing scale (1/n)
    // The text style the lines carry, in 0.1 mm.
    int charWidth = 25;
    int charHeight = 25;
    int charGap = 5;
    QDateTime sentAt;
    quint64 serial = 0; // grows with every send of the program run

    bool isValid() const { return !check.isEmpty(); }
};
