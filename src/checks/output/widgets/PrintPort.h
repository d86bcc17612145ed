#pragma once

#include "output/SheetPages.h"

#include <QString>

class QWidget;

// The printer, its preview and the question for the project name, behind
// one interface so tests can stand in for them. QtPrintPort is the real one;
// tests use TestPrintPort.
class PrintPort
{
public:
    virtual ~PrintPort() = default;

    // The print preview of the pages (from which they can be printed).
    virtual void preview(QWidget *parent, const QList<SheetPage> &pages) = 0;
    // The print dialog, then the pages on the chosen printer. false when
    // cancelled (error empty) or failed (error says why).
    virtual bool print(QWidget *parent, const QList<SheetPage> &pages, QString *error) = 0;
    // The project name for the title block; false when cancelled.
    virtual bool askProjectName(QWidget *parent, QString *name) = 0;
};

// The process-wide instance the widgets use; tests replace it.
PrintPort &printing();
void setPrinting(PrintPort *port);
