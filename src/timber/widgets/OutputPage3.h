#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class OutputPage3;
}

// The output settings of the timber frame, "出力設定": scale, line spacing,
// the text block's distances from the reference point, character width and
// gap. Bound to the frame's model by objectName.
class OutputPage3 : public QWidget
{
    Q_OBJECT
public:
    explicit OutputPage3(QWidget *parent = nullptr);
    ~OutputPage3() override;

private:
    std::unique_ptr<Ui::OutputPage3> ui;
};
