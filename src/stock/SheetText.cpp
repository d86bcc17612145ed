#include "stock/SheetText.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions come from the same arithmetic for every line of a row or
// column; the tolerance only absorbs rounding of typed distances.
constexpr double kSame = 1e-6;

// A TAB or line end inside a line would split its row or cell.
bool control(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

QString oneCell(const QString &text)
{
    // Copied only when there is something to blank.
    if (std::none_of(text.cbegin(), text.cend(), control))
        return text;
    QString out = text;
    for (QChar &c : out) {
        if (control(c))
            c = u' ';
    }
    return out;
}

bool same(double a, double b)
{
    return std::abs(a - b) <= kSame * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

} // namespace

QStringList SheetRows(const QList<SheetLine> &lines)
{
    QList<double> columns;
    for (const SheetLine &l : lines) {
        if (std::none_of(columns.begin(), columns.end(), [&](double x) { return same(x, l.x); }))
            columns.append(l.x);
    }
    std::sort(columns.begin(), columns.end());
    auto columnOf = [&](double x) {
        for (int i = 0; i < columns.size(); ++i) {
            if (same(columns.at(i), x))
                return i;
        }
        return 0;
    };

    // Top to bottom; lines of the same height keep their sheet order.
    QList<int> order(lines.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return !same(lines.at(a).y, lines.at(b).y) && lines.at(a).y > lines.at(b).y; });

    QStringList rows;
    int i = 0;
    while (i < order.size()) {
        const double y = lines.at(order.at(i)).y;
        QStringList cells;
        for (; i < order.size() && same(lines.at(order.at(i)).y, y); ++i) {
            const SheetLine &l = lines.at(order.at(i));
            const QString text = oneCell(l.text);
            const int col = columnOf(l.x);
            while (cells.size() <= col)
                cells.append(QString());
            // Two lines in one cell (never in the program's sheets) stay apart.
            cells[col] = cells.at(col).isEmpty() ? text : cells.at(col) + u' ' + text;
        }
        rows.append(cells.join(u'\t'));
    }
    return rows;
}

QString SheetPlainText(const QList<SheetLine> &lines)
{
    const QStringList rows = SheetRows(lines);
    qsizetype size = 0;
    for (const QString &row : rows)
        size += row.size() + 1;
    QString out;
    out.reserve(size);
    for (const QString &row : rows) {
        out += row;
        out += u'\n';
    }
    return out;
}
