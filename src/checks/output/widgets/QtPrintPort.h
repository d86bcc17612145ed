#pragma once

#include "output/widgets/PrintPort.h"

// QPrinter on A4 with the origin at the page's corner, QPrintDialog,
// QPrintPreviewDialog and QInputDialog.
class QtPrintPort : public PrintPort
{
public:
    void preview(QWidget *parent, const QList<SheetPage> &pages) override;
    bool print(QWidget *parent, const QList<SheetPage> &pages, QString *error) override;
    bool askProjectName(QWidget *parent, QString *name) override;
};
