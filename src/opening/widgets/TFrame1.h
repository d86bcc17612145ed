#pragma once

#include <QWidget>

struct AppState;
class ClipboardPort;

// The opening-checks frame (630 x 320).
class TFrame1 : public QWidget
{
    Q_OBJECT
public:
    TFrame1(AppState &app, ClipboardPort &clipboard, QWidget *parent = nullptr);
    ~TFrame1() override;
};
