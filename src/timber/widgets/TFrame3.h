#pragma once

#include <QWidget>

struct AppState;
class ClipboardPort;

// The timber frame (708 x 529), opening on the wall-quantity tab.
class TFrame3 : public QWidget
{
    Q_OBJECT
public:
    TFrame3(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~TFrame3() override;
};
