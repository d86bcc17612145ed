#include "app/widgets/TFSokei1.h"

#include "ui_TFSokei1.h"

#include "app/widgets/DialogPort.h"
#include "app/gui/ProgramFont.h"
#include "app/widgets/TAboutBox.h"
#include "input/widgets/TComboCalc.h"
#include "opening/Frame1Model.h"
#include "opening/widgets/TFrame1.h"
#include "output/widgets/SheetOutputs.h"
#include "stock/ResultSheet.h"
#include "timber/widgets/TFrame3.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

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
    // Fixed border with the system menu and close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(programFont(12));

    ExePath = QDir(QCoreApplication::applicationDirPath()).absolutePath() + u'/';
    // Named for the platform's help key; no menu item opens it.
    m_helpFile = ExePath + u"SOKEI1.hlp"_s;

    LoadSettings(m_settingsPath, m_state);
    m_outputs = new SheetOutputs(this, m_state, [this] { return currentSheet(); });

    MyFrame1 = new TFrame1(m_state, m_clipboard, ui->Panel1);
    host(MyFrame1);
    connectFrame();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - MyFrame1->width()) / 2, 80);

    InitialTextStyles(m_state.Mymoziretu);

    connect(ui->Exit1, &QAction::triggered, this, &TFSokei1::Exit1Click);
    connect(ui->N1, &QAction::triggered, this, &TFSokei1::N1Click);
    connect(ui->N3, &QAction::triggered, this, &TFSokei1::N3Click);
    connect(ui->N4, &QAction::triggered, this, &TFSokei1::N4Click);

    connect(ui->Preview1, &QAction::triggered, m_outputs, &SheetOutputs::preview);
    connect(ui->Print1, &QAction::triggered, m_outputs, &SheetOutputs::print);
    connect(ui->Pdf1, &QAction::triggered, m_outputs, &SheetOutputs::exportPdf);
    connect(ui->Dxf1, &QAction::triggered, m_outputs, &SheetOutputs::exportDxf);
    connect(ui->Bukken1, &QAction::triggered, m_outputs, &SheetOutputs::askProjectName);
    connect(ui->Sheet1, &QAction::triggered, m_outputs, &SheetOutputs::showView);
    m_outputs->bindDxfChoices(ui->DxfR12, ui->DxfR2000, ui->DxfReal, ui->DxfPaper);
    m_outputs->setSheetActions({ui->Preview1, ui->Print1, ui->Pdf1, ui->Dxf1});

    qApp->installEventFilter(this);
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
    frame->move(0, 0);
    ui->Panel1->setFixedSize(frame->size());
    // The menu bar above and the status bar below take their own heights;
    // the frame shows whole.
    setFixedSize(
        frame->width(), frame->height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    frame->show();
}

void TFSokei1::connectFrame()
{
    if (MyFrame1)
        connect(MyFrame1, &TFrame1::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    if (MyFrame3)
        connect(MyFrame3, &TFrame3::actionApplied, m_outputs, &SheetOutputs::actionApplied);
    m_outputs->frameChanged();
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
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move((screen->geometry().width() - frameWidth) / 2, y());
}

bool TFSokei1::CloseFrames(bool ask)
{
    if (ask && !dialogs().confirm(this, u"入力ﾃﾞ-ﾀ-が初期化されますが、よろしいですか？"_s))
        return false;
    freeFrame(MyFrame1);
    MyFrame1 = nullptr;
    freeFrame(MyFrame3);
    MyFrame3 = nullptr;
    m_outputs->frameChanged();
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
    placeHorizontally(MyFrame1->width());
}

void TFSokei1::N3Click()
{
    if (!CloseFrames(true))
        return;
    MyFrame3 = new TFrame3(m_state, m_clipboard, ui->Panel1);
    host(MyFrame3);
    connectFrame();
    placeHorizontally(MyFrame3->width());
}

void TFSokei1::N4Click()
{
    TAboutBox box(this);
    box.exec();
}

void TFSokei1::closeEvent(QCloseEvent *event)
{
    if (!dialogs().confirm(this, u"デ－タ－が失われますがよろしいですか？"_s)) {
        event->ignore();
        return;
    }
    CloseFrames(false);
    event->accept();
}

bool TFSokei1::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        if (receiver->window() == this && !qobject_cast<QMenuBar *>(receiver) && handleEnter(receiver, event))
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
    focusNextPrevChild(!back);
    return true;
}
