#include "timber/widgets/JointPage.h"

#include "ui_JointPage.h"

using namespace Qt::StringLiterals;

JointPage::JointPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::JointPage>())
{
    ui->setupUi(this);
    // The designed face; IPAPGothic stands in where the Windows font is missing.
    QFont face = font();
    face.setFamilies({u"ＭＳ Ｐゴシック"_s, u"IPAPGothic"_s});
    face.setPixelSize(13);
    setFont(face);
}

JointPage::~JointPage() = default;
