#include "opening/widgets/TFrame1.h"

TFrame1::TFrame1(AppState &app, ClipboardPort &clipboard, QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(app);
    Q_UNUSED(clipboard);
    setObjectName(QStringLiteral("Frame1"));
    setFixedSize(630, 320);
}

TFrame1::~TFrame1() = default;
