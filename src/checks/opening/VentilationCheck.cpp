#include "opening/VentilationCheck.h"

#include "input/CalcError.h"
#include "input/Formula.h"
#include "input/Number.h"
#include "input/PrintedDigits.h"

#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace VentilationCheck {

namespace {

// N and the fan volume divide; zero or a negative value would give no
// count or a negative one.
void requirePositive(double v, Field field, const QString &form)
{
    if (!(v > 0))
        throw OpeningCheck::FieldError<Field>(
            v == 0 ? CalcError::Kind::DivisionByZero : CalcError::Kind::Other, form, field);
}

} // namespace

std::optional<Field> missingField(const Input &in)
{
    if (in.floorFormula.trimmed().isEmpty())
        return Field::FloorFormula;
    if (in.openingFormula.trimmed().isEmpty())
        return Field::OpeningFormula;
    return std::nullopt;
}

double fanCount(double V, double q)
{
    // The default rounding mode sends exact halves to the even neighbour.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(V / q + 0.5);
    std::fesetround(mode);
    return n;
}

Result calculate(const Input &in)
{
    using OpeningCheck::inField;
    Result r;
    // Each typed formula must read whole on its own before it goes into a larger one.
    inField(Field::FloorFormula, [&] { return EvalFormula(in.floorFormula); });
    r.requiredFormula = u'(' + FormulaBody(in.floorFormula) + u")*1/20"_s;
    r.requiredArea = inField(Field::FloorFormula, [&] { return EvalFormula(r.requiredFormula, 1); });
    r.effectiveArea = inField(Field::OpeningFormula, [&] { return EvalFormula(in.openingFormula); });
    r.shortfall = r.effectiveArea < r.requiredArea;
    if (r.shortfall)
        r.shortfallArea = OpeningCheck::finite(r.requiredArea * 20 - 20 * r.effectiveArea, u"換気量不足分"_s,
            Field::FloorFormula, {Field::OpeningFormula});
    return r;
}

Result withFans(Result r, const FanInput &fans)
{
    using OpeningCheck::finite;
    r.areaPerOccupant = fans.areaPerOccupant;
    r.fanVolume = fans.fanVolume;
    requirePositive(r.areaPerOccupant, Field::AreaPerOccupant,
        u"%1には 0 より大きい数値を入力してください。\r\n必要換気量を計算できません。"_s);
    requirePositive(r.fanVolume, Field::FanVolume,
        u"%1には 0 より大きい数値を入力してください。\r\n必要換気扇数量を計算できません。"_s);
    r.airVolume = finite(20 * r.shortfallArea / r.areaPerOccupant, u"必要換気量"_s, Field::AreaPerOccupant);
    r.fanCount = finite(fanCount(r.airVolume, r.fanVolume), u"必要換気扇数量"_s, Field::FanVolume);
    return r;
}

QList<SheetLine> sheet(const Input &in, const Result &r, const OpeningCheck::SheetLayout &l)
{
    using OpeningCheck::addLine;
    using OpeningCheck::withX;
    const QString requiredLine = withX(r.requiredFormula) + u" = "_s + OpeningCheck::requiredFigure(r.requiredArea);
    const QString effectiveLine
        = withX(FormulaBody(in.openingFormula)) + u" = "_s + OpeningCheck::effectiveFigure(r.effectiveArea);

    QList<SheetLine> lines;
    // The heading stands above the first row, which keeps its place.
    addLine(lines,
        OpeningCheck::heading(u"換気"_s, u"建築基準法第28条第2項"_s, u"1/20"_s, OpeningCheck::Comparison::AtLeast),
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
    addLine(lines, u"換気必要面積"_s, l.labelX(), l.row(row));
    addLine(lines, requiredLine, l.valueX(), l.row(row));
    ++row;
    addLine(lines, u"換気有効面積"_s, l.labelX(), l.row(row));
    addLine(lines, effectiveLine, l.valueX(), l.row(row));
    ++row;
    if (r.shortfall) {
        // Af and V are what the fans must make up, rounded up; a fan's volume
        // is what it gives, rounded down: neither hides a missing fan.
        const QString required = PrintedDigits::formatRequired("%3.2f", r.airVolume);
        const QString fan = PrintedDigits::formatProvided("%3.2f", r.fanVolume);
        const QString rows[] = {
            u"換気量不足分は、機械換気による。"_s,
            u"S = "_s + Number::format("%3.2f", r.requiredArea * 20) + u"  s = "_s
                + OpeningCheck::effectiveFigure(r.effectiveArea),
            u"Af= S - 20 x s = "_s + OpeningCheck::requiredFigure(r.shortfallArea),
            u"N = "_s + Number::format("%3.2f", r.areaPerOccupant) + u"   使用換気扇= "_s + fan + u" m3/h"_s,
            u"V = 20 X Af/N = "_s + required,
            u"必要換気扇数量 "_s + required + u'/' + fan + u" ="_s + Number::format("%2.0f", r.fanCount) + u" 個"_s,
        };
        for (const QString &text : rows)
            addLine(lines, text, l.labelX(), l.row(row++));
    }
    return lines;
}

} // namespace VentilationCheck
