#include "window/MainWindow.h"

#include "ui_MainWindow.h"

#include "form/widgets/DialogPort.h"
#include "form/widgets/FormBinder.h"
#include "form/widgets/HandlerGuard.h"
#include "window/ProjectControl.h"
#include "window/ScheduleView.h"
#include "window/WindowPlacement.h"
#include "form/gui/ProgramFont.h"
#include "window/AboutBox.h"
#include "window/HelpWindow.h"
#include "input/widgets/CalcComboBox.h"
#include "opening/OpeningFrameModel.h"
#include "opening/widgets/OpeningFrame.h"
#include "output/widgets/SheetOutputs.h"
#include "stock/ResultSheet.h"
#include "timber/TimberFrameModel.h"
#include "timber/widgets/TimberFrame.h"
#include "timber/WallBindings.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include <utility>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString MainWindow::defaultSettingsPath()
{
    return ChooseSettingsPath(QCoreApplication::applicationFilePath(), UserSettingsFolder());
}

MainWindow::MainWindow(const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>()), m_settingsPath(settingsPath)
{
    installProgramFontSubstitutes();
    ui->setupUi(this);
    setFont(programFont(12));
    // The hosted frame fills the panel; the window can grow and be maximised.
    auto *panelLayout = new QVBoxLayout(ui->framePanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    m_exePath = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    // Named for the platform's help key; no menu item opens it.
    m_helpFile = m_exePath + u"SOKEI1.hlp"_s;

    LoadSettings(m_settingsPath, m_state);
    m_outputs = new SheetOutputs(this, m_state, [this] { return currentSheet(); });
    // The project's files sit beside the settings: the recovery copy and the recent files.
    m_project = new ProjectControl(this, m_state, QFileInfo(m_settingsPath).absolutePath(),
        {[this] { return hostedModel(); },
            [this] { return m_openingFrame ? u"opening"_s : (m_timberFrame ? u"timber"_s : QString()); },
            [this] {
                if (m_openingFrame)
                    m_openingFrame->binder()->sync();
                else if (m_timberFrame)
                    m_timberFrame->binder().sync();
            },
            [this](const QString &frame) -> FormModel * {
                if (frame == u"opening"_s) {
                    OpeningFrame *f = m_openingFrame ? m_openingFrame : m_keptOpening;
                    return f ? &f->model() : nullptr;
                }
                TimberFrame *f = m_timberFrame ? m_timberFrame : m_keptTimber;
                return f ? &f->model() : nullptr;
            },
            [this] {
                for (OpeningFrame *f : {m_openingFrame, m_keptOpening})
                    if (f)
                        f->binder()->sync();
                for (TimberFrame *f : {m_timberFrame, m_keptTimber})
                    if (f)
                        f->binder().sync();
            }});
    // The schedule of the check in front stays below the frame; both grow
    // with the window, in proportion to their least heights, the schedule's
    // counted twice: a maximised window shows many rows as well as larger
    // result groups.
    panelLayout->addWidget(m_project->view(), 2 * m_project->view()->minimumHeight());
    m_project->buildMenu(ui->fileMenu);
    // Exports go where the project's work is; the 物件名 is the project's.
    m_outputs->setExportFolder(
        [this] { return m_project->exportFolder(); }, [this](const QString &path) { m_project->exportedTo(path); });
    m_outputs->setNameChanged([this](const QString &name) { m_project->projectNameGiven(name); });

    m_openingFrame = new OpeningFrame(m_state, m_clipboard, ui->framePanel);
    host(m_openingFrame);
    connectFrame();
    // As it was left; the first time, large enough for every tab of both frames.
    WindowPlacement::restore(this, placementPath(), firstSize());

    InitialTextStyles(m_state.textStyles);

    ConnectGuarded(ui->exitAction, &QAction::triggered, this, &MainWindow::exitProgram, this);
    ConnectGuarded(ui->openingFrameAction, &QAction::triggered, this, &MainWindow::openOpeningFrame, this);
    ConnectGuarded(ui->timberFrameAction, &QAction::triggered, this, &MainWindow::openTimberFrame, this);
    ConnectGuarded(ui->aboutAction, &QAction::triggered, this, &MainWindow::showAbout, this);
    ConnectGuarded(ui->helpAction, &QAction::triggered, this, &MainWindow::showHelp, this);
    addShortcuts();

    ConnectGuarded(ui->previewAction, &QAction::triggered, m_outputs, &SheetOutputs::preview, this);
    ConnectGuarded(ui->printAction, &QAction::triggered, m_outputs, &SheetOutputs::print, this);
    ConnectGuarded(ui->pdfAction, &QAction::triggered, m_outputs, &SheetOutputs::exportPdf, this);
    ConnectGuarded(ui->dxfAction, &QAction::triggered, m_outputs, &SheetOutputs::exportDxf, this);
    ConnectGuarded(ui->projectNameAction, &QAction::triggered, m_outputs, &SheetOutputs::askProjectName, this);
    ConnectGuarded(ui->sheetViewAction, &QAction::triggered, m_outputs, &SheetOutputs::showView, this);
    m_outputs->bindDxfChoices(ui->dxfR12Action, ui->dxfR2000Action, ui->dxfRealAction, ui->dxfPaperAction);
    m_outputs->setSheetActions({ui->previewAction, ui->printAction, ui->pdfAction, ui->dxfAction});

    qApp->installEventFilter(this);
    m_project->offerRecovery();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    QString error;
    if (!SaveSettings(m_settingsPath, m_state, &error))
        dialogs().error(nullptr, error + u"\n出力設定は保存されずに終了します。"_s);
    // The frames use the settings records; they go before the records do.
    freeFrame(m_openingFrame);
    m_openingFrame = nullptr;
    freeFrame(m_timberFrame);
    m_timberFrame = nullptr;
    freeFrame(m_keptOpening);
    m_keptOpening = nullptr;
    freeFrame(m_keptTimber);
    m_keptTimber = nullptr;
}

void MainWindow::freeFrame(QWidget *frame)
{
    if (!frame)
        return;
    // The focus leaves the frame while the frame is whole: a control that
    // loses it in the middle of the frame's destruction would report to a
    // model that is already gone.
    QWidget *focus = QApplication::focusWidget();
    if (focus && frame->isAncestorOf(focus))
        focus->clearFocus();
    delete frame;
}

void MainWindow::host(QWidget *frame)
{
    // Stretch in proportion to the designed heights: the frame and the
    // schedule below keep their proportions as the window grows.
    static_cast<QVBoxLayout *>(ui->framePanel->layout())->insertWidget(0, frame, qMax(1, frame->minimumHeight()));
    // The window's minimum follows the new frame before it is sized (a
    // smaller frame after a larger one).
    ui->framePanel->layout()->activate();
    layout()->activate();
    // The window keeps the size the person gave it; it only grows to show
    // a larger frame whole.
    if (!isMaximized() && !isFullScreen())
        resize(size().expandedTo(chromeAround(frame->minimumSize())));
    frame->show();
}

QWidget *MainWindow::hostedFrame() const
{
    if (m_openingFrame)
        return m_openingFrame;
    return m_timberFrame;
}

FormModel *MainWindow::hostedModel() const
{
    if (m_openingFrame)
        return &m_openingFrame->model();
    if (m_timberFrame)
        return &m_timberFrame->model();
    return nullptr;
}

bool MainWindow::inputWouldBeLost(bool aside) const
{
    const FormModel *model = hostedModel();
    if (model && model->inputChanged())
        return true;
    return aside
        && ((m_keptOpening && m_keptOpening->model().inputChanged())
            || (m_keptTimber && m_keptTimber->model().inputChanged()));
}

void MainWindow::putAside()
{
    QWidget *frame = hostedFrame();
    if (!frame)
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus && frame->isAncestorOf(focus))
        focus->clearFocus();
    ui->framePanel->layout()->removeWidget(frame);
    frame->hide();
    if (m_openingFrame)
        m_keptOpening = std::exchange(m_openingFrame, nullptr);
    else
        m_keptTimber = std::exchange(m_timberFrame, nullptr);
}

void MainWindow::bringBack(QWidget *frame)
{
    host(frame);
    m_outputs->frameChanged();
    m_project->frameChanged();
}

void MainWindow::prepareTimber(TimberFrame *frame)
{
    frame->setTableMethodQuestion([this] { return m_project->confirmTableMethod(); });
}

void MainWindow::addShortcuts()
{
    auto add = [this](const QList<QKeySequence> &keys, auto slot) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        ConnectGuarded(action, &QAction::triggered, this, slot, this);
        return action;
    };
    add({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return),
            QKeySequence(Qt::CTRL | Qt::Key_Enter),
            QKeySequence(QKeyCombination(
                Qt::KeyboardModifiers(Qt::ControlModifier) | Qt::KeypadModifier, Qt::Key_Enter))},
        &MainWindow::calculate);
    add({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        [this] { changePage(1); });
    add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        [this] { changePage(-1); });
}

void MainWindow::calculate()
{
    // The release of Ctrl+Enter must not reach the box the check was run from.
    m_swallowEnterRelease = true;
    const FormModel *model = hostedModel();
    if (!model)
        return;
    const QString name = model->calculateButton();
    auto *button = name.isEmpty() ? nullptr : hostedFrame()->findChild<QAbstractButton *>(name);
    if (!button || !button->isEnabled() || !button->isVisible())
        return;
    // An expression still being typed is worked out first, as Enter would.
    if (auto *calc = qobject_cast<CalcComboBox *>(QApplication::focusWidget())) {
        if (!calc->evaluateEnter())
            return;
    }
    button->click();
}

void MainWindow::changePage(int step)
{
    const FormModel *model = hostedModel();
    if (!model)
        return;
    QWidget *page = hostedFrame()->findChild<QWidget *>(model->pageAfter(step));
    // The pages sit in the frame's tab widget's stack.
    auto *pages = page && page->parentWidget() ? qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget())
                                               : nullptr;
    if (!pages || pages->indexOf(page) < 0)
        return;
    pages->setCurrentWidget(page);
    // The focus goes along onto the page when it was left behind.
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !page->isAncestorOf(focus)) {
        bool wrapped = false;
        QWidget *first = nextStop(page, &wrapped);
        if (first && page->isAncestorOf(first))
            first->setFocus(Qt::TabFocusReason);
    }
}

void MainWindow::showHelp()
{
    if (!m_help) {
        m_help = new HelpWindow(this);
        // First shown over the program's window, not wherever the desktop puts it.
        m_help->move(geometry().center() - m_help->rect().center());
    }
    // The page of the tab in front.
    const FormModel *model = hostedModel();
    const QString frame = m_openingFrame ? u"opening"_s : u"timber"_s;
    m_help->showPage(model ? HelpWindow::pageFor(frame, model->activePage()) : QString());
}

void MainWindow::connectFrame()
{
    if (m_openingFrame)
        connect(m_openingFrame, &OpeningFrame::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    if (m_timberFrame)
        connect(m_timberFrame, &TimberFrame::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    if (m_openingFrame)
        connect(m_openingFrame, &OpeningFrame::actionApplied, m_project, &ProjectControl::actionApplied);
    if (m_timberFrame)
        connect(m_timberFrame, &TimberFrame::actionApplied, m_project, &ProjectControl::actionApplied);
    m_outputs->frameChanged();
    m_project->frameChanged();
}

const SentSheet *MainWindow::currentSheet() const
{
    if (m_openingFrame)
        return m_openingFrame->model().currentSheet();
    if (m_timberFrame)
        return m_timberFrame->model().currentSheet();
    return nullptr;
}

QSize MainWindow::chromeAround(QSize frame) const
{
    // The menu bar above and the status bar below take their own heights.
    return {frame.width(),
        frame.height() + m_project->view()->minimumHeight() + menuBar()->sizeHint().height()
            + statusBar()->sizeHint().height()};
}

QSize MainWindow::firstSize() const
{
    // The larger frame whole, the schedule at its least: on a 1366×768
    // screen that leaves room for the title bar and a panel.
    const QSize frames = OpeningFrame::designedSize().expandedTo(TimberFrame::designedSize());
    return chromeAround(frames).expandedTo(minimumSizeHint()).expandedTo(QSize(800, 600));
}

QString MainWindow::placementPath() const
{
    return QFileInfo(m_settingsPath).absolutePath() + u"/sk1-window.ini"_s;
}

bool MainWindow::closeFrames(bool ask)
{
    // Only input the person changed is worth a question.
    if (ask && inputWouldBeLost()
        && !dialogs().confirm(this, u"入力ﾃﾞ-ﾀ-が初期化されますが、よろしいですか？"_s))
        return false;
    freeFrame(m_openingFrame);
    m_openingFrame = nullptr;
    freeFrame(m_timberFrame);
    m_timberFrame = nullptr;
    m_outputs->frameChanged();
    m_project->frameChanged();
    return true;
}

void MainWindow::exitProgram()
{
    close();
}

void MainWindow::openOpeningFrame()
{
    // The same item again starts the frame afresh; the other frame is put
    // aside with all it holds and comes back as it was.
    const bool again = bool(m_openingFrame);
    if (again) {
        if (!closeFrames(true))
            return;
    } else {
        putAside();
        if (m_keptOpening) {
            m_openingFrame = std::exchange(m_keptOpening, nullptr);
            bringBack(m_openingFrame);
            return;
        }
    }
    m_openingFrame = new OpeningFrame(m_state, m_clipboard, ui->framePanel);
    host(m_openingFrame);
    connectFrame();
    // A frame made after the project was opened shows the project's tabs.
    if (!again)
        m_project->restoreTabs(u"opening"_s);
}

void MainWindow::openFile(const QString &path)
{
    if (path.endsWith(u".sk1p"_s, Qt::CaseInsensitive)) {
        m_project->openPath(path);
        return;
    }
    if (!m_timberFrame)
        openTimberFrame();
    if (m_timberFrame)
        m_timberFrame->binder().apply(m_timberFrame->model().press(WallControls::openFile, path));
}

void MainWindow::openTimberFrame()
{
    const bool again = bool(m_timberFrame);
    if (again) {
        if (!closeFrames(true))
            return;
    } else {
        putAside();
        if (m_keptTimber) {
            m_timberFrame = std::exchange(m_keptTimber, nullptr);
            bringBack(m_timberFrame);
            return;
        }
    }
    m_timberFrame = new TimberFrame(m_state, m_clipboard, ui->framePanel);
    prepareTimber(m_timberFrame);
    host(m_timberFrame);
    connectFrame();
    // A frame made after the project was opened shows the project's tabs.
    if (!again)
        m_project->restoreTabs(u"timber"_s);
}

void MainWindow::showAbout()
{
    AboutBox box(this);
    box.exec();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    Guarded(this, [&] {
        if (!m_project->maybeSave()) {
            event->ignore();
            return;
        }
        if (inputWouldBeLost(true) && !dialogs().confirm(this, u"デ－タ－が失われますがよろしいですか？"_s)) {
            event->ignore();
            return;
        }
        closeFrames(false);
        WindowPlacement::remember(this, placementPath());
        event->accept();
    });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        bool handled = false;
        if (receiver->window() == this && !qobject_cast<QMenuBar *>(receiver))
            Guarded(this, [&] { handled = handleEnter(receiver, event); });
        if (handled)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::handleEnter(QWidget *receiver, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        // The release belongs to the press that already moved the focus.
        if (!m_swallowEnterRelease)
            return false;
        if (!key->isAutoRepeat())
            m_swallowEnterRelease = false;
        return true;
    }
    m_swallowEnterRelease = true;
    // A calculating box finishes its expression before the focus leaves it,
    // so it never keeps an unevaluated "2*3".
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        focus = receiver;
    if (auto *calc = qobject_cast<CalcComboBox *>(focus)) {
        if (!calc->evaluateEnter())
            return true; // the error was shown; the person corrects the box
    }
    // Shift alone goes back; any other combination (Ctrl+Shift, a held mouse button) goes on.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool back = mods == Qt::ShiftModifier && QGuiApplication::mouseButtons() == Qt::NoButton;
    if (back) {
        focusNextPrevChild(false);
        return true;
    }
    // Enter on a button presses it: the way forward ends on the check button.
    if (auto *button = qobject_cast<QPushButton *>(focus); button && isAncestorOf(button)) {
        button->click();
        return true;
    }
    bool wrapped = false;
    nextStop(focus, &wrapped);
    if (!wrapped) {
        focusNextPrevChild(true);
        return true;
    }
    // Past the last field the page's check button takes the focus, or it stays.
    const FormModel *model = hostedModel();
    const QString name = model ? model->calculateButton() : QString();
    QWidget *button = name.isEmpty() ? nullptr : hostedFrame()->findChild<QWidget *>(name);
    if (button && button != focus && button->isVisible() && button->isEnabled()
        && (button->focusPolicy() & Qt::TabFocus))
        button->setFocus(Qt::TabFocusReason);
    return true;
}

QWidget *MainWindow::nextStop(QWidget *focus, bool *wrapped) const
{
    *wrapped = false;
    for (QWidget *w = focus->nextInFocusChain(); w && w != focus; w = w->nextInFocusChain()) {
        if (w == this) {
            *wrapped = true;
            continue;
        }
        if (w->window() == this && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()
            && w->isVisibleTo(this) && w->isEnabled())
            return w;
    }
    return nullptr;
}
