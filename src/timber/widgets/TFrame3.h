#pragma once

#include "app/widgets/FormBinder.h"
#include "app/widgets/FrameGrowth.h"
#include "timber/Frame3Model.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TFrame3;
}

struct AppState;
class ClipboardPort;
class LwDataDialog;

// The timber frame (708 x 529 as designed, larger on request): the column-joint, wall-quantity and
// output-settings pages, opening on the wall-quantity page. Everything it
// shows and does is the model's; the frame only binds the pages to it.
class TFrame3 : public QWidget
{
    Q_OBJECT
public:
    TFrame3(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~TFrame3() override;

    Frame3Model &model() { return m_model; }
    FormBinder &binder() { return m_binder; }
    // The wall tab's building data ("建物データ・準耐力壁等...").
    LwDataDialog *lwDataDialog() const { return m_lwData; }

signals:
    // Every action of the frame's model, after it is shown (sends among them).
    void actionApplied(const ActionResult &result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FrameResize();

    std::unique_ptr<Ui::TFrame3> ui;
    Frame3Model m_model;
    FormBinder m_binder;
    bool m_started = false;
    FrameGrowth m_growth;
    LwDataDialog *m_lwData = nullptr;
};
