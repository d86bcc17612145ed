#include "timber/BuildingDataForm.h"

#include "input/CalcError.h"
#include "input/Number.h"
#include "timber/TimberFrameModel.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using Kind = Control::Kind;

const QString kSilver = u"clSilver"_s;
const QString kWindow = u"clWindow"_s;

struct Choice
{
    QString name;
    QStringList items;
    int initial;
};

struct Field
{
    QString name;
    QString caption;
    QString initial;
};

const QList<Choice> &choices()
{
    static const QList<Choice> list{
        {u"ComboBox27"_s,
            {u"瓦葺き（ふき土なし） 990N/㎡"_s, u"スレート葺き 740N/㎡"_s, u"金属板葺き 500N/㎡"_s}, 1},
        {u"ComboBox28"_s,
            {u"土塗り壁等 1000N/㎡"_s, u"モルタル等 890N/㎡"_s, u"サイディング 600N/㎡"_s,
                u"金属板張 500N/㎡"_s, u"下見板張 350N/㎡"_s},
            2},
        {u"ComboBox29"_s, {u"なし"_s, u"あり（200N/㎡×屋根面積比）"_s, u"あり（質量を入力）"_s}, 0},
        {u"ComboBox30"_s, {u"住宅（積載 600N/㎡）"_s, u"事務所等（積載 800N/㎡）"_s}, 0},
        {u"ComboBox31"_s, {u"0.2"_s, u"0.3（特定行政庁が指定する軟弱地盤）"_s}, 0},
        {u"ComboBox32"_s, {u"等級1（建築基準法）"_s, u"耐震等級2（×1.25）"_s, u"耐震等級3（×1.5）"_s}, 0},
    };
    return list;
}

const QList<Field> &fields()
{
    static const QList<Field> list{
        {u"SaEdit44"_s, u"太陽光発電設備の質量(kg)"_s, u"0.00"_s},
        {u"SaEdit45"_s, u"天井断熱材(N/㎡)"_s, u"100.00"_s},
        {u"SaEdit46"_s, u"外壁断熱材(N/㎡)"_s, u"70.00"_s},
        {u"SaEdit47"_s, u"１階 階高(m)"_s, u"3.00"_s},
        {u"SaEdit48"_s, u"２階 階高(m)"_s, u"3.00"_s},
        {u"SaEdit49"_s, u"最高高さ－軒高(m)"_s, u"0.50"_s},
        {u"SaEdit50"_s, u"軒の出(m)"_s, u"0.50"_s},
        {u"SaEdit51"_s, u"屋根勾配(寸)"_s, u"4.00"_s},
        {u"SaEdit52"_s, u"地域係数 Z"_s, u"1.00"_s},
        {u"SaEdit53"_s, u"垂直積雪量(cm)"_s, u"0.00"_s},
        {u"SaEdit54"_s, u"積雪の単位荷重(N/㎡/cm)"_s, u"30.00"_s},
        {u"SaEdit55"_s, u"準耐力壁等 ２階 X方向(m)"_s, u"0.00"_s},
        {u"SaEdit56"_s, u"準耐力壁等 ２階 Y方向(m)"_s, u"0.00"_s},
        {u"SaEdit57"_s, u"準耐力壁等 １階 X方向(m)"_s, u"0.00"_s},
        {u"SaEdit58"_s, u"準耐力壁等 １階 Y方向(m)"_s, u"0.00"_s},
    };
    return list;
}

QString fieldCaption(const QString &name)
{
    for (const Field &f : fields())
        if (f.name == name)
            return f.caption;
    if (name == u"SaEdit1")
        return u"床面積（２階）"_s;
    if (name == u"SaEdit7")
        return u"床面積（１階）"_s;
    return name;
}

const QHash<BuildingField, QString> &fieldNames()
{
    static const QHash<BuildingField, QString> map{
        {BuildingField::Af1, u"SaEdit7"_s},
        {BuildingField::Af2, u"SaEdit1"_s},
        {BuildingField::H1, u"SaEdit47"_s},
        {BuildingField::H2, u"SaEdit48"_s},
        {BuildingField::Rise, u"SaEdit49"_s},
        {BuildingField::Eaves, u"SaEdit50"_s},
        {BuildingField::gap, u"SaEdit51"_s},
        {BuildingField::SolarMass, u"SaEdit44"_s},
        {BuildingField::CeilingInsulation, u"SaEdit45"_s},
        {BuildingField::WallInsulation, u"SaEdit46"_s},
        {BuildingField::Z, u"SaEdit52"_s},
        {BuildingField::SnowDepth, u"SaEdit53"_s},
        {BuildingField::SnowUnit, u"SaEdit54"_s},
    };
    return map;
}

// Reads one number field; throws naming it when strict, else reports failure.
bool number(const TimberFrameModel &frame, const QString &name, bool strict, double *out)
{
    if (Number::tryDouble(frame.text(name), out))
        return true;
    if (strict)
        throw CalcError(
            CalcError::Kind::Conversion, u"「%1」に数値を入力してください。"_s.arg(fieldCaption(name)));
    return false;
}

std::optional<Building> readImpl(const TimberFrameModel &frame, bool strict)
{
    Building b;
    b.storeys = frame.index(u"ComboBox23"_s) == 0 ? 1 : 2;
    b.roof = static_cast<Building::Roof>(qBound(0, frame.index(u"ComboBox27"_s), 2));
    b.finish = static_cast<Building::Finish>(qBound(0, frame.index(u"ComboBox28"_s), 4));
    b.solar = static_cast<Building::Solar>(qBound(0, frame.index(u"ComboBox29"_s), 2));
    b.office = frame.index(u"ComboBox30"_s) == 1;
    b.c0 = frame.index(u"ComboBox31"_s) == 1 ? 0.3 : 0.2;
    b.grade = qBound(0, frame.index(u"ComboBox32"_s), 2) + 1;

    bool ok = number(frame, u"SaEdit7"_s, strict, &b.af1);
    if (b.storeys == 2)
        ok = ok && number(frame, u"SaEdit1"_s, strict, &b.af2);
    ok = ok && number(frame, u"SaEdit47"_s, strict, &b.h1);
    if (b.storeys == 2)
        ok = ok && number(frame, u"SaEdit48"_s, strict, &b.h2);
    ok = ok && number(frame, u"SaEdit49"_s, strict, &b.rise);
    ok = ok && number(frame, u"SaEdit50"_s, strict, &b.eaves);
    ok = ok && number(frame, u"SaEdit51"_s, strict, &b.pitch);
    if (b.solar == Building::Solar::Mass)
        ok = ok && number(frame, u"SaEdit44"_s, strict, &b.solarMass);
    ok = ok && number(frame, u"SaEdit45"_s, strict, &b.ceilingInsulation);
    ok = ok && number(frame, u"SaEdit46"_s, strict, &b.wallInsulation);
    if (b.grade > 1)
        ok = ok && number(frame, u"SaEdit52"_s, strict, &b.z);
    ok = ok && number(frame, u"SaEdit53"_s, strict, &b.snowDepth);
    if (b.snowDepth != 0)
        ok = ok && number(frame, u"SaEdit54"_s, strict, &b.snowUnit);
    if (!ok)
        return std::nullopt;

    if (const std::optional<BuildingProblem> p = BuildingWeight::check(b)) {
        if (strict)
            throw CalcError(
                CalcError::Kind::Other, u"「%1」: %2"_s.arg(BuildingDataForm::caption(p->field), p->reason));
        return std::nullopt;
    }
    return b;
}

} // namespace

namespace BuildingDataForm {

void declare(TimberFrameModel &frame)
{
    frame.add(u"ComboBox26"_s, Kind::List, QString(),
        {u"令和7年4月以降（算定式）"_s, u"令和7年3月以前（表）"_s}, kFormula);
    frame.setIndexOf(u"ComboBox26"_s, kFormula);
    for (const Choice &c : choices()) {
        frame.add(c.name, Kind::List, QString(), c.items, c.initial);
        frame.setIndexOf(c.name, c.initial);
    }
    for (const Field &f : fields()) {
        Control &ctl = frame.add(f.name, Kind::Edit, f.initial);
        ctl.color = kWindow;
        ctl.caption = f.caption;
    }
    // What the formula gives per storey, beside the data.
    frame.add(u"Label120"_s, Kind::Label, QString()).tabStop = false;
    frame.add(u"Label121"_s, Kind::Label, QString()).tabStop = false;
}

bool isDataControl(const QString &name)
{
    if (name == u"ComboBox26")
        return true;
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

void applyStates(TimberFrameModel &frame)
{
    const bool formula = frame.index(u"ComboBox26"_s) == kFormula;
    const bool two = frame.index(u"ComboBox23"_s) == 1;
    const bool mass = frame.index(u"ComboBox29"_s) == 2;
    const bool graded = frame.index(u"ComboBox32"_s) > 0;
    // The roof-weight choice of the table gives way to the building's data.
    frame.c(u"ComboBox24"_s).enabled = !formula;
    for (const Choice &c : choices())
        frame.c(c.name).enabled = formula;
    for (const Field &f : fields()) {
        bool on = formula;
        if (f.name == u"SaEdit44")
            on = on && mass;
        else if (f.name == u"SaEdit48" || f.name == u"SaEdit55" || f.name == u"SaEdit56")
            on = on && two;
        else if (f.name == u"SaEdit52")
            on = on && graded;
        Control &ctl = frame.c(f.name);
        ctl.enabled = on;
        ctl.tabStop = on;
        ctl.color = on ? kWindow : kSilver;
    }
    if (!formula) {
        frame.setTextOf(u"Label120"_s, QString());
        frame.setTextOf(u"Label121"_s, QString());
    }
}

Building read(const TimberFrameModel &frame)
{
    return *readImpl(frame, true);
}

std::optional<Building> tryRead(const TimberFrameModel &frame)
{
    return readImpl(frame, false);
}

QString caption(BuildingField field)
{
    switch (field) {
    case BuildingField::C0:
        return u"地盤(C0)"_s;
    case BuildingField::Grade:
        return u"耐震等級"_s;
    default:
        break;
    }
    return fieldCaption(fieldNames().value(field));
}

QString captionOf(const QString &name)
{
    static const QHash<QString, QString> choiceCaptions{{u"ComboBox26"_s, u"算定方法"_s},
        {u"ComboBox27"_s, u"屋根"_s}, {u"ComboBox28"_s, u"外壁"_s}, {u"ComboBox29"_s, u"太陽光発電設備"_s},
        {u"ComboBox30"_s, u"用途"_s}, {u"ComboBox31"_s, u"地盤(C0)"_s}, {u"ComboBox32"_s, u"耐震等級"_s}};
    if (choiceCaptions.contains(name))
        return choiceCaptions.value(name);
    for (const Field &f : fields())
        if (f.name == name)
            return f.caption;
    return QString();
}

} // namespace BuildingDataForm
