#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TimberOutputPage;
}

// The output settings of the timber frame, "出力設定": scale, line spacing,
// the text block's distances from the reference point, character width and
// gap. Bound to the frame's model by objectName.
class TimberOutputPage : public QWidget
{
    Q_OBJECT
public:
    explicit TimberOutputPage(QWidget *parent = nullptr);
    ~TimberOutputPage() override;

private:
    std::unique_ptr<Ui::TimberOutputPage> ui;
};
