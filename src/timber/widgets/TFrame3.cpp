#include "timber/widgets/TFrame3.h"

#include "app/widgets/DialogPort.h"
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

void place(QWidget *sheet, QWidget *page)
{
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

} // namespace

TFrame3::TFrame3(AppState &app, ClipboardPort &clipboard, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrame3>()), m_model(app, clipboard), m_binder(m_model, this)
{
    ui->setupUi(this);
    setFixedSize(708, 529);
    ui->PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    place(ui->TabSheet1, new JointPage);
    place(ui->TabSheet2, new WallPage);
    place(ui->TabSheet3, new OutputPage3);
    // The building's data stays open beside the tab while the person works.
    m_lwData = new LwDataDialog(this);
    if (auto *open = findChild<QPushButton *>(u"ButtonLwData"_s)) {
        connect(open, &QPushButton::clicked, this, [this] {
            m_lwData->show();
            m_lwData->raise();
            m_lwData->activateWindow();
        });
    }

    m_binder.setFileQuery(u"Button4"_s, [this] {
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
    m_started = true;
    m_binder.apply(m_model.start());
}

void TFrame3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

void TFrame3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started)
        FrameResize();
}
