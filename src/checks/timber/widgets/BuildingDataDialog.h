#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class BuildingDataDialog;
}

// The building's data for the required wall quantity by the formula, and
// the quasi-bearing walls, in a window of the wall-quantity tab that stays
// open beside it. Bound to the timber frame's model by objectName like the
// tab's own controls; the dialog itself has no behaviour.
class BuildingDataDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BuildingDataDialog(QWidget *parent = nullptr);
    ~BuildingDataDialog() override;

private:
    std::unique_ptr<Ui::BuildingDataDialog> ui;
};
