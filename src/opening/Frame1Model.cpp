#include "opening/Frame1Model.h"

Frame1Model::Frame1Model(AppState &app, ClipboardPort &clipboard) : FormModel(app, clipboard) {}

Frame1Model::~Frame1Model() = default;
