#pragma once

class OpeningFrameModel;

// The ventilation tab "換気" (TabSheet2): the opening against 1/20 of the
// floor area and, for a shortfall, the fans that make it up.
class VentilationCheck
{
public:
    explicit VentilationCheck(OpeningFrameModel &frame) : m_frame(frame) { }

    void declareControls();
    void calculate();

    // n = V / q + 0.5 rounded half to even: the next whole number up, and
    // for a whole ratio k, k when k is even, k + 1 when odd.
    static double fanCount(double V, double q);

private:
    OpeningFrameModel &m_frame;
};
