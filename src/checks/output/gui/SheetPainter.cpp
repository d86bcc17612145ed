#include "output/gui/SheetPainter.h"

#include "form/gui/ProgramFont.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPdfResolution = 1200;
constexpr double kRuleWidth = 0.25; // mm

void paintText(QPainter &painter, const PageText &t, double unitsPerMm)
{
    if (t.height <= 0)
        return;
    // Qt scales an absolute letter spacing from 96 dpi to the device's
    // resolution, unlike a pixel size.
    const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96;
    painter.setFont(SheetFont(t.height * unitsPerMm, t.width * unitsPerMm, t.gap * unitsPerMm * 96 / dpi));
    // A long name is cut at its cell's edge, and stays whole as text.
    if (t.clipWidth > 0) {
        painter.save();
        painter.setClipRect(QRectF(t.x * unitsPerMm, (t.baseline - 2 * t.height) * unitsPerMm,
            t.clipWidth * unitsPerMm, 3 * t.height * unitsPerMm));
    }
    painter.drawText(QPointF(t.x * unitsPerMm, t.baseline * unitsPerMm), t.text);
    if (t.clipWidth > 0)
        painter.restore();
}

} // namespace

QFont SheetFont(double height, double width, double gap)
{
    QFont font = programFont(std::max(1, int(std::lround(height))));
    // A full-width glyph is one em wide; the style's width stretches it.
    if (height > 0 && width > 0)
        font.setStretch(std::clamp(int(std::lround(width / height * 100)), 1, 4000));
    font.setLetterSpacing(QFont::AbsoluteSpacing, gap);
    font.setKerning(false);
    return font;
}

void PaintSheetPage(QPainter &painter, const SheetPage &page, double unitsPerMm)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kRuleWidth * unitsPerMm));
    for (const PageRule &r : page.rules)
        painter.drawLine(QPointF(r.x1, r.y1) * unitsPerMm, QPointF(r.x2, r.y2) * unitsPerMm);
    for (const PageText &t : page.title)
        paintText(painter, t, unitsPerMm);
    for (const PageText &t : page.lines)
        paintText(painter, t, unitsPerMm);
    painter.restore();
}

void PaintSheetPages(QPagedPaintDevice &device, const QList<SheetPage> &pages)
{
    QPainter painter(&device);
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        PaintSheetPage(painter, pages.at(i), unitsPerMm);
    }
}

bool SheetPagesToPdf(const QList<SheetPage> &pages, QByteArray *pdf, QString *error)
{
    QBuffer buffer(pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(u"SK1"_s);
        if (!pages.isEmpty() && !pages.first().title.isEmpty())
            writer.setTitle(u"計算書"_s);
        PaintSheetPages(writer, pages);
    }
    if (pdf->isEmpty()) {
        if (error)
            *error = u"PDF を作れませんでした。"_s;
        return false;
    }
    return true;
}
