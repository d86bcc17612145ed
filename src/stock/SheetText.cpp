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

namespace {

// Calls row(cells) for each row, top to bottom; cells[i] is column i's text.
template <typename Row> void walkRows(const QList<SheetLine> &lines, Row row)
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

    QVarLengthArray<QString, 8> cells;
    qsizetype i = 0;
    while (i < order.size()) {
        const double y = lines.at(order[i]).y;
        cells.clear();
        for (; i < order.size() && same(lines.at(order[i]).y, y); ++i) {
            const SheetLine &l = lines.at(order[i]);
            const QString text = oneCell(l.text);
            const qsizetype col = columnOf(l.x);
            while (cells.size() <= col)
                cells.append(QString());
            // Two lines in one cell (never in the program's sheets) stay apart.
            cells[col] = cells[col].isEmpty() ? text : cells[col] + u' ' + text;
        }
        row(cells);
    }
}

template <typename Out, typename Cells> void appendCells(Out &out, const Cells &cells)
{
    for (qsizetype c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out += u'\t';
        out += cells[c];
    }
}

} // namespace

QStringList SheetRows(const QList<SheetLine> &lines)
{
    QStringList rows;
    walkRows(lines, [&](const auto &cells) {
        QString row;
        appendCells(row, cells);
        rows.append(row);
    });
    return rows;
}

QString SheetPlainText(const QList<SheetLine> &lines)
{
    qsizetype size = 0;
    for (const SheetLine &l : lines)
        size += l.text.size() + 2;
    QString out;
    out.reserve(size);
    walkRows(lines, [&](const auto &cells) {
        appendCells(out, cells);
        out += u'\n';
    });
    return out;
}
