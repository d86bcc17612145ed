#include "app/widgets/TFSokei1.h"

#include "ui_TFSokei1.h"

#include "app/widgets/DialogPort.h"
#include "app/widgets/FormBinder.h"
#include "app/widgets/HandlerGuard.h"
#include "app/widgets/ProjectControl.h"
#include "app/widgets/ScheduleView.h"
#include "app/gui/ProgramFont.h"
#include "app/widgets/TAboutBox.h"
#include "app/widgets/THelpWindow.h"
#include "input/widgets/TComboCalc.h"
#include "opening/Frame1Model.h"
#include "opening/widgets/TFrame1.h"
#include "output/widgets/SheetOutputs.h"
#include "stock/ResultSheet.h"
#include "timber/Frame3Model.h"
#include "timber/widgets/TFrame3.h"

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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QString TFSokei1::defaultSettingsPath()
{
    return ChooseSettingsPath(QCoreApplication::applicationFilePath(), UserSettingsFolder());
}

TFSokei1::TFSokei1(const QString &settingsPath, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::FSokei1>()), m_settingsPath(settingsPath)
{
    installProgramFontSubstitutes();
    ui->setupUi(this);
    setFont(programFont(12));
    // The hosted frame fills the panel; the window can grow and be maximised.
    auto *panelLayout = new QVBoxLayout(ui->Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    ExePath = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    // Named for the platform's help key; no menu item opens it.
    m_helpFile = ExePath + u"SOKEI1.hlp"_s;

    LoadSettings(m_settingsPath, m_state);
    m_outputs = new SheetOutputs(this, m_state, [this] { return currentSheet(); });
    // The project's files sit beside the settings: the recovery copy and the recent files.
    m_project = new ProjectControl(this, m_state, QFileInfo(m_settingsPath).absolutePath(),
        {[this] { return hostedModel(); },
            [this] { return MyFrame1 ? u"opening"_s : (MyFrame3 ? u"timber"_s : QString()); },
            [this] {
                if (MyFrame1)
                    MyFrame1->binder()->sync();
                else if (MyFrame3)
                    MyFrame3->binder().sync();
            }});
    // The schedule of the check in front stays below the frame; both grow
    // with the window.
    panelLayout->addWidget(m_project->view(), qMax(1, m_project->view()->minimumHeight()));
    m_project->buildMenu(ui->File1);

    MyFrame1 = new TFrame1(m_state, m_clipboard, ui->Panel1);
    host(MyFrame1);
    connectFrame();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - MyFrame1->width()) / 2, 80);

    InitialTextStyles(m_state.Mymoziretu);

    ConnectGuarded(ui->Exit1, &QAction::triggered, this, &TFSokei1::Exit1Click, this);
    ConnectGuarded(ui->N1, &QAction::triggered, this, &TFSokei1::N1Click, this);
    ConnectGuarded(ui->N3, &QAction::triggered, this, &TFSokei1::N3Click, this);
    ConnectGuarded(ui->N4, &QAction::triggered, this, &TFSokei1::N4Click, this);
    ConnectGuarded(ui->Help1, &QAction::triggered, this, &TFSokei1::HelpClick, this);
    addShortcuts();

    ConnectGuarded(ui->Preview1, &QAction::triggered, m_outputs, &SheetOutputs::preview, this);
    ConnectGuarded(ui->Print1, &QAction::triggered, m_outputs, &SheetOutputs::print, this);
    ConnectGuarded(ui->Pdf1, &QAction::triggered, m_outputs, &SheetOutputs::exportPdf, this);
    ConnectGuarded(ui->Dxf1, &QAction::triggered, m_outputs, &SheetOutputs::exportDxf, this);
    ConnectGuarded(ui->Bukken1, &QAction::triggered, m_outputs, &SheetOutputs::askProjectName, this);
    ConnectGuarded(ui->Sheet1, &QAction::triggered, m_outputs, &SheetOutputs::showView, this);
    m_outputs->bindDxfChoices(ui->DxfR12, ui->DxfR2000, ui->DxfReal, ui->DxfPaper);
    m_outputs->setSheetActions({ui->Preview1, ui->Print1, ui->Pdf1, ui->Dxf1});

    qApp->installEventFilter(this);
    m_project->offerRecovery();
}

TFSokei1::~TFSokei1()
{
    qApp->removeEventFilter(this);
    QString error;
    if (!SaveSettings(m_settingsPath, m_state, &error))
        dialogs().error(nullptr, error + u"\n出力設定は保存されずに終了します。"_s);
    // The frames use the settings records; they go before the records do.
    freeFrame(MyFrame1);
    MyFrame1 = nullptr;
    freeFrame(MyFrame3);
    MyFrame3 = nullptr;
}

void TFSokei1::freeFrame(QWidget *frame)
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

void TFSokei1::host(QWidget *frame)
{
    // Stretch in proportion to the designed heights: the frame and the
    // schedule below keep their proportions as the window grows.
    static_cast<QVBoxLayout *>(ui->Panel1->layout())->insertWidget(0, frame, qMax(1, frame->minimumHeight()));
    // The window's minimum follows the new frame before it is sized (a
    // smaller frame after a larger one).
    ui->Panel1->layout()->activate();
    layout()->activate();
    // A new frame comes at its designed size unless the window is maximised;
    // the menu bar above and the status bar below take their own heights.
    const QSize designed = frame->minimumSize();
    if (!isMaximized() && !isFullScreen())
        resize(designed.width(),
            designed.height() + m_project->view()->sizeHint().height() + menuBar()->sizeHint().height()
                + statusBar()->sizeHint().height());
    frame->show();
}

QWidget *TFSokei1::hostedFrame() const
{
    if (MyFrame1)
        return MyFrame1;
    return MyFrame3;
}

FormModel *TFSokei1::hostedModel() const
{
    if (MyFrame1)
        return &MyFrame1->model();
    if (MyFrame3)
        return &MyFrame3->model();
    return nullptr;
}

bool TFSokei1::inputWouldBeLost() const
{
    const FormModel *model = hostedModel();
    return model && model->inputChanged();
}

void TFSokei1::addShortcuts()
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
        &TFSokei1::calculate);
    add({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        [this] { changePage(1); });
    add({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        [this] { changePage(-1); });
}

void TFSokei1::calculate()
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
    if (auto *calc = qobject_cast<TComboCalc *>(QApplication::focusWidget())) {
        if (!calc->evaluateEnter())
            return;
    }
    button->click();
}

void TFSokei1::changePage(int step)
{
    const FormModel *model = hostedModel();
    if (!model)
        return;
    auto *pages = hostedFrame()->findChild<QTabWidget *>(u"PageControl1"_s);
    QWidget *page = hostedFrame()->findChild<QWidget *>(model->pageAfter(step));
    if (!pages || !page || pages->indexOf(page) < 0)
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

void TFSokei1::HelpClick()
{
    if (!m_help) {
        m_help = new THelpWindow(this);
        // First shown over the program's window, not wherever the desktop puts it.
        m_help->move(geometry().center() - m_help->rect().center());
    }
    // The page of the tab in front.
    const FormModel *model = hostedModel();
    const QString frame = MyFrame1 ? u"opening"_s : u"timber"_s;
    m_help->showPage(model ? THelpWindow::pageFor(frame, model->activePage()) : QString());
}

void TFSokei1::connectFrame()
{
    if (MyFrame1)
        connect(MyFrame1, &TFrame1::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    if (MyFrame3)
        connect(MyFrame3, &TFrame3::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    if (MyFrame1)
        connect(MyFrame1, &TFrame1::actionApplied, m_project, &ProjectControl::actionApplied);
    if (MyFrame3)
        connect(MyFrame3, &TFrame3::actionApplied, m_project, &ProjectControl::actionApplied);
    m_outputs->frameChanged();
    m_project->frameChanged();
}

const SentSheet *TFSokei1::currentSheet() const
{
    if (MyFrame1)
        return MyFrame1->model().currentSheet();
    if (MyFrame3)
        return MyFrame3->model().currentSheet();
    return nullptr;
}

void TFSokei1::placeHorizontally(int frameWidth)
{
    if (isMaximized() || isFullScreen())
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - frameWidth) / 2, y());
}

bool TFSokei1::CloseFrames(bool ask)
{
    // Only input the person changed is worth a question.
    if (ask && inputWouldBeLost()
        && !dialogs().confirm(this, u"入力ﾃﾞ-ﾀ-が初期化されますが、よろしいですか？"_s))
        return false;
    freeFrame(MyFrame1);
    MyFrame1 = nullptr;
    freeFrame(MyFrame3);
    MyFrame3 = nullptr;
    m_outputs->frameChanged();
    m_project->frameChanged();
    return true;
}

void TFSokei1::Exit1Click()
{
    close();
}

void TFSokei1::N1Click()
{
    if (!CloseFrames(true))
        return;
    MyFrame1 = new TFrame1(m_state, m_clipboard, ui->Panel1);
    host(MyFrame1);
    connectFrame();
    placeHorizontally(width());
}

void TFSokei1::openFile(const QString &path)
{
    if (path.endsWith(u".sk1p"_s, Qt::CaseInsensitive)) {
        m_project->openPath(path);
        return;
    }
    if (!MyFrame3)
        N3Click();
    if (MyFrame3)
        MyFrame3->binder().apply(MyFrame3->model().press(u"Button5"_s, path));
}

void TFSokei1::N3Click()
{
    if (!CloseFrames(true))
        return;
    MyFrame3 = new TFrame3(m_state, m_clipboard, ui->Panel1);
    host(MyFrame3);
    connectFrame();
    placeHorizontally(width());
}

void TFSokei1::N4Click()
{
    TAboutBox box(this);
    box.exec();
}

void TFSokei1::closeEvent(QCloseEvent *event)
{
    Guarded(this, [&] {
        if (!m_project->maybeSave()) {
            event->ignore();
            return;
        }
        if (inputWouldBeLost() && !dialogs().confirm(this, u"デ－タ－が失われますがよろしいですか？"_s)) {
            event->ignore();
            return;
        }
        CloseFrames(false);
        event->accept();
    });
}

bool TFSokei1::eventFilter(QObject *watched, QEvent *event)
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

bool TFSokei1::handleEnter(QWidget *receiver, QEvent *event)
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
    if (auto *calc = qobject_cast<TComboCalc *>(focus)) {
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

QWidget *TFSokei1::nextStop(QWidget *focus, bool *wrapped) const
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
