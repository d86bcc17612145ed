#pragma once

#include "timber/Frame3Part.h"

// The wall-quantity tab "必要壁量" (TabSheet2).
class WallTab : public Frame3Part
{
public:
    using Frame3Part::Frame3Part;
    void declareControls() override;
};
