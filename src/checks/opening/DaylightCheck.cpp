#include "opening/DaylightCheck.h"

#include "input/Formula.h"
#include "input/Number.h"

#include <QStringBuilder>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

using K = Control::Kind;

QString withX(QString formula)
{
    return formula.replace(u'*', u'X');
}

// "%3.2f(D=%3.2f H=%3.2f:%s)"
QString coefficientLine(double h, double d, double hh, const QString &basis)
{
    return Number::format("%3.2f", h) % u"(D=" % Number::format("%3.2f", d) % u" H="
        % Number::format("%3.2f", hh) % u':' % basis % u')';
}

} // namespace

void DaylightCheck::declareControls()
{
    OpeningFrameModel &f = m_frame;
    f.add(u"Label3"_s, K::Label, u"用途地域"_s);
    f.add(u"ComboBox1"_s, K::List, QString(),
        {u"第一種低層住居専用地域"_s, u"第二種低層住居専用地域"_s, u"第一種中高層住居専用地域"_s,
            u"第二種中高層住居専用地域"_s, u"第一種住居地域"_s, u"第二種住居地域"_s, u"準住居地域"_s,
            u"準工業地域"_s, u"工業地域"_s, u"工業専用地域"_s, u"近隣商業地域"_s, u"商業地域"_s,
            u"用途地域の指定のない地域"_s});
    f.setIndexOf(u"ComboBox1"_s, 0);
    f.add(
        u"RadioGroup1"_s, K::Radio, u"開口部位置"_s, {u"開口部が道に面しない"_s, u"開口部が道に面する"_s}, 0);
    f.add(u"Label44"_s, K::Label, u"ﾊﾟﾀ-ﾝ1"_s);
    f.add(u"Label45"_s, K::Label, u"ﾊﾟﾀ-ﾝ2"_s);
    f.add(u"Label4"_s, K::Label, u"境界までの水平距離　D（m）："_s);
    f.add(u"Label5"_s, K::Label, u"上部から開口部の中心までの鉛直距離　H（m）："_s);
    f.add(u"SaEdit1"_s, K::Edit, u"0"_s);
    f.add(u"SaEdit2"_s, K::Edit, u"0"_s);
    f.add(u"SaEdit8"_s, K::Edit, u"0"_s);
    f.add(u"SaEdit9"_s, K::Edit, u"0"_s);
    f.add(u"Label15"_s, K::Label, u"室名"_s);
    f.add(u"ComboBox3"_s, K::Combo, QString(),
        {u"洋間"_s, u"洋室"_s, u"和室4.5帖"_s, u"和室6帖"_s, u"和室8帖"_s, u"ﾘﾋﾞﾝｸﾞ"_s, u"LDK"_s,
            u"事務室"_s});
    f.add(u"Label16"_s, K::Label, u"建具符号"_s);
    f.add(u"ComboBox4"_s, K::Combo, QString(), {u"AW-"_s, u"AD-"_s, u"SW-"_s, u"SD-"_s, u"SS-"_s});
    f.add(u"Label1"_s, K::Label, u"床面積(計算式)"_s);
    f.add(u"Edit1"_s, K::Edit);
    f.add(u"Label6"_s, K::Label, u"×"_s);
    f.add(u"ComboBox2"_s, K::List, QString(), ratioItems());
    f.setIndexOf(u"ComboBox2"_s, 0);
    f.add(u"Label59"_s, K::Label, u"㎡"_s);
    f.add(u"Label2"_s, K::Label, u"開口面積(計算式)"_s);
    f.add(u"Edit2"_s, K::Edit);
    f.add(u"Label60"_s, K::Label, u"㎡"_s);
    Control &group = f.add(u"GroupBox1"_s, K::Other, u"計算結果"_s);
    group.color = u"clSilver"_s;
    group.tabStop = false;
    f.add(u"Label7"_s, K::Label, u"採光補正係数"_s);
    f.add(u"Label52"_s, K::Label, u"ﾊﾟﾀ-ﾝ1="_s);
    f.add(u"Label11"_s, K::Label, u"0.00"_s);
    f.add(u"Label53"_s, K::Label, u"ﾊﾟﾀ-ﾝ2="_s);
    f.add(u"Label54"_s, K::Label, u"0.00"_s);
    f.add(u"Label9"_s, K::Label, u"必要開口面積="_s);
    f.add(u"Label12"_s, K::Label, u"0.00"_s);
    f.add(u"Label8"_s, K::Label, u"有効開口面積="_s);
    f.add(u"Label13"_s, K::Label, u"0.00"_s);
    f.add(u"Label10"_s, K::Label, u"判定"_s);
    f.add(u"Label14"_s, K::Label, u"    "_s);
    f.add(u"Button2"_s, K::Button, u"計算・ｽﾄｯｸ"_s);
    f.c(u"SaEdit1"_s).caption = u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ1）"_s;
    f.c(u"SaEdit2"_s).caption = u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ1）"_s;
    f.c(u"SaEdit8"_s).caption = u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ2）"_s;
    f.c(u"SaEdit9"_s).caption = u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）"_s;
    f.c(u"Edit1"_s).caption = u"床面積(計算式)"_s;
    f.c(u"Edit2"_s).caption = u"開口面積(計算式)"_s;
    f.add(u"SpeedButton1"_s, K::Button, u"換気検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
    f.add(u"SpeedButton2"_s, K::Button, u"排煙検討ﾃﾞ-ﾀ-を利用"_s).tabStop = false;
}

namespace {

// The ratios by item index; the list shows them with their conditions.
constexpr const char16_t *kRatios[] = {u"1/7", u"1/20", u"1/30", u"1/50", u"1/5", u"1/10"};


QStringView ratioView(int index)
{
    if (index < 0 || index >= int(std::size(kRatios)))
        return QStringView();
    return QStringView(kRatios[index]);
}

} // namespace

QString DaylightCheck::ratioOf(int index)
{
    return ratioView(index).toString();
}

QStringList DaylightCheck::ratioItems()
{
    QStringList items;
    for (int i = 0; i < int(std::size(kRatios)); ++i)
        items.append(ratioOf(i));
    // A dwelling's room counts with 1/10 only where lighting gives at least 50 lx at the floor.
    items[5] = u"1/10（照明50lx以上）"_s;
    return items;
}

DaylightCheck::Rule DaylightCheck::ruleOf(int districtIndex)
{
    if (districtIndex >= 0 && districtIndex <= 6)
        return {6, 1.4, 7, u"D/HX6-1.4="};
    if (districtIndex >= 7 && districtIndex <= 9)
        return {8, 1, 5, u"D/HX8-1="};
    return {10, 1, 4, u"D/HX10-1="};
}

double DaylightCheck::boundCoefficient(double v, int roadIndex, double D, double T)
{
    if (roadIndex == 1) {
        if (v < 1)
            v = 1;
    } else if (roadIndex == 0 && D >= T) {
        if (v < 1)
            v = 1;
    } else if (roadIndex == 0 && D < T) {
        if (v < 0)
            v = 0;
    }
    if (v > 3)
        v = 3;
    return v;
}

// The shortest general form, but never with an exponent: the formula
// evaluator would read "2.22044604925031e-16" as 2.22044604925031.
QString DaylightCheck::formulaNumber(double v)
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

void DaylightCheck::calculate()
{
    OpeningFrameModel::SheetScope sheet(m_frame);
    m_frame.prepareOutput();
    // A calculation that fails part-way leaves the fields of the last one.
    const DaylightState before = *this;
    OpeningFrameModel::Layout layout;
    try {
        if (!computeAreas())
            return;
        layout = m_frame.resultLayout();
    } catch (...) {
        static_cast<DaylightState &>(*this) = before;
        throw;
    }
    showResults();
    writeSheetLines(layout);
    m_frame.sendStock();
    m_frame.setFocus(u"Edit2"_s);
}

bool DaylightCheck::computeAreas()
{
    const double d = m_frame.number(u"SaEdit1"_s);
    const double h = m_frame.number(u"SaEdit2"_s);
    const double d2 = m_frame.number(u"SaEdit8"_s);
    const double h2 = m_frame.number(u"SaEdit9"_s);
    const bool pattern2 = d2 > 0;
    QString missing;
    if (h == 0)
        missing = u"SaEdit2"_s;
    else if (pattern2 && h2 == 0)
        missing = u"SaEdit9"_s;
    else if (m_frame.text(u"Edit1"_s).trimmed().isEmpty())
        missing = u"Edit1"_s;
    else if (m_frame.text(u"Edit2"_s).trimmed().isEmpty())
        missing = u"Edit2"_s;
    if (!missing.isEmpty()) {
        m_frame.showMessage(OpeningFrameModel::missingDataMessage(m_frame.caption(missing)));
        return false;
    }
    distance1 = d;
    height1 = h;
    distance2 = d2;
    height2 = h2;

    const Rule rule = ruleOf(m_frame.index(u"ComboBox1"_s));
    const int road = m_frame.index(u"RadioGroup1"_s);
    const QStringView basis(rule.basis);

    auto pattern = [this](const char16_t *dField, const char16_t *hField) {
        return u"「%1」と「%2」"_s.arg(
            m_frame.caption(QString::fromUtf16(dField)), m_frame.caption(QString::fromUtf16(hField)));
    };
    // The message naming the fields is made only when it is shown.
    auto finite = [&](double v, const char16_t *dField, const char16_t *hField) {
        return std::isfinite(v) ? v : OpeningFrameModel::finite(v, pattern(dField, hField), u"採光補正係数"_s);
    };
    double v = finite(distance1 / height1 * rule.k - rule.c, u"SaEdit1", u"SaEdit2");
    coefficientBasis1 = basis % Number::format("%2.2f", v);
    coefficient1 = boundCoefficient(v, road, distance1, rule.T);

    if (pattern2) {
        v = finite(distance2 / height2 * rule.k - rule.c, u"SaEdit8", u"SaEdit9");
        coefficientBasis2 = basis % Number::format("%2.2f", v);
        coefficient2 = boundCoefficient(v, road, distance2, rule.T);
    }

    // Each typed formula must read whole on its own before it goes into a larger one.
    const QString floorCaption = m_frame.caption(u"Edit1"_s);
    const QString openingCaption = m_frame.caption(u"Edit2"_s);
    inField(floorCaption, [this] { return EvalFormula(m_frame.text(u"Edit1"_s)); });
    inField(openingCaption, [this] { return EvalFormula(m_frame.text(u"Edit2"_s)); });
    const QString floor = FormulaBody(m_frame.text(u"Edit1"_s));
    const QString opening = FormulaBody(m_frame.text(u"Edit2"_s));

    requiredFormula = u'(' % floor % u")*" % ratioView(m_frame.index(u"ComboBox2"_s));
    if (pattern2 && coefficient2 < coefficient1)
        effectiveFormula = u'(' + opening + u")*"_s + formulaNumber(coefficient2);
    else
        effectiveFormula = u'(' + opening + u")*"_s + Number::format("%2.2f", coefficient1);

    requiredArea = inField(floorCaption, [this] { return EvalFormula(requiredFormula, 1); });
    effectiveArea = inField(openingCaption, [this] { return EvalFormula(effectiveFormula, 1); });
    requiredText = Number::format("%2.2f", requiredArea);
    effectiveText = Number::format("%2.2f", effectiveArea);
    return true;
}

void DaylightCheck::showResults()
{
    m_frame.setTextOf(u"Label11"_s, Number::format("%2.2f", coefficient1) + u' ');
    m_frame.setTextOf(u"Label12"_s, requiredText);
    m_frame.setTextOf(u"Label13"_s, effectiveText);
    m_frame.setTextOf(u"Label14"_s, OpeningFrameModel::verdictText(requiredArea, effectiveArea));
    m_frame.setTextOf(u"Label54"_s, Number::format("%2.2f", coefficient2) + u' ');
}

void DaylightCheck::writeSheetLines(const OpeningFrameModel::Layout &l)
{
    const QString required = withX(requiredFormula) % u" = " % requiredText;
    const QString effective = withX(effectiveFormula) % u" = " % effectiveText;
    const QString coefficientText1 = coefficientLine(coefficient1, distance1, height1, coefficientBasis1);
    const QString coefficientText2 = coefficientLine(coefficient2, distance2, height2, coefficientBasis2);

    int r = 0;
    m_frame.addSheetLine(u"室名・・・・"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(m_frame.text(u"ComboBox3"_s), l.valueX(), l.row(r));
    ++r;
    const QString code = m_frame.text(u"ComboBox4"_s);
    if (!code.isEmpty()) {
        m_frame.addSheetLine(u"建具符号・・"_s, l.labelX(), l.row(r));
        m_frame.addSheetLine(code, l.valueX(), l.row(r));
        ++r;
    }
    m_frame.addSheetLine(u"採光補正係数"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(coefficientText1, l.valueX(), l.row(r));
    ++r;
    if (distance2 > 0) {
        m_frame.addSheetLine(coefficientText2, l.valueX(), l.row(r));
        ++r;
    }
    m_frame.addSheetLine(u"採光必要面積"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(required, l.valueX(), l.row(r));
    ++r;
    m_frame.addSheetLine(u"採光有効面積"_s, l.labelX(), l.row(r));
    m_frame.addSheetLine(effective, l.valueX(), l.row(r));
}
