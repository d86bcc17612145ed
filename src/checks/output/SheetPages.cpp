#include "output/SheetPages.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr double kTitleRow = 8; // height of a title-block row
constexpr double kTitleText = 3.5; // character height in the title block
constexpr double kTitleGap = 6; // space between the title block and the sheet
constexpr double kLabelCell = 22; // width of the caption cells

PageText titleText(const QString &text, double x, double rowTop, double cellWidth)
{
    PageText t;
    t.text = text;
    t.clipWidth = cellWidth - 4;
    t.x = x + 2;
    t.baseline = rowTop + (kTitleRow + kTitleText) / 2 - 0.4;
    t.height = kTitleText;
    t.width = kTitleText;
    return t;
}

// Two rows: 物件名 | name; 計算書 | check | 日付 | date | page.
void addTitleBlock(SheetPage &page, const TitleBlock &title, int pageNo, int pages, const PageGeometry &g)
{
    const double l = g.left, r = g.width - g.right, t = g.top;
    const double mid = t + kTitleRow, b = t + 2 * kTitleRow;
    const double dateLabel = r - 80, dateCell = dateLabel + kLabelCell, pageCell = r - 22;
    page.rules = {{l, t, r, t}, {l, mid, r, mid}, {l, b, r, b}, {l, t, l, b}, {r, t, r, b},
        {l + kLabelCell, t, l + kLabelCell, b}, {dateLabel, mid, dateLabel, b}, {dateCell, mid, dateCell, b},
        {pageCell, mid, pageCell, b}};
    page.title = {titleText(u"物件名"_s, l, t, kLabelCell),
        titleText(title.projectName, l + kLabelCell, t, r - l - kLabelCell),
        titleText(u"計算書"_s, l, mid, kLabelCell),
        titleText(title.check, l + kLabelCell, mid, dateLabel - l - kLabelCell),
        titleText(u"日付"_s, dateLabel, mid, kLabelCell),
        titleText(title.date, dateCell, mid, pageCell - dateCell),
        titleText(u"%1 / %2"_s.arg(pageNo).arg(pages), pageCell, mid, r - pageCell)};
    page.title.erase(std::remove_if(page.title.begin(), page.title.end(),
                         [](const PageText &p) { return p.text.isEmpty(); }),
        page.title.end());
}

} // namespace

bool IsHalfWidth(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F);
}

double TextAdvance(const QString &text, double width, double gap)
{
    double sum = 0;
    for (QChar c : text) {
        if (c.isLowSurrogate())
            continue;
        sum += (IsHalfWidth(c) ? width / 2 : width) + gap;
    }
    return sum;
}

QList<SheetPage> LayoutSheetPages(const SentSheet &sheet, const TitleBlock &title, const PageGeometry &g)
{
    const double height = sheet.charHeight / 10.0;
    const double width = sheet.charWidth / 10.0;
    const double gap = sheet.charGap / 10.0;

    // The sheet's extent around the reference point, which stays on the page.
    double left = 0, right = 0, top = -std::numeric_limits<double>::infinity();
    for (const SheetLine &l : sheet.lines) {
        left = std::min(left, l.x);
        right = std::max(right, l.x + TextAdvance(l.text, width, gap));
        top = std::max(top, l.y + height);
    }
    const double areaLeft = g.left, areaWidth = g.width - g.left - g.right;
    const double areaTop = g.top + 2 * kTitleRow + kTitleGap;
    const double areaHeight = g.height - g.bottom - areaTop;
    const double f = right - left > areaWidth ? areaWidth / (right - left) : 1.0;

    // Sheet order is top to bottom; a page takes lines while their baseline
    // stays inside the area.
    QList<int> order(sheet.lines.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return sheet.lines.at(a).y > sheet.lines.at(b).y; });

    QList<SheetPage> pages;
    double offset = 0; // distance below the sheet's top where the current page starts
    SheetPage page;
    for (int i : order) {
        const SheetLine &l = sheet.lines.at(i);
        double down = (top - l.y) * f; // baseline below the sheet's top
        if (down - offset > areaHeight && !page.lines.isEmpty()) {
            pages.append(page);
            page = SheetPage();
            offset = down - height * f;
        }
        PageText t;
        t.text = l.text;
        t.x = areaLeft + (l.x - left) * f;
        t.baseline = areaTop + down - offset;
        t.height = height * f;
        t.width = width * f;
        t.gap = gap * f;
        page.lines.append(t);
    }
    pages.append(page);
    for (int p = 0; p < pages.size(); ++p)
        addTitleBlock(pages[p], title, p + 1, int(pages.size()), g);
    return pages;
}
