/*
 * Shows modal Qt message boxes and file dialogs for the program, each owned by the caller's
 * top-level window or else the active one. confirm relabels its buttons in Japanese and makes Yes
 * the default; the file pickers return the first chosen path, or an empty string on cancel.
 */
#include "app/widgets/QtDialogPort.h"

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

QWidget *owner(QWidget *parent)
{
    // The box sits over the caller's whole top-level window; a null parent falls back to the
    // active window, which may itself be null.
    return parent ? parent->window() : QApplication::activeWindow();
}

} // namespace

bool QtDialogPort::confirm(QWidget *parent, const QString &text)
{
    QMessageBox box(
        QMessageBox::Question, confirmTitle(), text, QMessageBox::Yes | QMessageBox::No, owner(parent));
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(u"はい(&Y)"_s);
    box.button(QMessageBox::No)->setText(u"いいえ(&N)"_s);
    // Closing the box otherwise counts as consent: only No cancels.
    return box.exec() != QMessageBox::No;
}

void QtDialogPort::inform(QWidget *parent, const QString &text)
{
    // inform uses the Question icon and the confirmation title, with only an OK button.
    QMessageBox box(QMessageBox::Question, confirmTitle(), text, QMessageBox::Ok, owner(parent));
    box.exec();
}

void QtDialogPort::error(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, u"エラー"_s, text, QMessageBox::Ok, owner(parent));
    box.exec();
}

QString QtDialogPort::openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dialog(owner(parent), u"開く"_s, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile accepts only a single file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtDialogPort::saveFileName(
    QWidget *parent, const QString &filter, const QString &defaultSuffix, const QString &initialName)
{
    QFileDialog dialog(owner(parent), u"名前を付けて保存"_s, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    // An empty name leaves the dialog's own initial selection.
    if (!initialName.isEmpty())
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
