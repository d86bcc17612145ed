#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ColumnPage;
}

// The controls of the column-size tab "柱の小径", laid out for a page of the
// timber frame. What they show and do comes from the frame's model,
// bound by objectName.
class ColumnPage : public QWidget
{
    Q_OBJECT
public:
    explicit ColumnPage(QWidget *parent = nullptr);
    ~ColumnPage() override;

private:
    std::unique_ptr<Ui::ColumnPage> ui;
};
