#include "project/RoomVerdicts.h"

#include "project/ProjectRunner.h"

#include "input/PrintedDigits.h"
#include "opening/OpeningBindings.h"
#include "opening/OpeningCheck.h"
#include "opening/SmokeCheck.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Two areas that come from the same floor-area formula differ only by
// floating error.
bool sameArea(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

QString ratioOf(ScheduleKind kind, const ScheduleRow &row)
{
    switch (kind) {
    case ScheduleKind::Daylight:
        return DaylightCheck::ratioOf(DaylightCheck::Ratio(row.inputIndex(OpeningControls::daylightRatio)));
    case ScheduleKind::Ventilation:
        return u"1/20"_s;
    case ScheduleKind::Smoke:
        return SmokeCheck::ratioOf(SmokeCheck::Ratio(row.inputIndex(OpeningControls::smokeRatio)));
    case ScheduleKind::Joint:
        break;
    }
    return QString();
}

QString area(double v, bool required)
{
    return required ? PrintedDigits::formatRequired("%1.2f", v) : PrintedDigits::formatProvided("%1.2f", v);
}

} // namespace

QString RoomVerdict::verdictText() const
{
    if (conflict)
        return u"室名重複"_s;
    if (!error.isEmpty())
        return u"計算不可"_s;
    return passed ? u"OK"_s : u"NG"_s;
}

QString RoomVerdict::checkTitle() const
{
    switch (kind) {
    case ScheduleKind::Daylight:
        return u"採光"_s;
    case ScheduleKind::Ventilation:
        return u"換気"_s;
    case ScheduleKind::Smoke:
        return storey ? u"有窓"_s : u"排煙"_s;
    case ScheduleKind::Joint:
        break;
    }
    return QString();
}

QString RoomVerdict::summary() const
{
    const QString shownName = name.isEmpty() ? u"（未入力）"_s : name;
    const QString where = storey ? u"階「%1」"_s.arg(shownName) : u"室「%1」"_s.arg(shownName);
    if (!error.isEmpty())
        return u"%1 %2：%3"_s.arg(checkTitle(), where, error);
    return u"%1 %2：必要開口面積 %3㎡（床面積 %4㎡×%5）、有効開口面積 %6㎡（%7 か所の計）→ %8"_s.arg(checkTitle(),
        where, area(requiredArea, true), area(floorArea, false), ratio, area(providedArea, false),
        QString::number(rows.size()), verdictText());
}

namespace RoomVerdicts {

bool isFireAccess(ScheduleKind kind, const ScheduleRow &row)
{
    return kind == ScheduleKind::Smoke
        && row.inputIndex(OpeningControls::smokeRatio) == int(SmokeCheck::Ratio::FireAccessWindows);
}

QString foldName(const QString &name)
{
    QString out = name.trimmed();
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Full-width digits and Latin letters sit 0xFEE0 above their ASCII forms.
        if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
            c = QChar(char16_t(u - 0xFEE0));
    }
    return out;
}

QList<RoomVerdict> of(const Project &project, ScheduleKind kind)
{
    QList<RoomVerdict> rooms;
    if (kind == ScheduleKind::Joint)
        return rooms;
    const QList<ScheduleRow> &list = project.rows(kind);
    // Rooms first, then (for the smoke schedule) the storeys.
    for (const bool storeys : {false, true}) {
        QList<QString> keys;
        const int first = int(rooms.size());
        for (int i = 0; i < list.size(); ++i) {
            const ScheduleRow &row = list.at(i);
            if (isFireAccess(kind, row) != storeys)
                continue;
            const QString name = Project::roomOf(kind, row);
            // A row without a name is a room of its own: it cannot be matched.
            const QString key = name.isEmpty() ? QString() : foldName(name);
            qsizetype at = key.isEmpty() ? -1 : keys.indexOf(key);
            if (at < 0) {
                RoomVerdict room;
                room.kind = kind;
                room.storey = storeys;
                room.name = name;
                room.ratio = ratioOf(kind, row);
                rooms.append(room);
                keys.append(key);
                at = keys.size() - 1;
            }
            rooms[first + at].rows.append(i);
        }
    }

    for (RoomVerdict &room : rooms) {
        bool firstRow = true;
        for (int i : std::as_const(room.rows)) {
            ScheduleRow row = list.at(i);
            if (row.error.isEmpty() && !row.figures.known)
                row = ProjectRunner::recalculate(project, kind, row);
            if (!row.error.isEmpty() || !row.figures.known) {
                if (room.error.isEmpty())
                    room.error = u"%1 行目を計算できません。"_s.arg(i + 1);
                continue;
            }
            const OpeningFigures &f = row.figures;
            if (firstRow) {
                room.floorArea = f.floorArea;
                room.requiredArea = f.requiredArea;
                firstRow = false;
            } else if (!sameArea(f.floorArea, room.floorArea) || !sameArea(f.requiredArea, room.requiredArea)) {
                if (!room.conflict) {
                    room.conflict = true;
                    const QString first = area(room.floorArea, false), other = area(f.floorArea, false);
                    if (room.storey)
                        room.error = u"階「%1」の行で床面積が異なります（%2㎡ と %3㎡）。階の床面積はどの行も同じにしてください。"_s
                                         .arg(room.name, first, other);
                    else if (sameArea(f.floorArea, room.floorArea))
                        room.error = u"室名「%1」の行で必要開口面積の割合が異なります。同じ室の行は同じ割合で計算してください。"_s
                                         .arg(room.name);
                    else
                        room.error = u"室名「%1」の行で床面積が異なります（%2㎡ と %3㎡）。別の部屋なら「%4」「%5」のように室名を分けてください。"_s
                                         .arg(room.name, first, other, room.name + u'1', room.name + u'2');
                }
            }
            room.providedArea += f.effectiveArea;
        }
        if (room.error.isEmpty()) {
            const auto comparison = room.storey ? OpeningCheck::Comparison::Exceeds : OpeningCheck::Comparison::AtLeast;
            room.passed = OpeningCheck::passes(room.requiredArea, room.providedArea, comparison);
        }
    }
    return rooms;
}

QList<RoomVerdict> all(const Project &project)
{
    QList<RoomVerdict> rooms;
    for (ScheduleKind kind : kScheduleKinds)
        rooms += of(project, kind);
    return rooms;
}

int ngCount(const Project &project)
{
    int n = 0;
    for (const RoomVerdict &room : all(project))
        n += room.isNg() ? 1 : 0;
    for (const ScheduleRow &row : project.rows(ScheduleKind::Joint))
        n += row.isNg() ? 1 : 0;
    return n + (project.wall.present && project.wall.row.isNg() ? 1 : 0) + project.failingColumns();
}

} // namespace RoomVerdicts
