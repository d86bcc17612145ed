#pragma once

#include "opening/OpeningFrameModel.h"

#include <QString>
#include <QStringList>

// What a daylighting calculation leaves behind for the next one.
struct DaylightState
{
    double distance1 = 0, height1 = 0, distance2 = 0, height2 = 0;
    double coefficient1 = 0;
    QString coefficientBasis1;
    double coefficient2 = 0; // changes only while pattern 2 is in use
    QString coefficientBasis2;
    QString requiredFormula;
    QString effectiveFormula;
    double requiredArea = 0, effectiveArea = 0;
    QString requiredText, effectiveText;
};

// The daylighting tab "採光" (TabSheet1): the correction coefficient of up to
// two patterns, the required and effective areas and their sheet. Its
// fields keep the last calculation that went through.
class DaylightCheck : public DaylightState
{
public:
    explicit DaylightCheck(OpeningFrameModel &frame) : m_frame(frame) { }

    void declareControls();
    void calculate();

    // A district's coefficient rule: v = D / H * k - c, threshold distance T.
    struct Rule
    {
        double k;
        double c;
        double T;
        const char16_t *basis; // the basis text before the value, "D/HX6-1.4="
    };
    static Rule ruleOf(int districtIndex);
    // The required ratio of item index of the ratio list as the formula
    // takes it ("1/7"); empty for no item.
    static QString ratioOf(int index);
    // The ratio list's items: each ratio, with its condition where it has one.
    static QStringList ratioItems();
    // v bounded by the road choice (0 not facing, 1 facing a road) and D.
    static double boundCoefficient(double v, int roadIndex, double D, double T);
    // A coefficient as it enters the effective-area formula in full digits.
    static QString formulaNumber(double v);

private:
    bool computeAreas();
    void showResults();
    void writeSheetLines(const OpeningFrameModel::Layout &l);

    OpeningFrameModel &m_frame;
};
