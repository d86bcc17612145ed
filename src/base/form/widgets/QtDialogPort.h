#pragma once

#include "form/widgets/DialogPort.h"

// The message boxes and file dialogs a person sees.
class QtDialogPort : public DialogPort
{
public:
    bool confirm(QWidget *parent, const QString &text) override;
    SaveAnswer askSave(QWidget *parent, const QString &text) override;
    void inform(QWidget *parent, const QString &text) override;
    void error(QWidget *parent, const QString &text) override;
    QString openFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix) override;
    QString saveFileName(QWidget *parent, const QString &filter, const QString &defaultSuffix,
        const QString &initialName) override;
};
