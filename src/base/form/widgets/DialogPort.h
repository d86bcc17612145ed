#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Message boxes and file dialogs, behind one interface so tests can answer
// them. The Qt implementation is QtDialogPort; tests use TestDialogPort.
class DialogPort
{
public:
    virtual ~DialogPort() = default;

    // Confirmation with Yes and No before something is discarded; No is the
    // default, and only an explicit Yes returns true.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // The question before unsaved work is left: はい (save first, the
    // default), いいえ (leave it unsaved) or キャンセル (stay).
    enum class SaveAnswer { Yes, No, Cancel };
    virtual SaveAnswer askSave(QWidget *parent, const QString &text) = 0;
    // A message with the single button OK: the missing-data message, a
    // refusal shown as an error (warning icon, titled エラー).
    virtual void inform(QWidget *parent, const QString &text) = 0;
    // The default error display: a conversion or arithmetic error.
    virtual void error(QWidget *parent, const QString &text) = 0;
    // Empty when cancelled. filter is a Qt filter ("壁量ファイル (*.sk1)").
    virtual QString openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString saveFileName(
        QWidget *parent, const QString &filter, const QString &defaultSuffix, const QString &initialName)
        = 0;
};

// The process-wide instance the widgets use; tests replace it.
DialogPort &dialogs();
void setDialogs(DialogPort *port);
