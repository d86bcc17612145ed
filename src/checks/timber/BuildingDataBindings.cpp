#include "timber/BuildingDataBindings.h"

#include "input/Number.h"
#include "timber/BuildingDataForm.h"
#include "timber/TimberTab.h"

using namespace Qt::StringLiterals;

namespace BuildingDataForm {
const QStringList kQuasiFields{u"SaEdit55"_s, u"SaEdit56"_s, u"SaEdit57"_s, u"SaEdit58"_s};
} // namespace BuildingDataForm

namespace {

using Kind = Control::Kind;
using Needs = BuildingDataForm::Needs;

const QString kSilver = u"clSilver"_s;
const QString kWindow = u"clWindow"_s;

struct Choice
{
    QString name;
    QString caption;
    QStringList items;
    int initial;
};

// A number of the data: a building input, or a quasi-bearing wall.
struct Field
{
    QString name;
    QString caption;
    QString initial;
    Needs needs;
    BuildingField building;
    WallField quasi; // for the quasi-bearing walls
    bool isQuasi = false;
};

const QList<Choice> &choices()
{
    static const QList<Choice> list{
        {u"ComboBox27"_s, u"屋根"_s,
            {u"瓦葺き（ふき土なし） 990N/㎡"_s, u"スレート葺き 740N/㎡"_s, u"金属板葺き 500N/㎡"_s}, 1},
        {u"ComboBox28"_s, u"外壁"_s,
            {u"土塗り壁等 1000N/㎡"_s, u"モルタル等 890N/㎡"_s, u"サイディング 600N/㎡"_s,
                u"金属板張 500N/㎡"_s, u"下見板張 350N/㎡"_s},
            2},
        {u"ComboBox29"_s, u"太陽光発電設備"_s,
            {u"なし"_s, u"あり（200N/㎡×屋根面積比）"_s, u"あり（質量を入力）"_s}, 0},
        {u"ComboBox30"_s, u"用途"_s, {u"住宅（積載 600N/㎡）"_s, u"事務所等（積載 800N/㎡）"_s}, 0},
        {u"ComboBox31"_s, u"地盤(C0)"_s, {u"0.2"_s, u"0.3（特定行政庁が指定する軟弱地盤）"_s}, 0},
        {u"ComboBox32"_s, u"耐震等級"_s,
            {u"等級1（建築基準法）"_s, u"耐震等級2（×1.25）"_s, u"耐震等級3（×1.5）"_s}, 0},
    };
    return list;
}
const QString &roofChoice() { return choices().at(0).name; }
const QString &finishChoice() { return choices().at(1).name; }
const QString &solarChoice() { return choices().at(2).name; }
const QString &useChoice() { return choices().at(3).name; }
const QString &groundChoice() { return choices().at(4).name; }
const QString &gradeChoice() { return choices().at(5).name; }
// The solar choice's item that asks for the mass.
constexpr int kTypedSolarMass = 2;

Field building(const char16_t *name, const char16_t *caption, const char16_t *initial, BuildingField field,
    Needs needs = Needs::Always)
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption), QString::fromUtf16(initial), needs, field,
        WallField{}, false};
}

Field quasi(const char16_t *name, const char16_t *caption, WallField field, Needs needs)
{
    return {QString::fromUtf16(name), QString::fromUtf16(caption), u"0.00"_s, needs, BuildingField{}, field, true};
}

// In the order of the wall file and the window's tab order.
const QList<Field> &fields()
{
    using F = BuildingField;
    static const QList<Field> list{
        building(u"SaEdit44", u"太陽光発電設備の質量(kg)", u"0.00", F::SolarMass, Needs::TypedSolarMass),
        building(u"SaEdit45", u"天井断熱材(N/㎡)", u"100.00", F::CeilingInsulation),
        building(u"SaEdit46", u"外壁断熱材(N/㎡)", u"70.00", F::WallInsulation),
        building(u"SaEdit47", u"１階 階高(m)", u"3.00", F::H1),
        building(u"SaEdit48", u"２階 階高(m)", u"3.00", F::H2, Needs::TwoStoreys),
        building(u"SaEdit49", u"最高高さ－軒高(m)", u"0.50", F::Rise),
        building(u"SaEdit50", u"軒の出(m)", u"0.50", F::Eaves),
        building(u"SaEdit51", u"屋根勾配(寸)", u"4.00", F::gap),
        building(u"SaEdit52", u"地域係数 Z", u"1.00", F::Z, Needs::Grade),
        building(u"SaEdit53", u"垂直積雪量(cm)", u"0.00", F::SnowDepth),
        building(u"SaEdit54", u"積雪の単位荷重(N/㎡/cm)", u"30.00", F::SnowUnit),
        quasi(u"SaEdit55", u"準耐力壁等 ２階 X方向(m)", WallField::UpperQuasiX, Needs::TwoStoreys),
        quasi(u"SaEdit56", u"準耐力壁等 ２階 Y方向(m)", WallField::UpperQuasiY, Needs::TwoStoreys),
        quasi(u"SaEdit57", u"準耐力壁等 １階 X方向(m)", WallField::GroundQuasiX, Needs::Always),
        quasi(u"SaEdit58", u"準耐力壁等 １階 Y方向(m)", WallField::GroundQuasiY, Needs::Always),
    };
    return list;
}

const Field *fieldOf(BuildingField f)
{
    for (const Field &field : fields())
        if (!field.isQuasi && field.building == f)
            return &field;
    return nullptr;
}

const Field *quasiOf(WallField f)
{
    for (const Field &field : fields())
        if (field.isQuasi && field.quasi == f)
            return &field;
    return nullptr;
}

// What the weight gives per storey, beside the data.
const QString kUpperWeightLine = u"Label120"_s;
const QString kGroundWeightLine = u"Label121"_s;

BuildingData::Number numberOf(const TimberForm &form, BuildingField f)
{
    BuildingData::Number n;
    n.ok = Number::tryDouble(form.text(fieldOf(f)->name), &n.value);
    return n;
}

} // namespace

namespace BuildingDataBindings {

void declare(TimberForm &form)
{
    for (const Choice &c : choices()) {
        form.add(c.name, Kind::List, QString(), c.items, c.initial).caption = c.caption;
        form.setIndexOf(c.name, c.initial);
    }
    for (const Field &f : fields()) {
        Control &ctl = form.add(f.name, Kind::Edit, f.initial);
        ctl.color = kWindow;
        ctl.caption = f.caption;
    }
    form.add(kUpperWeightLine, Kind::Label, QString()).tabStop = false;
    form.add(kGroundWeightLine, Kind::Label, QString()).tabStop = false;
}

bool isDataControl(const QString &name)
{
    for (const Choice &c : choices())
        if (c.name == name)
            return true;
    for (const Field &f : fields())
        if (f.name == name)
            return true;
    return false;
}

const QStringList &choiceFields()
{
    static const QStringList list = [] {
        QStringList out;
        for (const Choice &c : choices())
            out.append(c.name);
        return out;
    }();
    return list;
}

const QStringList &numberFields()
{
    static const QStringList list = [] {
        QStringList out;
        for (const Field &f : fields())
            out.append(f.name);
        return out;
    }();
    return list;
}

const QList<int> &choiceCounts()
{
    static const QList<int> list = [] {
        QList<int> out;
        for (const Choice &c : choices())
            out.append(int(c.items.size()));
        return out;
    }();
    return list;
}

QString defaultText(const QString &name)
{
    for (const Field &f : fields())
        if (f.name == name)
            return f.initial;
    return QString();
}

int defaultIndex(const QString &name)
{
    for (const Choice &c : choices())
        if (c.name == name)
            return c.initial;
    return -1;
}

void applyStates(TimberForm &form, bool formula, bool twoStoreys)
{
    const bool mass = form.index(solarChoice()) == kTypedSolarMass;
    const bool graded = form.index(gradeChoice()) > 0;
    for (const Choice &c : choices())
        form.c(c.name).enabled = formula;
    for (const Field &f : fields()) {
        const bool on = BuildingDataForm::open(f.needs, formula, mass, twoStoreys, graded);
        Control &ctl = form.c(f.name);
        ctl.enabled = on;
        ctl.tabStop = on;
        ctl.color = on ? kWindow : kSilver;
    }
    if (!formula)
        showWeightLines(form, QString(), QString());
}

BuildingData read(const TimberForm &form)
{
    using F = BuildingField;
    BuildingData d;
    d.roof = form.index(roofChoice());
    d.finish = form.index(finishChoice());
    d.solar = form.index(solarChoice());
    d.use = form.index(useChoice());
    d.ground = form.index(groundChoice());
    d.grade = form.index(gradeChoice());
    d.height1 = numberOf(form, F::H1);
    d.height2 = numberOf(form, F::H2);
    d.rise = numberOf(form, F::Rise);
    d.eaves = numberOf(form, F::Eaves);
    d.pitch = numberOf(form, F::gap);
    d.solarMass = numberOf(form, F::SolarMass);
    d.ceilingInsulation = numberOf(form, F::CeilingInsulation);
    d.wallInsulation = numberOf(form, F::WallInsulation);
    d.z = numberOf(form, F::Z);
    d.snowDepth = numberOf(form, F::SnowDepth);
    d.snowUnit = numberOf(form, F::SnowUnit);
    return d;
}

WallNumber quasiWall(const TimberForm &form, Wall::Floor floor, Wall::Direction direction)
{
    WallNumber n;
    n.field = WallFields::quasi(floor, direction);
    n.text = form.text(quasiOf(n.field)->name);
    // Only the value's presence matters here; the message is the check's own.
    if (!Number::tryDouble(n.text, &n.value))
        n.error = CalcError(CalcError::Kind::Conversion, QString());
    return n;
}

void showWeightLines(TimberForm &form, const QString &upper, const QString &ground)
{
    form.setTextOf(kGroundWeightLine, ground);
    form.setTextOf(kUpperWeightLine, upper);
}

QString caption(BuildingField field)
{
    switch (field) {
    case BuildingField::C0:
        return choices().at(4).caption;
    case BuildingField::Grade:
        return choices().at(5).caption;
    case BuildingField::Af1:
        return u"床面積（１階）"_s;
    case BuildingField::Af2:
        return u"床面積（２階）"_s;
    default:
        break;
    }
    const Field *f = fieldOf(field);
    return f ? f->caption : QString();
}

QString caption(WallField quasiWall)
{
    const Field *f = quasiOf(quasiWall);
    return f ? f->caption : QString();
}

QString captionOf(const QString &name)
{
    for (const Choice &c : choices())
        if (c.name == name)
            return c.caption;
    for (const Field &f : fields())
        if (f.name == name)
            return f.caption;
    return QString();
}

} // namespace BuildingDataBindings
