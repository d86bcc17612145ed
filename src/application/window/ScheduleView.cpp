#include "window/ScheduleView.h"

#include "project/RoomVerdicts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ScheduleView::ScheduleView(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ScheduleView"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(this);
    top->addWidget(m_title, 1);
    auto button = [&](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::ClickFocus);
        top->addWidget(b);
        return b;
    };
    m_open = button(u"ScheduleOpen"_s, u"入力に戻す"_s);
    m_up = button(u"ScheduleUp"_s, u"上へ"_s);
    m_down = button(u"ScheduleDown"_s, u"下へ"_s);
    m_remove = button(u"ScheduleRemove"_s, u"削除"_s);
    m_recalc = button(u"ScheduleRecalc"_s, u"全て再計算"_s);
    layout->addLayout(top);

    m_parts = new QTabBar(this);
    m_parts->setObjectName(u"ScheduleParts"_s);
    m_parts->setFocusPolicy(Qt::ClickFocus);
    m_parts->setDrawBase(false);
    m_parts->hide();
    layout->addWidget(m_parts);

    m_table = new QTableWidget(this);
    m_table->setObjectName(u"ScheduleTable"_s);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The table is reached with the mouse; Enter and Tab keep walking the frame's fields.
    m_table->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_table, 1);
    // At least the buttons, the header and three rows, so that the larger
    // frame and the schedule fit a 1366×768 screen together; it shares the
    // room a taller window gains with the frame above, so long schedules
    // show more rows.
    constexpr int kLeastRows = 3;
    const int tableLeast = m_table->horizontalHeader()->sizeHint().height()
        + kLeastRows * m_table->verticalHeader()->defaultSectionSize() + 2 * m_table->frameWidth();
    m_table->setMinimumHeight(tableLeast);
    const QMargins margins = layout->contentsMargins();
    setMinimumHeight(margins.top() + top->sizeHint().height() + layout->spacing() + tableLeast + margins.bottom());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);

    connect(m_parts, &QTabBar::currentChanged, this, [this](int index) {
        if (m_kind && index >= 0 && index < ScheduleTable::parts(*m_kind).size())
            showPart(ScheduleTable::parts(*m_kind).at(index));
    });
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit openRequested(currentRow());
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { emit openRequested(row); });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit removeRequested(currentRow());
    });
    // Past the neighbour in this list, over rows of the other list between.
    auto line = [this] {
        const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
        return ranges.isEmpty() ? -1 : ranges.first().topRow();
    };
    connect(m_up, &QPushButton::clicked, this, [this, line] {
        if (line() > 0)
            emit moveRequested(m_rows.at(line()), m_rows.at(line() - 1));
    });
    connect(m_down, &QPushButton::clicked, this, [this, line] {
        if (line() >= 0 && line() + 1 < m_rows.size())
            emit moveRequested(m_rows.at(line()), m_rows.at(line() + 1));
    });
    connect(m_recalc, &QPushButton::clicked, this, &ScheduleView::recalculateRequested);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ScheduleView::updateButtons);
    updateButtons();
}

void ScheduleView::showRows(const Project &project, std::optional<ScheduleKind> kind, bool wall, bool column)
{
    const int keep = currentRow();
    m_kind = kind;
    m_wall = wall && !kind;
    m_column = column && !kind && !m_wall;
    QStringList headers;
    QList<QStringList> lines;
    QList<const ScheduleRow *> rows;
    QList<QPair<QString, QString>> roomLines;
    m_rows.clear();
    m_partOfRow.clear();
    const QList<ScheduleTable::Part> parts
        = m_kind ? ScheduleTable::parts(*m_kind) : QList<ScheduleTable::Part>{ScheduleTable::Part::Whole};
    if (!parts.contains(m_part))
        m_part = parts.first();
    {
        const QSignalBlocker block(m_parts);
        while (m_parts->count() > 0)
            m_parts->removeTab(0);
        if (parts.size() > 1) {
            for (ScheduleTable::Part part : parts) {
                const int n = int(m_kind ? ScheduleTable::rowsOf(project, *m_kind, part).size() : 0);
                m_parts->addTab(u"%1（%2 行）"_s.arg(ScheduleTable::partTitle(*m_kind, part)).arg(n));
            }
            m_parts->setCurrentIndex(int(parts.indexOf(m_part)));
        }
        m_parts->setVisible(parts.size() > 1);
    }
    if (m_kind) {
        headers = ScheduleTable::headers(*m_kind, m_part);
        const QList<QPair<QString, QString>> rooms = ScheduleTable::roomCells(project, *m_kind);
        for (const ScheduleRow &r : project.rows(*m_kind))
            m_partOfRow.append(ScheduleTable::partOf(*m_kind, r));
        m_rows = ScheduleTable::rowsOf(project, *m_kind, m_part);
        for (int i : std::as_const(m_rows)) {
            const ScheduleRow &r = project.rows(*m_kind).at(i);
            QStringList cells = ScheduleTable::cells(*m_kind, r);
            if (!cells.isEmpty() && i < rooms.size()) {
                cells.last() = rooms.at(i).first;
                roomLines.append(rooms.at(i));
            }
            lines.append(cells);
            rows.append(&r);
        }
        // Rooms count, not windows: a room passes on its windows together.
        m_title->setText(u"%1の一覧（%2）"_s.arg(ScheduleTable::partTitle(*m_kind, m_part),
            *m_kind == ScheduleKind::Joint ? u"%1 本"_s.arg(lines.size())
                                           : ScheduleTable::roomCount(project, *m_kind, m_part)));
    } else if (m_wall) {
        headers = ScheduleTable::wallHeaders();
        if (project.wall.present) {
            lines.append(ScheduleTable::wallCells(project.wall.row));
            rows.append(&project.wall.row);
        }
        m_title->setText(u"必要壁量（プロジェクトの壁量データ）"_s);
    } else if (m_column) {
        headers = ScheduleTable::columnHeaders();
        if (project.column.present)
            lines = ScheduleTable::columnRows(project.column.row);
        const qsizetype columns = lines.size();
        const qsizetype ng = std::count_if(
            lines.cbegin(), lines.cend(), [](const QStringList &l) { return l.constLast() == u"NG"; });
        // Data without a named column still has its line, to be opened or deleted.
        if (project.column.present && lines.isEmpty())
            lines.append({u"（柱なし）"_s, QString(), QString(), QString(), QString(), QString(),
                ScheduleTable::verdictText(project.column.row)});
        for (qsizetype i = 0; i < lines.size(); ++i)
            rows.append(&project.column.row);
        m_title->setText(u"柱の小径の一覧（プロジェクトの柱データ、%1 本、NG %2 本）"_s.arg(columns).arg(ng));
    } else {
        m_title->setText(u"この頁の一覧はありません"_s);
    }
    m_table->clear();
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const ScheduleRow &row = *rows.at(r);
        // The column data is one row; each line's verdict is its own column's.
        const bool ng = m_column ? lines.at(r).constLast() == u"NG" : row.isNg();
        const bool unnamed = m_kind && Project::nameMissing(*m_kind, row);
        for (int c = 0; c < lines.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(lines.at(r).at(c));
            if (ng)
                item->setForeground(Qt::red);
            else if (!row.error.isEmpty())
                item->setForeground(Qt::gray);
            if (!row.error.isEmpty())
                item->setToolTip(row.error);
            else if (c == lines.at(r).size() - 1 && r < roomLines.size())
                item->setToolTip(roomLines.at(r).second);
            else if (unnamed && c < 2)
                item->setToolTip(u"名前が入力されていません"_s);
            if (unnamed && c < 2 && item->text() == u"（未入力）")
                item->setBackground(QColor(255, 240, 200));
            m_table->setItem(r, c, item);
        }
    }
    if (!m_kind) {
        for (int r = 0; r < lines.size(); ++r)
            m_rows.append(r);
    }
    m_table->resizeColumnsToContents();
    setEnabled(m_kind || m_wall || m_column);
    // Kept only where it is still in the list shown.
    if (keep >= 0 && m_rows.contains(keep))
        m_table->selectRow(int(m_rows.indexOf(keep)));
    updateButtons();
}

int ScheduleView::currentRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const int line = ranges.isEmpty() ? -1 : ranges.first().topRow();
    return line >= 0 && line < m_rows.size() ? m_rows.at(line) : -1;
}

void ScheduleView::selectRow(int row)
{
    if (!m_rows.contains(row) && row >= 0 && row < m_partOfRow.size() && m_partOfRow.at(row) != m_part) {
        m_part = m_partOfRow.at(row);
        emit partChanged();
    }
    if (m_rows.contains(row))
        m_table->selectRow(int(m_rows.indexOf(row)));
    updateButtons();
}

void ScheduleView::showPart(ScheduleTable::Part part)
{
    if (part == m_part)
        return;
    m_part = part;
    m_table->clearSelection();
    emit partChanged();
}

void ScheduleView::updateButtons()
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    const int row = ranges.isEmpty() ? -1 : ranges.first().topRow();
    m_open->setEnabled(row >= 0);
    m_remove->setEnabled(row >= 0);
    // The columns keep the tab's order.
    const bool ordered = !m_wall && !m_column;
    m_up->setEnabled(row > 0 && ordered);
    m_down->setEnabled(row >= 0 && row + 1 < m_table->rowCount() && ordered);
    m_recalc->setEnabled(m_table->rowCount() > 0 || m_wall || m_column);
}
