#include "timber/widgets/JointPage.h"

#include "form/gui/ProgramFont.h"

#include "ui_JointPage.h"

JointPage::JointPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::JointPage>())
{
    ui->setupUi(this);
    setFont(programFont(13));
}

JointPage::~JointPage() = default;
