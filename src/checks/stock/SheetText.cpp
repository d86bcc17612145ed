#include "stock/SheetText.h"

#include <QVarLengthArray>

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

bool same(double a, double b)
{
    return std::abs(a - b) <= kSame * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

} // namespace

QString SheetPlainText(const QList<SheetLine> &lines)
{
    QVarLengthArray<double, 8> columns;
    for (const SheetLine &l : lines) {
        if (std::none_of(columns.begin(), columns.end(), [&](double x) { return same(x, l.x); }))
            columns.append(l.x);
    }
    std::sort(columns.begin(), columns.end());
    auto columnOf = [&](double x) {
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (same(columns[i], x))
                return i;
        }
        return qsizetype(0);
    };

    // Top to bottom; lines of the same height keep their sheet order.
    QVarLengthArray<qsizetype, 32> order(lines.size());
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
        [&](qsizetype a, qsizetype b) { return !same(lines.at(a).y, lines.at(b).y) && lines.at(a).y > lines.at(b).y; });

    qsizetype size = 0;
    for (const SheetLine &l : lines)
        size += l.text.size() + 2;
    QString out;
    out.reserve(size);
    // A row's lines by column, each column's lines in sheet order.
    struct Cell
    {
        qsizetype column;
        qsizetype line;
    };
    QVarLengthArray<Cell, 16> row;
    qsizetype i = 0;
    while (i < order.size()) {
        const double y = lines.at(order[i]).y;
        row.clear();
        for (; i < order.size() && same(lines.at(order[i]).y, y); ++i)
            row.append({columnOf(lines.at(order[i]).x), order[i]});
        // A stable insertion sort by column: a row has a few cells.
        for (qsizetype k = 1; k < row.size(); ++k) {
            const Cell c = row[k];
            qsizetype j = k;
            for (; j > 0 && row[j - 1].column > c.column; --j)
                row[j] = row[j - 1];
            row[j] = c;
        }
        qsizetype column = 0;
        qsizetype cellStart = out.size();
        for (const Cell &c : row) {
            for (; column < c.column; ++column) {
                out += u'\t';
                cellStart = out.size();
            }
            // Two lines in one cell (never in the program's sheets) stay apart.
            if (out.size() > cellStart)
                out += u' ';
            const qsizetype at = out.size();
            out += lines.at(c.line).text;
            // A TAB or line end inside a line would split its row or cell.
            QChar *p = out.data();
            for (qsizetype k = at; k < out.size(); ++k) {
                if (control(p[k]))
                    p[k] = u' ';
            }
        }
        out += u'\n';
    }
    return out;
}

QStringList SheetRows(const QList<SheetLine> &lines)
{
    // No line holds a line end of its own: each one ends a row.
    QStringList rows = SheetPlainText(lines).split(u'\n');
    rows.removeLast();
    return rows;
}
