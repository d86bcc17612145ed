#include "opening/widgets/OpeningFrame.h"

#include "form/gui/ProgramFont.h"

#include "ui_OpeningFrame.h"

#include "form/Settings.h"
#include "form/widgets/FormBinder.h"
#include "form/widgets/HandlerGuard.h"
#include "input/widgets/CalcComboBox.h"
#include "opening/OpeningBindings.h"
#include "opening/OpeningFrameModel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kDesigned(630, 320);

// The picture beside the layout fields: two text lines with the spacing
// between them, the reference point below left, and its distances to the text.
QPixmap layoutPicture()
{
    QPixmap pix(100, 100);
    pix.fill(Qt::white);
    QPainter p(&pix);
    QFont font(u"Arial"_s);
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(30, 24), u"AbCD"_s);
    p.drawText(QPoint(30, 46), u"AbCD"_s);

    p.setPen(QPen(Qt::blue, 1));
    // Line spacing: between the two base lines.
    p.drawLine(20, 24, 20, 46);
    p.drawLine(17, 24, 27, 24);
    p.drawLine(17, 46, 27, 46);
    // Vertical distance: from the reference point up to the text.
    p.drawLine(8, 46, 8, 82);
    p.drawLine(5, 46, 27, 46);
    // Horizontal distance: from the reference point across to the text.
    p.drawLine(8, 92, 30, 92);
    p.drawLine(8, 88, 8, 96);
    p.drawLine(30, 50, 30, 96);

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    p.drawEllipse(QPoint(8, 84), 3, 3);
    return pix;
}

} // namespace

// A widget of OpeningFrame.ui by its objectName.
template <typename W> W *OpeningFrame::child(const QString &name) const
{
    W *w = findChild<W *>(name);
    Q_ASSERT(w);
    return w;
}

OpeningFrame::OpeningFrame(AppState &app, ClipboardPort &clipboard, QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::OpeningFrame>()), m_app(app),
      m_model(std::make_unique<OpeningFrameModel>(app, clipboard))
{
    ui->setupUi(this);
    m_pages = child<QWidget>(OpeningControls::pages);
    // Designed for 630 x 320; larger, the result groups take the extra room.
    setMinimumSize(kDesigned);
    resize(kDesigned);
    for (const QString &group : {OpeningControls::daylightResultGroup, OpeningControls::ventilationResultGroup,
             OpeningControls::smokeResultGroup})
        m_growth.addGrowing(child<QGroupBox>(group));
    // The ratio list names conditions beside the ratios; its drop-down shows them whole.
    QAbstractItemView *ratios = child<QComboBox>(OpeningControls::daylightRatio)->view();
    ratios->setMinimumWidth(ratios->sizeHintForColumn(0) + 24);
    setFont(programFont(13));
    child<QLabel>(OpeningControls::layoutPicture)->setPixmap(layoutPicture());

    m_binder = new FormBinder(*m_model, this, this);
    connect(m_binder, &FormBinder::applied, this, &OpeningFrame::actionApplied);
    m_binder->bind();
}

QSize OpeningFrame::designedSize()
{
    return kDesigned;
}

OpeningFrame::~OpeningFrame()
{
    // Closing the widget moves the focus; the binder must not pass that on
    // to a model that is already gone.
    delete m_binder;
    m_binder = nullptr;
}

void OpeningFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pages->resize(size());
    m_growth.apply(size() - kDesigned);
    Guarded(this, [this] { startModel(); });
}

// A frame that is shown without ever being resized still starts.
void OpeningFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_model->startCount == 0)
        Guarded(this, [this] { startModel(); });
}

void OpeningFrame::startModel()
{
    if (!m_binder) // a resize during construction
        return;
    const bool first = m_model->startCount == 0;
    m_binder->apply(m_model->start());
    if (first)
        child<CalcComboBox>(OpeningControls::outputScale)->setValue(m_app.openingOutput.scale);
}
