#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class WallPage;
}

// The controls of the wall-quantity tab "必要壁量", laid out for the
// timber frame's second page. Everything it shows and does comes from the
// frame's model, bound by objectName; the page itself has no behaviour.
class WallPage : public QWidget
{
    Q_OBJECT
public:
    explicit WallPage(QWidget *parent = nullptr);
    ~WallPage() override;

private:
    std::unique_ptr<Ui::WallPage> ui;
};
