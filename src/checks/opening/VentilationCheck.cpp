#include "opening/VentilationCheck.h"

#include "input/CalcError.h"
#include "input/Formula.h"
#include "input/Number.h"
#include "opening/OpeningFrameModel.h"

#include <cfenv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using K = Control::Kind;

QString withX(QString formula)
{
    return formula.replace(u'*', u'X');
}

// N and the fan volume divide; zero or a negative value would give no
// count or a negative one.
void requirePositive(double v, const QString &message)
{
    if (!(v > 0))
        throw CalcError(v == 0 ? CalcError::Kind::DivisionByZero : CalcError::Kind::Other, message);
}

} // namespace

void VentilationCheck::declareControls()
{
    OpeningFrameModel &f = m_frame;
    f.add(u"Label28"_s, K::Label, u"室名"_s);
    f.add(u"ComboBox6"_s, K::Combo, QString(),
        {u"洋間"_s, u"洋室"_s, u"和室4.5帖"_s, u"和室6帖"_s, u"和室8帖"_s, u"ﾘﾋﾞﾝｸﾞ"_s, u"LDK"_s,
            u"事務室"_s});
    f.add(u"Label29"_s, K::Label, u"建具符号"_s);
    f.add(u"ComboBox7"_s, K::Combo, QString(), {u"AW-"_s, u"AD-"_s, u"SW-"_s, u"SD-"_s, u"SS-"_s});
    f.add(u"Label23"_s, K::Label, u"床面積"_s);
    f.add(u"Edit3"_s, K::Edit);
    f.add(u"Label38"_s, K::Label, u"X1/20"_s);
    f.add(u"Label61"_s, K::Label, u"㎡"_s);
    f.add(u"Label24"_s, K::Label, u"有効開口面積"_s);
    f.add(u"Edit4"_s, K::Edit);
    f.add(u"Label62"_s, K::Label, u"㎡"_s);
    f.add(u"GroupBox2"_s, K::Other, u"換気不足時の処理値"_s).tabStop = false;
    f.add(u"Label25"_s, K::Label, u"N="_s);
    f.add(u"SaEdit6"_s, K::Edit, u"3"_s).tabStop = false;
    f.add(u"Label26"_s, K::Label, u"換気扇風量"_s);
    f.add(u"SaEdit7"_s, K::Edit, u"530"_s).tabStop = false;
    f.add(u"Label27"_s, K::Label, u"㎥/h"_s);
    Control &group = f.add(u"GroupBox3"_s, K::Other, u"計算結果"_s);
    group.color = u"clSilver"_s;
    group.tabStop = false;
    f.add(u"Label30"_s, K::Label, u"必要開口面積="_s);
    f.add(u"Label33"_s, K::Label, u"0"_s);
    f.add(u"Label31"_s, K::Label, u"有効開口面積="_s);
    f.add(u"Label34"_s, K::Label, u"0"_s);
    f.add(u"Label32"_s, K::Label, u"判定"_s);
    f.add(u"Label35"_s, K::Label, u"   "_s);
    f.add(u"Label36"_s, K::Label, u"必要換気扇個数"_s);
    f.add(u"Label37"_s, K::Label, QString(7, QChar(0x3000)));
    f.add(u"Button1"_s, K::Button, u"計算・ｽﾄｯｸ"_s);
    f.c(u"Edit3"_s).caption = u"床面積"_s;
    f.c(u"Edit4"_s).caption = u"有効開口面積"_s;
    f.c(u"SaEdit6"_s).caption = u"N="_s;
    f.c(u"SaEdit7"_s).caption = u"換気扇風量"_s;
    f.add(u"SpeedButton3"_s, K::Button, u"採光検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
    f.add(u"SpeedButton4"_s, K::Button, u"排煙検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
}

double VentilationCheck::fanCount(double V, double q)
{
    // The default rounding mode sends exact halves to the even neighbour.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double n = std::nearbyint(V / q + 0.5);
    std::fesetround(mode);
    return n;
}

void VentilationCheck::calculate()
{
    const QString floor = m_frame.text(u"Edit3"_s);
    const QString opening = m_frame.text(u"Edit4"_s);
    if (floor.trimmed().isEmpty() || opening.trimmed().isEmpty()) {
        m_frame.showMessage(OpeningFrameModel::missingDataMessage(
            m_frame.caption(floor.trimmed().isEmpty() ? u"Edit3"_s : u"Edit4"_s)));
        return;
    }
    m_frame.prepareOutput();

    // Each typed formula must read whole on its own before it goes into a larger one.
    const QString floorCaption = m_frame.caption(u"Edit3"_s);
    const QString openingCaption = m_frame.caption(u"Edit4"_s);
    inField(floorCaption, [&floor] { return EvalFormula(floor); });
    const QString requiredFormula = u'(' + FormulaBody(floor) + u")*1/20"_s;
    const double S = inField(floorCaption, [&requiredFormula] { return EvalFormula(requiredFormula, 1); });
    const double s = inField(openingCaption, [&opening] { return EvalFormula(opening); });
    const QString requiredLine = withX(requiredFormula) + u" = "_s + Number::format("%3.2f", S);
    const QString effectiveLine = withX(FormulaBody(opening)) + u" = "_s + Number::format("%3.2f", s);

    const bool shortfall = s < S;
    double Af = 0, N = 0, q = 0, V = 0, n = 0;
    if (shortfall) {
        Af = OpeningFrameModel::finite(
            S * 20 - 20 * s, u"「%1」と「%2」"_s.arg(floorCaption, openingCaption), u"換気量不足分"_s);
        // Both are read before either divides.
        N = m_frame.number(u"SaEdit6"_s);
        q = m_frame.number(u"SaEdit7"_s);
        requirePositive(N,
            u"「%1」には 0 より大きい数値を入力してください。\r\n必要換気量を計算できません。"_s.arg(
                m_frame.caption(u"SaEdit6"_s)));
        requirePositive(q,
            u"「%1」には 0 より大きい数値を入力してください。\r\n必要換気扇数量を計算できません。"_s.arg(
                m_frame.caption(u"SaEdit7"_s)));
        V = OpeningFrameModel::finite(20 * Af / N, u"「%1」"_s.arg(m_frame.caption(u"SaEdit6"_s)), u"必要換気量"_s);
        n = OpeningFrameModel::finite(
            fanCount(V, q), u"「%1」"_s.arg(m_frame.caption(u"SaEdit7"_s)), u"必要換気扇数量"_s);
    }

    OpeningFrameModel::SheetScope sheet(m_frame);
    const OpeningFrameModel::Layout l = m_frame.resultLayout();
    int r = 0;
    m_frame.addSheetLine(u"室名・・・・"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(m_frame.text(u"ComboBox6"_s), l.valueX(), l.row(r));
    ++r;
    const QString code = m_frame.text(u"ComboBox7"_s);
    if (!code.isEmpty()) {
        m_frame.addSheetLine(u"建具符号・・"_s, l.labelX(), l.row(r));
        m_frame.addSheetLine(code, l.valueX(), l.row(r));
        ++r;
    }
    m_frame.addSheetLine(u"換気必要面積"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(requiredLine, l.valueX(), l.row(r));
    ++r;
    m_frame.addSheetLine(u"換気有効面積"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(effectiveLine, l.valueX(), l.row(r));
    ++r;
    if (shortfall) {
        const QStringList rows = {
            u"換気量不足分は、機械換気による。"_s,
            u"S = "_s + Number::format("%3.2f", S * 20) + u"  s = "_s + Number::format("%3.2f", s),
            u"Af= S - 20 x s = "_s + Number::format("%3.2f", Af),
            u"N = "_s + Number::format("%3.2f", N) + u"   使用換気扇= "_s + Number::format("%3.2f", q)
                + u" m3/h"_s,
            u"V = 20 X Af/N = "_s + Number::format("%3.2f", V),
            u"必要換気扇数量 "_s + Number::format("%3.2f", V) + u'/' + Number::format("%3.2f", q) + u" ="_s
                + Number::format("%2.0f", n) + u" 個"_s,
        };
        for (const QString &row : rows)
            m_frame.addSheetLine(row, l.labelX(), l.row(r++));
    }
    m_frame.sendStock();
    m_frame.setFocus(u"Edit4"_s);

    m_frame.setTextOf(u"Label33"_s, Number::format("%2.2f", S));
    m_frame.setTextOf(u"Label34"_s, Number::format("%2.2f", s));
    m_frame.setTextOf(u"Label35"_s, OpeningFrameModel::verdictText(S, s));
    m_frame.setTextOf(u"Label37"_s, Number::format("%2.0f", n) + u" 個"_s);
}
