#pragma once

#include "output/widgets/PrintPort.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// A print port for tests: keeps the pages it was asked to preview or print,
// answers the project-name question from a queue (none prepared: cancel,
// reported as unexpected). While it lives it is the process-wide port.
class TestPrintPort : public PrintPort
{
public:
    TestPrintPort();
    ~TestPrintPort() override;
    TestPrintPort(const TestPrintPort &) = delete;
    TestPrintPort &operator=(const TestPrintPort &) = delete;

    void nameNext(const QString &name) { m_names.enqueue(name); }
    // The next print fails with this message.
    void failNextPrint(const QString &error) { m_printError = error; }

    QList<QList<SheetPage>> previewed;
    QList<QList<SheetPage>> printed;
    QStringList unexpected;

    void preview(QWidget *parent, const QList<SheetPage> &pages) override;
    bool print(QWidget *parent, const QList<SheetPage> &pages, QString *error) override;
    bool askProjectName(QWidget *parent, QString *name) override;

private:
    QQueue<QString> m_names;
    QString m_printError;
};
