#pragma once

#include "form/widgets/DialogPort.h"

#include <QList>
#include <QQueue>

// A dialog port for tests: answers confirmations and file dialogs from
// queues filled beforehand, records every text shown, and reports a dialog
// nobody prepared an answer for (a confirmation then gets No, the answer that
// changes nothing; a file dialog gets cancel). While it lives it is the
// process-wide port.
class TestDialogPort : public DialogPort
{
public:
    enum class Kind { Confirm, Inform, Error, Open, Save, AskSave };
    struct Shown
    {
        Kind kind;
        QString text; // the message, or the filter of a file dialog
    };

    TestDialogPort();
    ~TestDialogPort() override;
    TestDialogPort(const TestDialogPort &) = delete;
    TestDialogPort &operator=(const TestDialogPort &) = delete;

    // The answer to the next confirmation: true Yes, false No.
    void answerNext(bool yes) { m_answers.enqueue(yes); }
    // The answer to the next 保存しますか question.
    void answerSaveNext(SaveAnswer answer) { m_saveAnswers.enqueue(answer); }
    // The path the next open or save dialog returns; empty cancels.
    void fileNext(const QString &path) { m_files.enqueue(path); }

    const QList<Shown> &shown() const { return m_shown; }
    // The names (with their folder) the save dialogs proposed, in order.
    const QStringList &proposedNames() const { return m_proposed; }
    QStringList texts(Kind kind) const;
    // Descriptions of dialogs that came without a prepared answer.
    const QStringList &unexpected() const { return m_unexpected; }
    // Answers prepared but never asked for.
    int unusedAnswers() const { return int(m_answers.size() + m_files.size() + m_saveAnswers.size()); }
    void clear();

    bool confirm(QWidget *parent, const QString &text) override;
    SaveAnswer askSave(QWidget *parent, const QString &text) override;
    void inform(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix,
        const QString &initialName) override;

private:
    void reportUnexpected(const QString &what);
    QString nextFile(Kind kind, const QString &filter);

    QQueue<bool> m_answers;
    QQueue<SaveAnswer> m_saveAnswers;
    QQueue<QString> m_files;
    QList<Shown> m_shown;
    QStringList m_unexpected;
    QStringList m_proposed;
};
