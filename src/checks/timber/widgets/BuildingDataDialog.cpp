#include "timber/widgets/BuildingDataDialog.h"

#include "form/gui/ProgramFont.h"

#include "ui_BuildingDataDialog.h"

BuildingDataDialog::BuildingDataDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::BuildingDataDialog>())
{
    ui->setupUi(this);
    setFont(programFont(13));
    connect(ui->ButtonLwClose, &QPushButton::clicked, this, &QDialog::hide);
}

BuildingDataDialog::~BuildingDataDialog() = default;
