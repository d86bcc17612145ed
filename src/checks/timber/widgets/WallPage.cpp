#include "timber/widgets/WallPage.h"

#include "form/gui/ProgramFont.h"
#include "timber/WallBindings.h"

#include "ui_WallPage.h"

#include <QAbstractItemView>
#include <QComboBox>

WallPage::WallPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WallPage>())
{
    ui->setupUi(this);
    setFont(programFont(13));
    // The old method's name says until when it applies; its list shows it whole.
    if (auto *method = findChild<QComboBox *>(WallControls::method)) {
        QAbstractItemView *view = method->view();
        view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() + 8);
    }
}

WallPage::~WallPage() = default;
