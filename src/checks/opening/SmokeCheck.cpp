#include "opening/SmokeCheck.h"

#include "input/CalcError.h"
#include "input/Formula.h"
#include "input/Number.h"
#include "opening/OpeningFrameModel.h"

using namespace Qt::StringLiterals;

namespace {

using K = Control::Kind;

QString withX(QString formula)
{
    return formula.replace(u'*', u'X');
}

} // namespace

void SmokeCheck::declareControls()
{
    OpeningFrameModel &f = m_frame;
    f.add(u"Label41"_s, K::Label, u"室名"_s);
    f.add(u"ComboBox8"_s, K::Combo, QString(),
        {u"洋間"_s, u"洋室"_s, u"和室4.5帖"_s, u"和室6帖"_s, u"和室8帖"_s, u"ﾘﾋﾞﾝｸﾞ"_s, u"LDK"_s,
            u"事務室"_s});
    f.add(u"Label42"_s, K::Label, u"建具符号"_s);
    f.add(u"ComboBox9"_s, K::Combo, QString(), {u"AW-"_s, u"AD-"_s, u"SW-"_s, u"SD-"_s, u"SS-"_s});
    f.add(u"Label39"_s, K::Label, u"床面積"_s);
    f.add(u"Edit5"_s, K::Edit);
    f.add(u"Label43"_s, K::Label, u"X"_s);
    f.add(u"ComboBox10"_s, K::List, QString(), {u"1/50"_s, u"1/30"_s});
    f.setIndexOf(u"ComboBox10"_s, 0);
    f.add(u"Label63"_s, K::Label, u"㎡"_s);
    f.add(u"Label40"_s, K::Label, u"有効開口面積"_s);
    f.add(u"Edit6"_s, K::Edit);
    f.add(u"Label64"_s, K::Label, u"㎡"_s);
    Control &group = f.add(u"GroupBox5"_s, K::Other, u"計算結果"_s);
    group.color = u"clSilver"_s;
    group.tabStop = false;
    f.add(u"Label46"_s, K::Label, u"必要開口面積="_s);
    f.add(u"Label49"_s, K::Label, u"0"_s);
    f.add(u"Label47"_s, K::Label, u"有効開口面積="_s);
    f.add(u"Label50"_s, K::Label, u"0"_s);
    f.add(u"Label48"_s, K::Label, u"判定"_s);
    f.add(u"Label51"_s, K::Label, u"   "_s);
    f.add(u"Button3"_s, K::Button, u"計算・ｽﾄｯｸ"_s);
    f.c(u"Edit5"_s).caption = u"床面積"_s;
    f.c(u"Edit6"_s).caption = u"有効開口面積"_s;
    f.add(u"SpeedButton5"_s, K::Button, u"採光検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
    f.add(u"SpeedButton6"_s, K::Button, u"換気検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
}

void SmokeCheck::calculate()
{
    const QString floor = m_frame.text(u"Edit5"_s);
    const QString opening = m_frame.text(u"Edit6"_s);
    if (floor.trimmed().isEmpty() || opening.trimmed().isEmpty()) {
        m_frame.showMessage(OpeningFrameModel::missingDataMessage(
            m_frame.caption(floor.trimmed().isEmpty() ? u"Edit5"_s : u"Edit6"_s)));
        return;
    }
    m_frame.prepareOutput();

    // Each typed formula must read whole on its own before it goes into a larger one.
    const QString floorCaption = m_frame.caption(u"Edit5"_s);
    const QString openingCaption = m_frame.caption(u"Edit6"_s);
    inField(floorCaption, [&floor] { return EvalFormula(floor); });
    const QString requiredFormula = u'(' + FormulaBody(floor) + u")*"_s + m_frame.text(u"ComboBox10"_s);
    const double S = inField(floorCaption, [&requiredFormula] { return EvalFormula(requiredFormula, 1); });
    const double s = inField(openingCaption, [&opening] { return EvalFormula(opening); });
    const QString requiredLine = withX(requiredFormula) + u" = "_s + Number::format("%3.2f", S);
    const QString effectiveLine = withX(FormulaBody(opening)) + u" = "_s + Number::format("%3.2f", s);

    const bool smoke = m_frame.index(u"ComboBox10"_s) == 0;
    const QString first = smoke ? u"室名・・・・"_s : u"階"_s;
    const QString requiredLabel = smoke ? u"排煙必要面積"_s : u"有窓必要面積"_s;
    const QString effectiveLabel = smoke ? u"排煙有効面積"_s : u"有窓有効面積"_s;

    OpeningFrameModel::SheetScope sheet(m_frame);
    const OpeningFrameModel::Layout l = m_frame.resultLayout();
    int r = 0;
    m_frame.addSheetLine(first, l.labelX(), l.row(r));
    m_frame.addSheetLine(m_frame.text(u"ComboBox8"_s), l.valueX(), l.row(r));
    ++r;
    const QString code = m_frame.text(u"ComboBox9"_s);
    if (!code.isEmpty()) {
        m_frame.addSheetLine(u"建具符号・・"_s, l.labelX(), l.row(r));
        m_frame.addSheetLine(code, l.valueX(), l.row(r));
        ++r;
    }
    m_frame.addSheetLine(requiredLabel, l.labelX(), l.row(r));
    m_frame.addSheetLine(requiredLine, l.valueX(), l.row(r));
    ++r;
    m_frame.addSheetLine(effectiveLabel, l.labelX(), l.row(r));
    m_frame.addSheetLine(effectiveLine, l.valueX(), l.row(r));
    m_frame.sendStock();
    m_frame.setFocus(u"Edit6"_s);

    m_frame.setTextOf(u"Label49"_s, Number::format("%2.2f", S));
    m_frame.setTextOf(u"Label50"_s, Number::format("%2.2f", s));
    m_frame.setTextOf(u"Label51"_s, OpeningFrameModel::verdictText(S, s));
}
