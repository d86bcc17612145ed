#pragma once

#include "form/widgets/FormBinder.h"
#include "form/widgets/FrameGrowth.h"
#include "timber/TimberFrameModel.h"

#include <QWidget>

#include <functional>

#include <memory>

namespace Ui {
class TimberFrame;
}

struct AppState;
class ClipboardPort;
class BuildingDataDialog;

// The timber frame (708 x 529 as designed, larger on request): the column-joint, wall-quantity and
// output-settings pages, opening on the wall-quantity page. Everything it
// shows and does is the model's; the frame only binds the pages to it.
class TimberFrame : public QWidget
{
    Q_OBJECT
public:
    TimberFrame(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~TimberFrame() override;
    // The size the frame was designed for, its least.
    static QSize designedSize();

    TimberFrameModel &model() { return m_model; }
    FormBinder &binder() { return m_binder; }
    // The wall tab's building data ("建物データ・準耐力壁等...").
    BuildingDataDialog *buildingDataDialog() const { return m_buildingData; }
    // Asked before a person chooses the old wall method (the transition's
    // table); false keeps the method shown. Without one the frame asks once.
    void setTableMethodQuestion(std::function<bool()> ask) { m_askTable = std::move(ask); }

signals:
    // Every action of the frame's model, after it is shown (sends among them).
    void actionApplied(const ActionResult &result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void startModel();

    std::unique_ptr<Ui::TimberFrame> ui;
    TimberFrameModel m_model;
    FormBinder m_binder;
    bool m_started = false;
    FrameGrowth m_growth;
    BuildingDataDialog *m_buildingData = nullptr;
    std::function<bool()> m_askTable;
    bool m_tableConfirmed = false;
};
