#include "window/ProjectControl.h"

#include "form/widgets/HandlerGuard.h"

#include "form/FormModel.h"
#include "project/ProjectFile.h"
#include "project/ProjectRunner.h"
#include "project/RoomVerdicts.h"
#include "form/widgets/DialogPort.h"
#include "window/ScheduleView.h"
#include "project/ScheduleTable.h"
#include "output/ExportFile.h"
#include "report/ProjectReport.h"
#include "output/SheetOutput.h"
#include "output/gui/SheetPainter.h"
#include "output/widgets/PrintPort.h"
#include "timber/ColumnBindings.h"
#include "timber/TimberOutputBindings.h"
#include "timber/WallBindings.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kProgram = u"法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s;

QString rowName(ScheduleKind kind, const ScheduleRow &row)
{
    const QString room = Project::roomOf(kind, row);
    const QString code = Project::codeOf(kind, row);
    const QString shown = room.isEmpty() ? u"（名前なし）"_s : room;
    return scheduleInfo(kind).keyByCode ? shown + u' ' + (code.isEmpty() ? u"（符号なし）"_s : code) : shown;
}

} // namespace

ProjectControl::ProjectControl(QMainWindow *window, AppState &state, const QString &folder, Host host)
    : QObject(window), m_window(window), m_state(state), m_host(std::move(host)),
      m_session(std::make_unique<ProjectSession>(folder)), m_placesIni(QDir(folder).filePath(u"sk1-window.ini"_s))
{
    m_view = new ScheduleView(window);
    connect(m_view, &ScheduleView::openRequested, this,
        [this](int row) { Guarded(m_window, [&] { openRow(row); }); });
    connect(m_view, &ScheduleView::removeRequested, this,
        [this](int row) { Guarded(m_window, [&] { removeRow(row); }); });
    connect(m_view, &ScheduleView::moveRequested, this,
        [this](int from, int to) { Guarded(m_window, [&] { moveRow(from, to); }); });
    ConnectGuarded(
        m_view, &ScheduleView::recalculateRequested, this, &ProjectControl::recalculateAll, m_window);
    ConnectGuarded(m_view, &ScheduleView::partChanged, this, &ProjectControl::refresh, m_window);

    // Between changes too, in case a change was written while the folder was away.
    m_autosave = new QTimer(this);
    m_autosave->setInterval(kAutosaveMs);
    ConnectGuarded(
        m_autosave, &QTimer::timeout, this,
        [this] {
            // The tabs of both frames go into the copy too, saved or not.
            if (takeTabs() || m_session->modified())
                m_session->writeRecovery();
        },
        window);
    m_autosave->start();
    updateTitle();
}

ProjectControl::~ProjectControl()
{
    // A window that closes in order leaves no recovery copy; a crash does.
    m_session->discardRecovery();
}

void ProjectControl::buildMenu(QMenu *file)
{
    QAction *first = file->actions().value(0);
    auto add = [&](const QString &name, const QString &text, const QKeySequence &keys, auto slot) {
        auto *a = new QAction(text, m_window);
        a->setObjectName(name);
        if (!keys.isEmpty())
            a->setShortcut(keys);
        ConnectGuarded(a, &QAction::triggered, this, slot, m_window);
        file->insertAction(first, a);
        return a;
    };
    add(u"ProjectNew"_s, u"新規(&N)"_s, QKeySequence(Qt::CTRL | Qt::Key_N), &ProjectControl::newProject);
    add(u"ProjectOpen"_s, u"開く(&O)..."_s, QKeySequence(Qt::CTRL | Qt::Key_O), &ProjectControl::openProject);
    m_save = add(
        u"ProjectSave"_s, u"上書き保存(&S)"_s, QKeySequence(Qt::CTRL | Qt::Key_S), &ProjectControl::save);
    add(u"ProjectSaveAs"_s, u"名前を付けて保存(&A)..."_s, QKeySequence(), &ProjectControl::saveAs);
    m_recent = new QMenu(u"最近使ったファイル(&R)"_s, file);
    m_recent->setObjectName(u"ProjectRecent"_s);
    connect(m_recent, &QMenu::aboutToShow, this, &ProjectControl::fillRecentMenu);
    file->insertMenu(first, m_recent);
    fillRecentMenu();
    add(u"ProjectInfo"_s, u"物件情報(&I)..."_s, QKeySequence(), &ProjectControl::editInfo);

    auto *report = new QMenu(u"プロジェクト計算書(&C)"_s, file);
    report->setObjectName(u"ProjectReport"_s);
    auto reportItem = [&](const QString &name, const QString &text, auto slot) {
        auto *a = report->addAction(text);
        a->setObjectName(name);
        ConnectGuarded(a, &QAction::triggered, this, slot, m_window);
    };
    reportItem(u"ReportPreview"_s, u"印刷プレビュー(&V)..."_s, &ProjectControl::previewReport);
    reportItem(u"ReportPrint"_s, u"印刷(&P)..."_s, &ProjectControl::printReport);
    reportItem(u"ReportPdf"_s, u"PDF出力(&D)..."_s, &ProjectControl::exportReportPdf);
    file->insertMenu(first, report);
    file->insertSeparator(first);
}

void ProjectControl::fillRecentMenu()
{
    m_recent->clear();
    const QStringList files = m_session->recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QAction *a = m_recent->addAction(u"&%1 %2"_s.arg(i + 1).arg(QDir::toNativeSeparators(path)));
        ConnectGuarded(
            a, &QAction::triggered, this,
            [this, path] {
                if (maybeSave())
                    openPath(path);
            },
            m_window);
    }
    m_recent->setEnabled(!files.isEmpty());
}

void ProjectControl::updateTitle()
{
    m_window->setWindowTitle(u"%1[*] - %2"_s.arg(m_session->displayName(), kProgram));
    m_window->setWindowModified(m_session->modified());
}

void ProjectControl::changed()
{
    takeTabs();
    m_session->changed();
    refresh();
}

std::optional<ScheduleKind> ProjectControl::shownKind(bool *wall) const
{
    *wall = false;
    const FormModel *model = m_host.model();
    if (!model)
        return std::nullopt;
    const QString frame = m_host.frame();
    const QString page = model->activePage();
    for (ScheduleKind kind : kScheduleKinds) {
        const ScheduleInfo &i = scheduleInfo(kind);
        if (i.frame == frame && i.page == page)
            return kind;
    }
    *wall = frame == u"timber" && page == TimberControls::wallPage;
    return std::nullopt;
}

bool ProjectControl::columnPageShown() const
{
    const FormModel *model = m_host.model();
    return model && m_host.frame() == u"timber" && model->activePage() == ColumnControls::page;
}

void ProjectControl::refresh()
{
    bool wall = false;
    const std::optional<ScheduleKind> kind = shownKind(&wall);
    m_view->showRows(m_session->project(), kind, wall, columnPageShown());
    updateTitle();
}

void ProjectControl::frameChanged()
{
    refresh();
}

void ProjectControl::takeOutputSettings()
{
    m_session->project().openingOutput = m_state.openingOutput;
    m_session->project().timberOutput = m_state.timberOutput;
}

// Inputs that stand in the saved project as a row are not lost when the
// frame closes, so the frame need not ask about them.
void ProjectControl::markSavedInputs()
{
    FormModel *model = m_host.model();
    if (!model)
        return;
    const Project &p = m_session->project();
    auto mark = [&](const ScheduleRow &row) {
        QStringList names;
        for (const ControlValue &v : row.inputs)
            names.append(v.name);
        if (!names.isEmpty() && ProjectRunner::captureInputs(*model, names) == row.inputs)
            model->markSaved(names);
    };
    for (ScheduleKind kind : kScheduleKinds)
        for (const ScheduleRow &row : p.rows(kind))
            mark(row);
    if (p.wall.present)
        mark(p.wall.row);
    if (p.column.present)
        mark(p.column.row);
    for (int f = 0; f < int(kFrames.size()); ++f) {
        FormModel *frame = m_host.frameModel ? m_host.frameModel(kFrames.at(f)) : nullptr;
        if (frame && p.tabs[f].present)
            frame->markSaved(frameInputNames(kFrames.at(f)));
    }
}

bool ProjectControl::takeTabs()
{
    if (!m_host.frameModel)
        return false;
    Project &p = m_session->project();
    bool any = false;
    for (int f = 0; f < int(kFrames.size()); ++f) {
        const FormModel *model = m_host.frameModel(kFrames.at(f));
        if (!model)
            continue; // a frame not made yet keeps what the file had
        ScheduleRow row = ProjectRunner::captureTabs(*model, kFrames.at(f));
        row.extra = p.tabs[f].row.extra;
        if (p.tabs[f].present && p.tabs[f].row.inputs == row.inputs && p.tabs[f].row.results == row.results)
            continue;
        p.tabs[f].present = true;
        p.tabs[f].row = row;
        any = true;
    }
    return any;
}

void ProjectControl::restoreTabs(const QString &frame)
{
    FormModel *model = m_host.frameModel ? m_host.frameModel(frame) : nullptr;
    const int f = kFrames.indexOf(frame);
    if (!model || f < 0)
        return;
    const Project &p = m_session->project();
    if (p.tabs[f].present)
        ProjectRunner::applyTabs(*model, p.tabs[f].row);
    else if (frame == u"timber" && p.wall.present)
        ProjectRunner::applyTabs(*model, p.wall.row); // a file from before the tabs were kept
    if (m_host.syncFrames)
        m_host.syncFrames();
}

bool ProjectControl::confirmTableMethod()
{
    Project &p = m_session->project();
    if (!p.tableMethodConfirmed)
        p.tableMethodConfirmed = dialogs().confirm(m_window, WallMethods::tableQuestion);
    return p.tableMethodConfirmed;
}

void ProjectControl::actionApplied(const ActionResult &result)
{
    bool wall = false;
    const std::optional<ScheduleKind> kind = shownKind(&wall);
    const bool column = columnPageShown();
    if (kind != m_view->kind() || wall != m_view->showsWall() || column != m_view->showsColumns())
        refresh();
    const FormModel *model = m_host.model();
    // A press on the column tab is the project's column data, as the wall
    // tab's is its wall data.
    if (result.sent && column) {
        Project &p = m_session->project();
        takeOutputSettings();
        p.column.present = true;
        p.column.row = ProjectRunner::captureColumn(*model);
        p.column.sheet = result.sentSheet;
        changed();
        return;
    }
    if (!result.sent || (!kind && !wall))
        return;
    Project &p = m_session->project();
    takeOutputSettings();
    if (wall) {
        p.wall.present = true;
        p.wall.row = ProjectRunner::captureWall(*model);
        p.wall.sheet = result.sentSheet;
        changed();
        return;
    }
    const ScheduleRow row = ProjectRunner::captureRow(*kind, *model);
    const int existing = p.indexOfKey(*kind, row);
    // The same inputs again lose nothing; other inputs replace a row only when the person agrees.
    if (existing >= 0 && p.rows(*kind).at(existing).inputs != row.inputs
        && !dialogs().confirm(m_window,
            u"%1の一覧には「%2」の行があります。\n今の計算結果で置き換えますか？"_s.arg(
                scheduleInfo(*kind).title, rowName(*kind, row))))
        return;
    const int at = p.put(*kind, row);
    changed();
    m_view->selectRow(at);
}

bool ProjectControl::maybeSave()
{
    if (!m_session->modified())
        return true;
    switch (dialogs().askSave(
        m_window, u"プロジェクト「%1」は変更されています。保存しますか？"_s.arg(m_session->displayName()))) {
    case DialogPort::SaveAnswer::Yes:
        return save();
    case DialogPort::SaveAnswer::No:
        return true;
    case DialogPort::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void ProjectControl::offerRecovery()
{
    if (!m_session->hasRecovery())
        return;
    if (!dialogs().confirm(
            m_window, u"前回、保存されずに終わったプロジェクトがあります。\n復元しますか？"_s)) {
        m_session->discardRecovery();
        return;
    }
    QString error;
    if (!m_session->restoreRecovery(&error)) {
        dialogs().error(m_window, error);
        return;
    }
    for (const QString &frame : kFrames)
        restoreTabs(frame);
    refresh();
}

void ProjectControl::newProject()
{
    if (!maybeSave())
        return;
    m_session->reset();
    m_session->discardRecovery();
    refresh();
}

void ProjectControl::openProject()
{
    if (!maybeSave())
        return;
    const QString path
        = dialogs().openFileName(m_window, ProjectFile::dialogFilter(), ProjectFile::defaultSuffix());
    if (!path.isEmpty())
        openPath(path);
}

bool ProjectControl::openPath(const QString &path)
{
    QString error;
    if (!m_session->open(path, &error)) {
        dialogs().error(m_window, error + u"\n開いていたプロジェクトはそのままです。"_s);
        return false;
    }
    m_session->discardRecovery();
    for (const QString &frame : kFrames)
        restoreTabs(frame);
    refresh();
    m_window->statusBar()->showMessage(
        u"プロジェクト「%1」を開きました"_s.arg(QDir::toNativeSeparators(path)));
    adoptProjectName();
    return true;
}

bool ProjectControl::save()
{
    if (m_session->path().isEmpty())
        return saveAs();
    QString error;
    takeOutputSettings();
    takeTabs();
    if (!m_session->save(m_session->path(), &error)) {
        dialogs().error(m_window, error);
        return false;
    }
    markSavedInputs();
    refresh();
    return true;
}

bool ProjectControl::saveAs()
{
    const Project &p = m_session->project();
    const QString initial = m_session->path().isEmpty()
        ? QDir(exportFolder()).filePath(ExportFileName({p.info.name}, u"sk1p"_s))
        : m_session->path();
    const QString path = dialogs().saveFileName(
        m_window, ProjectFile::dialogFilter(), ProjectFile::defaultSuffix(), initial);
    if (path.isEmpty())
        return false;
    QString error;
    takeOutputSettings();
    takeTabs();
    if (!m_session->save(path, &error)) {
        dialogs().error(m_window, error);
        return false;
    }
    exportedTo(path);
    markSavedInputs();
    refresh();
    return true;
}

void ProjectControl::adoptProjectName()
{
    const QString own = m_session->project().info.name.simplified();
    QString &kept = m_state.print.projectName;
    if (own.isEmpty() || own == kept)
        return;
    if (!kept.isEmpty())
        m_window->statusBar()->showMessage(
            u"物件名はこのプロジェクトの「%1」を使います（これまでの計算書の物件名は「%2」でした）"_s.arg(own, kept));
    kept = own;
}

void ProjectControl::projectNameGiven(const QString &name)
{
    ProjectInfo &info = m_session->project().info;
    // A project that is only the empty start is not made a changed one by a name for printing.
    const bool real = !m_session->path().isEmpty() || m_session->project().rowCount() > 0
        || m_session->project().wall.present;
    if (!real || info.name == name)
        return;
    info.name = name;
    changed();
}

QString ProjectControl::exportFolder() const
{
    if (!m_session->path().isEmpty())
        return QFileInfo(m_session->path()).absolutePath();
    const QString last = QSettings(m_placesIni, QSettings::IniFormat).value(u"Folders/lastExport"_s).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

void ProjectControl::exportedTo(const QString &path)
{
    QSettings places(m_placesIni, QSettings::IniFormat);
    places.setValue(u"Folders/lastExport"_s, QFileInfo(path).absolutePath());
}

void ProjectControl::editInfo()
{
    QDialog dialog(m_window);
    dialog.setWindowTitle(u"物件情報"_s);
    auto *form = new QFormLayout(&dialog);
    ProjectInfo &info = m_session->project().info;
    auto field = [&](const QString &caption, const QString &name, const QString &text) {
        auto *edit = new QLineEdit(text, &dialog);
        edit->setObjectName(name);
        edit->setMinimumWidth(320);
        form->addRow(caption, edit);
        return edit;
    };
    QLineEdit *name = field(u"物件名"_s, u"InfoName"_s, info.name);
    QLineEdit *address = field(u"所在地"_s, u"InfoAddress"_s, info.address);
    QLineEdit *designer = field(u"設計者"_s, u"InfoDesigner"_s, info.designer);
    QLineEdit *date = field(u"作成日"_s, u"InfoDate"_s, info.date);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ProjectInfo edited{name->text(), address->text(), designer->text(), date->text()};
    if (edited == info)
        return;
    info = edited;
    // One name: the title blocks of the single sheets follow the project's.
    if (!info.name.simplified().isEmpty())
        m_state.print.projectName = info.name.simplified();
    changed();
}

void ProjectControl::openRow(int row)
{
    FormModel *model = m_host.model();
    if (!model)
        return;
    const Project &p = m_session->project();
    if (m_view->showsWall()) {
        if (!p.wall.present)
            return;
        ProjectRunner::applyInputs(*model, p.wall.row.inputs);
    } else if (m_view->showsColumns()) {
        // Every line is a column of the one column data: all of it comes back.
        if (!p.column.present)
            return;
        ProjectRunner::applyInputs(*model, p.column.row.inputs);
    } else if (const std::optional<ScheduleKind> kind = m_view->kind()) {
        if (row < 0 || row >= p.rows(*kind).size())
            return;
        ProjectRunner::applyInputs(*model, p.rows(*kind).at(row).inputs);
    }
    m_host.sync();
}

void ProjectControl::removeRow(int row)
{
    Project &p = m_session->project();
    if (m_view->showsWall()) {
        if (!dialogs().confirm(m_window, u"プロジェクトの壁量データを削除しますか？"_s))
            return;
        p.wall = WallData();
        changed();
        return;
    }
    if (m_view->showsColumns()) {
        if (!p.column.present)
            return;
        const qsizetype columns = ScheduleTable::columnRows(p.column.row).size();
        QString text = u"プロジェクトの柱の小径データを削除しますか？"_s;
        if (columns > 0)
            text += u"\n一覧の柱 %1 本がすべて消えます。"_s.arg(columns);
        if (!dialogs().confirm(m_window, text))
            return;
        p.column = WallData();
        changed();
        return;
    }
    const std::optional<ScheduleKind> kind = m_view->kind();
    if (!kind || row < 0 || row >= p.rows(*kind).size())
        return;
    if (!dialogs().confirm(m_window,
            u"%1の一覧から「%2」の行を削除しますか？"_s.arg(
                scheduleInfo(*kind).title, rowName(*kind, p.rows(*kind).at(row)))))
        return;
    p.remove(*kind, row);
    changed();
}

void ProjectControl::moveRow(int from, int to)
{
    const std::optional<ScheduleKind> kind = m_view->kind();
    if (!kind || !m_session->project().move(*kind, from, to))
        return;
    changed();
    m_view->selectRow(to);
}

void ProjectControl::recalculateAll()
{
    // Only a result that came out otherwise makes the project a changed one.
    const QByteArray before = ProjectFile::toJson(m_session->project());
    takeOutputSettings();
    ProjectRunner::recalculateAll(m_session->project());
    if (ProjectFile::toJson(m_session->project()) != before)
        changed();
    else
        refresh();
    const int ng = RoomVerdicts::ngCount(m_session->project());
    m_window->statusBar()->showMessage(u"全ての行を再計算しました（NG %1 件）"_s.arg(ng));
}

QList<SheetPage> ProjectControl::reportPages() const
{
    Project copy = m_session->project();
    copy.openingOutput = m_state.openingOutput;
    copy.timberOutput = m_state.timberOutput;
    ProjectRunner::recalculateAll(copy);
    return LayoutProjectReport(copy, TitleDate(QDate::currentDate()));
}

void ProjectControl::previewReport()
{
    printing().preview(m_window, reportPages());
}

void ProjectControl::printReport()
{
    QString error;
    if (printing().print(m_window, reportPages(), &error))
        m_window->statusBar()->showMessage(u"プロジェクトの計算書を印刷しました"_s);
    else if (!error.isEmpty())
        dialogs().error(m_window, error);
}

void ProjectControl::exportReportPdf()
{
    const Project &p = m_session->project();
    const QString base
        = p.info.name.isEmpty() ? QFileInfo(m_session->displayName()).completeBaseName() : p.info.name;
    const QString path = dialogs().saveFileName(m_window, u"PDF ファイル (*.pdf)"_s, u"pdf"_s,
        QDir(exportFolder()).filePath(ExportFileName({base, u"計算書"_s}, u"pdf"_s)));
    if (path.isEmpty())
        return;
    QByteArray pdf;
    QString error;
    if (!SheetPagesToPdf(reportPages(), &pdf, &error) || !WriteExportFile(path, pdf, u"PDF"_s, &error)) {
        dialogs().error(m_window, error);
        return;
    }
    exportedTo(path);
    m_window->statusBar()->showMessage(
        u"プロジェクトの計算書を PDF「%1」に書き出しました"_s.arg(QDir::toNativeSeparators(path)));
}
