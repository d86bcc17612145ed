#include "timber/widgets/JointWallsDialog.h"

#include "form/gui/ProgramFont.h"
#include "timber/JointBindings.h"
#include "timber/JointTables.h"

#include "ui_JointWallsDialog.h"

#include <QAbstractItemModel>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace {

// Each entry's name, multiplier and conditions, so the value can be
// checked against the notice where it is chosen.
QString conditionsOf(int index)
{
    const JointTables::Wall *w = JointBindings::wallAt(index);
    if (!w)
        return u"面材なし"_s;
    return u"%1　倍率 %2\n%3"_s.arg(w->name, w->ratioText, w->conditions);
}

// The list's own hint, then the chosen entry's conditions.
QString hintOf(QComboBox *box, int index)
{
    return box->property("listHint").toString() + u"\n"_s + conditionsOf(index);
}

void showConditions(QComboBox *box)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, conditionsOf(i), Qt::ToolTipRole);
    box->setToolTip(hintOf(box, box->currentIndex()));
}

} // namespace

JointWallsDialog::JointWallsDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::JointWallsDialog>())
{
    ui->setupUi(this);
    setFont(programFont(13));
    connect(ui->ButtonJointWallsClose, &QPushButton::clicked, this, &QDialog::hide);
    // The frame fills the lists from its model; the hints follow each filling.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        if (!JointBindings::isFaceList(box->objectName()))
            continue;
        box->setProperty("listHint", box->toolTip());
        connect(box->model(), &QAbstractItemModel::rowsInserted, box, [box] { showConditions(box); });
        connect(box, &QComboBox::currentIndexChanged, box, [box](int i) { box->setToolTip(hintOf(box, i)); });
        showConditions(box);
    }
}

JointWallsDialog::~JointWallsDialog() = default;
