#pragma once

#include "form/widgets/FrameGrowth.h"

#include <QWidget>

#include <memory>

struct ActionResult;
struct AppState;
class ClipboardPort;
class FormBinder;
class OpeningFrameModel;

namespace Ui {
class OpeningFrame;
}

// The opening-checks frame (630 x 320 as designed, larger on request): the widgets of OpeningFrame.ui bound by
// objectName to a OpeningFrameModel, which does all the work.
class OpeningFrame : public QWidget
{
    Q_OBJECT
public:
    OpeningFrame(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~OpeningFrame() override;
    // The size the frame was designed for, its least.
    static QSize designedSize();

    OpeningFrameModel &model() { return *m_model; }
    FormBinder *binder() const { return m_binder; }

signals:
    // Every action of the frame's model, after it is shown (sends among them).
    void actionApplied(const ActionResult &result);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    template <typename W> W *child(const QString &name) const;
    void startModel();

    std::unique_ptr<Ui::OpeningFrame> ui;
    AppState &m_app;
    std::unique_ptr<OpeningFrameModel> m_model;
    FormBinder *m_binder = nullptr;
    QWidget *m_pages = nullptr; // the tab widget, as large as the frame
    FrameGrowth m_growth;
};
