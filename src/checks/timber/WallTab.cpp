#include "timber/WallTab.h"

#include "input/CalcError.h"
#include "input/Number.h"
#include "timber/TimberFrameModel.h"
#include "timber/BuildingDataForm.h"
#include "timber/WallCaptions.h"
#include "timber/WallFile.h"
#include "timber/WallSheet.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kSilver = u"clSilver"_s;
const QString kWindow = u"clWindow"_s;
const QString kYellow = u"clYellow"_s;
const QString kMenu = u"clMenu"_s;
const QString kGray = u"clGray"_s;
const QString kBlue = u"clBlue"_s;

QStringList names(std::initializer_list<int> numbers, const QString &prefix = u"SaEdit"_s)
{
    QStringList out;
    for (int n : numbers)
        out.append(prefix + QString::number(n));
    return out;
}

// Upper-floor controls a one-storey house disables.
const QStringList &upperFloorDisabled()
{
    static const QStringList list
        = names({40, 49, 59, 81, 83, 71, 73, 72, 74, 85, 87, 110, 111, 112, 113, 118}, u"Label"_s)
        + names({1, 2, 6, 10, 11, 12, 16, 17, 18, 26, 27, 22, 24, 23, 25, 34, 35, 36, 37});
    return list;
}

// Upper-floor input fields shown silver in a one-storey house.
const QStringList &upperFloorInputs()
{
    static const QStringList list = names({1, 10, 16, 26, 27, 22, 24, 23, 25, 34, 35, 36, 37});
    return list;
}

const QStringList &windMultipliers()
{
    static const QStringList list = names({11, 14, 17, 20});
    return list;
}

QString windText(int zone)
{
    return zone == 0 ? u"0.75"_s : u"0.5"_s;
}

// Multipliers per square metre for the roof weight: {upper floor, ground floor}.
std::pair<QString, QString> multiplierTexts(int storey, int roof)
{
    const bool heavy = roof == 0;
    if (storey == 0)
        return {QString(), heavy ? u"0.15"_s : u"0.11"_s};
    return {heavy ? u"0.21"_s : u"0.15"_s, heavy ? u"0.33"_s : u"0.29"_s};
}

} // namespace

void WallTab::declareControls()
{
    TimberFrameModel &f = m_frame;

    const QStringList storeys{u"平屋建て"_s, u"２階建て"_s};
    const QStringList roofs{
        u"重量の大きい建築物(土蔵造り、瓦葺き）"_s, u"屋根の軽い建築物（軽い材料で葺いたもの）"_s};
    const QStringList winds{u"特定行政庁が認める防風指定地域 "_s, u"その他の地域 "_s};
    const QStringList factors{u"1"_s, u"1.1"_s, u"1.2"_s, u"1.3"_s, u"1.5"_s};
    f.add(u"ComboBox23"_s, Control::Kind::List, storeys.at(1), storeys, 1);
    f.add(u"ComboBox24"_s, Control::Kind::List, roofs.at(0), roofs, 0);
    f.add(u"ComboBox25"_s, Control::Kind::List, winds.at(1), winds, 1);
    f.add(u"ComboCalc2"_s, Control::Kind::Combo, u"1"_s, factors);
    f.add(u"ComboCalc3"_s, Control::Kind::Combo, u"1"_s, factors);

    // Number fields in their tab order: required walls with the strip
    // areas, then the existing walls.
    const QList<int> fields{1, 7, 10, 11, 13, 14, 2, 6, 8, 9, 12, 15, 16, 17, 18, 19, 20, 21, 34, 35, 36, 37,
        38, 39, 40, 41, 26, 28, 27, 29, 22, 23, 24, 25, 30, 31, 32, 33};
    const QList<int> fixed{2, 6, 8, 9, 12, 15, 18, 21};
    for (int n : fields) {
        Control &ctl = f.add(u"SaEdit%1"_s.arg(n), Control::Kind::Edit, u"0.00"_s);
        ctl.color = kWindow;
        if (fixed.contains(n)) {
            ctl.readOnly = true;
            ctl.tabStop = false;
            ctl.color = kSilver;
        }
    }
    // The form holds the wind multipliers as for "other areas", the initial zone.
    for (const QString &name : windMultipliers()) {
        Control &ctl = f.c(name);
        ctl.readOnly = true;
        ctl.tabStop = false;
        ctl.color = kSilver;
    }

    const QList<std::pair<int, QString>> labels{
        {40, u"２階"_s},
        {49, u"２階"_s},
        {59, u"２階"_s},
        {81, u"２階"_s},
        {83, u"２階"_s},
        {85, u"２階"_s},
        {87, u"２階"_s},
        {71, u"側端（上）"_s},
        {72, u"側端（下）"_s},
        {73, u"側端（左）"_s},
        {74, u"側端（右）"_s},
        {110, u"上側"_s},
        {111, u"下側"_s},
        {112, u"左側"_s},
        {113, u"右側"_s},
        {118, u"{  2階  ]"_s},
        {99, u"  "_s},
        {100, u"  "_s},
        {101, u"  "_s},
        {102, u"  "_s},
        {103, u"  "_s},
        {104, u"  "_s},
        {105, u"  "_s},
        {106, u"  "_s},
        {107, u"    "_s},
    };
    for (const auto &[n, caption] : labels)
        f.add(u"Label%1"_s.arg(n), Control::Kind::Label, caption);

    for (int n = 1; n <= 11; ++n) {
        Control &shape = f.add(u"Shape%1"_s.arg(n), Control::Kind::Shape);
        shape.color = (n == 5 || n == 6) ? kMenu : kGray;
        shape.tabStop = false;
    }

    for (const QString &name : inputNames() + resultNames()) {
        const QString caption = WallFieldCaption(name);
        if (!caption.isEmpty() && f.has(name))
            f.c(name).caption = caption;
    }

    f.add(u"Button4"_s, Control::Kind::Button, u"ﾌｧｲﾙ保存"_s);
    f.add(u"Button5"_s, Control::Kind::Button, u"ﾌｧｲﾙを開く"_s);
    f.add(u"Button3"_s, Control::Kind::Button, u"計算･ｽﾄｯｸ"_s);

    BuildingDataForm::declare(f);
}

bool WallTab::onIndexChanged(const QString &name)
{
    if (BuildingDataForm::isDataControl(name)) {
        methodOrDataChanged();
        return true;
    }
    if (name != u"ComboBox23" && name != u"ComboBox24" && name != u"ComboBox25")
        return false;
    onStoreysChanged();
    return true;
}

// Only the earthquake multipliers follow the method and the data; a wind
// multiplier typed for a designated zone stays.
void WallTab::methodOrDataChanged()
{
    TimberFrameModel &f = m_frame;
    BuildingDataForm::applyStates(f);
    if (formula()) {
        showFormulaMultipliers();
        return;
    }
    const int storey = f.index(u"ComboBox23"_s);
    if (storey != 0 && storey != 1)
        return;
    const auto [upper, ground] = multiplierTexts(storey, f.index(u"ComboBox24"_s));
    f.setTextOf(u"SaEdit2"_s, upper);
    f.setTextOf(u"SaEdit8"_s, ground);
}

bool WallTab::onTextChanged(const QString &name)
{
    if (name != u"SaEdit1" && name != u"SaEdit7" && !BuildingDataForm::isDataControl(name))
        return false;
    if (formula())
        showFormulaMultipliers();
    return true;
}

bool WallTab::formula() const
{
    return m_frame.index(u"ComboBox26"_s) == BuildingDataForm::kFormula;
}

void WallTab::showFormulaMultipliers()
{
    TimberFrameModel &f = m_frame;
    const std::optional<Building> b = BuildingDataForm::tryRead(f);
    if (!b) {
        for (const char *name : {"SaEdit2", "SaEdit8", "Label120", "Label121"})
            f.setTextOf(QLatin1String(name), QString());
        return;
    }
    showFormulaResult(*b, BuildingWeight::compute(*b));
}

void WallTab::showFormulaResult(const Building &b, const WeightResult &r)
{
    TimberFrameModel &f = m_frame;
    const bool two = b.storeys == 2;
    f.setTextOf(u"SaEdit8"_s, Number::format("%.2f", r.lw1 / 100.0));
    f.setTextOf(u"SaEdit2"_s, two ? Number::format("%.2f", r.lw2 / 100.0) : QString());
    f.setTextOf(
        u"Label121"_s, u"１階 Lw = %1 cm/m2  W1 = %2 kN/m2"_s.arg(r.lw1).arg(Number::format("%.3f", r.w1)));
    f.setTextOf(u"Label120"_s,
        two ? u"２階 Lw = %1 cm/m2  W2 = %2 kN/m2  A2 = %3"_s.arg(r.lw2).arg(
            Number::format("%.3f", r.w2), Number::format("%.3f", r.a2))
            : QString());
}

bool WallTab::onPress(const QString &name, const QString &file)
{
    if (name == u"Button3")
        calculate();
    else if (name == u"Button4")
        saveFile(file);
    else if (name == u"Button5")
        openFile(file);
    else
        return false;
    return true;
}

bool WallTab::onEnter(const QString &name)
{
    if (name == u"TabSheet2") {
        onTabEntered();
        return true;
    }
    return markFace(name, kYellow) || markStrip(name, kBlue);
}

bool WallTab::onExit(const QString &name)
{
    return markFace(name, kMenu) || markStrip(name, kGray);
}

bool WallTab::markFace(const QString &name, const QString &color)
{
    QString shape;
    if (name == u"SaEdit10" || name == u"SaEdit13")
        shape = u"Shape5"_s;
    else if (name == u"SaEdit16" || name == u"SaEdit19")
        shape = u"Shape6"_s;
    else
        return false;
    m_frame.c(shape).color = color;
    return true;
}

bool WallTab::markStrip(const QString &name, const QString &color)
{
    QStringList shapes;
    if (name == u"SaEdit34" || name == u"SaEdit38")
        shapes = names({1, 2, 7}, u"Shape"_s);
    else if (name == u"SaEdit35" || name == u"SaEdit39")
        shapes = names({3, 4, 8}, u"Shape"_s);
    else if (name == u"SaEdit36" || name == u"SaEdit40")
        shapes = names({1, 3, 9}, u"Shape"_s);
    else if (name == u"SaEdit37" || name == u"SaEdit41")
        shapes = names({2, 4, 10}, u"Shape"_s);
    else
        return false;
    for (const QString &shape : shapes)
        m_frame.c(shape).color = color;
    return true;
}

void WallTab::setWindFieldStates()
{
    const bool designated = m_frame.index(u"ComboBox25"_s) == 0;
    for (const QString &name : windMultipliers()) {
        Control &ctl = m_frame.c(name);
        ctl.tabStop = designated;
        ctl.color = designated ? kWindow : kSilver;
        ctl.readOnly = !designated;
    }
}

void WallTab::setUpperFloorEnabled(bool enabled)
{
    TimberFrameModel &f = m_frame;
    for (const QString &name : upperFloorDisabled())
        f.c(name).enabled = enabled;
    for (const QString &name : upperFloorInputs())
        f.c(name).color = enabled ? kWindow : kSilver;
}

void WallTab::onTabEntered()
{
    TimberFrameModel &f = m_frame;
    setWindFieldStates();
    BuildingDataForm::applyStates(f);
    const int storey = f.index(u"ComboBox23"_s);
    if (storey != 0 && storey != 1)
        return;
    const auto [upper, ground] = multiplierTexts(storey, f.index(u"ComboBox24"_s));
    const QString wind = windText(f.index(u"ComboBox25"_s));
    f.setTextOf(u"SaEdit2"_s, upper);
    f.setTextOf(u"SaEdit8"_s, ground);
    if (storey == 0) {
        f.setTextOf(u"SaEdit11"_s, QString());
        f.setTextOf(u"SaEdit17"_s, QString());
        f.c(u"SaEdit11"_s).color = kSilver;
        f.c(u"SaEdit17"_s).color = kSilver;
    } else {
        f.setTextOf(u"SaEdit11"_s, wind);
        f.setTextOf(u"SaEdit17"_s, wind);
    }
    f.setTextOf(u"SaEdit14"_s, wind);
    f.setTextOf(u"SaEdit20"_s, wind);
    setUpperFloorEnabled(storey == 1);
    if (formula())
        showFormulaMultipliers();
}

void WallTab::onStoreysChanged()
{
    onTabEntered();
}

double WallTab::maxOfThree(double a, double b, double c)
{
    return std::max({a, b, c});
}

void WallTab::computeResults()
{
    TimberFrameModel &f = m_frame;
    // (area x multiplier) x factor in extended precision, each result shown
    // as soon as it is known.
    auto product = [&f](int area, int multiplier, const QString &factor, int result) {
        const long double a = f.number(u"SaEdit%1"_s.arg(area));
        const long double m = f.number(u"SaEdit%1"_s.arg(multiplier));
        const long double k = f.number(factor);
        const double value = static_cast<double>(a * m * k);
        if (!std::isfinite(value))
            throw CalcError(CalcError::Kind::Overflow,
                u"「%1」の計算結果が大きすぎて計算できません。\n「%2」と「%3」の値を確認してください。"_s.arg(
                    f.caption(u"SaEdit%1"_s.arg(result)), f.caption(u"SaEdit%1"_s.arg(area)),
                    f.caption(u"SaEdit%1"_s.arg(multiplier))));
        f.setTextOf(u"SaEdit%1"_s.arg(result), Number::format("%2.2f", value));
    };
    const QString quake = u"ComboCalc2"_s;
    const QString storm = u"ComboCalc3"_s;
    switch (f.index(u"ComboBox23"_s)) {
    case 0:
        product(7, 8, quake, 9);
        product(13, 14, storm, 15);
        product(19, 20, storm, 21);
        break;
    case 1:
        product(1, 2, quake, 6);
        product(7, 8, quake, 9);
        product(10, 11, storm, 12);
        product(13, 14, storm, 15);
        product(16, 17, storm, 18);
        product(19, 20, storm, 21);
        break;
    default:
        break;
    }
}

void WallTab::judgeWholeWalls()
{
    TimberFrameModel &f = m_frame;
    auto value = [&f](int field) { return f.numberOrZero(u"SaEdit%1"_s.arg(field)); };
    const int storey = f.index(u"ComboBox23"_s);

    if (storey == 1) {
        requiredUpperX = maxOfThree(value(6), value(18), 0);
        requiredUpperY = maxOfThree(value(6), value(12), 0);
    }
    requiredFirstX = maxOfThree(value(9), value(21), 0);
    requiredFirstY = maxOfThree(value(9), value(15), 0);

    // Quasi-bearing walls count up to half the requirement, and only under the formula.
    auto counted
        = [this](int i, double required) { return m_formulaRun ? std::min(m_quasi[i], required / 2) : 0.0; };
    if (storey == 1) {
        quasiUpperX = counted(0, requiredUpperX);
        quasiUpperY = counted(1, requiredUpperY);
    }
    quasiFirstX = counted(2, requiredFirstX);
    quasiFirstY = counted(3, requiredFirstY);

    if (storey == 1) {
        f.setTextOf(u"Label99"_s, WallSheet::WallVerdict(value(26) + quasiUpperX, requiredUpperX));
        f.setTextOf(u"Label101"_s, WallSheet::WallVerdict(value(27) + quasiUpperY, requiredUpperY));
    } else if (storey == 0) {
        for (int label : {99, 101, 103, 105})
            f.setTextOf(u"Label%1"_s.arg(label), QString());
        ratioUpperX = -1;
        ratioUpperY = -1;
    }
    f.setTextOf(u"Label100"_s, WallSheet::WallVerdict(value(28) + quasiFirstX, requiredFirstX));
    f.setTextOf(u"Label102"_s, WallSheet::WallVerdict(value(29) + quasiFirstY, requiredFirstY));
}

void WallTab::checkWindMultipliers() const
{
    const TimberFrameModel &f = m_frame;
    if (f.index(u"ComboBox25"_s) != 0)
        return;
    const bool two = f.index(u"ComboBox23"_s) == 1;
    const QList<std::tuple<QString, QString, bool>> fields{
        {u"SaEdit11"_s, u"X面 ２階"_s, true},
        {u"SaEdit14"_s, u"X面 １階"_s, false},
        {u"SaEdit17"_s, u"Ｙ面 ２階"_s, true},
        {u"SaEdit20"_s, u"Ｙ面 １階"_s, false},
    };
    for (const auto &[name, where, upper] : fields) {
        if (upper && !two)
            continue;
        double v = 0;
        if (!Number::tryDouble(f.text(name), &v) || !(v > 0.5 && v <= 0.75))
            throw CalcError(CalcError::Kind::Other,
                u"風荷重の「乗じる数値」（%1）は、特定行政庁が定める 0.5 を超え 0.75 "
                u"以下の値を入力してください。"
                u"（入力値「%2」）"_s.arg(where, f.text(name)));
    }
}

std::array<double, 4> WallTab::readQuasiWalls(bool useFormula) const
{
    std::array<double, 4> out{};
    if (!useFormula)
        return out;
    const bool two = m_frame.index(u"ComboBox23"_s) == 1;
    const QStringList captions{u"準耐力壁等 ２階 X方向"_s, u"準耐力壁等 ２階 Y方向"_s,
        u"準耐力壁等 １階 X方向"_s, u"準耐力壁等 １階 Y方向"_s};
    for (int i = two ? 0 : 2; i < 4; ++i) {
        const QString &text = m_frame.text(BuildingDataForm::kQuasiFields.at(i));
        double v = 0;
        if (!text.isEmpty() && !(Number::tryDouble(text, &v) && v >= 0))
            throw CalcError(CalcError::Kind::Conversion,
                u"「%1(m)」には 0 以上の数値を入力してください。"_s.arg(captions.at(i)));
        out[i] = v;
    }
    return out;
}

void WallTab::calculate()
{
    TimberFrameModel &f = m_frame;
    if (!(f.number(u"SaEdit7"_s) > 0.01))
        return;
    f.ApplyTextStyles();
    // Every check comes before the first result is written.
    checkWindMultipliers();
    const bool useFormula = formula();
    Building building;
    WeightResult found;
    if (useFormula) {
        building = BuildingDataForm::read(f);
        found = BuildingWeight::compute(building);
    }
    const std::array<double, 4> quasi = readQuasiWalls(useFormula);
    m_formulaRun = useFormula;
    m_quasi = quasi;
    if (useFormula) {
        m_building = building;
        m_weightResult = found;
        showFormulaResult(building, found);
    }
    computeResults();
    const TimberFrameModel::Geometry geometry = f.outputGeometry();
    judgeWholeWalls();

    // One empty line separates the blocks: the table's second block starts
    // on line 17, or 12 when there is no upper floor.
    f.beginSheet();
    const auto cleanUp = qScopeGuard([&f] { f.endSheet(); });
    const int lines = WriteRequiredWallLines(f, *this, 0, 0);
    WriteSideQuarterLines(f, *this, 0, -geometry.c * (lines + 1));
    f.sendStock();
    f.setFocus(u"ComboBox23"_s);
}

void WallTab::saveFile(const QString &file)
{
    if (file.isEmpty())
        return;
    // The dialog keeps the chosen name for the next time, saved or not.
    m_saveFileName = file;

    TimberFrameModel &f = m_frame;
    WallFile::Content content;
    content.storey = f.index(u"ComboBox23"_s);
    content.roof = f.index(u"ComboBox24"_s);
    content.wind = f.index(u"ComboBox25"_s);
    const QStringList &fields = WallFile::numberFields();
    for (int i = 0; i < WallFile::kNumbers; ++i) {
        double v = 0;
        content.numbers[i] = Number::tryDouble(f.text(fields.at(i)), &v) ? v : 0.0;
    }
    // A factor still showing an unevaluated expression is stored as 1.
    double v = 1;
    content.factor2 = Number::tryDouble(f.text(u"ComboCalc2"_s), &v) ? v : 1.0;
    content.factor3 = Number::tryDouble(f.text(u"ComboCalc3"_s), &v) ? v : 1.0;
    content.method = f.index(u"ComboBox26"_s);
    for (int i = 0; i < WallFile::kLwChoices; ++i)
        content.lwChoices[i] = f.index(BuildingDataForm::choiceFields().at(i));
    for (int i = 0; i < WallFile::kLwNumbers; ++i)
        content.lwNumbers[i] = Number::tryDouble(f.text(BuildingDataForm::numberFields().at(i)), &v) ? v : 0.0;

    QString error;
    if (!WallFile::save(file, content, &error))
        throw CalcError(CalcError::Kind::Other, error);
}

void WallTab::openFile(const QString &file)
{
    if (file.isEmpty())
        return;
    // Read and check the whole file before anything on the tab changes.
    WallFile::Content content;
    QString error;
    if (!WallFile::load(file, &content, &error))
        throw CalcError(CalcError::Kind::Other, error);

    TimberFrameModel &f = m_frame;
    f.setIndexOf(u"ComboBox23"_s, content.storey);
    f.setIndexOf(u"ComboBox24"_s, content.roof);
    f.setIndexOf(u"ComboBox25"_s, content.wind);
    const QStringList &fields = WallFile::numberFields();
    for (int i = 0; i < WallFile::kNumbers; ++i)
        f.setTextOf(fields.at(i), Number::format("%2.2f", content.numbers[i]));
    f.setTextOf(u"ComboCalc2"_s, Number::general(content.factor2));
    f.setTextOf(u"ComboCalc3"_s, Number::general(content.factor3));
    // Files without the building data open under the table, with the data
    // as a new tab has it.
    f.setIndexOf(u"ComboBox26"_s, content.method);
    for (int i = 0; i < WallFile::kLwChoices; ++i)
        f.setIndexOf(BuildingDataForm::choiceFields().at(i), content.lwChoices[i]);
    for (int i = 0; i < WallFile::kLwNumbers; ++i)
        f.setTextOf(BuildingDataForm::numberFields().at(i), Number::format("%2.2f", content.lwNumbers[i]));
    m_saveFileName = file;
    onTabEntered();
    f.markStale(u"Button3"_s);
}

QStringList WallTab::inputNames()
{
    return QStringList{u"ComboBox23"_s, u"ComboBox24"_s, u"ComboBox25"_s, u"ComboCalc2"_s, u"ComboCalc3"_s}
    + names({1, 2, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
        35, 36, 37, 38, 39, 40, 41})
        + QStringList{u"ComboBox26"_s} + BuildingDataForm::choiceFields() + BuildingDataForm::numberFields();
}

QStringList WallTab::resultNames()
{
    return names({99, 100, 101, 102, 103, 104, 105, 106, 107}, u"Label"_s) + names({6, 9, 12, 15, 18, 21});
}

void WallTab::markFailingRatios()
{
    const std::pair<const char16_t *, double> cells[]
        = {{u"Label103", ratioUpperX}, {u"Label104", ratioFirstX}, {u"Label105", ratioUpperY}, {u"Label106", ratioFirstY}};
    for (const auto &[label, ratio] : cells) {
        const QString name = QString::fromUtf16(label);
        if (m_frame.text(name).trimmed().isEmpty())
            continue;
        m_frame.c(name).color = ratio < 0.5 ? u"clRed"_s : QString();
    }
}
