#include "timber/widgets/TimberOutputPage.h"

#include "ui_TimberOutputPage.h"

#include "timber/TimberOutputBindings.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// Two sample lines, the spacing between them, the reference point below
// left of the lower line, and its distances to that line.
QPixmap layoutSketch()
{
    QPixmap pix(100, 100);
    pix.fill(Qt::white);
    QPainter p(&pix);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(34, 14, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, u"AbCD"_s);
    p.drawText(QRect(34, 44, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, u"AbCD"_s);

    p.setPen(QPen(Qt::blue, 1));
    // Line spacing: bracket from the upper base line to the lower one.
    p.drawLine(24, 30, 24, 60);
    p.drawLine(21, 30, 27, 30);
    p.drawLine(21, 60, 27, 60);
    // Reference point.
    p.setBrush(Qt::red);
    p.setPen(Qt::red);
    p.drawEllipse(QPoint(10, 88), 3, 3);
    p.setPen(QPen(Qt::darkGreen, 1));
    // Y distance: from the point up to the lower base line.
    p.drawLine(10, 60, 10, 84);
    p.drawLine(7, 60, 13, 60);
    // X distance: from the point across to the start of the text.
    p.drawLine(14, 88, 34, 88);
    p.drawLine(34, 85, 34, 91);
    return pix;
}

} // namespace

TimberOutputPage::TimberOutputPage(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TimberOutputPage>())
{
    ui->setupUi(this);
    findChild<QComboBox *>(TimberControls::scale)->setCompleter(nullptr);
    ui->layoutPicture->setPixmap(layoutSketch());
}

TimberOutputPage::~TimberOutputPage() = default;
