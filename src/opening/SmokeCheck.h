#pragma once

class Frame1Model;

// The tab "排煙・消防有窓" (TabSheet3): smoke exhaust of a room (1/50) or
// the fire-access windows of a floor (1/30).
class SmokeCheck
{
public:
    explicit SmokeCheck(Frame1Model &frame) : m_frame(frame) { }

    void declareControls();
    void Button3Click();

private:
    Frame1Model &m_frame;
};
