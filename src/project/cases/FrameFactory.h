#pragma once

#include "form/FormModel.h"

#include <memory>

// "opening" (the opening-checks frame) or "timber" (the timber frame);
// nullptr for any other name. The model is not started yet.
std::unique_ptr<FormModel> createFrameModel(const QString &frame, AppState &app, ClipboardPort &clipboard);
