/*
 * Builds the building-data dialog at program font size 13; closing only hides it, so it can be
 * shown again.
 */
#include "timber/widgets/LwDataDialog.h"

#include "app/gui/ProgramFont.h"

#include "ui_LwDataDialog.h"

LwDataDialog::LwDataDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::LwDataDialog>())
{
    ui->setupUi(this);
    setFont(programFont(13));
    connect(ui->ButtonLwClose, &QPushButton::clicked, this, &QDialog::hide);
}

LwDataDialog::~LwDataDialog() = default;
