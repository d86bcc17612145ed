#include "timber/widgets/TFrame3.h"

TFrame3::TFrame3(AppState &app, ClipboardPort &clipboard, QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(app);
    Q_UNUSED(clipboard);
    setObjectName(QStringLiteral("Frame3"));
    setFixedSize(708, 529);
}

TFrame3::~TFrame3() = default;
