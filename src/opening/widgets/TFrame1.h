#pragma once

#include "app/widgets/FrameGrowth.h"

#include <QWidget>

#include <memory>

struct ActionResult;
struct AppState;
class ClipboardPort;
class FormBinder;
class Frame1Model;

namespace Ui {
class Frame1;
}

// The opening-checks frame (630 x 320 as designed, larger on request): the widgets of Frame1.ui bound by
// objectName to a Frame1Model, which does all the work.
class TFrame1 : public QWidget
{
    Q_OBJECT
public:
    TFrame1(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~TFrame1() override;

    Frame1Model &model() { return *m_model; }
    FormBinder *binder() const { return m_binder; }

signals:
    // Every action of the frame's model, after it is shown (sends among them).
    void actionApplied(const ActionResult &result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FrameResize();

    std::unique_ptr<Ui::Frame1> ui;
    AppState &m_app;
    std::unique_ptr<Frame1Model> m_model;
    FormBinder *m_binder = nullptr;
    FrameGrowth m_growth;
};
