#include "timber/WallBindings.h"

#include "input/Number.h"
#include "timber/BuildingDataBindings.h"
#include "timber/BuildingDataForm.h"
#include "timber/TimberOutputBindings.h"
#include "timber/TimberTab.h"

#include <QHash>

using namespace Qt::StringLiterals;
using namespace Wall;

namespace WallControls {
const QString calculate = u"Button3"_s;
const QString saveFile = u"Button4"_s;
const QString openFile = u"Button5"_s;
const QString storeys = u"ComboBox23"_s;
const QString method = u"ComboBox26"_s;
const QString upperWallXVerdict = u"Label99"_s;
const QString groundWallXVerdict = u"Label100"_s;
const QString upperWallYVerdict = u"Label101"_s;
const QString groundWallYVerdict = u"Label102"_s;
const QString upperRatioX = u"Label103"_s;
const QString groundRatioX = u"Label104"_s;
const QString upperRatioY = u"Label105"_s;
const QString groundRatioY = u"Label106"_s;
const QString ratioMessage = u"Label107"_s;
} // namespace WallControls

namespace WallMethods {
const QString formulaName = u"令和7年4月以降（算定式）"_s;
const QString tableName = u"令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s;
const QString tableQuestion = u"算定方法「令和7年3月以前の基準」は、令和7年4月の改正前の表による必要壁量です。\n"
                              u"経過措置として使えるのは令和8年3月31日までに着工する建築物に限られます。\n"
                              u"この算定方法を使いますか？"_s;
} // namespace WallMethods

namespace {

using Kind = Control::Kind;
using WF = WallField;

const QString kSilver = u"clSilver"_s;
const QString kWindow = u"clWindow"_s;
const QString kYellow = u"clYellow"_s;
const QString kMenu = u"clMenu"_s;
const QString kGray = u"clGray"_s;
const QString kBlue = u"clBlue"_s;

const QString kRoof = u"ComboBox24"_s;
const QString kWindZone = u"ComboBox25"_s;
const QString kQuakeFactor = u"ComboCalc2"_s;
const QString kWindFactor = u"ComboCalc3"_s;

// What a number field is, for its start state and the upper floor's.
enum class Role { Area, Multiplier, WindMultiplier, Required, Wall };

struct NumberRow
{
    const char16_t *name;
    WallField field;
    Role role;
    bool upper;
    const char16_t *caption;
    const char16_t *windCaption = nullptr; // how the wind-zone message names a wind multiplier
};

// The number fields in their tab order: required walls with the strip
// areas, then the existing walls.
const NumberRow kNumbers[] = {
    {u"SaEdit1", WF::UpperFloorArea, Role::Area, true, u"2階 地震力の床面積"},
    {u"SaEdit7", WF::GroundFloorArea, Role::Area, false, u"1階 地震力の床面積"},
    {u"SaEdit10", WF::UpperXFaceArea, Role::Area, true, u"2階 風圧力 X面の見付け面積"},
    {u"SaEdit11", WF::UpperXWindMultiplier, Role::WindMultiplier, true, u"2階 風圧力 X面の乗じる数値", u"X面 ２階"},
    {u"SaEdit13", WF::GroundXFaceArea, Role::Area, false, u"1階 風圧力 X面の見付け面積"},
    {u"SaEdit14", WF::GroundXWindMultiplier, Role::WindMultiplier, false, u"1階 風圧力 X面の乗じる数値",
        u"X面 １階"},
    {u"SaEdit2", WF::UpperQuakeMultiplier, Role::Multiplier, true, u"2階 地震力の乗じる数値"},
    {u"SaEdit6", WF::UpperQuakeRequired, Role::Required, true, u"2階 地震力の必要壁量"},
    {u"SaEdit8", WF::GroundQuakeMultiplier, Role::Multiplier, false, u"1階 地震力の乗じる数値"},
    {u"SaEdit9", WF::GroundQuakeRequired, Role::Required, false, u"1階 地震力の必要壁量"},
    {u"SaEdit12", WF::UpperXWindRequired, Role::Required, true, u"2階 風圧力 X面の必要壁量"},
    {u"SaEdit15", WF::GroundXWindRequired, Role::Required, false, u"1階 風圧力 X面の必要壁量"},
    {u"SaEdit16", WF::UpperYFaceArea, Role::Area, true, u"2階 風圧力 Y面の見付け面積"},
    {u"SaEdit17", WF::UpperYWindMultiplier, Role::WindMultiplier, true, u"2階 風圧力 Y面の乗じる数値", u"Ｙ面 ２階"},
    {u"SaEdit18", WF::UpperYWindRequired, Role::Required, true, u"2階 風圧力 Y面の必要壁量"},
    {u"SaEdit19", WF::GroundYFaceArea, Role::Area, false, u"1階 風圧力 Y面の見付け面積"},
    {u"SaEdit20", WF::GroundYWindMultiplier, Role::WindMultiplier, false, u"1階 風圧力 Y面の乗じる数値",
        u"Ｙ面 １階"},
    {u"SaEdit21", WF::GroundYWindRequired, Role::Required, false, u"1階 風圧力 Y面の必要壁量"},
    {u"SaEdit34", WF::UpperTopArea, Role::Area, true, u"2階 側端部分床面積 上側"},
    {u"SaEdit35", WF::UpperBottomArea, Role::Area, true, u"2階 側端部分床面積 下側"},
    {u"SaEdit36", WF::UpperLeftArea, Role::Area, true, u"2階 側端部分床面積 左側"},
    {u"SaEdit37", WF::UpperRightArea, Role::Area, true, u"2階 側端部分床面積 右側"},
    {u"SaEdit38", WF::GroundTopArea, Role::Area, false, u"1階 側端部分床面積 上側"},
    {u"SaEdit39", WF::GroundBottomArea, Role::Area, false, u"1階 側端部分床面積 下側"},
    {u"SaEdit40", WF::GroundLeftArea, Role::Area, false, u"1階 側端部分床面積 左側"},
    {u"SaEdit41", WF::GroundRightArea, Role::Area, false, u"1階 側端部分床面積 右側"},
    {u"SaEdit26", WF::UpperWallX, Role::Wall, true, u"2階 X方向の全体壁量"},
    {u"SaEdit28", WF::GroundWallX, Role::Wall, false, u"1階 X方向の全体壁量"},
    {u"SaEdit27", WF::UpperWallY, Role::Wall, true, u"2階 Y方向の全体壁量"},
    {u"SaEdit29", WF::GroundWallY, Role::Wall, false, u"1階 Y方向の全体壁量"},
    {u"SaEdit22", WF::UpperTopWall, Role::Wall, true, u"2階 X方向 上側の存在壁量"},
    {u"SaEdit23", WF::UpperBottomWall, Role::Wall, true, u"2階 X方向 下側の存在壁量"},
    {u"SaEdit24", WF::UpperLeftWall, Role::Wall, true, u"2階 Y方向 左側の存在壁量"},
    {u"SaEdit25", WF::UpperRightWall, Role::Wall, true, u"2階 Y方向 右側の存在壁量"},
    {u"SaEdit30", WF::GroundTopWall, Role::Wall, false, u"1階 X方向 上側の存在壁量"},
    {u"SaEdit31", WF::GroundBottomWall, Role::Wall, false, u"1階 X方向 下側の存在壁量"},
    {u"SaEdit32", WF::GroundLeftWall, Role::Wall, false, u"1階 Y方向 左側の存在壁量"},
    {u"SaEdit33", WF::GroundRightWall, Role::Wall, false, u"1階 Y方向 右側の存在壁量"},
};

struct FactorRow
{
    const QString &name;
    WallField field;
    const char16_t *caption;
};

const FactorRow kFactors[] = {
    {kQuakeFactor, WF::QuakeFactor, u"地震時割増率"},
    {kWindFactor, WF::WindFactor, u"暴風時割増率"},
};

struct LabelRow
{
    const char16_t *name;
    const char16_t *caption;
    bool upper; // disabled in a one-storey house
};

const LabelRow kLabels[] = {
    {u"Label40", u"２階", true},
    {u"Label49", u"２階", true},
    {u"Label59", u"２階", true},
    {u"Label81", u"２階", true},
    {u"Label83", u"２階", true},
    {u"Label85", u"２階", true},
    {u"Label87", u"２階", true},
    {u"Label71", u"側端（上）", true},
    {u"Label72", u"側端（下）", true},
    {u"Label73", u"側端（左）", true},
    {u"Label74", u"側端（右）", true},
    {u"Label110", u"上側", true},
    {u"Label111", u"下側", true},
    {u"Label112", u"左側", true},
    {u"Label113", u"右側", true},
    {u"Label118", u"{  2階  ]", true},
    {u"Label99", u"  ", false},
    {u"Label100", u"  ", false},
    {u"Label101", u"  ", false},
    {u"Label102", u"  ", false},
    {u"Label103", u"  ", false},
    {u"Label104", u"  ", false},
    {u"Label105", u"  ", false},
    {u"Label106", u"  ", false},
    {u"Label107", u"    ", false},
};

// The plan beside the fields: its corners and strip bars (Shape1..4, 7..11)
// and the face bars (Shape5 X, Shape6 Y).
QString shape(int n)
{
    static const QStringList names = [] {
        QStringList out;
        for (const char16_t *s : {u"Shape1", u"Shape2", u"Shape3", u"Shape4", u"Shape5", u"Shape6", u"Shape7",
                 u"Shape8", u"Shape9", u"Shape10", u"Shape11"})
            out.append(QString::fromUtf16(s));
        return out;
    }();
    return names.at(n - 1);
}
constexpr int kXFaceBar = 5;
constexpr int kYFaceBar = 6;
constexpr int kShapes = 11;

// The shapes a strip's fields mark: its two corners and its bar.
QList<int> stripShapes(Side side)
{
    switch (side) {
    case Top:
        return {1, 2, 7};
    case Bottom:
        return {3, 4, 8};
    case Left:
        return {1, 3, 9};
    case Right:
        break;
    }
    return {2, 4, 10};
}

struct Names
{
    QHash<QString, const NumberRow *> byName;
    std::array<QString, int(WF::LineSpacing) + 1> byField;
};

const Names &names()
{
    static const Names n = [] {
        Names out;
        for (const NumberRow &row : kNumbers) {
            out.byName.insert(QString::fromUtf16(row.name), &row);
            out.byField[int(row.field)] = QString::fromUtf16(row.name);
        }
        for (const FactorRow &row : kFactors)
            out.byField[int(row.field)] = row.name;
        return out;
    }();
    return n;
}

const QString &nameOf(WallField field)
{
    return names().byField[int(field)];
}

const NumberRow *rowOf(WallField field)
{
    return names().byName.value(nameOf(field));
}

WallNumber numberFrom(const QString &text, WallField field)
{
    WallNumber n;
    n.field = field;
    n.text = text;
    if (!Number::tryDouble(text, &n.value)) {
        n.value = 0;
        try {
            Number::toDouble(text);
        } catch (const CalcError &e) {
            n.error = e;
        }
    }
    return n;
}

WallNumber numberOf(const TimberForm &form, WallField field)
{
    return numberFrom(form.text(nameOf(field)), field);
}

void setWindFieldStates(TimberForm &form, bool designated)
{
    for (const NumberRow &row : kNumbers) {
        if (row.role != Role::WindMultiplier)
            continue;
        Control &ctl = form.c(QString::fromUtf16(row.name));
        ctl.tabStop = designated;
        ctl.color = designated ? kWindow : kSilver;
        ctl.readOnly = !designated;
    }
}

void setUpperFloorEnabled(TimberForm &form, bool enabled)
{
    for (const LabelRow &row : kLabels)
        if (row.upper)
            form.c(QString::fromUtf16(row.name)).enabled = enabled;
    for (const NumberRow &row : kNumbers) {
        if (!row.upper)
            continue;
        Control &ctl = form.c(QString::fromUtf16(row.name));
        ctl.enabled = enabled;
        if (row.role == Role::Area || row.role == Role::Wall)
            ctl.color = enabled ? kWindow : kSilver;
    }
}

void setText(TimberForm &form, WallField field, const QString &text)
{
    form.setTextOf(nameOf(field), text);
}

bool formula(const TimberForm &form)
{
    return WallBindings::method(form) == WallMethod::Formula;
}

} // namespace

namespace WallBindings {

void declare(TimberForm &form)
{
    const QStringList storeys{u"平屋建て"_s, u"２階建て"_s};
    const QStringList roofs{
        u"重量の大きい建築物(土蔵造り、瓦葺き）"_s, u"屋根の軽い建築物（軽い材料で葺いたもの）"_s};
    const QStringList winds{u"特定行政庁が認める防風指定地域 "_s, u"その他の地域 "_s};
    const QStringList factors{u"1"_s, u"1.1"_s, u"1.2"_s, u"1.3"_s, u"1.5"_s};
    form.add(WallControls::storeys, Kind::List, storeys.at(1), storeys, 1).caption = u"建物規模"_s;
    form.add(kRoof, Kind::List, roofs.at(0), roofs, 0).caption = u"地震荷重"_s;
    form.add(kWindZone, Kind::List, winds.at(1), winds, 1).caption = u"風荷重"_s;
    for (const FactorRow &row : kFactors) {
        Control &ctl = form.add(row.name, Kind::Combo, u"1"_s, factors);
        ctl.caption = QString::fromUtf16(row.caption);
        ctl.formula = true;
    }

    for (const NumberRow &row : kNumbers) {
        Control &ctl = form.add(QString::fromUtf16(row.name), Kind::Edit, u"0.00"_s);
        ctl.color = kWindow;
        ctl.caption = QString::fromUtf16(row.caption);
        if (row.role == Role::Multiplier || row.role == Role::Required) {
            ctl.readOnly = true;
            ctl.tabStop = false;
            ctl.color = kSilver;
        }
    }
    // The form holds the wind multipliers as for "other areas", the initial zone.
    setWindFieldStates(form, false);

    for (const LabelRow &row : kLabels)
        form.add(QString::fromUtf16(row.name), Kind::Label, QString::fromUtf16(row.caption));
    for (int n = 1; n <= kShapes; ++n) {
        Control &s = form.add(shape(n), Kind::Shape);
        s.color = (n == kXFaceBar || n == kYFaceBar) ? kMenu : kGray;
        s.tabStop = false;
    }

    form.add(WallControls::saveFile, Kind::Button, u"ﾌｧｲﾙ保存"_s);
    form.add(WallControls::openFile, Kind::Button, u"ﾌｧｲﾙを開く"_s);
    form.add(WallControls::calculate, Kind::Button, u"計算･ｽﾄｯｸ"_s);

    form.add(WallControls::method, Kind::List, QString(), {WallMethods::formulaName, WallMethods::tableName},
            BuildingDataForm::kFormula)
        .caption = u"算定方法"_s;
    form.setIndexOf(WallControls::method, BuildingDataForm::kFormula);
    BuildingDataBindings::declare(form);
}

QStringList inputNames()
{
    static const QStringList list = [] {
        QStringList out{WallControls::storeys, kRoof, kWindZone, kQuakeFactor, kWindFactor};
        for (const NumberRow &row : kNumbers)
            if (row.role != Role::Required)
                out.append(QString::fromUtf16(row.name));
        // In the order the project file has always listed them.
        std::sort(out.begin() + 5, out.end(), [](const QString &a, const QString &b) {
            return a.mid(6).toInt() < b.mid(6).toInt();
        });
        out.append(WallControls::method);
        out += BuildingDataBindings::choiceFields();
        out += BuildingDataBindings::numberFields();
        return out;
    }();
    return list;
}

QStringList resultNames()
{
    return {WallControls::upperWallXVerdict, WallControls::groundWallXVerdict, WallControls::upperWallYVerdict,
        WallControls::groundWallYVerdict, WallControls::upperRatioX, WallControls::groundRatioX,
        WallControls::upperRatioY, WallControls::groundRatioY, WallControls::ratioMessage, nameOf(WF::UpperQuakeRequired),
        nameOf(WF::GroundQuakeRequired), nameOf(WF::UpperXWindRequired), nameOf(WF::GroundXWindRequired),
        nameOf(WF::UpperYWindRequired), nameOf(WF::GroundYWindRequired)};
}

bool isStoreysRoofOrWind(const QString &name)
{
    return name == WallControls::storeys || name == kRoof || name == kWindZone;
}

bool isGroundFloorArea(const QString &name)
{
    return name == nameOf(WF::GroundFloorArea);
}

bool isFloorArea(const QString &name)
{
    return name == nameOf(WF::GroundFloorArea) || name == nameOf(WF::UpperFloorArea);
}

WallStoreys storeys(const TimberForm &form)
{
    return WallStoreys(form.index(WallControls::storeys));
}

WallMethod method(const TimberForm &form)
{
    return WallMethod(form.index(WallControls::method));
}

WallInput readForWeight(const TimberForm &form)
{
    WallInput in;
    in.storeys = storeys(form);
    in.building = BuildingDataBindings::read(form);
    in.building.floorArea1.ok = Number::tryDouble(form.text(nameOf(WF::GroundFloorArea)), &in.building.floorArea1.value);
    in.building.floorArea2.ok = Number::tryDouble(form.text(nameOf(WF::UpperFloorArea)), &in.building.floorArea2.value);
    return in;
}

WallInput read(const TimberForm &form, const std::array<double, 2> &keptUpperRatios)
{
    WallInput in = readForWeight(form);
    in.roof = RoofWeight(form.index(kRoof));
    in.windZone = WindZone(form.index(kWindZone));
    in.method = method(form);
    in.methodText = form.text(WallControls::method);
    for (int load = Quake; load <= WindY; ++load) {
        for (int floor = Upper; floor <= Ground; ++floor) {
            const Load l = Load(load);
            const Floor f = Floor(floor);
            in.area[l][f] = numberOf(form, WallFields::area(l, f));
            in.multiplier[l][f] = numberOf(form, WallFields::multiplier(l, f));
            in.shownRequired[l][f] = numberOf(form, WallFields::required(l, f));
        }
    }
    in.quakeFactor = numberOf(form, WF::QuakeFactor);
    in.windFactor = numberOf(form, WF::WindFactor);
    for (int floor = Upper; floor <= Ground; ++floor) {
        const Floor f = Floor(floor);
        for (int d = X; d <= Y; ++d) {
            in.walls[f][d] = numberOf(form, WallFields::wall(f, Direction(d)));
            in.quasiWalls[f][d] = BuildingDataBindings::quasiWall(form, f, Direction(d));
        }
        for (int s = Top; s <= Right; ++s) {
            in.stripAreas[f][s] = numberOf(form, WallFields::stripArea(f, Side(s)));
            in.stripWalls[f][s] = numberOf(form, WallFields::stripWall(f, Side(s)));
        }
    }
    in.sheetX = numberFrom(form.text(TimberControls::xDistance), WF::SheetX);
    in.sheetY = numberFrom(form.text(TimberControls::yDistance), WF::SheetY);
    in.lineSpacing = numberFrom(form.text(TimberControls::lineSpacing), WF::LineSpacing);
    in.keptUpperRatios = keptUpperRatios;
    return in;
}

void showWeighing(TimberForm &form, const Building *b, const WeightResult *r)
{
    if (!b || !r) {
        setText(form, WF::UpperQuakeMultiplier, QString());
        setText(form, WF::GroundQuakeMultiplier, QString());
        BuildingDataBindings::showWeightLines(form, QString(), QString());
        return;
    }
    const auto [upper, ground] = WallCheck::formulaMultipliers(*b, *r);
    setText(form, WF::GroundQuakeMultiplier, ground);
    setText(form, WF::UpperQuakeMultiplier, upper);
    const auto [upperLine, groundLine] = WallCheck::weightLines(*b, *r);
    BuildingDataBindings::showWeightLines(form, upperLine, groundLine);
}

void showResult(TimberForm &form, const WallResult &r)
{
    using namespace WallControls;
    for (int load = Quake; load <= WindY; ++load)
        for (int floor = Upper; floor <= Ground; ++floor)
            if (r.requiredWritten[load][floor])
                setText(form, WallFields::required(Load(load), Floor(floor)), r.requiredText[load][floor]);
    if (r.upper == WallResult::Upper::Judged) {
        form.setTextOf(upperWallXVerdict, r.wholeVerdict[Upper][X]);
        form.setTextOf(upperWallYVerdict, r.wholeVerdict[Upper][Y]);
        form.setTextOf(upperRatioX, r.ratioText[Upper][X]);
        form.setTextOf(upperRatioY, r.ratioText[Upper][Y]);
    } else if (r.upper == WallResult::Upper::Cleared) {
        for (const QString &label : {upperWallXVerdict, upperWallYVerdict, upperRatioX, upperRatioY})
            form.setTextOf(label, QString());
    }
    form.setTextOf(groundWallXVerdict, r.wholeVerdict[Ground][X]);
    form.setTextOf(groundWallYVerdict, r.wholeVerdict[Ground][Y]);
    form.setTextOf(groundRatioX, r.ratioText[Ground][X]);
    form.setTextOf(groundRatioY, r.ratioText[Ground][Y]);
    form.setTextOf(WallControls::ratioMessage, r.ratioMessage);
}

void markFailingRatios(TimberForm &form, const WallResult &r)
{
    using namespace WallControls;
    const std::pair<const QString &, double> cells[] = {{upperRatioX, r.wallRatio[Upper][X]},
        {groundRatioX, r.wallRatio[Ground][X]}, {upperRatioY, r.wallRatio[Upper][Y]},
        {groundRatioY, r.wallRatio[Ground][Y]}};
    for (const auto &[label, ratio] : cells) {
        if (form.text(label).trimmed().isEmpty())
            continue;
        form.c(label).color = ratio < 0.5 ? u"clRed"_s : QString();
    }
}

CalcError error(const WallProblem &p)
{
    using K = WallProblem::Kind;
    switch (p.kind) {
    case K::Unreadable:
        return p.reading->inField(caption(p.fields[0]));
    case K::Overflow:
        return CalcError(CalcError::Kind::Overflow,
            u"「%1」の計算結果が大きすぎて計算できません。\n「%2」と「%3」の値を確認してください。"_s.arg(
                caption(p.fields[0]), caption(p.fields[1]), caption(p.fields[2])));
    case K::WindMultiplier: {
        const NumberRow *row = rowOf(p.fields[0]);
        return CalcError(CalcError::Kind::Other,
            u"風荷重の「乗じる数値」（%1）は、特定行政庁が定める 0.5 を超え 0.75 "
            u"以下の値を入力してください。"
            u"（入力値「%2」）"_s.arg(QString::fromUtf16(row->windCaption), p.typed));
    }
    case K::QuasiWall:
        return CalcError(CalcError::Kind::Conversion,
            u"「%1」には 0 以上の数値を入力してください。"_s.arg(BuildingDataBindings::caption(p.fields[0])));
    case K::BuildingUnreadable:
        return CalcError(CalcError::Kind::Conversion,
            u"「%1」に数値を入力してください。"_s.arg(BuildingDataBindings::caption(p.building)));
    case K::BuildingRange:
        break;
    }
    return CalcError(
        CalcError::Kind::Other, u"「%1」: %2"_s.arg(BuildingDataBindings::caption(p.building), p.reason));
}

void showTableMultipliers(TimberForm &form)
{
    const WallStoreys s = storeys(form);
    if (s != WallStoreys::One && s != WallStoreys::Two)
        return;
    const auto [upper, ground] = WallCheck::tableMultipliers(s, RoofWeight(form.index(kRoof)));
    setText(form, WF::UpperQuakeMultiplier, upper);
    setText(form, WF::GroundQuakeMultiplier, ground);
}

void applyMethodStates(TimberForm &form)
{
    const bool byFormula = formula(form);
    // The roof-weight choice of the table gives way to the building's data.
    form.c(kRoof).enabled = !byFormula;
    BuildingDataBindings::applyStates(form, byFormula, storeys(form) == WallStoreys::Two);
}

void showChoices(TimberForm &form)
{
    const WindZone zone = WindZone(form.index(kWindZone));
    setWindFieldStates(form, zone == WindZone::Designated);
    applyMethodStates(form);
    const WallStoreys s = storeys(form);
    if (s != WallStoreys::One && s != WallStoreys::Two)
        return;
    showTableMultipliers(form);
    const QString wind = WallCheck::windMultiplier(zone);
    if (s == WallStoreys::One) {
        for (WF field : {WF::UpperXWindMultiplier, WF::UpperYWindMultiplier}) {
            setText(form, field, QString());
            form.c(nameOf(field)).color = kSilver;
        }
    } else {
        setText(form, WF::UpperXWindMultiplier, wind);
        setText(form, WF::UpperYWindMultiplier, wind);
    }
    setText(form, WF::GroundXWindMultiplier, wind);
    setText(form, WF::GroundYWindMultiplier, wind);
    setUpperFloorEnabled(form, s == WallStoreys::Two);
}

bool markPlan(TimberForm &form, const QString &name, bool focused)
{
    const NumberRow *row = names().byName.value(name);
    if (!row)
        return false;
    for (Floor f : {Upper, Ground}) {
        if (row->field == WallFields::area(WindX, f) || row->field == WallFields::area(WindY, f)) {
            const int bar = row->field == WallFields::area(WindX, f) ? kXFaceBar : kYFaceBar;
            form.c(shape(bar)).color = focused ? kYellow : kMenu;
            return true;
        }
        for (Side s : {Top, Bottom, Left, Right}) {
            if (row->field != WallFields::stripArea(f, s))
                continue;
            for (int n : stripShapes(s))
                form.c(shape(n)).color = focused ? kBlue : kGray;
            return true;
        }
    }
    return false;
}

QString caption(WallField field)
{
    switch (field) {
    case WF::SheetX:
        return TimberOutputBindings::caption(TimberControls::xDistance);
    case WF::SheetY:
        return TimberOutputBindings::caption(TimberControls::yDistance);
    case WF::LineSpacing:
        return TimberOutputBindings::caption(TimberControls::lineSpacing);
    case WF::UpperQuasiX:
    case WF::UpperQuasiY:
    case WF::GroundQuasiX:
    case WF::GroundQuasiY:
        return BuildingDataBindings::caption(field);
    default:
        break;
    }
    for (const FactorRow &row : kFactors)
        if (row.field == field)
            return QString::fromUtf16(row.caption);
    const NumberRow *row = rowOf(field);
    return row ? QString::fromUtf16(row->caption) : QString();
}

QString captionOf(const QString &name)
{
    if (const NumberRow *row = names().byName.value(name))
        return QString::fromUtf16(row->caption);
    for (const FactorRow &row : kFactors)
        if (row.name == name)
            return QString::fromUtf16(row.caption);
    if (name == WallControls::method)
        return u"算定方法"_s;
    return BuildingDataBindings::captionOf(name);
}

} // namespace WallBindings
