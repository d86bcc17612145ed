#include "output/widgets/SheetView.h"

#include "form/gui/ProgramFont.h"
#include "output/gui/SheetPainter.h"
#include "stock/SheetText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double kPageGapMm = 6;
const QList<int> kZoomSteps{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};

} // namespace

// The pages one below the other on a grey desk, at factor × paper size.
class PaperWidget : public QWidget
{
public:
    explicit PaperWidget(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }

    void setPages(const QList<SheetPage> &pages)
    {
        m_pages = pages;
        relayout();
    }
    void setFactor(double f)
    {
        m_factor = f;
        relayout();
    }
    double pixelsPerMm() const { return m_factor * logicalDpiX() / 25.4; }
    QSizeF pageMm() const { return {m_geometry.width, m_geometry.height}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        const double u = pixelsPerMm();
        for (int i = 0; i < m_pages.size(); ++i) {
            p.save();
            p.translate(kPageGapMm * u, (kPageGapMm + i * (m_geometry.height + kPageGapMm)) * u);
            p.fillRect(QRectF(0, 0, m_geometry.width * u, m_geometry.height * u), Qt::white);
            PaintSheetPage(p, m_pages.at(i), u);
            p.restore();
        }
    }

private:
    void relayout()
    {
        const double u = pixelsPerMm();
        const int n = std::max<int>(1, int(m_pages.size()));
        setFixedSize(int(std::ceil((m_geometry.width + 2 * kPageGapMm) * u)),
            int(std::ceil((n * (m_geometry.height + kPageGapMm) + kPageGapMm) * u)));
        update();
    }

    QList<SheetPage> m_pages;
    PageGeometry m_geometry;
    double m_factor = 1.0;
};

SheetView::SheetView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // A window to look at and put away: Esc closes it as it would a dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    setObjectName(u"SheetView"_s);
    setFont(programFont(13));
    setWindowTitle(u"計算書"_s);
    resize(900, 700);

    m_caption = new QLabel(u"計算・ｽﾄｯｸ で送った計算書がここに表示されます。"_s, this);
    auto *out = new QToolButton(this);
    out->setText(u"縮小"_s);
    out->setObjectName(u"ZoomOut"_s);
    auto *in = new QToolButton(this);
    in->setText(u"拡大"_s);
    in->setObjectName(u"ZoomIn"_s);
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(u"Zoom"_s);
    m_zoom->setEditable(true);
    for (int z : kZoomSteps)
        m_zoom->addItem(u"%1%"_s.arg(z), z / 100.0);
    m_fit = new QToolButton(this);
    m_fit->setObjectName(u"Fit"_s);
    m_fit->setText(u"全体表示"_s);
    m_fit->setCheckable(true);
    m_fit->setChecked(true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_caption, 1);
    bar->addWidget(out);
    bar->addWidget(m_zoom);
    bar->addWidget(in);
    bar->addWidget(m_fit);

    m_paper = new PaperWidget(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_paper);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rows = new QPlainTextEdit(this);
    m_rows->setObjectName(u"Rows"_s);
    m_rows->setReadOnly(true);
    m_rows->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_rows->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *split = new QSplitter(this);
    split->addWidget(m_scroll);
    split->addWidget(m_rows);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({540, 360});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(out, &QToolButton::clicked, this, [this] { zoomBy(-1); });
    connect(in, &QToolButton::clicked, this, [this] { zoomBy(1); });
    connect(m_fit, &QToolButton::toggled, this, [this](bool on) {
        m_fitting = on;
        if (on)
            fitToWindow();
    });
    // A zoom chosen by hand ends fitting.
    connect(m_zoom, &QComboBox::activated, this, [this](int i) {
        m_fit->setChecked(false);
        setZoom(m_zoom->itemData(i).toDouble());
    });
    connect(m_zoom->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const double v = m_zoom->currentText().remove(u'%').trimmed().toDouble(&ok);
        if (ok && v >= 10 && v <= 800) {
            m_fit->setChecked(false);
            setZoom(v / 100);
        } else
            applyZoomText();
    });
    showSheet(nullptr, TitleBlock());
}

SheetView::~SheetView() = default;

void SheetView::showSheet(const SentSheet *sheet, const TitleBlock &title)
{
    m_serial = sheet ? sheet->serial : 0;
    if (!sheet) {
        m_paper->setPages(LayoutSheetPages(SentSheet(), title));
        m_rows->clear();
        setWindowTitle(u"計算書"_s);
        m_caption->setText(u"計算・ｽﾄｯｸ で送った計算書がここに表示されます。"_s);
        return;
    }
    const QList<SheetPage> pages = LayoutSheetPages(*sheet, title);
    m_paper->setPages(pages);
    m_rows->setPlainText(SheetRows(sheet->lines).join(u'\n'));
    setWindowTitle(u"計算書 - %1"_s.arg(sheet->check));
    m_caption->setText(u"%1　%2 行　%3 送信　%4 ページ"_s.arg(sheet->check)
                           .arg(sheet->lines.size())
                           .arg(sheet->sentAt.toLocalTime().toString(u"H:mm:ss"_s))
                           .arg(pages.size()));
    if (m_fitting)
        fitToWindow();
}

QString SheetView::rowsText() const
{
    return m_rows->toPlainText();
}

double SheetView::zoom() const
{
    return m_factor;
}

void SheetView::setZoom(double factor)
{
    m_factor = std::clamp(factor, 0.1, 8.0);
    m_paper->setFactor(m_factor);
    applyZoomText();
}

void SheetView::fitToWindow()
{
    const QSize room = m_scroll->viewport()->size();
    const QSizeF page = m_paper->pageMm();
    const double perMm = logicalDpiX() / 25.4;
    const double w = room.width() / ((page.width() + 2 * kPageGapMm) * perMm);
    const double h = room.height() / ((page.height() + 2 * kPageGapMm) * perMm);
    m_factor = std::clamp(std::min(w, h), 0.1, 8.0);
    m_paper->setFactor(m_factor);
    applyZoomText();
}

void SheetView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_fitting)
        fitToWindow();
}

void SheetView::zoomBy(int steps)
{
    const int now = int(std::lround(m_factor * 100));
    int next = now;
    if (steps > 0) {
        auto it = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
        next = it == kZoomSteps.end() ? kZoomSteps.last() : *it;
    } else {
        auto it = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
        next = it == kZoomSteps.begin() ? kZoomSteps.first() : *(it - 1);
    }
    m_fit->setChecked(false);
    setZoom(next / 100.0);
}

void SheetView::applyZoomText()
{
    m_zoom->setEditText(u"%1%"_s.arg(std::lround(m_factor * 100)));
}
