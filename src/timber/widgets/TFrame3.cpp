/*
 * Builds the timber frame by placing its three pages in the tab sheets, wiring the building-data
 * dialog and the wall-file dialogs, then binding the pages to the model. Each resize grows the
 * result groups and applies the model's start through the binder; a show does so only before any
 * start.
 */
#include "timber/widgets/TFrame3.h"

#include "app/widgets/DialogPort.h"
#include "app/widgets/HandlerGuard.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"
#include "timber/widgets/JointPage.h"
#include "timber/widgets/LwDataDialog.h"
#include "timber/widgets/OutputPage3.h"
#include "timber/widgets/WallPage.h"

#include "ui_TFrame3.h"

#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Growth is measured from this size, e.g. an 808 x 529 frame gives 100 x 0 extra.
constexpr QSize kDesigned(708, 529);

void place(QWidget *sheet, QWidget *page)
{
    // Zero margins let the page fill its sheet.
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

TFrame3::TFrame3(AppState &app, ClipboardPort &clipboard, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrame3>()), m_model(app, clipboard), m_binder(m_model, this)
{
    ui->setupUi(this);
    // Designed for 708 x 529; larger, the result groups take the extra room.
    setMinimumSize(kDesigned);
    resize(kDesigned);
    ui->PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto *joint = new JointPage;
    auto *wall = new WallPage;
    // These two groups take the room beyond the designed size.
    m_growth.addGrowing(joint->findChild<QWidget *>(u"GroupBox3"_s));
    m_growth.addGrowing(wall->findChild<QWidget *>(u"GroupResult"_s));
    place(ui->TabSheet1, joint);
    place(ui->TabSheet2, wall);
    place(ui->TabSheet3, new OutputPage3);
    // The building's data stays open beside the tab while the person works.
    m_lwData = new LwDataDialog(this);
    if (auto *open = findChild<QPushButton *>(u"ButtonLwData"_s)) {
        connect(open, &QPushButton::clicked, this, [this] {
            // Raise and activate bring an already open dialog to the front.
            m_lwData->show();
            m_lwData->raise();
            m_lwData->activateWindow();
        });
    }

    m_binder.setFileQuery(u"Button4"_s, [this] {
        // The save dialog proposes the wall tab's current name.
        return dialogs().saveFileName(
            this, WallFile::dialogFilter(), WallFile::defaultSuffix(), m_model.wall().saveFileName());
    });
    m_binder.setFileQuery(u"Button5"_s,
        [this] { return dialogs().openFileName(this, WallFile::dialogFilter(), WallFile::defaultSuffix()); });
    connect(&m_binder, &FormBinder::applied, this, &TFrame3::actionApplied);
    m_binder.bind();
}

TFrame3::~TFrame3() = default;

void TFrame3::FrameResize()
{
    // Marks the frame started so showEvent does not start it again.
    m_started = true;
    m_binder.apply(m_model.start());
}

void TFrame3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ui->PageControl1->resize(size());
    m_growth.apply(size() - kDesigned);
    // Runs on every resize, not only the first.
    Guarded(this, [this] { FrameResize(); });
}

void TFrame3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        Guarded(this, [this] { FrameResize(); });
}
