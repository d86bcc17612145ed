#pragma once

#include "form/Settings.h"
#include "sheet/SentSheet.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>

// One input of a form as a schedule keeps it: text for edits and editable
// combos, the item index for lists and radio groups.
struct ControlValue
{
    QString name;
    bool byIndex = false;
    QString text;
    int index = -1;

    bool operator==(const ControlValue &) const = default;
};
using ControlValues = QList<ControlValue>;

// A result control and the text it showed.
using ResultValues = QList<QPair<QString, QString>>;

// The checks a project keeps a schedule of.
enum class ScheduleKind { Daylight, Ventilation, Smoke, Joint };
inline constexpr std::array<ScheduleKind, 4> kScheduleKinds{
    ScheduleKind::Daylight, ScheduleKind::Ventilation, ScheduleKind::Smoke, ScheduleKind::Joint};

// Where a check lives in its frame and what a row of it shows.
struct ScheduleInfo
{
    QString key; // member name in the project file
    QString title; // "採光"
    QString frame; // "opening" / "timber"
    QString page; // the tab sheet
    QString button; // its calculate button
    QString room; // room (or column symbol) control
    QString code; // window code control, empty where the room alone is the key
    bool keyByCode = false; // the code is part of the key
    QString required; // result control of the required value, empty for none
    QString effective; // result control of the effective value
    QString verdict; // result control of the verdict, empty: the check has none
    QStringList inputs;
    QStringList results;
};
const ScheduleInfo &scheduleInfo(ScheduleKind kind);
// Which check a frame's calculate button runs; false for another button.
bool scheduleOfButton(const QString &frame, const QString &button, ScheduleKind *kind);

// The wall tab's inputs (both methods, the building's data and the
// quasi-bearing walls) and its results.
QStringList wallInputNames();
QStringList wallResultNames();

// The column-size tab's inputs (with the building it shares with the wall
// tab) and its results.
QStringList columnInputNames();
QStringList columnResultNames();

// The exact areas of an opening row's last calculation, which the room's
// verdict sums; the result labels hold them only rounded. Not saved.
struct OpeningFigures
{
    bool known = false;
    double floorArea = 0;
    double requiredArea = 0;
    double effectiveArea = 0;
};
// Every input of a frame's tabs, for keeping the frame in the project:
// "opening" (daylight, ventilation, smoke) or "timber" (joints, walls).
QStringList frameInputNames(const QString &frame);
QStringList frameResultNames(const QString &frame);
inline const QStringList kFrames{QStringLiteral("opening"), QStringLiteral("timber")};

// One calculated row: every input of the form, what it showed, the verdict.
struct ScheduleRow
{
    ControlValues inputs;
    ResultValues results;
    QString verdict; // "OK", "NG", empty where the check has none or it stopped
    QString error; // why the last calculation stopped, empty when it ran
    QByteArray extra; // members of the row in the file this version does not know (JSON object)
    OpeningFigures figures;

    QString input(const QString &name) const; // text, or the item index as text
    int inputIndex(const QString &name) const; // -1 where absent or given as text
    QString result(const QString &name) const;
    bool isNg() const { return verdict == u"NG"; }
};

// A frame's tabs as they stood when the project was saved: inputs and the
// results shown (no verdict of its own).
struct FrameTabs
{
    bool present = false;
    ScheduleRow row;
};

// The wall-quantity data; one per project.
struct WallData
{
    bool present = false;
    ScheduleRow row;
    SentSheet sheet; // the sheet of the last calculation; not saved
};

struct ProjectInfo
{
    QString name; // 物件名
    QString address; // 所在地
    QString designer; // 設計者
    QString date; // 作成日, as typed

    bool operator==(const ProjectInfo &) const = default;
};

// A house: its data, one schedule per check, the wall data and the output
// settings the rows were calculated with.
class Project
{
public:
    ProjectInfo info;
    OpeningOutputSettings openingOutput;
    TimberOutputSettings timberOutput;
    WallData wall;
    WallData column; // the column-size data, one per project
    // [0] the opening frame, [1] the timber frame (as kFrames).
    std::array<FrameTabs, 2> tabs;
    // The old wall method was confirmed for this project (asked once, saved).
    bool tableMethodConfirmed = false;
    // The document as last read, so that members this version does not
    // know survive a save; empty for a new project.
    QByteArray source;

    QList<ScheduleRow> &rows(ScheduleKind kind) { return m_rows[int(kind)]; }
    const QList<ScheduleRow> &rows(ScheduleKind kind) const { return m_rows[int(kind)]; }
    int rowCount() const;

    // The row's key: room and window code, room alone for ventilation, the
    // column symbol for joints; a smoke row's also its ratio, so that a room's
    // smoke exhaust and a floor's fire-access windows of one name both stay.
    static QString keyOf(ScheduleKind kind, const ScheduleRow &row);
    static QString roomOf(ScheduleKind kind, const ScheduleRow &row);
    static QString codeOf(ScheduleKind kind, const ScheduleRow &row);
    // A row whose room (or symbol) is empty is kept but flagged.
    static bool nameMissing(ScheduleKind kind, const ScheduleRow &row);

    // The row with the same key, or -1.
    int indexOfKey(ScheduleKind kind, const ScheduleRow &row) const;
    // Adds the row, or replaces the one with its key; returns its index.
    int put(ScheduleKind kind, const ScheduleRow &row);
    void remove(ScheduleKind kind, int index);
    // Moves the row at from to to; false when either is out of range.
    bool move(ScheduleKind kind, int from, int to);
    // NG rows, each window apart; RoomVerdicts::ngCount counts a room once;
    // the column data counts each failing column.
    int ngCount() const;
    int failingColumns() const;

private:
    std::array<QList<ScheduleRow>, kScheduleKinds.size()> m_rows;
};
