#include "timber/widgets/WallPage.h"

#include "form/gui/ProgramFont.h"

#include "ui_WallPage.h"

WallPage::WallPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WallPage>())
{
    ui->setupUi(this);
    setFont(programFont(13));
}

WallPage::~WallPage() = default;
