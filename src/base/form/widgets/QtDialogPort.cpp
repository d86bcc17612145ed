#include "form/widgets/QtDialogPort.h"

#include "form/widgets/QtJapanese.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

// The confirmation kind of box, titled like the program's own dialogs.
QString confirmTitle()
{
    return u"確認"_s;
}

QString errorTitle()
{
    return u"エラー"_s;
}

QWidget *owner(QWidget *parent)
{
    return parent ? parent->window() : QApplication::activeWindow();
}

} // namespace

bool QtDialogPort::confirm(QWidget *parent, const QString &text)
{
    const QtJapanese::Scope japanese;
    QMessageBox box(
        QMessageBox::Question, confirmTitle(), text, QMessageBox::Yes | QMessageBox::No, owner(parent));
    // Every question asks before something is discarded: Enter and Esc keep it.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(u"はい(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"いいえ(&N)"_s);
    return box.exec() == QMessageBox::Yes;
}

DialogPort::SaveAnswer QtDialogPort::askSave(QWidget *parent, const QString &text)
{
    const QtJapanese::Scope japanese;
    QMessageBox box(QMessageBox::Question, confirmTitle(), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner(parent));
    // Enter saves; Esc stays where the person was.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Yes)->setText(u"はい(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"いいえ(&N)"_s);
    box.button(QMessageBox::Cancel)->setText(u"キャンセル"_s);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

void QtDialogPort::inform(QWidget *parent, const QString &text)
{
    const QtJapanese::Scope japanese;
    // What comes this way is a refused calculation: it is told as an error, not asked.
    QMessageBox box(QMessageBox::Warning, errorTitle(), text, QMessageBox::Ok, owner(parent));
    box.exec();
}

void QtDialogPort::error(QWidget *parent, const QString &text)
{
    const QtJapanese::Scope japanese;
    QMessageBox box(QMessageBox::Critical, errorTitle(), text, QMessageBox::Ok, owner(parent));
    box.exec();
}

namespace {

// Qt's own dialog, so that it speaks Japanese whatever the desktop's language.
void prepare(QFileDialog &dialog, const QString &defaultSuffix)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(defaultSuffix);
}

} // namespace

QString QtDialogPort::openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    const QtJapanese::Scope japanese;
    QFileDialog dialog(owner(parent), u"開く"_s, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog, defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDialogPort::saveFileName(
    QWidget *parent, const QString &filter, const QString &defaultSuffix, const QString &initialName)
{
    const QtJapanese::Scope japanese;
    QFileDialog dialog(owner(parent), u"名前を付けて保存"_s, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog, defaultSuffix);
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The process-wide port lives beside the standard one it falls back to.
namespace {

DialogPort *g_port = nullptr;

} // namespace

DialogPort &dialogs()
{
    static QtDialogPort standard;
    return g_port ? *g_port : standard;
}

void setDialogs(DialogPort *port)
{
    g_port = port;
}
