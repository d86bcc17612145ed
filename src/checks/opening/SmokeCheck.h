#pragma once

class OpeningFrameModel;

// The tab "排煙・消防有窓" (TabSheet3): smoke exhaust of a room (1/50) or
// the fire-access windows of a floor (1/30).
class SmokeCheck
{
public:
    explicit SmokeCheck(OpeningFrameModel &frame) : m_frame(frame) { }

    void declareControls();
    void calculate();

private:
    OpeningFrameModel &m_frame;
};
