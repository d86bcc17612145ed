#pragma once

#include "opening/Frame1Model.h"

#include <QString>
#include <QStringList>

// What a daylighting calculation leaves behind for the next one.
struct DaylightFields
{
    double _D = 0, _H = 0, _D2 = 0, _H2 = 0;
    double _Hoseichi = 0;
    QString _Hoseichi_konkyo;
    double _Hoseichi2 = 0; // changes only while pattern 2 is in use
    QString _Hoseichi_konkyo2;
    QString _HituyouSiki;
    QString _YukouSiki;
    double _HituyouKekad = 0, _YukouKekad = 0;
    QString _HituyouKeka, _YukouKeka;
};

// The daylighting tab "採光" (TabSheet1): the correction coefficient of up to
// two patterns, the required and effective areas and their sheet. Its
// fields keep the last calculation that went through.
class DaylightCheck : public DaylightFields
{
public:
    explicit DaylightCheck(Frame1Model &frame) : m_frame(frame) { }

    void declareControls();
    void Button2Click();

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
    bool ComputeDaylighting();
    void showResults();
    void BuildDaylightingLines(const Frame1Model::Layout &l);

    Frame1Model &m_frame;
};
