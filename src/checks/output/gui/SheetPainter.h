#pragma once

#include "output/SheetPages.h"

#include <QByteArray>
#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPainter;

// Paints laid-out pages onto a printer or PDF writer that is set to A4 with
// its origin at the page's corner: every line one text run in the program
// font, so a PDF keeps it as text.
void PaintSheetPages(QPagedPaintDevice &device, const QList<SheetPage> &pages);
// One page, on a painter whose units are millimetres × unitsPerMm.
void PaintSheetPage(QPainter &painter, const SheetPage &page, double unitsPerMm);
// The program font at a character height, full-width character width and
// gap, all in device units.
QFont SheetFont(double height, double width, double gap);

// A4 PDF with the program font embedded; false with a Japanese message.
bool SheetPagesToPdf(const QList<SheetPage> &pages, QByteArray *pdf, QString *error);
