#include "timber/widgets/TimberFrame.h"

#include "form/widgets/DialogPort.h"
#include "form/widgets/HandlerGuard.h"
#include "timber/ColumnBindings.h"
#include "form/widgets/WindowBeside.h"
#include "timber/TimberOutputBindings.h"
#include "timber/WallBindings.h"
#include "timber/JointBindings.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"
#include "timber/widgets/ColumnPage.h"
#include "timber/widgets/JointPage.h"
#include "timber/widgets/JointWallsDialog.h"
#include "timber/widgets/BuildingDataDialog.h"
#include "timber/widgets/TimberOutputPage.h"
#include "timber/widgets/WallPage.h"

#include "ui_TimberFrame.h"

#include <QHideEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kDesigned(708, 529);

void place(QWidget *sheet, QWidget *page)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

TimberFrame::TimberFrame(AppState &app, ClipboardPort &clipboard, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TimberFrame>()), m_model(app, clipboard), m_binder(m_model, this)
{
    ui->setupUi(this);
    // Designed for 708 x 529; larger, the result groups take the extra room.
    setMinimumSize(kDesigned);
    resize(kDesigned);
    // The frame has one tab widget: its pages.
    findChild<QTabWidget *>()->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto *joint = new JointPage;
    auto *wall = new WallPage;
    m_growth.addGrowing(joint->findChild<QWidget *>(JointControls::resultGroup));
    m_growth.addGrowing(wall->findChild<QWidget *>(u"GroupResult"_s));
    auto *column = new ColumnPage;
    m_growth.addGrowing(column->findChild<QWidget *>(ColumnControls::resultGroup));
    place(findChild<QWidget *>(TimberControls::jointPage), joint);
    place(findChild<QWidget *>(TimberControls::wallPage), wall);
    place(findChild<QWidget *>(ColumnControls::page), column);
    place(findChild<QWidget *>(TimberControls::outputPage), new TimberOutputPage);
    // The building's data stays open beside the tab while the person works.
    m_buildingData = new BuildingDataDialog(this);
    // The column-size tab shares the data: its button opens the same window.
    for (const QString &button : {u"ButtonLwData"_s, u"ButtonColumnData"_s}) {
        if (auto *open = findChild<QPushButton *>(button)) {
            connect(open, &QPushButton::clicked, this, [this, open] {
                if (!m_buildingData->isVisible())
                    PlaceBeside(m_buildingData, open);
                m_buildingData->show();
                m_buildingData->raise();
                m_buildingData->activateWindow();
            });
        }
    }

    // The joint tab's faces and heights, likewise beside their tab.
    auto *jointWalls = new JointWallsDialog(this);
    if (auto *open = findChild<QPushButton *>(u"ButtonJointWalls"_s)) {
        connect(open, &QPushButton::clicked, this, [jointWalls, open] {
            if (!jointWalls->isVisible())
                PlaceBeside(jointWalls, open);
            jointWalls->show();
            jointWalls->raise();
            jointWalls->activateWindow();
        });
    }

    m_binder.setFileQuery(WallControls::saveFile, [this] {
        return dialogs().saveFileName(
            this, WallFile::dialogFilter(), WallFile::defaultSuffix(), m_model.wall().saveFileName());
    });
    m_binder.setFileQuery(WallControls::openFile,
        [this] { return dialogs().openFileName(this, WallFile::dialogFilter(), WallFile::defaultSuffix()); });
    m_binder.setChoiceQuery(WallControls::method, [this](int index) {
        if (index != int(WallMethod::Table) || m_model.control(WallControls::method).index == index)
            return true;
        if (m_askTable)
            return m_askTable();
        if (!m_tableConfirmed)
            m_tableConfirmed = dialogs().confirm(this, WallMethods::tableQuestion);
        return m_tableConfirmed;
    });
    connect(&m_binder, &FormBinder::applied, this, &TimberFrame::actionApplied);
    m_binder.bind();
}

QSize TimberFrame::designedSize()
{
    return kDesigned;
}

TimberFrame::~TimberFrame() = default;

void TimberFrame::startModel()
{
    m_started = true;
    m_binder.apply(m_model.start());
}

void TimberFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    findChild<QTabWidget *>()->resize(size());
    m_growth.apply(size() - kDesigned);
    Guarded(this, [this] { startModel(); });
}

void TimberFrame::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The building's data belongs to the frame in front; a frame put aside takes it along.
    if (!event->spontaneous())
        m_buildingData->hide();
}

void TimberFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        Guarded(this, [this] { startModel(); });
}
