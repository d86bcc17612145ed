#pragma once

#include "output/SheetPages.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMainWindow;
class SheetView;
struct ActionResult;
struct AppState;

// The ways the current sheet leaves the window: the status message after a
// send, the sheet view, print preview, print, PDF and DXF. The window
// forwards its frame's actions and the menu's triggers; the work is here.
class SheetOutputs : public QObject
{
    Q_OBJECT
public:
    using CurrentSheet = std::function<const SentSheet *()>;

    SheetOutputs(QMainWindow *window, AppState &state, CurrentSheet current);
    ~SheetOutputs() override;

    // Enabled only while there is a sheet to give out.
    void setSheetActions(const QList<QAction *> &actions);
    // The DXF choices kept in the settings, as two pairs of exclusive items.
    void bindDxfChoices(QAction *r12, QAction *r2000, QAction *realSize, QAction *paperSize);

    // A frame's action was shown; the hosted frame may have changed.
    void actionApplied(const ActionResult &result);
    void frameChanged();

    void showView();
    void preview();
    void print();
    void exportPdf();
    void exportDxf();
    // Asks for the project name; false when cancelled. A name given is
    // handed to the callback set with setNameChanged.
    bool askProjectName();
    void setNameChanged(std::function<void(const QString &)> changed) { m_nameChanged = std::move(changed); }
    // Where export dialogs open (folder() empty: the current folder), and
    // what hears of a file written.
    void setExportFolder(std::function<QString()> folder, std::function<void(const QString &)> used)
    {
        m_folder = std::move(folder);
        m_used = std::move(used);
    }

    SheetView *view() const;
    // "採光の計算書をストックしました（8 行）"
    static QString sentMessage(const SentSheet &sheet);

private:
    const SentSheet *sheet() const;
    // Asks once per run while the name is empty; false when cancelled.
    bool nameBeforeOutput();
    TitleBlock title(const SentSheet &sheet) const;
    QString suggestedName(const SentSheet &sheet, const QString &suffix) const;
    void status(const QString &text);
    void refresh();

    QMainWindow *m_window;
    AppState &m_state;
    CurrentSheet m_current;
    QPointer<SheetView> m_view;
    QList<QAction *> m_sheetActions;
    bool m_nameAsked = false;
    std::function<QString()> m_folder;
    std::function<void(const QString &)> m_used;
    std::function<void(const QString &)> m_nameChanged;
};
