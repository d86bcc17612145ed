#pragma once

#include "form/Settings.h"
#include "window/QtClipboardPort.h"

#include <QMainWindow>

#include <memory>

class FormModel;
class ProjectControl;
class SheetOutputs;
class OpeningFrame;
class TimberFrame;
class HelpWindow;
struct SentSheet;

namespace Ui {
class MainWindow;
}

// The program's window: hosts one of the two check frames at a time, owns
// the settings the frames share (read at start, written when it is
// destroyed), turns Enter into a move to the next field and carries the
// keys that run a check or change pages.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The settings file of this run: beside the executable, or the per-user
    // folder where that one cannot be written.
    static QString defaultSettingsPath();

    explicit MainWindow(const QString &settingsPath = defaultSettingsPath(), QWidget *parent = nullptr);
    ~MainWindow() override;

    AppState &state() { return m_state; }
    const QString &settingsPath() const { return m_settingsPath; }
    // The hosted frame of each kind, null while it is not in front.
    OpeningFrame *openingFrame() const { return m_openingFrame; }
    TimberFrame *timberFrame() const { return m_timberFrame; }
    // The frame put aside by a switch to the other one, keeping all it holds.
    OpeningFrame *keptOpeningFrame() const { return m_keptOpening; }
    TimberFrame *keptTimberFrame() const { return m_keptTimber; }
    // The sheet the views and exports give out: the hosted frame's current one.
    const SentSheet *currentSheet() const;
    SheetOutputs *outputs() const { return m_outputs; }
    ProjectControl *project() const { return m_project; }

    // Frees the hosted frame, asking first when ask is set; false only when
    // the person declined. A frame put aside stays.
    bool closeFrames(bool ask);

    // A file given when the program starts (opened from Explorer): a project
    // (.sk1p) is opened, a wall file (.sk1) read into the wall page.
    void openFile(const QString &path);

    void exitProgram();
    void openOpeningFrame();
    void openTimberFrame();
    void showAbout();
    // Opens the help window (ヘルプ → 使い方).
    void showHelp();

    // Runs the check button of the hosted frame's active page (F9, Ctrl+Enter).
    void calculate();
    // Shows the page step pages away from the active one (Ctrl+Tab, Ctrl+PgDn, ...).
    void changePage(int step);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes frame the hosted one and fits the window around it.
    void host(QWidget *frame);
    void connectFrame();
    // Puts the hosted frame aside, hidden, with all it holds.
    void putAside();
    // Brings a frame put aside back in front.
    void bringBack(QWidget *frame);
    void prepareTimber(TimberFrame *frame);
    // The window's size around a frame of that size.
    QSize chromeAround(QSize frame) const;
    // The first start's size: every tab of both frames whole.
    QSize firstSize() const;
    // The window's remembered placement, beside the settings.
    QString placementPath() const;
    void freeFrame(QWidget *frame);
    bool handleEnter(QWidget *receiver, QEvent *event);
    void addShortcuts();
    QWidget *hostedFrame() const;
    FormModel *hostedModel() const;
    // Whether freeing the hosted frame would lose input; aside: or closing
    // the window, which frees the frame put aside too.
    bool inputWouldBeLost(bool aside = false) const;
    // The widget Enter or Tab from focus reaches; wrapped: the move passes
    // the window's end.
    QWidget *nextStop(QWidget *focus, bool *wrapped) const;

    std::unique_ptr<Ui::MainWindow> ui;
    OpeningFrame *m_openingFrame = nullptr;
    QString m_exePath;
    TimberFrame *m_timberFrame = nullptr;
    OpeningFrame *m_keptOpening = nullptr;
    TimberFrame *m_keptTimber = nullptr;
    AppState m_state;
    QtClipboardPort m_clipboard;
    QString m_settingsPath;
    QString m_helpFile;
    HelpWindow *m_help = nullptr;
    bool m_swallowEnterRelease = false;
    SheetOutputs *m_outputs = nullptr;
    ProjectControl *m_project = nullptr;
};
