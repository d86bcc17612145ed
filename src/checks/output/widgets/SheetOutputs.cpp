#include "output/widgets/SheetOutputs.h"

#include "form/FormModel.h"
#include "form/Settings.h"
#include "form/widgets/DialogPort.h"
#include "form/widgets/WindowBeside.h"
#include "output/DxfExport.h"
#include "output/ExportFile.h"
#include "output/SheetOutput.h"
#include "output/gui/SheetPainter.h"
#include "output/widgets/PrintPort.h"
#include "output/widgets/SheetView.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMainWindow>
#include <QStatusBar>

using namespace Qt::StringLiterals;

SheetOutputs::SheetOutputs(QMainWindow *window, AppState &state, CurrentSheet current)
    : QObject(window), m_window(window), m_state(state), m_current(std::move(current))
{
}

SheetOutputs::~SheetOutputs() = default;

QString SheetOutputs::sentMessage(const SentSheet &sheet)
{
    return u"%1の計算書をストックしました（%2 行）"_s.arg(sheet.check).arg(sheet.lines.size());
}

void SheetOutputs::setSheetActions(const QList<QAction *> &actions)
{
    m_sheetActions = actions;
    refresh();
}

void SheetOutputs::bindDxfChoices(QAction *r12, QAction *r2000, QAction *realSize, QAction *paperSize)
{
    auto pair = [this](QAction *first, QAction *second, int &field) {
        auto *group = new QActionGroup(this);
        group->setExclusive(true);
        for (QAction *a : {first, second}) {
            a->setCheckable(true);
            group->addAction(a);
        }
        (field == 1 ? second : first)->setChecked(true);
        connect(first, &QAction::triggered, this, [&field] { field = 0; });
        connect(second, &QAction::triggered, this, [&field] { field = 1; });
    };
    pair(r12, r2000, m_state.print.DxfVersion);
    pair(realSize, paperSize, m_state.print.DxfScale);
}

const SentSheet *SheetOutputs::sheet() const
{
    return m_current ? m_current() : nullptr;
}

void SheetOutputs::actionApplied(const ActionResult &result)
{
    if (result.sent && result.sentSheet.isValid())
        status(sentMessage(result.sentSheet));
    refresh();
}

void SheetOutputs::frameChanged()
{
    refresh();
}

void SheetOutputs::refresh()
{
    const SentSheet *s = sheet();
    for (QAction *a : std::as_const(m_sheetActions))
        a->setEnabled(s != nullptr);
    if (m_view && (s ? s->serial : 0) != m_view->shownSerial())
        m_view->showSheet(s, s ? title(*s) : TitleBlock());
}

void SheetOutputs::showView()
{
    if (!m_view) {
        m_view = new SheetView(m_window);
        m_view->setAttribute(Qt::WA_DeleteOnClose);
        // Beside the window, whole on the screen; the page fits the view.
        PlaceBeside(m_view, m_window);
    }
    const SentSheet *s = sheet();
    m_view->showSheet(s, s ? title(*s) : TitleBlock());
    m_view->show();
    m_view->raise();
    m_view->activateWindow();
}

TitleBlock SheetOutputs::title(const SentSheet &sheet) const
{
    return TitleFor(sheet, m_state.print.projectName, QDate::currentDate());
}

bool SheetOutputs::askProjectName()
{
    QString name = m_state.print.projectName;
    if (!printing().askProjectName(m_window, &name))
        return false;
    m_nameAsked = true;
    m_state.print.projectName = name.simplified();
    if (m_nameChanged)
        m_nameChanged(m_state.print.projectName);
    if (m_view) {
        const SentSheet *s = sheet();
        m_view->showSheet(s, s ? title(*s) : TitleBlock());
    }
    return true;
}

bool SheetOutputs::nameBeforeOutput()
{
    if (!m_state.print.projectName.isEmpty() || m_nameAsked)
        return true;
    return askProjectName();
}

void SheetOutputs::preview()
{
    const SentSheet *s = sheet();
    if (!s || !nameBeforeOutput())
        return;
    printing().preview(m_window, LayoutSheetPages(*s, title(*s)));
}

void SheetOutputs::print()
{
    const SentSheet *s = sheet();
    if (!s || !nameBeforeOutput())
        return;
    QString error;
    if (printing().print(m_window, LayoutSheetPages(*s, title(*s)), &error))
        status(u"%1の計算書を印刷しました"_s.arg(s->check));
    else if (!error.isEmpty())
        dialogs().error(m_window, error);
}

QString SheetOutputs::suggestedName(const SentSheet &sheet, const QString &suffix) const
{
    const QString name = ExportFileName({m_state.print.projectName, sheet.check, sheet.subject}, suffix);
    const QString folder = m_folder ? m_folder() : QString();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void SheetOutputs::exportPdf()
{
    const SentSheet *s = sheet();
    if (!s || !nameBeforeOutput())
        return;
    const QString path
        = dialogs().saveFileName(m_window, u"PDF ファイル (*.pdf)"_s, u"pdf"_s, suggestedName(*s, u"pdf"_s));
    if (path.isEmpty())
        return;
    QByteArray pdf;
    QString error;
    if (!SheetPagesToPdf(LayoutSheetPages(*s, title(*s)), &pdf, &error)
        || !WriteExportFile(path, pdf, u"PDF"_s, &error)) {
        dialogs().error(m_window, error);
        return;
    }
    if (m_used)
        m_used(path);
    status(u"%1の計算書を PDF「%2」に書き出しました"_s.arg(s->check, QDir::toNativeSeparators(path)));
}

void SheetOutputs::exportDxf()
{
    const SentSheet *s = sheet();
    if (!s)
        return;
    DxfOptions options;
    options.version = m_state.print.DxfVersion == 1 ? DxfVersion::R2000 : DxfVersion::R12;
    options.paperSize = m_state.print.DxfScale == 1;
    // A text the drawing cannot hold is said before a file name is asked for.
    QByteArray dxf;
    QString error;
    if (!SheetToDxf(*s, options, &dxf, &error)) {
        dialogs().error(m_window, error);
        return;
    }
    const QString path
        = dialogs().saveFileName(m_window, u"DXF ファイル (*.dxf)"_s, u"dxf"_s, suggestedName(*s, u"dxf"_s));
    if (path.isEmpty())
        return;
    if (!WriteExportFile(path, dxf, u"DXF"_s, &error)) {
        dialogs().error(m_window, error);
        return;
    }
    if (m_used)
        m_used(path);
    status(u"%1の計算書を DXF「%2」に書き出しました（%3、%4）"_s.arg(s->check, QDir::toNativeSeparators(path),
        options.version == DxfVersion::R12 ? u"R12"_s : u"R2000"_s,
        options.paperSize ? u"用紙寸法 1:1"_s : u"実寸 ×%1"_s.arg(s->scale)));
}

void SheetOutputs::status(const QString &text)
{
    m_window->statusBar()->showMessage(text);
}

SheetView *SheetOutputs::view() const
{
    return m_view;
}
