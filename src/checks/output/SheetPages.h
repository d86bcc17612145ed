#pragma once

#include "sheet/SentSheet.h"

#include <QList>
#include <QString>

// What the title block of every page names.
struct TitleBlock
{
    QString projectName; // 物件名, kept in the settings
    QString check; // the check's name
    QString date; // the day of the output, as printed
};

// One text on a page. Millimetres from the page's top left corner; the
// text starts at x and stands on its baseline.
struct PageText
{
    QString text;
    double x = 0;
    double baseline = 0;
    double height = 0; // character height
    double width = 0; // width of a full-width character; half-width ones take half
    double gap = 0; // gap after every character
    double clipWidth = 0; // the cell it must not leave (title block), 0 for none
};

struct PageRule
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SheetPage
{
    QList<PageText> title; // the title block's texts
    QList<PageRule> rules; // the title block's frame
    QList<PageText> lines; // the sheet's lines on this page
};

// A4 portrait with a binding margin on the left.
struct PageGeometry
{
    double width = 210, height = 297;
    double left = 20, right = 15, top = 15, bottom = 15;
};

// The sheet's lines keep their distances in paper millimetres; the first
// line's top meets the top of the area below the title block. Lines that do
// not fit go on to the next page, whose first line again starts at the top.
// A sheet wider than the page is reduced as a whole to the page's width.
QList<SheetPage> LayoutSheetPages(
    const SentSheet &sheet, const TitleBlock &title, const PageGeometry &geometry = PageGeometry());

// Length of a text in millimetres: full-width characters take width,
// half-width ones (ASCII, half-width katakana) half of it, every character
// then the gap.
double TextAdvance(const QString &text, double width, double gap);
bool IsHalfWidth(QChar c);
