#include "opening/SmokeCheck.h"

#include "input/Formula.h"
#include "input/Number.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace SmokeCheck {

namespace {

// The ratios by list position.
constexpr const char16_t *kRatios[] = {u"1/50", u"1/30"};

} // namespace

QString ratioOf(Ratio ratio)
{
    const int i = int(ratio);
    return i >= 0 && i < int(std::size(kRatios)) ? QString::fromUtf16(kRatios[i]) : QString();
}

OpeningCheck::Comparison comparisonOf(Ratio ratio)
{
    return ratio == Ratio::FireAccessWindows ? OpeningCheck::Comparison::Exceeds : OpeningCheck::Comparison::AtLeast;
}

QStringList ratioItems()
{
    return {ratioOf(Ratio::SmokeExhaust), ratioOf(Ratio::FireAccessWindows)};
}

std::optional<Field> missingField(const Input &in)
{
    if (in.floorFormula.trimmed().isEmpty())
        return Field::FloorFormula;
    if (in.openingFormula.trimmed().isEmpty())
        return Field::OpeningFormula;
    return std::nullopt;
}

Result calculate(const Input &in)
{
    using OpeningCheck::inField;
    Result r;
    r.ratio = in.ratio;
    // Each typed formula must read whole on its own before it goes into a larger one.
    inField(Field::FloorFormula, [&] { return EvalFormula(in.floorFormula); });
    r.requiredFormula = u'(' + FormulaBody(in.floorFormula) + u")*"_s + ratioOf(in.ratio);
    r.requiredArea = inField(Field::FloorFormula, [&] { return EvalFormula(r.requiredFormula, 1); });
    r.effectiveArea = inField(Field::OpeningFormula, [&] { return EvalFormula(in.openingFormula); });
    return r;
}

QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l)
{
    using OpeningCheck::addLine;
    using OpeningCheck::withX;
    const QString requiredLine = withX(r.requiredFormula) + u" = "_s + OpeningCheck::requiredFigure(r.requiredArea);
    const QString effectiveLine
        = withX(FormulaBody(in.openingFormula)) + u" = "_s + OpeningCheck::effectiveFigure(r.effectiveArea);
    const bool smoke = in.ratio == Ratio::SmokeExhaust;

    QList<SheetLine> lines;
    // The heading stands above the first row, which keeps its place.
    addLine(lines,
        smoke ? OpeningCheck::heading(u"排煙"_s, u"建築基準法施行令第116条の2第1項第二号・第126条の3"_s,
                    ratioOf(in.ratio), comparisonOf(in.ratio))
              : OpeningCheck::heading(u"有窓"_s, u"消防法施行規則第5条の2第1項"_s, ratioOf(in.ratio),
                    comparisonOf(in.ratio)),
        l.labelX(), l.row(-1));
    int row = 0;
    addLine(lines, smoke ? u"室名・・・・"_s : u"階"_s, l.labelX(), l.row(row));
    addLine(lines, in.room, l.valueX(), l.row(row));
    ++row;
    if (!in.doorCode.isEmpty()) {
        addLine(lines, u"建具符号・・"_s, l.labelX(), l.row(row));
        addLine(lines, in.doorCode, l.valueX(), l.row(row));
        ++row;
    }
    addLine(lines, smoke ? u"排煙必要面積"_s : u"有窓必要面積"_s, l.labelX(), l.row(row));
    addLine(lines, requiredLine, l.valueX(), l.row(row));
    ++row;
    addLine(lines, smoke ? u"排煙有効面積"_s : u"有窓有効面積"_s, l.labelX(), l.row(row));
    addLine(lines, effectiveLine, l.valueX(), l.row(row));
    return lines;
}

} // namespace SmokeCheck
