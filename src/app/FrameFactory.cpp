/*
 * Builds the model for a frame name: "opening" and "timber" get their models, and any other name
 * gives null.
 */
#include "app/FrameFactory.h"

#include "opening/Frame1Model.h"
#include "timber/Frame3Model.h"

std::unique_ptr<FormModel> createFrameModel(const QString &frame, AppState &app, ClipboardPort &clipboard)
{
    if (frame == u"opening")
        return std::make_unique<Frame1Model>(app, clipboard);
    if (frame == u"timber")
        return std::make_unique<Frame3Model>(app, clipboard);
    return nullptr;
}
