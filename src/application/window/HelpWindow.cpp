#include "window/HelpWindow.h"

#include "form/gui/ProgramFont.h"
#include "opening/OpeningBindings.h"
#include "timber/ColumnBindings.h"
#include "timber/TimberOutputBindings.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include <iterator>

using namespace Qt::StringLiterals;

namespace {

struct HelpPage
{
    const char16_t *name;
    const char16_t *title;
};

constexpr HelpPage kPages[] = {
    {u"index", u"目次"},
    {u"daylight", u"採光"},
    {u"ventilation", u"換気"},
    {u"smoke", u"排煙・消防有窓"},
    {u"joint", u"仕口金物"},
    {u"wall", u"必要壁量"},
    {u"column", u"柱の小径"},
    {u"output", u"出力設定"},
    {u"keys", u"キーボード操作"},
    {u"project", u"プロジェクト"},
};

QUrl urlOf(const QString &page)
{
    return QUrl(u"qrc:/sk1/help/"_s + page + u".html"_s);
}

} // namespace

static void initResources()
{
    Q_INIT_RESOURCE(sk1);
}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    initResources();
    setObjectName(u"HelpWindow"_s);
    setWindowTitle(u"SK1 使い方"_s);
    // Put away with Esc, as the dialogs are.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    setFont(programFont(14));

    m_list = new QListWidget;
    m_list->setObjectName(u"HelpContents"_s);
    for (const HelpPage &p : kPages) {
        auto *item = new QListWidgetItem(QString::fromUtf16(p.title), m_list);
        item->setData(Qt::UserRole, QString::fromUtf16(p.name));
    }
    m_browser = new QTextBrowser;
    m_browser->setObjectName(u"HelpBrowser"_s);
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);

    auto *split = new QSplitter;
    split->addWidget(m_list);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    split->setSizes({150, 610});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);
    resize(780, 600);

    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncing && row >= 0 && row < int(std::size(kPages)))
            showPage(QString::fromUtf16(kPages[row].name));
    });
    // Links between the pages keep the contents list in step.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        if (!m_syncing)
            selectInContents(currentPage());
    });
}

void HelpWindow::selectInContents(const QString &page)
{
    const bool syncing = m_syncing;
    m_syncing = true;
    m_list->setCurrentRow(int(pages().indexOf(page)));
    m_syncing = syncing;
}

QStringList HelpWindow::pages()
{
    QStringList out;
    for (const HelpPage &p : kPages)
        out.append(QString::fromUtf16(p.name));
    return out;
}

QString HelpWindow::pageFor(const QString &frame, const QString &tab)
{
    if (frame == u"opening") {
        if (tab == OpeningControls::daylightPage)
            return u"daylight"_s;
        if (tab == OpeningControls::ventilationPage)
            return u"ventilation"_s;
        if (tab == OpeningControls::smokePage)
            return u"smoke"_s;
        if (tab == OpeningControls::outputPage)
            return u"output"_s;
    } else if (frame == u"timber") {
        if (tab == TimberControls::jointPage)
            return u"joint"_s;
        if (tab == TimberControls::wallPage)
            return u"wall"_s;
        if (tab == ColumnControls::page)
            return u"column"_s;
        if (tab == TimberControls::outputPage)
            return u"output"_s;
    }
    return u"index"_s;
}

void HelpWindow::showPage(const QString &page)
{
    const QString name = pages().contains(page) ? page : u"index"_s;
    m_syncing = true;
    m_browser->setSource(urlOf(name));
    selectInContents(name);
    m_syncing = false;
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentPage() const
{
    return QFileInfo(m_browser->source().path()).completeBaseName();
}
