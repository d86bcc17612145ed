#include "project/ScheduleTable.h"
#include "project/RoomVerdicts.h"
#include "timber/ColumnBindings.h"
#include "timber/WallBindings.h"

#include "timber/WallCaptions.h"
#include "opening/OpeningBindings.h"
#include "timber/JointBindings.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ScheduleTable {

QString jointShort(const QString &result)
{
    // The last "=" outside brackets: "(N×5.3=32.44kN以上の接合)" has its own.
    qsizetype eq = -1;
    int depth = 0;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = std::max(0, depth - 1);
        else if (c == u'=' && depth == 0)
            eq = i;
    }
    return (eq < 0 ? result : result.mid(eq + 1)).simplified();
}

QString wallResultCaption(const QString &name)
{
    static const QHash<QString, QString> captions{
        {WallControls::upperWallXVerdict, u"2階 X方向 存在壁量の判定"_s},
        {WallControls::groundWallXVerdict, u"1階 X方向 存在壁量の判定"_s},
        {WallControls::upperWallYVerdict, u"2階 Y方向 存在壁量の判定"_s},
        {WallControls::groundWallYVerdict, u"1階 Y方向 存在壁量の判定"_s},
        {WallControls::upperRatioX, u"2階 X方向 壁率比"_s},
        {WallControls::groundRatioX, u"1階 X方向 壁率比"_s},
        {WallControls::upperRatioY, u"2階 Y方向 壁率比"_s},
        {WallControls::groundRatioY, u"1階 Y方向 壁率比"_s},
        {WallControls::ratioMessage, u"四分割法（壁率比）の判定"_s},
    };
    const QString caption = captions.value(name);
    if (!caption.isEmpty())
        return caption;
    const QString field = WallFieldCaption(name);
    return field.isEmpty() ? name : field;
}

QString verdictText(const ScheduleRow &row)
{
    if (!row.error.isEmpty())
        return u"計算不可"_s;
    return row.verdict.isEmpty() ? u"—"_s : row.verdict;
}

QList<Part> parts(ScheduleKind kind)
{
    if (kind == ScheduleKind::Smoke)
        return {Part::SmokeExhaust, Part::FireAccess};
    return {Part::Whole};
}

Part partOf(ScheduleKind kind, const ScheduleRow &row)
{
    if (kind != ScheduleKind::Smoke)
        return Part::Whole;
    return RoomVerdicts::isFireAccess(kind, row) ? Part::FireAccess : Part::SmokeExhaust;
}

QList<int> rowsOf(const Project &project, ScheduleKind kind, Part part)
{
    QList<int> out;
    const QList<ScheduleRow> &list = project.rows(kind);
    for (int i = 0; i < list.size(); ++i) {
        if (part == Part::Whole || partOf(kind, list.at(i)) == part)
            out.append(i);
    }
    return out;
}

QString partTitle(ScheduleKind kind, Part part)
{
    switch (part) {
    case Part::SmokeExhaust:
        return u"排煙"_s;
    case Part::FireAccess:
        return u"消防有窓"_s;
    case Part::Whole:
        break;
    }
    return scheduleInfo(kind).title;
}

QStringList headers(ScheduleKind kind, Part part)
{
    if (kind == ScheduleKind::Joint)
        return {u"符号"_s, u"規模"_s, u"2階 X方向"_s, u"1階 X方向"_s, u"2階 Y方向"_s, u"1階 Y方向"_s};
    // Fire-access windows are judged by storey, the storey named where a room is.
    const bool storeys = part == Part::FireAccess;
    return {storeys ? u"階"_s : u"室名"_s, u"建具符号"_s, u"床面積"_s, u"開口面積"_s, u"必要開口面積"_s,
        u"有効開口面積"_s, u"窓単独の判定"_s, u"割合"_s, storeys ? u"階の判定"_s : u"室の判定"_s};
}

QStringList cells(ScheduleKind kind, const ScheduleRow &row)
{
    const ScheduleInfo &info = scheduleInfo(kind);
    const QString room = Project::roomOf(kind, row);
    const QString shownRoom = room.isEmpty() ? u"（未入力）"_s : room;
    if (kind == ScheduleKind::Joint) {
        QStringList out{shownRoom, row.inputIndex(JointControls::storeys) == 0 ? u"平屋建て"_s : u"2階建て"_s};
        for (const QString &name : info.results)
            out << (row.error.isEmpty() ? jointShort(row.result(name)) : u"計算不可"_s);
        return out;
    }
    QString code = Project::codeOf(kind, row);
    if (code.isEmpty() && info.keyByCode)
        code = u"（未入力）"_s;
    static const QStringList floors{OpeningControls::daylightFloor, OpeningControls::ventilationFloor, OpeningControls::smokeFloor};
    static const QStringList openings{OpeningControls::daylightOpening, OpeningControls::ventilationOpening, OpeningControls::smokeOpening};
    const int i = int(kind);
    QString ratio = u"1/20"_s;
    if (kind == ScheduleKind::Daylight)
        ratio = DaylightCheck::ratioOf(DaylightCheck::Ratio(row.inputIndex(OpeningControls::daylightRatio)));
    else if (kind == ScheduleKind::Smoke)
        ratio = SmokeCheck::ratioOf(SmokeCheck::Ratio(row.inputIndex(OpeningControls::smokeRatio)));
    return {shownRoom, code, row.input(floors.at(i)), row.input(openings.at(i)), row.result(info.required),
        row.result(info.effective), verdictText(row), ratio, QString()};
}

QList<QPair<QString, QString>> roomCells(const Project &project, ScheduleKind kind)
{
    QList<QPair<QString, QString>> out;
    if (kind == ScheduleKind::Joint)
        return out;
    out.resize(project.rows(kind).size());
    for (const RoomVerdict &room : RoomVerdicts::of(project, kind)) {
        for (int i : room.rows)
            out[i] = {room.verdictText(), room.summary()};
    }
    return out;
}

QString roomCount(const Project &project, ScheduleKind kind, Part part)
{
    int rooms = 0, storeys = 0, ngRooms = 0, ngStoreys = 0;
    for (const RoomVerdict &room : RoomVerdicts::of(project, kind)) {
        (room.storey ? storeys : rooms) += 1;
        (room.storey ? ngStoreys : ngRooms) += room.isNg() ? 1 : 0;
    }
    QString text = u"%1 行"_s.arg(rowsOf(project, kind, part).size());
    if (part == Part::SmokeExhaust)
        return text + u"・%1 室、NG %2 室"_s.arg(rooms).arg(ngRooms);
    if (part == Part::FireAccess)
        return text + u"・%1 階、NG %2 階"_s.arg(storeys).arg(ngStoreys);
    if (rooms > 0 || storeys == 0)
        text += u"・%1 室、NG %2 室"_s.arg(rooms).arg(ngRooms);
    if (storeys > 0)
        text += u"・有窓 %1 階、NG %2 階"_s.arg(storeys).arg(ngStoreys);
    return text;
}

QStringList columnHeaders()
{
    return {u"符号"_s, u"階"_s, u"位置"_s, u"b×d"_s, u"負担面積"_s, u"結果"_s, u"判定"_s};
}

QList<QStringList> columnRows(const ScheduleRow &row)
{
    QList<QStringList> out;
    for (const ColumnBindings::ColumnRowNames &n : ColumnBindings::columnRowNames()) {
        const QString symbol = row.input(n.symbol).trimmed();
        if (symbol.isEmpty())
            continue;
        const QString result = row.result(n.result);
        QString verdict = u"計算不可"_s;
        if (row.error.isEmpty() && !result.isEmpty())
            verdict = result.contains(u"NG"_s) ? u"NG"_s : u"OK"_s;
        out.append({symbol, row.inputIndex(n.storey) == 1 ? u"2階"_s : u"1階"_s,
            row.inputIndex(n.position) == 1 ? u"内部"_s : u"外周"_s, row.input(n.b) + u"×"_s + row.input(n.d),
            row.input(n.area), result, verdict});
    }
    return out;
}

QStringList wallHeaders()
{
    return {u"階数"_s, u"算定方法"_s, u"判定"_s};
}

QStringList wallCells(const ScheduleRow &row)
{
    const int storeys = row.inputIndex(WallControls::storeys);
    const int method = row.inputIndex(WallControls::method);
    return {storeys == 0 ? u"平屋建て"_s : u"2階建て"_s,
        method == 0 ? WallMethods::formulaName : WallMethods::tableName, verdictText(row)};
}

} // namespace ScheduleTable
