#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class JointWallsDialog;
}

// The joint tab's walls besides the braces, in a window that stays open
// beside the tab: the storey heights, and for each side of the column two
// face materials or a typed multiplier. Bound to the timber frame's model
// by objectName; the window itself only shows each face's conditions.
class JointWallsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit JointWallsDialog(QWidget *parent = nullptr);
    ~JointWallsDialog() override;

private:
    std::unique_ptr<Ui::JointWallsDialog> ui;
};
