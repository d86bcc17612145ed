#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

// "バージョン情報": the program's name, version, rights and author.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
