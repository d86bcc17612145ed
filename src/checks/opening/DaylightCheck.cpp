#include "opening/DaylightCheck.h"

#include "input/Formula.h"
#include "input/Number.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace DaylightCheck {

namespace {

// The ratios by list position.
constexpr const char16_t *kRatios[] = {u"1/7", u"1/20", u"1/30", u"1/50", u"1/5", u"1/10"};

QStringView ratioView(Ratio ratio)
{
    const int i = int(ratio);
    if (i < 0 || i >= int(std::size(kRatios)))
        return QStringView();
    return QStringView(kRatios[i]);
}

// "%3.2f(D=%3.2f H=%3.2f:%s)"
QString coefficientLine(double h, double d, double hh, const QString &basis)
{
    return Number::format("%3.2f", h) % u"(D=" % Number::format("%3.2f", d) % u" H="
        % Number::format("%3.2f", hh) % u':' % basis % u')';
}

} // namespace

QString ratioOf(Ratio ratio)
{
    return ratioView(ratio).toString();
}

QStringList ratioItems()
{
    QStringList items;
    for (int i = 0; i < int(std::size(kRatios)); ++i)
        items.append(ratioOf(Ratio(i)));
    // A dwelling's room counts with 1/10 only where lighting gives at least 50 lx at the floor.
    items[int(Ratio::OneTenthLit)] = u"1/10（照明50lx以上）"_s;
    return items;
}

Rule ruleOf(ZoningDistrict district)
{
    if (district >= ZoningDistrict::LowRiseResidential1 && district <= ZoningDistrict::QuasiResidential)
        return {6, 1.4, 7, u"D/HX6-1.4="};
    if (district >= ZoningDistrict::QuasiIndustrial && district <= ZoningDistrict::ExclusivelyIndustrial)
        return {8, 1, 5, u"D/HX8-1="};
    return {10, 1, 4, u"D/HX10-1="};
}

double boundCoefficient(double v, RoadFrontage road, double D, double T)
{
    if (road == RoadFrontage::OnRoad) {
        if (v < 1)
            v = 1;
    } else if (road == RoadFrontage::NotOnRoad && D >= T) {
        if (v < 1)
            v = 1;
    } else if (road == RoadFrontage::NotOnRoad && D < T) {
        if (v < 0)
            v = 0;
    }
    if (v > 3)
        v = 3;
    return v;
}

// The shortest general form, but never with an exponent: the formula
// evaluator would read "2.22044604925031e-16" as 2.22044604925031.
QString formulaNumber(double v)
{
    const QString g = Number::general(v);
    if (!g.contains(u'e') && !g.contains(u'E'))
        return g;
    const int exponent = int(std::floor(std::log10(std::fabs(v))));
    QString s = QString::number(v, 'f', std::max(0, 14 - exponent));
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

std::optional<Field> missingField(const Input &in)
{
    if (in.height1 == 0)
        return Field::Height1;
    if (in.distance2 > 0 && in.height2 == 0)
        return Field::Height2;
    if (in.floorFormula.trimmed().isEmpty())
        return Field::FloorFormula;
    if (in.openingFormula.trimmed().isEmpty())
        return Field::OpeningFormula;
    return std::nullopt;
}

Result calculate(const Input &in, const Result &last)
{
    using OpeningCheck::finite;
    Result r = last;
    r.distance1 = in.distance1;
    r.height1 = in.height1;
    r.distance2 = in.distance2;
    r.height2 = in.height2;
    const bool pattern2 = in.distance2 > 0;

    const Rule rule = ruleOf(in.district);
    const QStringView basis(rule.basis);
    const QString quantity = u"採光補正係数"_s;
    double v = finite(r.distance1 / r.height1 * rule.k - rule.c, quantity, Field::Distance1, {Field::Height1});
    r.coefficientBasis1 = basis % Number::format("%2.2f", v);
    r.coefficient1 = boundCoefficient(v, in.road, r.distance1, rule.T);

    if (pattern2) {
        v = finite(r.distance2 / r.height2 * rule.k - rule.c, quantity, Field::Distance2, {Field::Height2});
        r.coefficientBasis2 = basis % Number::format("%2.2f", v);
        r.coefficient2 = boundCoefficient(v, in.road, r.distance2, rule.T);
    }

    // Each typed formula must read whole on its own before it goes into a larger one.
    OpeningCheck::inField(Field::FloorFormula, [&] { return EvalFormula(in.floorFormula); });
    OpeningCheck::inField(Field::OpeningFormula, [&] { return EvalFormula(in.openingFormula); });
    const QString floor = FormulaBody(in.floorFormula);
    const QString opening = FormulaBody(in.openingFormula);

    r.requiredFormula = u'(' % floor % u")*" % ratioView(in.ratio);
    if (pattern2 && r.coefficient2 < r.coefficient1)
        r.effectiveFormula = u'(' + opening + u")*"_s + formulaNumber(r.coefficient2);
    else
        r.effectiveFormula = u'(' + opening + u")*"_s + Number::format("%2.2f", r.coefficient1);

    r.requiredArea = OpeningCheck::inField(Field::FloorFormula, [&] { return EvalFormula(r.requiredFormula, 1); });
    r.effectiveArea
        = OpeningCheck::inField(Field::OpeningFormula, [&] { return EvalFormula(r.effectiveFormula, 1); });
    r.requiredText = OpeningCheck::requiredFigure(r.requiredArea, "%2.2f");
    r.effectiveText = OpeningCheck::effectiveFigure(r.effectiveArea, "%2.2f");
    return r;
}

QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l)
{
    using OpeningCheck::addLine;
    using OpeningCheck::withX;
    const QString required = withX(r.requiredFormula) % u" = " % r.requiredText;
    const QString effective = withX(r.effectiveFormula) % u" = " % r.effectiveText;

    QList<SheetLine> lines;
    // The heading stands above the first row, which keeps its place.
    addLine(lines,
        OpeningCheck::heading(u"採光"_s, u"建築基準法第28条第1項・令第19条・令第20条"_s, ratioOf(in.ratio),
            OpeningCheck::Comparison::AtLeast),
        l.labelX(), l.row(-1));
    int row = 0;
    addLine(lines, u"室名・・・・"_s, l.labelX(), l.row(row));
    addLine(lines, in.room, l.valueX(), l.row(row));
    ++row;
    if (!in.doorCode.isEmpty()) {
        addLine(lines, u"建具符号・・"_s, l.labelX(), l.row(row));
        addLine(lines, in.doorCode, l.valueX(), l.row(row));
        ++row;
    }
    addLine(lines, u"採光補正係数"_s, l.labelX(), l.row(row));
    addLine(lines, coefficientLine(r.coefficient1, r.distance1, r.height1, r.coefficientBasis1), l.valueX(),
        l.row(row));
    ++row;
    if (r.distance2 > 0) {
        addLine(lines, coefficientLine(r.coefficient2, r.distance2, r.height2, r.coefficientBasis2), l.valueX(),
            l.row(row));
        ++row;
    }
    addLine(lines, u"採光必要面積"_s, l.labelX(), l.row(row));
    addLine(lines, required, l.valueX(), l.row(row));
    ++row;
    addLine(lines, u"採光有効面積"_s, l.labelX(), l.row(row));
    addLine(lines, effective, l.valueX(), l.row(row));
    return lines;
}

} // namespace DaylightCheck
