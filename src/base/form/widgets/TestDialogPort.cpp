#include "form/widgets/TestDialogPort.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

TestDialogPort::TestDialogPort()
{
    setDialogs(this);
}

TestDialogPort::~TestDialogPort()
{
    setDialogs(nullptr);
}

QStringList TestDialogPort::texts(Kind kind) const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (s.kind == kind)
            out.append(s.text);
    return out;
}

void TestDialogPort::clear()
{
    m_answers.clear();
    m_saveAnswers.clear();
    m_files.clear();
    m_shown.clear();
    m_unexpected.clear();
    m_proposed.clear();
}

void TestDialogPort::reportUnexpected(const QString &what)
{
    m_unexpected.append(what);
    qWarning("TestDialogPort: unexpected %s", qUtf8Printable(what));
}

bool TestDialogPort::confirm(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent);
    m_shown.append({Kind::Confirm, text});
    if (m_answers.isEmpty()) {
        reportUnexpected(u"confirmation: "_s + text);
        return false;
    }
    return m_answers.dequeue();
}

DialogPort::SaveAnswer TestDialogPort::askSave(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent);
    m_shown.append({Kind::AskSave, text});
    if (m_saveAnswers.isEmpty()) {
        // Cancel changes nothing.
        reportUnexpected(u"save question: "_s + text);
        return SaveAnswer::Cancel;
    }
    return m_saveAnswers.dequeue();
}

void TestDialogPort::inform(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent);
    m_shown.append({Kind::Inform, text});
}

void TestDialogPort::error(QWidget *parent, const QString &text)
{
    Q_UNUSED(parent);
    m_shown.append({Kind::Error, text});
}

QString TestDialogPort::nextFile(Kind kind, const QString &filter)
{
    m_shown.append({kind, filter});
    if (m_files.isEmpty()) {
        reportUnexpected(u"file dialog: "_s + filter);
        return QString();
    }
    return m_files.dequeue();
}

QString TestDialogPort::openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    Q_UNUSED(parent);
    Q_UNUSED(defaultSuffix);
    return nextFile(Kind::Open, filter);
}

QString TestDialogPort::saveFileName(
    QWidget *parent, const QString &filter, const QString &defaultSuffix, const QString &initialName)
{
    Q_UNUSED(parent);
    Q_UNUSED(defaultSuffix);
    m_proposed.append(initialName);
    return nextFile(Kind::Save, filter);
}
