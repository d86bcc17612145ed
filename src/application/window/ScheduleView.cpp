#include "window/ScheduleView.h"

#include "project/ScheduleTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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

    connect(m_open, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit openRequested(currentRow());
    });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row) { emit openRequested(row); });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0)
            emit removeRequested(currentRow());
    });
    connect(m_up, &QPushButton::clicked, this, [this] {
        if (currentRow() > 0)
            emit moveRequested(currentRow(), currentRow() - 1);
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        if (currentRow() >= 0 && currentRow() + 1 < m_table->rowCount())
            emit moveRequested(currentRow(), currentRow() + 1);
    });
    connect(m_recalc, &QPushButton::clicked, this, &ScheduleView::recalculateRequested);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ScheduleView::updateButtons);
    updateButtons();
}

void ScheduleView::showRows(const Project &project, std::optional<ScheduleKind> kind, bool wall)
{
    const int keep = currentRow();
    m_kind = kind;
    m_wall = wall && !kind;
    QStringList headers;
    QList<QStringList> lines;
    QList<const ScheduleRow *> rows;
    if (m_kind) {
        headers = ScheduleTable::headers(*m_kind);
        for (const ScheduleRow &r : project.rows(*m_kind)) {
            lines.append(ScheduleTable::cells(*m_kind, r));
            rows.append(&r);
        }
        m_title->setText(u"%1の一覧（%2 行、NG %3 件）"_s.arg(scheduleInfo(*m_kind).title)
                             .arg(lines.size())
                             .arg(std::count_if(rows.cbegin(), rows.cend(),
                                 [](const ScheduleRow *r) { return r->isNg(); })));
    } else if (m_wall) {
        headers = ScheduleTable::wallHeaders();
        if (project.wall.present) {
            lines.append(ScheduleTable::wallCells(project.wall.row));
            rows.append(&project.wall.row);
        }
        m_title->setText(u"必要壁量（プロジェクトの壁量データ）"_s);
    } else {
        m_title->setText(u"この頁の一覧はありません"_s);
    }
    m_table->clear();
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const ScheduleRow &row = *rows.at(r);
        const bool unnamed = m_kind && Project::nameMissing(*m_kind, row);
        for (int c = 0; c < lines.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(lines.at(r).at(c));
            if (row.isNg())
                item->setForeground(Qt::red);
            else if (!row.error.isEmpty())
                item->setForeground(Qt::gray);
            if (!row.error.isEmpty())
                item->setToolTip(row.error);
            else if (unnamed && c < 2)
                item->setToolTip(u"名前が入力されていません"_s);
            if (unnamed && c < 2 && item->text() == u"（未入力）")
                item->setBackground(QColor(255, 240, 200));
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
    setEnabled(m_kind || m_wall);
    if (keep >= 0 && keep < m_table->rowCount())
        selectRow(keep);
    updateButtons();
}

int ScheduleView::currentRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void ScheduleView::selectRow(int row)
{
    m_table->selectRow(row);
    updateButtons();
}

void ScheduleView::updateButtons()
{
    const int row = currentRow();
    m_open->setEnabled(row >= 0);
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0 && !m_wall);
    m_down->setEnabled(row >= 0 && row + 1 < m_table->rowCount() && !m_wall);
    m_recalc->setEnabled(m_table->rowCount() > 0 || m_wall);
}
