#include "output/widgets/TestPrintPort.h"

TestPrintPort::TestPrintPort()
{
    setPrinting(this);
}

TestPrintPort::~TestPrintPort()
{
    setPrinting(nullptr);
}

void TestPrintPort::preview(QWidget *parent, const QList<SheetPage> &pages)
{
    Q_UNUSED(parent);
    previewed.append(pages);
}

bool TestPrintPort::print(QWidget *parent, const QList<SheetPage> &pages, QString *error)
{
    Q_UNUSED(parent);
    if (!m_printError.isEmpty()) {
        *error = m_printError;
        m_printError.clear();
        return false;
    }
    printed.append(pages);
    return true;
}

bool TestPrintPort::askProjectName(QWidget *parent, QString *name)
{
    Q_UNUSED(parent);
    if (m_names.isEmpty()) {
        unexpected.append(QStringLiteral("project name"));
        return false;
    }
    *name = m_names.dequeue();
    return true;
}
