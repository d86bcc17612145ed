#include "report/ProjectReport.h"

#include "project/RoomVerdicts.h"
#include "output/SheetOutput.h"
#include "project/ScheduleTable.h"
#include "input/PrintedDigits.h"
#include "input/Number.h"
#include "opening/DaylightCheck.h"
#include "opening/OpeningBindings.h"
#include "opening/SmokeCheck.h"
#include "timber/JointBindings.h"
#include "report/JointDetails.h"
#include "report/ReportRules.h"
#include "cases/FrameFactory.h"
#include "project/ProjectRunner.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "timber/BuildingDataBindings.h"
#include "timber/TimberFrameModel.h"
#include "timber/TimberOutputBindings.h"
#include "timber/WallBindings.h"
#include "timber/WallCaptions.h"
#include "input/PrintedDigits.h"
#include "timber/WallTab.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const PageGeometry g;
constexpr double kText = 3.0; // character height of the tables
constexpr double kRow = 6.0; // table row height
constexpr double kHeaderBottom = 24; // below the running head
constexpr double kFooter = 287; // baseline of the page number
constexpr double kWrapped = 1.35; // line pitch of a wrapped cell, in character heights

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

bool breaksAfter(QChar c)
{
    static const QString after = u" +-*/=X×、，,）)]・"_s;
    return after.contains(c);
}

// The text in lines no wider than width: a long formula wraps, never cut.
// A line breaks after a blank or an operator where one is in it, else
// where it is full.
QStringList wrap(const QString &s, double width, double height)
{
    QStringList out;
    QString rest = s;
    while (!rest.isEmpty()) {
        if (TextAdvance(rest, height, 0) <= width) {
            out.append(rest);
            break;
        }
        int fit = 1;
        while (fit < rest.size() && TextAdvance(rest.left(fit + 1), height, 0) <= width)
            ++fit;
        if (fit < rest.size() && rest.at(fit - 1).isHighSurrogate())
            --fit;
        int cut = fit;
        for (int i = fit; i > fit / 2; --i) {
            if (breaksAfter(rest.at(i - 1))) {
                cut = i;
                break;
            }
        }
        out.append(rest.left(cut));
        rest = rest.mid(cut);
    }
    if (out.isEmpty())
        out.append(QString());
    return out;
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
        const QStringList parts = wrap(s, contentWidth() - indent, height);
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0 && !fits(height * 1.8))
                newPage(heads.last());
            page().lines.append(text(parts.at(i), g.left + indent, y + height, height, contentWidth() - indent));
            y += height * (i + 1 < parts.size() ? kWrapped : 1.8);
        }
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
        // Each cell wraps inside its width; the row grows to its longest.
        QList<QStringList> cells;
        int lines = 1;
        for (int i = 0; i < cols.size(); ++i) {
            cells.append(wrap(row.cells.value(i), cols.at(i).width - 2, kText));
            lines = std::max(lines, int(cells.last().size()));
        }
        const double height = kRow + (lines - 1) * kText * kWrapped;
        if (!b.fits(height)) {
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
            for (int k = 0; k < cells.at(i).size(); ++k) {
                const QString &part = cells.at(i).at(k);
                const double advance = TextAdvance(part, kText, 0);
                const double at = c.right ? std::max(x + 1, x + c.width - 1 - advance) : x + 1;
                const double baseline = b.y + (kRow + kText) / 2 - 0.4 + k * kText * kWrapped;
                b.page().lines.append(text(part, at, baseline, kText, c.width - 2));
            }
            x += c.width;
        }
        b.y += height;
        b.page().rules.append({g.left, b.y, g.width - g.right, b.y});
    }
    closeTable(b, cols, top);
    b.y += 4;
}

bool toNumber(const QString &s, double *v)
{
    return Number::tryDouble(s.trimmed(), v);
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

// The part of a schedule one table reports: the smoke schedule holds the
// smoke exhaust of rooms and the fire-access windows of storeys.
using ScheduleTable::Part;

bool inPart(ScheduleKind kind, Part part, const ScheduleRow &r)
{
    return part == Part::Whole || ScheduleTable::partOf(kind, r) == part;
}

QString pageTitle(ScheduleKind kind, Part part)
{
    if (part == Part::SmokeExhaust)
        return u"排煙"_s;
    if (part == Part::FireAccess)
        return u"有窓"_s;
    return scheduleInfo(kind).title;
}

QString requiredArea(double v)
{
    return PrintedDigits::formatRequired("%.2f", v);
}

QString providedArea(double v)
{
    return PrintedDigits::formatProvided("%.2f", v);
}

// Zone, D, H and the coefficient's formula of each daylight window, so that
// a reviewer can work the coefficient again.
void daylightCoefficients(Builder &b, const QList<ScheduleRow> &rows)
{
    QStringList districts;
    for (const OpeningBindings::Declaration &d : OpeningBindings::declarations()) {
        if (d.name == OpeningControls::daylightDistrict)
            districts = d.items;
    }
    const QList<Column> cols{{u"No"_s, 8, true}, {u"室名"_s, 20}, {u"建具"_s, 14}, {u"用途地域"_s, 39},
        {u"道に"_s, 15}, {u"D(m)"_s, 11, true}, {u"H(m)"_s, 11, true}, {u"算定式 D/H×k−c"_s, contentWidth() - 131},
        {u"係数"_s, 13, true}};
    QList<Row> out;
    for (int i = 0; i < rows.size(); ++i) {
        const ScheduleRow &r = rows.at(i);
        const int district = r.inputIndex(OpeningControls::daylightDistrict);
        const DaylightCheck::Rule rule = DaylightCheck::ruleOf(DaylightCheck::ZoningDistrict(district));
        const bool onRoad = r.inputIndex(OpeningControls::daylightRoad) == int(DaylightCheck::RoadFrontage::OnRoad);
        auto pattern = [&](const QString &dName, const QString &hName, const QString &shown, bool first) {
            double d = 0, h = 0;
            QString formula;
            if (toNumber(r.input(dName), &d) && toNumber(r.input(hName), &h) && h != 0)
                formula = u"%1/%2×%3−%4 = %5"_s.arg(Number::general(d), Number::general(h), Number::general(rule.k),
                    Number::general(rule.c), Number::format("%.2f", d / h * rule.k - rule.c));
            Row row;
            row.cells << (first ? QString::number(i + 1) : QString())
                      << (first ? nameCell(Project::roomOf(ScheduleKind::Daylight, r)) : QString())
                      << (first ? nameCell(Project::codeOf(ScheduleKind::Daylight, r)) : u"（パターン2）"_s)
                      << (first ? districts.value(district) : QString()) << (onRoad ? u"面する"_s : u"面しない"_s)
                      << r.input(dName) << r.input(hName) << formula << shown;
            out.append(row);
        };
        pattern(OpeningControls::daylightDistance1, OpeningControls::daylightHeight1,
            r.result(OpeningControls::daylightCoefficient1), true);
        double d2 = 0;
        if (toNumber(r.input(OpeningControls::daylightDistance2), &d2) && d2 > 0)
            pattern(OpeningControls::daylightDistance2, OpeningControls::daylightHeight2,
                r.result(OpeningControls::daylightCoefficient2), false);
    }
    table(b, u"採光補正係数の算定（令第20条）"_s, cols, out);
    b.line(u"係数は道に面するとき又は D が T（住居系 7m、工業系 5m、商業系等 4m）以上のとき 1 以上、いずれも 3 以下。"_s);
}

void openingTable(Builder &b, const Project &p, ScheduleKind kind, Part part = Part::Whole)
{
    const ScheduleInfo &info = scheduleInfo(kind);
    const QString title = pageTitle(kind, part);
    b.newPage(title);
    const QList<ScheduleRow> &all = p.rows(kind);
    QList<ScheduleRow> rows;
    QList<int> numbers; // the row's place in its schedule
    for (int i = 0; i < all.size(); ++i) {
        if (inPart(kind, part, all.at(i))) {
            rows.append(all.at(i));
            numbers.append(i);
        }
    }
    if (rows.isEmpty()) {
        b.line(title + u"：検討した行はありません。"_s, 4);
        return;
    }
    b.line(ReportRules::openingRule(kind, part));
    // Each room (each storey for fire-access windows) once: its required area
    // against its windows together. A window alone has no verdict.
    QList<RoomVerdict> rooms;
    for (const RoomVerdict &room : RoomVerdicts::of(p, kind)) {
        if (part == Part::Whole || room.storey == (part == Part::FireAccess))
            rooms.append(room);
    }
    auto roomOfRow = [&](int scheduleRow) -> const RoomVerdict * {
        for (const RoomVerdict &room : rooms) {
            if (room.rows.contains(scheduleRow))
                return &room;
        }
        return nullptr;
    };
    QList<Row> out;
    for (int i = 0; i < rows.size(); ++i) {
        const ScheduleRow &r = rows.at(i);
        const RoomVerdict *room = roomOfRow(numbers.at(i));
        Row row;
        row.cells << QString::number(i + 1) << nameCell(Project::roomOf(kind, r))
                  << nameCell(Project::codeOf(kind, r)) << inputCells(kind, r) << r.result(info.required)
                  << r.result(info.effective) << (room ? room->verdictText() : verdictCell(r));
        if (kind == ScheduleKind::Ventilation)
            row.cells << r.result(OpeningControls::ventilationFanCount).trimmed();
        out.append(row);
    }
    QList<Column> windowColumns = openingColumns(kind);
    if (part == Part::FireAccess)
        windowColumns[1].caption = u"階"_s;
    table(b, u"%1の検討表（開口部ごと）"_s.arg(title), windowColumns, out);

    const bool storeys = part == Part::FireAccess;
    const QList<Column> cols{{u"No"_s, 8, true}, {storeys ? u"階"_s : u"室名"_s, 40}, {u"開口部"_s, 16, true},
        {u"床面積(㎡)"_s, 22, true}, {u"割合"_s, 14}, {u"必要(㎡)"_s, 20, true}, {u"有効 計(㎡)"_s, 22, true},
        {u"判定"_s, contentWidth() - 142}};
    QList<Row> roomRows;
    int ng = 0;
    QStringList notes;
    for (int i = 0; i < rooms.size(); ++i) {
        const RoomVerdict &room = rooms.at(i);
        const bool figures = room.error.isEmpty();
        roomRows.append(Row{{QString::number(i + 1), nameCell(room.name), u"%1箇所"_s.arg(room.rows.size()),
            figures ? providedArea(room.floorArea) : QString(), room.ratio,
            figures ? requiredArea(room.requiredArea) : QString(),
            figures ? providedArea(room.providedArea) : QString(), room.verdictText()}});
        ng += room.isNg() ? 1 : 0;
        if (!room.error.isEmpty()) {
            // A sentence a line, so that no message runs past the page.
            notes.append(u"%1 %2："_s.arg(QString::number(i + 1), nameCell(room.name)));
            for (const QString &sentence : room.error.split(u'。', Qt::SkipEmptyParts))
                notes.append(u"　"_s + sentence + u'。');
        }
    }
    const QString unit = storeys ? u"階"_s : u"室"_s;
    table(b, u"%1の判定（%2ごと）"_s.arg(title, unit), cols, roomRows);
    b.line(u"%1 %2、NG %3 %2"_s.arg(QString::number(rooms.size()), unit, QString::number(ng)));
    for (const QString &n : std::as_const(notes))
        b.line(n);
    if (kind == ScheduleKind::Daylight)
        daylightCoefficients(b, rows);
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
    b.line(ReportRules::jointRule());
    // Each column's hardware, and its walls where not braces alone.
    for (const ScheduleRow &r : rows) {
        for (const QString &l : jointDetails(r)) {
            if (!b.fits(kText * 1.8))
                b.newPage(info.title);
            b.line(l);
        }
    }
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
    // The opening checks count rooms (storeys for fire-access windows), not windows.
    const QList<RoomVerdict> rooms = RoomVerdicts::all(p);
    const std::pair<QString, std::function<bool(const RoomVerdict &)>> parts[] = {
        {u"採光"_s, [](const RoomVerdict &r) { return r.kind == ScheduleKind::Daylight; }},
        {u"換気"_s, [](const RoomVerdict &r) { return r.kind == ScheduleKind::Ventilation; }},
        {u"排煙"_s, [](const RoomVerdict &r) { return r.kind == ScheduleKind::Smoke && !r.storey; }},
        {u"有窓"_s, [](const RoomVerdict &r) { return r.kind == ScheduleKind::Smoke && r.storey; }},
    };
    for (const auto &[title, belongs] : parts) {
        int count = 0, windows = 0, ng = 0;
        for (const RoomVerdict &r : rooms) {
            if (!belongs(r))
                continue;
            ++count;
            windows += int(r.rows.size());
            ng += r.isNg() ? 1 : 0;
        }
        const QString unit = title == u"有窓" ? u"階"_s : u"室"_s;
        b.line(u"%1　%2 %3（開口部 %4 箇所）　NG %5 %3"_s.arg(title, QString::number(count), unit,
                   QString::number(windows), QString::number(ng)),
            3.5, 20);
    }
    {
        int ng = 0;
        for (const ScheduleRow &row : p.rows(ScheduleKind::Joint))
            ng += row.isNg() ? 1 : 0;
        b.line(u"%1　%2 本　NG %3 本"_s.arg(scheduleInfo(ScheduleKind::Joint).title,
                   QString::number(p.rows(ScheduleKind::Joint).size()), QString::number(ng)),
            3.5, 20);
    }
    b.line(p.wall.present ? u"必要壁量　%1"_s.arg(verdictCell(p.wall.row)) : u"必要壁量　なし"_s, 3.5, 20);
    if (p.column.present)
        b.line(u"柱の小径　%1 本　NG %2 件"_s.arg(ScheduleTable::columnRows(p.column.row).size())
                   .arg(p.failingColumns()),
            3.5, 20);
}

// The column size: each listed column with its verdict, then the tab's sheet
// (inputs, formulas with their values, 令43条 and 平12建告1349号).
void columnSection(Builder &b, const Project &p, const QString &printedDate)
{
    if (!p.column.present)
        return;
    b.newPage(u"柱の小径"_s);
    const ScheduleRow &r = p.column.row;
    if (!r.error.isEmpty()) {
        b.line(u"柱の小径：計算できませんでした。"_s, 4);
        for (const QString &l : r.error.split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts))
            b.line(l, kText, 4);
        return;
    }
    QList<Row> rows;
    for (const QStringList &cells : ScheduleTable::columnRows(r)) {
        Row row;
        row.cells = cells;
        rows.append(row);
    }
    const QStringList headers = ScheduleTable::columnHeaders();
    const double widths[] = {16, 12, 12, 24, 18, 0, 14};
    QList<Column> columns;
    double rest = contentWidth();
    for (int i = 0; i < headers.size(); ++i)
        rest -= widths[i];
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers[i], widths[i] > 0 ? widths[i] : rest, i == 4});
    table(b, u"柱の小径（令43条・平12建告1349号）"_s, columns, rows);

    if (!p.column.sheet.isValid())
        return;
    const QList<SheetPage> sheet
        = LayoutSheetPages(p.column.sheet, {p.info.name, p.column.sheet.check, printedDate});
    for (const SheetPage &page : sheet) {
        b.pages.append(page);
        b.heads.append(QString());
    }
}

// The wall tab with the row's inputs, calculated again: what the wall pages quote.
struct WallRun
{
    AppState app;
    MemoryClipboard clipboard;
    std::unique_ptr<FormModel> model;
    TimberFrameModel *timber = nullptr;
    bool ran = false;
};

std::unique_ptr<WallRun> runWall(const Project &p)
{
    auto run = std::make_unique<WallRun>();
    run->app.openingOutput = p.openingOutput;
    run->app.timberOutput = p.timberOutput;
    InitialTextStyles(run->app.textStyles);
    run->model = createFrameModel(u"timber"_s, run->app, run->clipboard);
    run->timber = dynamic_cast<TimberFrameModel *>(run->model.get());
    run->model->start();
    run->model->changeTab(TimberControls::wallPage);
    ProjectRunner::applyInputs(*run->model, p.wall.row.inputs);
    run->ran = run->timber && run->model->press(WallControls::calculate).sent;
    return run;
}

// Ratios print cut at their digits, required lengths rounded up.
QString cutText(double v)
{
    return Number::format("%.2f", WallCheck::CutDecimals(v, 2));
}

QString requiredText(double v)
{
    return Number::format("%.2f", PrintedDigits::roundRequiredUp(v, 2));
}

QString inputText(const FormModel &m, const QString &name)
{
    const Control &c = m.control(name);
    return c.text.trimmed().isEmpty() ? u"（空欄）"_s : c.text.trimmed();
}

// The building's data as the formula read it.
void buildingTable(Builder &b, const FormModel &m)
{
    QList<Row> rows;
    for (const QStringList *list : {&BuildingDataBindings::choiceFields(), &BuildingDataBindings::numberFields()}) {
        for (const QString &name : *list) {
            if (!m.has(name) || !m.control(name).enabled)
                continue;
            rows.append(Row{{BuildingDataBindings::captionOf(name), inputText(m, name)}});
        }
    }
    const double first = 95;
    table(b, u"建物データ（令和7年4月以降の算定式）"_s, {{u"項目"_s, first}, {u"値"_s, contentWidth() - first}}, rows);
}

// Existing walls per storey and direction, and the side quarters' strips.
void existingAndStrips(Builder &b, const Project &p, const WallRun &run)
{
    using namespace Wall;
    const FormModel &m = *run.model;
    const WallResult &r = run.timber->wall().result();
    const bool two = p.wall.row.inputIndex(WallControls::storeys) == int(WallStoreys::Two);
    // A field of the tab as typed, found by the caption that names it.
    auto typed = [&](WallField field) {
        const QString caption = WallBindings::caption(field);
        for (const ControlValue &v : p.wall.row.inputs)
            if (m.has(v.name) && WallBindings::captionOf(v.name) == caption)
                return inputText(m, v.name);
        return QString();
    };
    const QString floors[] = {u"2階"_s, u"1階"_s};
    const QString dirs[] = {u"X方向"_s, u"Y方向"_s};

    QList<Row> whole;
    for (int f = two ? Upper : Ground; f <= Ground; ++f) {
        for (int d = X; d <= Y; ++d) {
            whole.append(Row{{floors[f], dirs[d], requiredText(r.adopted[f][d]),
                Number::format("%.2f", WallCheck::CutDecimals(r.existing[f][d], 2)), r.wholeVerdict[f][d].trimmed()}});
        }
    }
    const double w = contentWidth() / 5;
    table(b, u"存在壁量（階・方向別）"_s,
        {{u"階"_s, w}, {u"方向"_s, w}, {u"必要壁量(m)"_s, w, true}, {u"存在壁量(m)"_s, w, true}, {u"判定"_s, w}},
        whole);

    const QString sides[] = {u"上側"_s, u"下側"_s, u"左側"_s, u"右側"_s};
    QList<Row> strips;
    for (int f = two ? Upper : Ground; f <= Ground; ++f) {
        for (int s = Top; s <= Right; ++s) {
            const Direction d = s <= Bottom ? X : Y;
            Row row;
            row.cells << floors[f] << dirs[d] << sides[s] << typed(WallFields::stripArea(Floor(f), Side(s)))
                      << requiredText(r.stripRequired[f][s]) << typed(WallFields::stripWall(Floor(f), Side(s)))
                      << cutText(r.fulfilment[f][s]);
            // The wall ratio of the direction stands on its second strip.
            if (s == Bottom || s == Right)
                row.cells << cutText(r.wallRatio[f][d]) << (r.wallRatio[f][d] >= 0.5 ? u"OK"_s : u"NG"_s);
            strips.append(row);
        }
    }
    const double c = contentWidth() / 9;
    table(b, u"側端部分（四分割法）"_s,
        {{u"階"_s, c}, {u"方向"_s, c}, {u"側端"_s, c}, {u"床面積(㎡)"_s, c, true}, {u"必要壁量(m)"_s, c, true},
            {u"存在壁量(m)"_s, c, true}, {u"充足率"_s, c, true}, {u"壁率比"_s, c, true}, {u"判定"_s, c}},
        strips);
    b.line(r.ratioMessage.trimmed());
}

void wallSection(Builder &b, const Project &p, const QString &printedDate)
{
    b.newPage(u"必要壁量"_s);
    if (!p.wall.present) {
        b.line(u"必要壁量：壁量のデータはありません。"_s, 4);
        return;
    }
    const ScheduleRow &r = p.wall.row;
    const bool formula = r.inputIndex(WallControls::method) != int(WallMethod::Table);
    b.line(ReportRules::wallRule(formula));
    b.line(ReportRules::sideQuarterRule());
    if (!r.error.isEmpty()) {
        b.line(u"必要壁量：計算できませんでした。"_s, 4);
        for (const QString &l : r.error.split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts))
            b.line(l, kText, 4);
        return;
    }
    const std::unique_ptr<WallRun> run = runWall(p);
    if (formula && run->timber)
        buildingTable(b, *run->model);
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
    if (run->ran)
        existingAndStrips(b, p, *run);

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

QList<SheetPage> LayoutProjectReport(const Project &project, const QString &printedDate)
{
    Builder b;
    cover(b, project, printedDate);
    openingTable(b, project, ScheduleKind::Daylight);
    openingTable(b, project, ScheduleKind::Ventilation);
    openingTable(b, project, ScheduleKind::Smoke, Part::SmokeExhaust);
    openingTable(b, project, ScheduleKind::Smoke, Part::FireAccess);
    jointTable(b, project);
    wallSection(b, project, printedDate);
    columnSection(b, project, printedDate);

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
