#include "timber/widgets/ColumnPage.h"

#include "form/gui/ProgramFont.h"

#include "ui_ColumnPage.h"

ColumnPage::ColumnPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::ColumnPage>())
{
    ui->setupUi(this);
    setFont(programFont(13));
}

ColumnPage::~ColumnPage() = default;
