#include "output/widgets/QtPrintPort.h"

#include "output/gui/SheetPainter.h"

#include <QInputDialog>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

PrintPort *g_port = nullptr;

void setUp(QPrinter &printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    // Positions are measured from the paper's corner, not the printable area.
    printer.setFullPage(true);
    printer.setDocName(u"計算書"_s);
}

} // namespace

PrintPort &printing()
{
    static QtPrintPort standard;
    return g_port ? *g_port : standard;
}

void setPrinting(PrintPort *port)
{
    g_port = port;
}

void QtPrintPort::preview(QWidget *parent, const QList<SheetPage> &pages)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"印刷プレビュー"_s);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&pages](QPrinter *p) { PaintSheetPages(*p, pages); });
    dialog.exec();
}

bool QtPrintPort::print(QWidget *parent, const QList<SheetPage> &pages, QString *error)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"印刷"_s);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PaintSheetPages(printer, pages);
    if (printer.printerState() == QPrinter::Error) {
        if (error)
            *error = u"印刷できませんでした。プリンターの状態を確認してください。"_s;
        return false;
    }
    return true;
}

bool QtPrintPort::askProjectName(QWidget *parent, QString *name)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, u"物件名"_s, u"計算書の表題欄に入れる物件名："_s, QLineEdit::Normal, *name, &ok);
    if (ok)
        *name = text.simplified();
    return ok;
}
