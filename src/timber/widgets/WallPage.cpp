#include "timber/widgets/WallPage.h"

#include "ui_WallPage.h"

using namespace Qt::StringLiterals;

WallPage::WallPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::WallPage>())
{
    ui->setupUi(this);
    // The designed face; IPAPGothic stands in where the Windows font is missing.
    QFont face = font();
    face.setFamilies({u"ＭＳ Ｐゴシック"_s, u"IPAPGothic"_s});
    face.setPixelSize(13);
    setFont(face);
}

WallPage::~WallPage() = default;
