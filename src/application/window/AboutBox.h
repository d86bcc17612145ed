#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

// "バージョン情報": the program's name, version, rights and author.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
    ~AboutBox() override;

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
