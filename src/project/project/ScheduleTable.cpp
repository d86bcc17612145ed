#include "project/ScheduleTable.h"
#include "timber/WallBindings.h"

#include "timber/WallCaptions.h"
#include "opening/OpeningBindings.h"
#include "timber/JointBindings.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace ScheduleTable {

QString jointShort(const QString &result)
{
    const qsizetype eq = result.lastIndexOf(u'=');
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

QStringList headers(ScheduleKind kind)
{
    if (kind == ScheduleKind::Joint)
        return {u"符号"_s, u"規模"_s, u"2階 X方向"_s, u"1階 X方向"_s, u"2階 Y方向"_s, u"1階 Y方向"_s};
    return {u"室名"_s, u"建具符号"_s, u"床面積"_s, u"開口面積"_s, u"必要開口面積"_s, u"有効開口面積"_s,
        u"判定"_s};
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
    return {shownRoom, code, row.input(floors.at(i)), row.input(openings.at(i)), row.result(info.required),
        row.result(info.effective), verdictText(row)};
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
