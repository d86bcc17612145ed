#pragma once

#include "project/Project.h"
#include "project/ScheduleTable.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;

// The schedule of the check in front: one line per row (room, code, inputs
// in short, key results, verdict; NG lines red, unnamed ones flagged), and
// the buttons that open a row back into the inputs, delete it, move it and
// recalculate every row. The window does the work the signals ask for.
// The smoke schedule shows in two lists, smoke exhaust and fire-access
// windows, chosen on a tab bar; rows are always named by their index in
// project.rows(kind), whichever list shows them.
class ScheduleView : public QWidget
{
    Q_OBJECT
public:
    explicit ScheduleView(QWidget *parent = nullptr);

    // A check's schedule, the wall data (wall set), the column data's
    // columns (column set), or nothing.
    void showRows(const Project &project, std::optional<ScheduleKind> kind, bool wall, bool column = false);
    std::optional<ScheduleKind> kind() const { return m_kind; }
    bool showsWall() const { return m_wall; }
    bool showsColumns() const { return m_column; }
    // The row chosen, by its index in the project's schedule; -1 for none.
    int currentRow() const;
    // Shows the list that holds the row (partChanged first where that is
    // the other list) and chooses it.
    void selectRow(int row);
    ScheduleTable::Part part() const { return m_part; }
    void showPart(ScheduleTable::Part part);
    QTableWidget *table() const { return m_table; }
    QSize sizeHint() const override { return {400, 150}; }

signals:
    void openRequested(int row);
    void removeRequested(int row);
    void moveRequested(int from, int to);
    void recalculateRequested();
    // The other list was chosen: showRows again.
    void partChanged();

private:
    void updateButtons();

    QLabel *m_title = nullptr;
    QTabBar *m_parts = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_recalc = nullptr;
    std::optional<ScheduleKind> m_kind;
    bool m_wall = false;
    bool m_column = false;
    ScheduleTable::Part m_part = ScheduleTable::Part::Whole;
    QList<int> m_rows; // the shown lines' rows
    QList<ScheduleTable::Part> m_partOfRow; // every row of the schedule's
};
