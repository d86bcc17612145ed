#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class JointPage;
}

// The controls of the column-joint tab "仕口金物", laid out for the timber
// frame's first page. What they show and do comes from the frame's model,
// bound by objectName.
class JointPage : public QWidget
{
    Q_OBJECT
public:
    explicit JointPage(QWidget *parent = nullptr);
    ~JointPage() override;

private:
    std::unique_ptr<Ui::JointPage> ui;
};
