#include "opening/OpeningBindings.h"

#include "input/CalcError.h"
#include "input/Number.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace OpeningControls {

const QString pages = u"PageControl1"_s;
const QString daylightPage = u"TabSheet1"_s;
const QString ventilationPage = u"TabSheet2"_s;
const QString smokePage = u"TabSheet3"_s;
const QString outputPage = u"TabSheet4"_s;

const QString daylightCalculate = u"Button2"_s;
const QString ventilationCalculate = u"Button1"_s;
const QString smokeCalculate = u"Button3"_s;

const QString daylightDistrict = u"ComboBox1"_s;
const QString daylightRoad = u"RadioGroup1"_s;
const QString daylightDistance1 = u"SaEdit1"_s;
const QString daylightHeight1 = u"SaEdit2"_s;
const QString daylightDistance2 = u"SaEdit8"_s;
const QString daylightHeight2 = u"SaEdit9"_s;
const QString daylightRoom = u"ComboBox3"_s;
const QString daylightDoorCode = u"ComboBox4"_s;
const QString daylightFloor = u"Edit1"_s;
const QString daylightRatio = u"ComboBox2"_s;
const QString daylightOpening = u"Edit2"_s;
const QString daylightResultGroup = u"GroupBox1"_s;
const QString daylightCoefficient1 = u"Label11"_s;
const QString daylightCoefficient2 = u"Label54"_s;
const QString daylightRequired = u"Label12"_s;
const QString daylightEffective = u"Label13"_s;
const QString daylightVerdict = u"Label14"_s;

const QString ventilationRoom = u"ComboBox6"_s;
const QString ventilationDoorCode = u"ComboBox7"_s;
const QString ventilationFloor = u"Edit3"_s;
const QString ventilationOpening = u"Edit4"_s;
const QString ventilationAreaPerOccupant = u"SaEdit6"_s;
const QString ventilationFanVolume = u"SaEdit7"_s;
const QString ventilationResultGroup = u"GroupBox3"_s;
const QString ventilationRequired = u"Label33"_s;
const QString ventilationEffective = u"Label34"_s;
const QString ventilationVerdict = u"Label35"_s;
const QString ventilationFanCount = u"Label37"_s;

const QString smokeRoom = u"ComboBox8"_s;
const QString smokeDoorCode = u"ComboBox9"_s;
const QString smokeFloor = u"Edit5"_s;
const QString smokeRatio = u"ComboBox10"_s;
const QString smokeOpening = u"Edit6"_s;
const QString smokeResultGroup = u"GroupBox5"_s;
const QString smokeRequired = u"Label49"_s;
const QString smokeEffective = u"Label50"_s;
const QString smokeVerdict = u"Label51"_s;

const QString daylightFromVentilation = u"SpeedButton1"_s;
const QString daylightFromSmoke = u"SpeedButton2"_s;
const QString ventilationFromDaylight = u"SpeedButton3"_s;
const QString ventilationFromSmoke = u"SpeedButton4"_s;
const QString smokeFromDaylight = u"SpeedButton5"_s;
const QString smokeFromVentilation = u"SpeedButton6"_s;

const QString outputScale = u"ComboCalc1"_s;
const QString lineSpacing = u"SaEdit3"_s;
const QString yDistance = u"SaEdit5"_s;
const QString xDistance = u"SaEdit4"_s;
const QString characterWidth = u"SaEdit10"_s;
const QString characterGap = u"SaEdit11"_s;
const QString textStyleNumber = u"ComboBox5"_s;
const QString layoutPicture = u"Image1"_s;

const QStringList &daylightInputs()
{
    static const QStringList names{daylightDistrict, daylightRoad, daylightDistance1, daylightHeight1,
        daylightDistance2, daylightHeight2, daylightRoom, daylightDoorCode, daylightFloor, daylightRatio,
        daylightOpening};
    return names;
}

const QStringList &daylightResults()
{
    static const QStringList names{
        daylightCoefficient1, daylightCoefficient2, daylightRequired, daylightEffective, daylightVerdict};
    return names;
}

const QStringList &ventilationInputs()
{
    static const QStringList names{ventilationRoom, ventilationDoorCode, ventilationFloor, ventilationOpening,
        ventilationAreaPerOccupant, ventilationFanVolume};
    return names;
}

const QStringList &ventilationResults()
{
    static const QStringList names{
        ventilationRequired, ventilationEffective, ventilationVerdict, ventilationFanCount};
    return names;
}

const QStringList &smokeInputs()
{
    static const QStringList names{smokeRoom, smokeDoorCode, smokeFloor, smokeRatio, smokeOpening};
    return names;
}

const QStringList &smokeResults()
{
    static const QStringList names{smokeRequired, smokeEffective, smokeVerdict};
    return names;
}

} // namespace OpeningControls

namespace OpeningBindings {

using namespace OpeningControls;

namespace {

using K = Control::Kind;

Declaration control(const QString &name, K kind, const QString &text = QString(),
    const QStringList &items = QStringList(), int index = -1, const QString &caption = QString())
{
    Declaration d;
    d.name = name;
    d.kind = kind;
    d.text = text;
    d.items = items;
    d.index = index;
    d.caption = caption;
    return d;
}

Declaration page(const QString &name, const QString &text)
{
    return control(name, K::Page, text);
}

Declaration label(const QString &name, const QString &text)
{
    return control(name, K::Label, text);
}

Declaration edit(const QString &name, const QString &text, const QString &caption)
{
    return control(name, K::Edit, text, {}, -1, caption);
}

Declaration combo(const QString &name, const QStringList &items, const QString &caption = QString())
{
    return control(name, K::Combo, QString(), items, -1, caption);
}

Declaration captioned(Declaration d, const QString &caption)
{
    d.caption = caption;
    return d;
}

// An area formula, worked out when the check runs.
Declaration formula(Declaration d)
{
    d.formula = true;
    return d;
}

// A drop-down list showing its item index.
Declaration list(const QString &name, const QStringList &items, int index)
{
    return control(name, K::List, items.value(index), items, index);
}

Declaration button(const QString &name, const QString &text)
{
    return control(name, K::Button, text);
}

// A result group, grey as the results in it.
Declaration resultGroup(const QString &name)
{
    Declaration d = control(name, K::Other, u"計算結果"_s);
    d.tabStop = false;
    d.color = u"clSilver"_s;
    return d;
}

// Fields a person rarely changes are passed over by the Tab key.
Declaration untabbed(Declaration d)
{
    d.tabStop = false;
    return d;
}

Declaration hidden(Declaration d)
{
    d.visible = false;
    return d;
}

const QStringList &roomNames()
{
    static const QStringList names{u"洋間"_s, u"洋室"_s, u"和室4.5帖"_s, u"和室6帖"_s, u"和室8帖"_s,
        u"ﾘﾋﾞﾝｸﾞ"_s, u"LDK"_s, u"事務室"_s};
    return names;
}

const QStringList &doorCodes()
{
    static const QStringList codes{u"AW-"_s, u"AD-"_s, u"SW-"_s, u"SD-"_s, u"SS-"_s};
    return codes;
}

QList<Declaration> daylightTab()
{
    const QStringList districts{u"第一種低層住居専用地域"_s, u"第二種低層住居専用地域"_s,
        u"第一種中高層住居専用地域"_s, u"第二種中高層住居専用地域"_s, u"第一種住居地域"_s,
        u"第二種住居地域"_s, u"準住居地域"_s, u"準工業地域"_s, u"工業地域"_s, u"工業専用地域"_s,
        u"近隣商業地域"_s, u"商業地域"_s, u"用途地域の指定のない地域"_s};
    return {
        page(daylightPage, u"採光"_s),
        label(u"Label3"_s, u"用途地域"_s),
        list(daylightDistrict, districts, 0),
        control(daylightRoad, K::Radio, u"開口部位置"_s, {u"開口部が道に面しない"_s, u"開口部が道に面する"_s}, 0),
        label(u"Label44"_s, u"ﾊﾟﾀ-ﾝ1"_s),
        label(u"Label45"_s, u"ﾊﾟﾀ-ﾝ2"_s),
        label(u"Label4"_s, u"境界までの水平距離　D（m）："_s),
        label(u"Label5"_s, u"上部から開口部の中心までの鉛直距離　H（m）："_s),
        edit(daylightDistance1, u"0"_s, u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ1）"_s),
        edit(daylightHeight1, u"0"_s, u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ1）"_s),
        edit(daylightDistance2, u"0"_s, u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ2）"_s),
        edit(daylightHeight2, u"0"_s, u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）"_s),
        label(u"Label15"_s, u"室名"_s),
        combo(daylightRoom, roomNames()),
        label(u"Label16"_s, u"建具符号"_s),
        combo(daylightDoorCode, doorCodes()),
        label(u"Label1"_s, u"床面積(計算式)"_s),
        formula(edit(daylightFloor, QString(), u"床面積(計算式)"_s)),
        label(u"Label6"_s, u"×"_s),
        // The ratios are the rule's own; the check gives them with their conditions.
        captioned(list(daylightRatio, DaylightCheck::ratioItems(), 0), u"床面積に乗じる割合"_s),
        label(u"Label59"_s, u"㎡"_s),
        label(u"Label2"_s, u"開口面積(計算式)"_s),
        formula(edit(daylightOpening, QString(), u"開口面積(計算式)"_s)),
        label(u"Label60"_s, u"㎡"_s),
        resultGroup(daylightResultGroup),
        label(u"Label7"_s, u"採光補正係数"_s),
        label(u"Label52"_s, u"ﾊﾟﾀ-ﾝ1="_s),
        label(daylightCoefficient1, u"0.00"_s),
        label(u"Label53"_s, u"ﾊﾟﾀ-ﾝ2="_s),
        label(daylightCoefficient2, u"0.00"_s),
        label(u"Label9"_s, u"必要開口面積="_s),
        label(daylightRequired, u"0.00"_s),
        label(u"Label8"_s, u"有効開口面積="_s),
        label(daylightEffective, u"0.00"_s),
        label(u"Label10"_s, u"判定"_s),
        label(daylightVerdict, u"    "_s),
        button(daylightCalculate, u"計算・ｽﾄｯｸ"_s),
        untabbed(button(daylightFromVentilation, u"換気検討ﾃﾞ-ﾀ-を利用"_s)),
        untabbed(button(daylightFromSmoke, u"排煙検討ﾃﾞ-ﾀ-を利用"_s)),
    };
}

QList<Declaration> ventilationTab()
{
    return {
        page(ventilationPage, u"換気"_s),
        label(u"Label28"_s, u"室名"_s),
        combo(ventilationRoom, roomNames()),
        label(u"Label29"_s, u"建具符号"_s),
        combo(ventilationDoorCode, doorCodes()),
        label(u"Label23"_s, u"床面積"_s),
        formula(edit(ventilationFloor, QString(), u"床面積"_s)),
        label(u"Label38"_s, u"X1/20"_s),
        label(u"Label61"_s, u"㎡"_s),
        label(u"Label24"_s, u"有効開口面積"_s),
        formula(edit(ventilationOpening, QString(), u"有効開口面積"_s)),
        label(u"Label62"_s, u"㎡"_s),
        untabbed(control(u"GroupBox2"_s, K::Other, u"換気不足時の処理値"_s)),
        label(u"Label25"_s, u"N="_s),
        untabbed(edit(ventilationAreaPerOccupant, u"3"_s, u"N="_s)),
        label(u"Label26"_s, u"換気扇風量"_s),
        untabbed(edit(ventilationFanVolume, u"530"_s, u"換気扇風量"_s)),
        label(u"Label27"_s, u"㎥/h"_s),
        resultGroup(ventilationResultGroup),
        label(u"Label30"_s, u"必要開口面積="_s),
        label(ventilationRequired, u"0"_s),
        label(u"Label31"_s, u"有効開口面積="_s),
        label(ventilationEffective, u"0"_s),
        label(u"Label32"_s, u"判定"_s),
        label(ventilationVerdict, u"   "_s),
        label(u"Label36"_s, u"必要換気扇個数"_s),
        label(ventilationFanCount, QString(7, QChar(0x3000))),
        button(ventilationCalculate, u"計算・ｽﾄｯｸ"_s),
        untabbed(button(ventilationFromDaylight, u"採光検討ﾃﾞ-ﾀ-を利用"_s)),
        untabbed(button(ventilationFromSmoke, u"排煙検討ﾃﾞ-ﾀ-を利用"_s)),
    };
}

QList<Declaration> smokeTab()
{
    return {
        page(smokePage, u"排煙・消防有窓"_s),
        label(u"Label41"_s, u"室名"_s),
        combo(smokeRoom, roomNames()),
        label(u"Label42"_s, u"建具符号"_s),
        combo(smokeDoorCode, doorCodes()),
        label(u"Label39"_s, u"床面積"_s),
        formula(edit(smokeFloor, QString(), u"床面積"_s)),
        label(u"Label43"_s, u"X"_s),
        captioned(list(smokeRatio, SmokeCheck::ratioItems(), 0), u"床面積に乗じる割合"_s),
        label(u"Label63"_s, u"㎡"_s),
        label(u"Label40"_s, u"有効開口面積"_s),
        formula(edit(smokeOpening, QString(), u"有効開口面積"_s)),
        label(u"Label64"_s, u"㎡"_s),
        resultGroup(smokeResultGroup),
        label(u"Label46"_s, u"必要開口面積="_s),
        label(smokeRequired, u"0"_s),
        label(u"Label47"_s, u"有効開口面積="_s),
        label(smokeEffective, u"0"_s),
        label(u"Label48"_s, u"判定"_s),
        label(smokeVerdict, u"   "_s),
        button(smokeCalculate, u"計算・ｽﾄｯｸ"_s),
        untabbed(button(smokeFromDaylight, u"採光検討ﾃﾞ-ﾀ-を利用"_s)),
        untabbed(button(smokeFromVentilation, u"換気検討ﾃﾞ-ﾀ-を利用"_s)),
    };
}

QList<Declaration> outputTab()
{
    QStringList styles;
    for (int i = 1; i <= 60; ++i)
        styles << QString::number(i);
    return {
        page(outputPage, u"出力設定"_s),
        label(u"Label19"_s, u"出力先のｽｹ-ﾙ"_s),
        label(u"Label20"_s, u"S=1/"_s),
        formula(combo(outputScale,
            {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s, u"500"_s, u"600"_s,
                u"800"_s, u"1000"_s},
            u"出力先のｽｹ-ﾙ S=1/"_s)),
        untabbed(control(u"Bevel1"_s, K::Other)),
        untabbed(control(layoutPicture, K::Other)),
        label(u"Label18"_s, u"文字間隔"_s),
        edit(lineSpacing, u"6"_s, u"文字間隔"_s),
        label(u"Label21"_s, u"基準点からの Ｙ方向距離"_s),
        edit(yDistance, u"1"_s, u"基準点からの Ｙ方向距離"_s),
        label(u"Label22"_s, u"基準点からの Ｘ方向距離"_s),
        edit(xDistance, u"2"_s, u"基準点からの Ｘ方向距離"_s),
        label(u"Label55"_s, u"文字幅"_s),
        edit(characterWidth, u"25"_s, u"文字幅"_s),
        label(u"Label57"_s, u"*0.1mm"_s),
        label(u"Label56"_s, u"文字空き"_s),
        edit(characterGap, u"5"_s, u"文字空き"_s),
        label(u"Label58"_s, u"*0.1mm"_s),
        // The style number stays as the settings file has it; nobody picks it here.
        hidden(label(u"Label17"_s, u"出力文字NO"_s)),
        hidden(list(textStyleNumber, styles, 1)),
    };
}

// The declared caption of a control, or its name where it has none.
QString captionOf(const QString &name)
{
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> out;
        for (const Declaration &d : declarations())
            out.insert(d.name, d.caption.isEmpty() ? d.name : d.caption);
        return out;
    }();
    return captions.value(name, name);
}

QString text(const FormModel &form, const QString &name)
{
    return form.control(name).text;
}

int index(const FormModel &form, const QString &name)
{
    return form.control(name).index;
}

// The field's text read strictly as a number.
double number(const FormModel &form, const QString &name)
{
    const QString &typed = form.control(name).text;
    try {
        return Number::toDouble(typed);
    } catch (const CalcError &e) {
        throw e.inField(captionOf(name));
    }
}

const QString &nameOf(DaylightCheck::Field field)
{
    using F = DaylightCheck::Field;
    switch (field) {
    case F::Distance1:
        return daylightDistance1;
    case F::Height1:
        return daylightHeight1;
    case F::Distance2:
        return daylightDistance2;
    case F::Height2:
        return daylightHeight2;
    case F::FloorFormula:
        return daylightFloor;
    case F::OpeningFormula:
        break;
    }
    return daylightOpening;
}

const QString &nameOf(VentilationCheck::Field field)
{
    using F = VentilationCheck::Field;
    switch (field) {
    case F::FloorFormula:
        return ventilationFloor;
    case F::OpeningFormula:
        return ventilationOpening;
    case F::AreaPerOccupant:
        return ventilationAreaPerOccupant;
    case F::FanVolume:
        break;
    }
    return ventilationFanVolume;
}

const QString &nameOf(SmokeCheck::Field field)
{
    return field == SmokeCheck::Field::FloorFormula ? smokeFloor : smokeOpening;
}

} // namespace

const QList<Declaration> &declarations()
{
    static const QList<Declaration> all = daylightTab() + ventilationTab() + smokeTab() + outputTab();
    return all;
}

QString caption(DaylightCheck::Field field)
{
    return captionOf(nameOf(field));
}

QString caption(VentilationCheck::Field field)
{
    return captionOf(nameOf(field));
}

QString caption(SmokeCheck::Field field)
{
    return captionOf(nameOf(field));
}

DaylightCheck::Input readDaylight(const FormModel &form)
{
    DaylightCheck::Input in;
    in.distance1 = number(form, daylightDistance1);
    in.height1 = number(form, daylightHeight1);
    in.distance2 = number(form, daylightDistance2);
    in.height2 = number(form, daylightHeight2);
    in.district = DaylightCheck::ZoningDistrict(index(form, daylightDistrict));
    in.road = DaylightCheck::RoadFrontage(index(form, daylightRoad));
    in.room = text(form, daylightRoom);
    in.doorCode = text(form, daylightDoorCode);
    in.floorFormula = text(form, daylightFloor);
    in.ratio = DaylightCheck::Ratio(index(form, daylightRatio));
    in.openingFormula = text(form, daylightOpening);
    return in;
}

VentilationCheck::Input readVentilation(const FormModel &form)
{
    return {text(form, ventilationRoom), text(form, ventilationDoorCode), text(form, ventilationFloor),
        text(form, ventilationOpening)};
}

VentilationCheck::FanInput readFans(const FormModel &form)
{
    // Both are read before either divides.
    VentilationCheck::FanInput fans;
    fans.areaPerOccupant = number(form, ventilationAreaPerOccupant);
    fans.fanVolume = number(form, ventilationFanVolume);
    return fans;
}

SmokeCheck::Input readSmoke(const FormModel &form)
{
    SmokeCheck::Input in;
    in.room = text(form, smokeRoom);
    in.doorCode = text(form, smokeDoorCode);
    in.floorFormula = text(form, smokeFloor);
    in.ratio = SmokeCheck::Ratio(index(form, smokeRatio));
    in.openingFormula = text(form, smokeOpening);
    return in;
}

QList<Shown> daylightShown(const DaylightCheck::Result &r)
{
    return {
        {daylightCoefficient1, Number::format("%2.2f", r.coefficient1) + u' '},
        {daylightRequired, r.requiredText},
        {daylightEffective, r.effectiveText},
        {daylightVerdict, OpeningCheck::verdictText(r.requiredArea, r.effectiveArea)},
        {daylightCoefficient2, Number::format("%2.2f", r.coefficient2) + u' '},
    };
}

QList<Shown> ventilationShown(const VentilationCheck::Result &r)
{
    return {
        {ventilationRequired, OpeningCheck::requiredFigure(r.requiredArea, "%2.2f")},
        {ventilationEffective, OpeningCheck::effectiveFigure(r.effectiveArea, "%2.2f")},
        {ventilationVerdict, OpeningCheck::verdictText(r.requiredArea, r.effectiveArea)},
        {ventilationFanCount, Number::format("%2.0f", r.fanCount) + u" 個"_s},
    };
}

QList<Shown> smokeShown(const SmokeCheck::Result &r)
{
    return {
        {smokeRequired, OpeningCheck::requiredFigure(r.requiredArea, "%2.2f")},
        {smokeEffective, OpeningCheck::effectiveFigure(r.effectiveArea, "%2.2f")},
        {smokeVerdict, OpeningCheck::verdictText(r.requiredArea, r.effectiveArea, SmokeCheck::comparisonOf(r.ratio))},
    };
}

const Copy *copyOf(const QString &button)
{
    // Room name, door code, floor-area formula, opening-area formula of each tab.
    static const QStringList daylight{daylightRoom, daylightDoorCode, daylightFloor, daylightOpening};
    static const QStringList ventilation{
        ventilationRoom, ventilationDoorCode, ventilationFloor, ventilationOpening};
    static const QStringList smoke{smokeRoom, smokeDoorCode, smokeFloor, smokeOpening};
    static const Copy copies[] = {
        {daylightFromVentilation, ventilation, daylight, daylightCalculate},
        {daylightFromSmoke, smoke, daylight, daylightCalculate},
        {ventilationFromDaylight, daylight, ventilation, ventilationCalculate},
        {ventilationFromSmoke, smoke, ventilation, ventilationCalculate},
        {smokeFromDaylight, daylight, smoke, smokeCalculate},
        {smokeFromVentilation, ventilation, smoke, smokeCalculate},
    };
    for (const Copy &c : copies) {
        if (c.button == button)
            return &c;
    }
    return nullptr;
}

} // namespace OpeningBindings
