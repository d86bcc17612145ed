#include "cases/FrameFactory.h"

#include "opening/OpeningFrameModel.h"
#include "timber/TimberFrameModel.h"

std::unique_ptr<FormModel> createFrameModel(const QString &frame, AppState &app, ClipboardPort &clipboard)
{
    if (frame == u"opening")
        return std::make_unique<OpeningFrameModel>(app, clipboard);
    if (frame == u"timber")
        return std::make_unique<TimberFrameModel>(app, clipboard);
    return nullptr;
}
