#include "report/ProjectReport.h"

#include "output/SheetOutput.h"
#include "project/ScheduleTable.h"
#include "input/Number.h"
#include "opening/DaylightCheck.h"
#include "opening/OpeningBindings.h"
#include "opening/SmokeCheck.h"
#include "timber/JointBindings.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const PageGeometry g;
constexpr double kText = 3.0; // character height of the tables
constexpr double kRow = 6.0; // table row height
constexpr double kHeaderBottom = 24; // below the running head
constexpr double kFooter = 287; // baseline of the page number

struct Column
{
    QString caption;
    double width;
    bool right = false; // numbers stand at the cell's right
};

struct Row
{
    QStringList cells;
    bool strong = false; // a total: a rule above it
};

PageText text(const QString &s, double x, double baseline, double height = kText, double clip = 0)
{
    PageText t;
    t.text = s;
    t.x = x;
    t.baseline = baseline;
    t.height = height;
    t.width = height;
    t.clipWidth = clip;
    return t;
}

double contentWidth()
{
    return g.width - g.left - g.right;
}

// Pages are built without their running head; the head and the page numbers
// come last, when the count is known.
struct Builder
{
    QList<SheetPage> pages;
    QStringList heads; // the section each page belongs to
    double y = 0;

    void newPage(const QString &head)
    {
        pages.append(SheetPage());
        heads.append(head);
        y = kHeaderBottom + 4;
    }
    SheetPage &page() { return pages.last(); }
    bool fits(double height) const { return y + height <= kFooter - 8; }
    void line(const QString &s, double height = kText, double indent = 0)
    {
        page().lines.append(text(s, g.left + indent, y + height, height, contentWidth() - indent));
        y += height * 1.8;
    }
};

void tableHeader(Builder &b, const QList<Column> &cols)
{
    const double l = g.left, r = g.width - g.right;
    b.page().rules.append({l, b.y, r, b.y});
    double x = l;
    for (const Column &c : cols) {
        b.page().lines.append(text(c.caption, x + 1, b.y + (kRow + kText) / 2 - 0.4, kText, c.width - 2));
        x += c.width;
    }
    b.y += kRow;
    b.page().rules.append({l, b.y, r, b.y});
}

void closeTable(Builder &b, const QList<Column> &cols, double top)
{
    double x = g.left;
    b.page().rules.append({x, top, x, b.y});
    for (const Column &c : cols) {
        x += c.width;
        b.page().rules.append({x, top, x, b.y});
    }
}

// A table across as many pages as it needs, its header again on each.
void table(Builder &b, const QString &title, const QList<Column> &cols, const QList<Row> &rows)
{
    if (!b.fits(kRow * 4))
        b.newPage(b.heads.last());
    b.line(title, 4);
    double top = b.y;
    tableHeader(b, cols);
    for (const Row &row : rows) {
        if (!b.fits(kRow)) {
            closeTable(b, cols, top);
            b.newPage(b.heads.last());
            b.line(title + u"（続き）"_s, 4);
            top = b.y;
            tableHeader(b, cols);
        }
        if (row.strong)
            b.page().rules.append({g.left, b.y, g.width - g.right, b.y});
        double x = g.left;
        for (int i = 0; i < cols.size(); ++i) {
            const Column &c = cols.at(i);
            const QString cell = row.cells.value(i);
            const double advance = TextAdvance(cell, kText, 0);
            const double at = c.right ? std::max(x + 1, x + c.width - 1 - advance) : x + 1;
            b.page().lines.append(text(cell, at, b.y + (kRow + kText) / 2 - 0.4, kText, c.width - 2));
            x += c.width;
        }
        b.y += kRow;
        b.page().rules.append({g.left, b.y, g.width - g.right, b.y});
    }
    closeTable(b, cols, top);
    b.y += 4;
}

bool toNumber(const QString &s, double *v)
{
    return Number::tryDouble(s.trimmed(), v);
}

QString area(double v)
{
    return Number::format("%.2f", v);
}

QString verdictCell(const ScheduleRow &r)
{
    if (!r.error.isEmpty())
        return u"計算不可"_s;
    if (r.verdict.isEmpty())
        return u"未計算"_s;
    return r.verdict;
}

QString nameCell(const QString &name)
{
    return name.isEmpty() ? u"（未入力）"_s : name;
}

// The inputs of a row as the table shows them.
QStringList inputCells(ScheduleKind kind, const ScheduleRow &r)
{
    switch (kind) {
    case ScheduleKind::Daylight:
        return {r.input(OpeningControls::daylightFloor), DaylightCheck::ratioItems().value(r.inputIndex(OpeningControls::daylightRatio)),
            r.input(OpeningControls::daylightOpening), r.result(OpeningControls::daylightCoefficient1)};
    case ScheduleKind::Ventilation:
        return {r.input(OpeningControls::ventilationFloor), u"1/20"_s, r.input(OpeningControls::ventilationOpening)};
    case ScheduleKind::Smoke:
        return {r.input(OpeningControls::smokeFloor), SmokeCheck::ratioItems().value(r.inputIndex(OpeningControls::smokeRatio)),
            r.input(OpeningControls::smokeOpening)};
    case ScheduleKind::Joint:
        return {};
    }
    return {};
}

QList<Column> openingColumns(ScheduleKind kind)
{
    QList<Column> cols{{u"No"_s, 8, true}, {u"室名"_s, 24}, {u"建具"_s, 15}, {u"床面積(式)"_s, 25},
        {u"割合"_s, 14}, {u"開口面積(式)"_s, 25}};
    if (kind == ScheduleKind::Daylight)
        cols.append({u"補正係数"_s, 14, true});
    cols.append({u"必要(㎡)"_s, 17, true});
    cols.append({u"有効(㎡)"_s, 17, true});
    cols.append({u"判定"_s, 16, false});
    if (kind == ScheduleKind::Ventilation)
        cols.append({u"換気扇"_s, 14});
    // The last column takes what is left of the width.
    double used = 0;
    for (const Column &c : cols)
        used += c.width;
    cols.last().width += contentWidth() - used;
    return cols;
}

void openingTable(Builder &b, const Project &p, ScheduleKind kind)
{
    const ScheduleInfo &info = scheduleInfo(kind);
    b.newPage(info.title);
    const QList<ScheduleRow> &rows = p.rows(kind);
    if (rows.isEmpty()) {
        b.line(info.title + u"：検討した行はありません。"_s, 4);
        return;
    }
    QList<Row> out;
    int ng = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const ScheduleRow &r = rows.at(i);
        Row row;
        row.cells << QString::number(i + 1) << nameCell(Project::roomOf(kind, r))
                  << nameCell(Project::codeOf(kind, r)) << inputCells(kind, r) << r.result(info.required)
                  << r.result(info.effective) << verdictCell(r);
        if (kind == ScheduleKind::Ventilation)
            row.cells << r.result(OpeningControls::ventilationFanCount).trimmed();
        ng += r.isNg() ? 1 : 0;
        out.append(row);
    }
    const QList<Column> cols = openingColumns(kind);
    const int inputs = int(inputCells(kind, rows.first()).size());
    auto totalRow = [&](const QString &label, double required, double effective, const QString &verdict) {
        Row row;
        row.strong = true;
        row.cells << QString() << label << QString();
        for (int k = 0; k < inputs; ++k)
            row.cells << QString();
        row.cells << area(required) << area(effective) << verdict;
        return row;
    };
    // Each room once: its required area against its windows together.
    const QList<RoomTotal> totals = RoomTotals(p, kind);
    for (const RoomTotal &t : totals)
        out.append(totalRow(u"%1 計（%2箇所）"_s.arg(t.room).arg(t.windows), t.required, t.effective,
            t.ng() ? u"NG"_s : u"OK"_s));
    double required = 0, effective = 0;
    QStringList seen;
    for (const ScheduleRow &r : rows) {
        double v = 0;
        const QString room = Project::roomOf(kind, r);
        if (toNumber(r.result(info.effective), &v))
            effective += v;
        if (toNumber(r.result(info.required), &v)) {
            // A room's several windows share its one requirement.
            bool several = false;
            for (const RoomTotal &t : totals)
                several = several || t.room == room;
            if (!several)
                required += v;
        }
    }
    for (const RoomTotal &t : totals)
        required += t.required;
    out.append(totalRow(u"合計 %1 行"_s.arg(rows.size()), required, effective, u"NG %1 件"_s.arg(ng)));
    table(b, u"%1の検討表"_s.arg(info.title), cols, out);
}

void jointTable(Builder &b, const Project &p)
{
    const ScheduleInfo &info = scheduleInfo(ScheduleKind::Joint);
    b.newPage(info.title);
    const QList<ScheduleRow> &rows = p.rows(ScheduleKind::Joint);
    if (rows.isEmpty()) {
        b.line(info.title + u"：検討した柱はありません。"_s, 4);
        return;
    }
    const double rest = (contentWidth() - 8 - 18 - 18) / 4;
    const QList<Column> cols{{u"No"_s, 8, true}, {u"符号"_s, 18}, {u"規模"_s, 18}, {u"2階 X方向"_s, rest},
        {u"1階 X方向"_s, rest}, {u"2階 Y方向"_s, rest}, {u"1階 Y方向"_s, rest}};
    QList<Row> out;
    int errors = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const ScheduleRow &r = rows.at(i);
        Row row;
        row.cells << QString::number(i + 1) << nameCell(Project::roomOf(ScheduleKind::Joint, r))
                  << (r.inputIndex(JointControls::storeys) == 0 ? u"平屋建て"_s : u"2階建て"_s);
        if (!r.error.isEmpty()) {
            row.cells << u"計算不可"_s;
            ++errors;
        } else {
            for (const QString &name : info.results)
                row.cells << ScheduleTable::jointShort(r.result(name));
        }
        out.append(row);
    }
    Row total;
    total.strong = true;
    total.cells << QString() << u"合計 %1 本"_s.arg(rows.size()) << QString()
                << (errors ? u"計算不可 %1 本"_s.arg(errors) : QString());
    out.append(total);
    table(b, u"柱頭・柱脚の仕口の検討表"_s, cols, out);
    b.line(u"各欄は N 値と仕口の仕様。仕様は平成12年建設省告示第1460号第二号による。"_s);
}

void cover(Builder &b, const Project &p, const QString &printedDate)
{
    b.newPage(u"表紙"_s);
    b.y = 70;
    b.line(u"構造・採光等 計算書"_s, 8, 30);
    b.y = 110;
    const double l = g.left + 15, mid = l + 30, r = g.width - g.right - 15;
    const QList<QPair<QString, QString>> data{{u"物件名"_s, p.info.name}, {u"所在地"_s, p.info.address},
        {u"設計者"_s, p.info.designer}, {u"作成日"_s, TitleDateOf(p.info.date)}, {u"出力日"_s, printedDate}};
    const double top = b.y;
    for (const auto &[caption, value] : data) {
        b.page().rules.append({l, b.y, r, b.y});
        b.page().lines.append(text(caption, l + 2, b.y + 6.5, 4, 26));
        b.page().lines.append(text(value, mid + 2, b.y + 6.5, 4, r - mid - 4));
        b.y += 10;
    }
    b.page().rules.append({l, b.y, r, b.y});
    b.page().rules.append({l, top, l, b.y});
    b.page().rules.append({mid, top, mid, b.y});
    b.page().rules.append({r, top, r, b.y});

    b.y += 15;
    b.line(u"検討の一覧"_s, 4, 15);
    for (ScheduleKind kind : kScheduleKinds) {
        int ng = 0;
        for (const ScheduleRow &row : p.rows(kind))
            ng += row.isNg() ? 1 : 0;
        b.line(
            u"%1　%2 行　NG %3 件"_s.arg(scheduleInfo(kind).title).arg(p.rows(kind).size()).arg(ng), 3.5, 20);
    }
    b.line(p.wall.present ? u"必要壁量　%1"_s.arg(verdictCell(p.wall.row)) : u"必要壁量　なし"_s, 3.5, 20);
}

void wallSection(Builder &b, const Project &p, const QString &printedDate)
{
    b.newPage(u"必要壁量"_s);
    if (!p.wall.present) {
        b.line(u"必要壁量：壁量のデータはありません。"_s, 4);
        return;
    }
    const ScheduleRow &r = p.wall.row;
    if (!r.error.isEmpty()) {
        b.line(u"必要壁量：計算できませんでした。"_s, 4);
        for (const QString &l : r.error.split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts))
            b.line(l, kText, 4);
        return;
    }
    QList<Row> rows;
    for (const auto &[name, value] : r.results) {
        if (value.isEmpty())
            continue;
        rows.append(Row{{ScheduleTable::wallResultCaption(name), value}});
    }
    Row total;
    total.strong = true;
    total.cells << u"判定"_s << verdictCell(r);
    rows.append(total);
    table(b, u"必要壁量の計算結果"_s, {{u"項目"_s, 125}, {u"値"_s, contentWidth() - 125}}, rows);

    if (!p.wall.sheet.isValid())
        return;
    // The sheet as printed alone, its title block numbered within the report.
    const QList<SheetPage> sheet
        = LayoutSheetPages(p.wall.sheet, {p.info.name, p.wall.sheet.check, printedDate});
    for (const SheetPage &page : sheet) {
        b.pages.append(page);
        b.heads.append(QString()); // the title block names it already
    }
}

} // namespace

QList<RoomTotal> RoomTotals(const Project &project, ScheduleKind kind)
{
    const ScheduleInfo &info = scheduleInfo(kind);
    QList<RoomTotal> out;
    for (const ScheduleRow &r : project.rows(kind)) {
        const QString room = Project::roomOf(kind, r);
        if (room.isEmpty() || !r.error.isEmpty())
            continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const RoomTotal &t) { return t.room == room; });
        if (it == out.end()) {
            out.append({room, 0, 0, 0});
            it = out.end() - 1;
        }
        double v = 0;
        ++it->windows;
        if (toNumber(r.result(info.required), &v))
            it->required = std::max(it->required, v);
        if (toNumber(r.result(info.effective), &v))
            it->effective += v;
    }
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const RoomTotal &t) { return t.windows < 2; }), out.end());
    return out;
}

QList<SheetPage> LayoutProjectReport(const Project &project, const QString &printedDate)
{
    Builder b;
    cover(b, project, printedDate);
    for (ScheduleKind kind : {ScheduleKind::Daylight, ScheduleKind::Ventilation, ScheduleKind::Smoke})
        openingTable(b, project, kind);
    jointTable(b, project);
    wallSection(b, project, printedDate);

    const int count = int(b.pages.size());
    static const QRegularExpression pageNo(u"^\\d+ / \\d+$"_s);
    const QString name = project.info.name.isEmpty() ? u"（物件名なし）"_s : project.info.name;
    for (int i = 0; i < count; ++i) {
        SheetPage &page = b.pages[i];
        const QString number = u"%1 / %2"_s.arg(i + 1).arg(count);
        if (b.heads.at(i).isEmpty()) {
            for (PageText &t : page.title) {
                if (pageNo.match(t.text).hasMatch())
                    t.text = number;
            }
        } else {
            const double r = g.width - g.right;
            page.title.append(text(u"物件名：%1"_s.arg(name), g.left, g.top + 5, 3.5, 120));
            const QString head = b.heads.at(i);
            page.title.append(text(head, r - TextAdvance(head, 3.5, 0), g.top + 5, 3.5));
            page.rules.append({g.left, g.top + 7, r, g.top + 7});
        }
        page.title.append(text(name, g.left, kFooter, 3, 120));
        page.title.append(text(number, g.width - g.right - TextAdvance(number, 3, 0), kFooter, 3));
    }
    return b.pages;
}
