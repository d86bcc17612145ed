#include "project/Project.h"

#include "opening/OpeningBindings.h"
#include "timber/BuildingDataForm.h"
#include "timber/ColumnBindings.h"
#include "timber/WallTab.h"

using namespace Qt::StringLiterals;

namespace {

QStringList jointInputs()
{
    QStringList names{u"ComboBox12"_s, u"ComboBox1"_s, u"ComboBox7"_s, u"ComboBox21"_s};
    for (int n : {3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20})
        names.append(u"ComboBox%1"_s.arg(n));
    // Storey heights, then each side's two faces, typed multiplier and its
    // name; a file without them keeps the tab's initial values.
    names << u"SaEdit89"_s << u"SaEdit90"_s;
    for (int side = 0; side < 8; ++side) {
        names << u"ComboBox%1"_s.arg(75 + 2 * side) << u"ComboBox%1"_s.arg(76 + 2 * side)
              << u"SaEdit%1"_s.arg(91 + side) << u"Edit%1"_s.arg(11 + side);
    }
    return names;
}

const std::array<ScheduleInfo, kScheduleKinds.size()> &infos()
{
    static const std::array<ScheduleInfo, kScheduleKinds.size()> table{{
        {u"daylight"_s, u"採光"_s, u"opening"_s, u"TabSheet1"_s, u"Button2"_s, u"ComboBox3"_s, u"ComboBox4"_s,
            true, u"Label12"_s, u"Label13"_s, u"Label14"_s,
            {u"ComboBox1"_s, u"RadioGroup1"_s, u"SaEdit1"_s, u"SaEdit2"_s, u"SaEdit8"_s, u"SaEdit9"_s,
                u"ComboBox3"_s, u"ComboBox4"_s, u"Edit1"_s, u"ComboBox2"_s, u"Edit2"_s},
            {u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s}},
        {u"ventilation"_s, u"換気"_s, u"opening"_s, u"TabSheet2"_s, u"Button1"_s, u"ComboBox6"_s,
            u"ComboBox7"_s, false, u"Label33"_s, u"Label34"_s, u"Label35"_s,
            {u"ComboBox6"_s, u"ComboBox7"_s, u"Edit3"_s, u"Edit4"_s, u"SaEdit6"_s, u"SaEdit7"_s},
            {u"Label33"_s, u"Label34"_s, u"Label35"_s, u"Label37"_s}},
        {u"smoke"_s, u"排煙・有窓"_s, u"opening"_s, u"TabSheet3"_s, u"Button3"_s, u"ComboBox8"_s,
            u"ComboBox9"_s, true, u"Label49"_s, u"Label50"_s, u"Label51"_s,
            {u"ComboBox8"_s, u"ComboBox9"_s, u"Edit5"_s, u"ComboBox10"_s, u"Edit6"_s},
            {u"Label49"_s, u"Label50"_s, u"Label51"_s}},
        {u"joint"_s, u"仕口"_s, u"timber"_s, u"TabSheet1"_s, u"Button1"_s, u"ComboBox12"_s, QString(), false,
            QString(), QString(), QString(), jointInputs(),
            {u"Label25"_s, u"Label26"_s, u"Label27"_s, u"Label28"_s}},
    }};
    return table;
}

} // namespace

const ScheduleInfo &scheduleInfo(ScheduleKind kind)
{
    return infos()[int(kind)];
}

bool scheduleOfButton(const QString &frame, const QString &button, ScheduleKind *kind)
{
    for (ScheduleKind k : kScheduleKinds) {
        const ScheduleInfo &i = scheduleInfo(k);
        if (i.frame == frame && i.button == button) {
            *kind = k;
            return true;
        }
    }
    return false;
}

QStringList wallInputNames()
{
    QStringList names = WallTab::inputNames();
    for (const QString &n : BuildingDataForm::kQuasiFields) {
        if (!names.contains(n))
            names.append(n);
    }
    return names;
}

QStringList columnInputNames()
{
    return ColumnBindings::inputNames();
}

QStringList columnResultNames()
{
    return ColumnBindings::resultNames();
}

QStringList wallResultNames()
{
    return WallTab::resultNames();
}

namespace {

// A frame's names of one sort, each once: its schedules', then for the
// timber frame the wall and column data's.
QStringList frameNames(const QString &frame, QStringList ScheduleInfo::*sort, QStringList (*wall)(),
    QStringList (*column)())
{
    QStringList names;
    auto add = [&](const QStringList &list) {
        for (const QString &n : list)
            if (!names.contains(n))
                names.append(n);
    };
    for (ScheduleKind kind : kScheduleKinds)
        if (scheduleInfo(kind).frame == frame)
            add(scheduleInfo(kind).*sort);
    if (frame == u"timber") {
        add(wall());
        add(column());
    }
    return names;
}

} // namespace

QStringList frameInputNames(const QString &frame)
{
    return frameNames(frame, &ScheduleInfo::inputs, wallInputNames, columnInputNames);
}

QStringList frameResultNames(const QString &frame)
{
    return frameNames(frame, &ScheduleInfo::results, wallResultNames, columnResultNames);
}

QString ScheduleRow::input(const QString &name) const
{
    for (const ControlValue &v : inputs) {
        if (v.name == name)
            return v.byIndex ? QString::number(v.index) : v.text;
    }
    return QString();
}

int ScheduleRow::inputIndex(const QString &name) const
{
    for (const ControlValue &v : inputs) {
        if (v.name == name)
            return v.byIndex ? v.index : -1;
    }
    return -1;
}

QString ScheduleRow::result(const QString &name) const
{
    for (const auto &[n, text] : results) {
        if (n == name)
            return text;
    }
    return QString();
}

int Project::rowCount() const
{
    int n = 0;
    for (const auto &list : m_rows)
        n += int(list.size());
    return n;
}

QString Project::roomOf(ScheduleKind kind, const ScheduleRow &row)
{
    return row.input(scheduleInfo(kind).room).trimmed();
}

QString Project::codeOf(ScheduleKind kind, const ScheduleRow &row)
{
    const QString &code = scheduleInfo(kind).code;
    return code.isEmpty() ? QString() : row.input(code).trimmed();
}

QString Project::keyOf(ScheduleKind kind, const ScheduleRow &row)
{
    // A unit separator cannot be typed into either name.
    QString key = scheduleInfo(kind).keyByCode ? roomOf(kind, row) + QChar(0x1F) + codeOf(kind, row)
                                               : roomOf(kind, row);
    if (kind == ScheduleKind::Smoke)
        key += QChar(0x1F) + QString::number(row.inputIndex(OpeningControls::smokeRatio));
    return key;
}

bool Project::nameMissing(ScheduleKind kind, const ScheduleRow &row)
{
    return roomOf(kind, row).isEmpty() || (scheduleInfo(kind).keyByCode && codeOf(kind, row).isEmpty());
}

int Project::indexOfKey(ScheduleKind kind, const ScheduleRow &row) const
{
    const QString key = keyOf(kind, row);
    const QList<ScheduleRow> &list = rows(kind);
    for (int i = 0; i < list.size(); ++i) {
        if (keyOf(kind, list.at(i)) == key)
            return i;
    }
    return -1;
}

int Project::put(ScheduleKind kind, const ScheduleRow &row)
{
    const int at = indexOfKey(kind, row);
    QList<ScheduleRow> &list = rows(kind);
    if (at >= 0) {
        // What the file held beside the row stays with it.
        const QByteArray extra = list.at(at).extra;
        list[at] = row;
        if (list[at].extra.isEmpty())
            list[at].extra = extra;
        return at;
    }
    list.append(row);
    return int(list.size()) - 1;
}

void Project::remove(ScheduleKind kind, int index)
{
    QList<ScheduleRow> &list = rows(kind);
    if (index >= 0 && index < list.size())
        list.removeAt(index);
}

bool Project::move(ScheduleKind kind, int from, int to)
{
    QList<ScheduleRow> &list = rows(kind);
    if (from < 0 || to < 0 || from >= list.size() || to >= list.size())
        return false;
    list.move(from, to);
    return true;
}

int Project::ngCount() const
{
    int n = 0;
    for (const auto &list : m_rows) {
        for (const ScheduleRow &r : list)
            n += r.isNg() ? 1 : 0;
    }
    return n + (wall.present && wall.row.isNg() ? 1 : 0) + failingColumns();
}

int Project::failingColumns() const
{
    if (!column.present)
        return 0;
    if (!column.row.error.isEmpty())
        return 1;
    int n = 0;
    for (const ColumnBindings::ColumnRowNames &names : ColumnBindings::columnRowNames())
        n += column.row.result(names.result).contains(u"NG") ? 1 : 0;
    return n;
}
