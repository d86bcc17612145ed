#pragma once

#include "project/ProjectSession.h"
#include "output/SheetPages.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class FormModel;
class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class ScheduleView;
struct ActionResult;
struct AppState;

// The window's project: the file menu's project items, the title bar, the
// schedule below the frame, the calculation report and the recovery copy.
// The window forwards its frame's actions; the work is here.
class ProjectControl : public QObject
{
    Q_OBJECT
public:
    // What the window hosts now: the frame's model, its name ("opening",
    // "timber") and a way to show controls changed behind the widgets' back.
    struct Host
    {
        std::function<FormModel *()> model;
        std::function<QString()> frame;
        std::function<void()> sync;
        // Either frame's model by name, hosted or kept aside; null when the
        // window has not made that frame yet.
        std::function<FormModel *(const QString &frame)> frameModel;
        // Shows what changed behind the widgets' back in both frames.
        std::function<void()> syncFrames;
    };

    ProjectControl(QMainWindow *window, AppState &state, const QString &folder, Host host);
    ~ProjectControl() override;

    // The project items go at the top of the file menu.
    void buildMenu(QMenu *file);
    ScheduleView *view() const { return m_view; }
    ProjectSession &session() { return *m_session; }
    static constexpr int kAutosaveMs = 3 * 60 * 1000;

    // A calculation adds its row (asking before one of the same key is
    // replaced); a page change shows that page's schedule.
    void actionApplied(const ActionResult &result);
    void frameChanged();

    // Before the project is left: 保存しますか. false: the person stays.
    bool maybeSave();
    // At start: a recovery copy left by a crash is offered back.
    void offerRecovery();

    void newProject();
    void openProject();
    bool openPath(const QString &path);
    bool save();
    bool saveAs();
    void editInfo();

    // The schedule view's buttons.
    void openRow(int row);
    void removeRow(int row);
    void moveRow(int from, int to);
    void recalculateAll();

    // The report of the project, recalculated under today's rules.
    QList<SheetPage> reportPages() const;
    void previewReport();
    void printReport();
    void exportReportPdf();

    QAction *saveAction() const { return m_save; }

    // The frame's tabs as the project keeps them (a frame made after the
    // project was opened gets them then). The frame is named as in kFrames.
    void restoreTabs(const QString &frame);
    // Asks once per project before the old wall method is used.
    bool confirmTableMethod();
    // Where save and export dialogs open: the project's folder, else the
    // folder last written to (kept beside the settings), else the home folder.
    QString exportFolder() const;
    // A file was written there: its folder is the next one offered.
    void exportedTo(const QString &path);
    // The 物件名 given for the title blocks is the project's name too.
    void projectNameGiven(const QString &name);

private:
    void changed();
    void refresh();
    void updateTitle();
    void fillRecentMenu();
    void takeOutputSettings();
    void markSavedInputs();
    // Copies the made frames' tabs into the project; true when they changed.
    bool takeTabs();
    // The project's name goes on every title block; told once when the
    // name kept for the title blocks was another.
    void adoptProjectName();
    std::optional<ScheduleKind> shownKind(bool *wall) const;
    bool columnPageShown() const;

    QMainWindow *m_window;
    AppState &m_state;
    Host m_host;
    std::unique_ptr<ProjectSession> m_session;
    ScheduleView *m_view = nullptr;
    QTimer *m_autosave = nullptr;
    QMenu *m_recent = nullptr;
    QAction *m_save = nullptr;
    QString m_placesIni;
};
