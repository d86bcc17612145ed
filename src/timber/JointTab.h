#pragma once

#include "timber/Frame3Part.h"

// The column-joint N-value tab "仕口金物" (TabSheet1).
class JointTab : public Frame3Part
{
public:
    using Frame3Part::Frame3Part;
    void declareControls() override;
};
