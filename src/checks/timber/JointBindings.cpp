#include "timber/JointBindings.h"

#include "input/Number.h"
#include "timber/JointTables.h"
#include "timber/TimberTab.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

using JointCalc::Brace;
using JointCalc::BracePair;
using JointCalc::Input;
using JointCalc::Mount;
using JointCalc::Position;
using JointCalc::Result;

namespace JointControls {
const QString calculate = u"Button1"_s;
const QString clear = u"Button2"_s;
const QString symbol = u"ComboBox12"_s;
const QString storeys = u"ComboBox1"_s;
const QString outputChoice = u"ComboBox22"_s;
const QString resultGroup = u"GroupBox3"_s;
const QString upperHeight = u"SaEdit89"_s;
const QString firstHeight = u"SaEdit90"_s;
} // namespace JointControls

namespace {

using Kind = Control::Kind;

const QString upperPositionList = u"ComboBox7"_s;
const QString firstPositionList = u"ComboBox21"_s;
const QString upperPositionLabel = u"Label29"_s;
const QString firstPositionLabel = u"Label21"_s;

const QString upperHeightLabel = u"Label135"_s;
const QString firstHeightLabel = u"Label136"_s;

// Each brace list with the mounting list beside it, the caption above it
// and the field it fills; upper X, first X, upper Y, first Y, left first.
// The same wall's two face materials, its typed multiplier with the wall's
// name, and their caption sit in the walls window.
struct BraceSlot
{
    QString brace;
    QString mount;
    QString mountLabel;
    QString caption;
    BracePair Input::*pair;
    bool left;
    QString face1;
    QString face2;
    QString typed;
    QString typedName;
    QString wallCaption;

    bool firstStorey() const { return pair == &Input::firstX || pair == &Input::firstY; }
    bool xDirection() const { return pair == &Input::upperX || pair == &Input::firstX; }
};

const std::vector<BraceSlot> &braceSlots()
{
    static const std::vector<BraceSlot> table = {
        {u"ComboBox3"_s, u"ComboBox13"_s, u"Label13"_s, u"Label3"_s, &Input::upperX, true, u"ComboBox75"_s,
            u"ComboBox76"_s, u"SaEdit91"_s, u"Edit11"_s, u"Label137"_s},
        {u"ComboBox4"_s, u"ComboBox14"_s, u"Label14"_s, u"Label4"_s, &Input::upperX, false, u"ComboBox77"_s,
            u"ComboBox78"_s, u"SaEdit92"_s, u"Edit12"_s, u"Label138"_s},
        {u"ComboBox5"_s, u"ComboBox15"_s, u"Label15"_s, u"Label5"_s, &Input::firstX, true, u"ComboBox79"_s,
            u"ComboBox80"_s, u"SaEdit93"_s, u"Edit13"_s, u"Label139"_s},
        {u"ComboBox6"_s, u"ComboBox16"_s, u"Label16"_s, u"Label6"_s, &Input::firstX, false, u"ComboBox81"_s,
            u"ComboBox82"_s, u"SaEdit94"_s, u"Edit14"_s, u"Label140"_s},
        {u"ComboBox8"_s, u"ComboBox17"_s, u"Label17"_s, u"Label8"_s, &Input::upperY, true, u"ComboBox83"_s,
            u"ComboBox84"_s, u"SaEdit95"_s, u"Edit15"_s, u"Label141"_s},
        {u"ComboBox9"_s, u"ComboBox18"_s, u"Label18"_s, u"Label9"_s, &Input::upperY, false, u"ComboBox85"_s,
            u"ComboBox86"_s, u"SaEdit96"_s, u"Edit16"_s, u"Label142"_s},
        {u"ComboBox10"_s, u"ComboBox19"_s, u"Label19"_s, u"Label10"_s, &Input::firstY, true, u"ComboBox87"_s,
            u"ComboBox88"_s, u"SaEdit97"_s, u"Edit17"_s, u"Label143"_s},
        {u"ComboBox11"_s, u"ComboBox20"_s, u"Label20"_s, u"Label11"_s, &Input::firstY, false, u"ComboBox89"_s,
            u"ComboBox90"_s, u"SaEdit98"_s, u"Edit18"_s, u"Label144"_s},
    };
    return table;
}

// The four result labels and the formula each one shows, with the label
// of its hardware below it.
struct ResultLabel
{
    QString name;
    QString Result::*text;
    QString hardware;
    double JointCalc::NValues::*n;
};

const std::vector<ResultLabel> &resultLabels()
{
    static const std::vector<ResultLabel> labels = {
        {u"Label25"_s, &Result::upperX, u"Label131"_s, &JointCalc::NValues::upperX},
        {u"Label26"_s, &Result::firstX, u"Label132"_s, &JointCalc::NValues::firstX},
        {u"Label27"_s, &Result::upperY, u"Label133"_s, &JointCalc::NValues::upperY},
        {u"Label28"_s, &Result::firstY, u"Label134"_s, &JointCalc::NValues::firstY},
    };
    return labels;
}

// A one-storey house names its only storey the first.
const QString secondFloor = u"2階"_s;
const QString firstFloor = u"1階"_s;

QString leftCaption(const QString &storey)
{
    return storey + u"筋かい　「左」"_s;
}

QString rightCaption(const QString &storey)
{
    return storey + u"筋かい　「右」"_s;
}

QString braceCaption(const BraceSlot &slot, const QString &storey)
{
    return slot.left ? leftCaption(storey) : rightCaption(storey);
}

const QStringList braceItems = {
    u"筋かいなし"_s,
    u"15X90（9φ）ｼﾝｸﾞﾙ"_s,
    u"30X90ｼﾝｸﾞﾙ"_s,
    u"45X90ｼﾝｸﾞﾙ"_s,
    u"15X90（9φ）ﾀﾞﾌﾞﾙ"_s,
    u"30X90ﾀﾞﾌﾞﾙ"_s,
    u"45X90ﾀﾞﾌﾞﾙ"_s,
};

// "面材なし", then the table's walls, each led by its multiplier so that a
// narrow list still shows the value.
const QStringList &faceItems()
{
    static const QStringList items = [] {
        QStringList out{u"面材なし"_s};
        for (const JointTables::Wall &w : JointTables::walls())
            out.append(w.ratioText + u" "_s + w.name);
        return out;
    }();
    return items;
}

const QString initialHeight = u"2.70"_s;

QString directionText(const BraceSlot &slot)
{
    return slot.xDirection() ? u"X方向"_s : u"Y方向"_s;
}

// "2階X方向 左の壁", the storey named as the tab names it.
QString wallCaption(const BraceSlot &slot, const QString &storey)
{
    return storey + directionText(slot) + (slot.left ? u" 左の壁"_s : u" 右の壁"_s);
}

QString heightCaption(const QString &storey)
{
    return storey + u" 横架材上端間の距離(m)"_s;
}
const QStringList mountItems = {u"柱頭部に取付く"_s, u"柱脚部に取付く"_s};
const QStringList positionItems = {u"出隅"_s, u"その他"_s};
const QStringList storeyItems = {u"平屋建て　（２階建ての、2階部分がない1階）"_s, u"２階建て　"_s};
const QStringList outputItems = {u"計算結果全て出力"_s, u"採用する結果のみ出力"_s};

// The four result labels open with a blank caption.
const QString blankResult = u"　　　　　　　　　　"_s;

// One control as the tab first shows it; the order is the frame's order of
// controls (and of a case's report).
struct Declaration
{
    QString name;
    Kind kind;
    QString text;
    QStringList items;
    int index = -1;
    bool tabStop = true;
    QString caption = {}; // where the label beside it does not name it
};

Declaration label(const QString &name, const QString &caption)
{
    return {name, Kind::Label, caption, {}, -1, false};
}

Declaration list(const QString &name, const QStringList &items, int index)
{
    return {name, Kind::List, items.value(index), items, index, true};
}

Declaration button(const QString &name, const QString &caption, bool tabStop)
{
    return {name, Kind::Button, caption, {}, -1, tabStop};
}

const std::vector<Declaration> &declarations()
{
    static const std::vector<Declaration> table = [] {
        std::vector<Declaration> t = {
            label(u"Label1"_s, u"符号"_s),
            {JointControls::symbol, Kind::Combo, QString(), {}, -1, true},
            label(u"Label2"_s, u"規模"_s),
            list(JointControls::storeys, storeyItems, 1),
            label(u"Label7"_s, u"柱位置"_s),
            label(upperPositionLabel, secondFloor),
            list(upperPositionList, positionItems, 0),
            label(firstPositionLabel, firstFloor),
            list(firstPositionList, positionItems, 0),
        };
        // Each storey and direction: caption and list of the left brace, of
        // the right one, then their mounting choices.
        const std::vector<BraceSlot> &braces = braceSlots();
        for (std::size_t i = 0; i < braces.size(); i += 2) {
            const BraceSlot &l = braces[i];
            const BraceSlot &r = braces[i + 1];
            const QString storey = l.firstStorey() ? firstFloor : secondFloor;
            t.push_back(label(l.caption, braceCaption(l, storey)));
            t.push_back(list(l.brace, braceItems, 0));
            t.push_back(label(r.caption, braceCaption(r, storey)));
            t.push_back(list(r.brace, braceItems, 0));
            t.push_back(label(l.mountLabel, u"取付位置"_s));
            t.push_back(list(l.mount, mountItems, 0));
            t.push_back(label(r.mountLabel, u"取付位置"_s));
            t.push_back(list(r.mount, mountItems, 0));
        }
        t.push_back(
            label(u"Label22"_s, u"2階X方向 (平屋建てまたは、2階建ての2階部分                 がない1階）"_s));
        t.push_back(label(u"Label25"_s, blankResult));
        t.push_back(label(u"Label23"_s, u"1階X方向"_s));
        t.push_back(label(u"Label26"_s, blankResult));
        t.push_back(label(
            u"Label24"_s, u"2階Ｙ方向　(平屋建てまたは、2階建ての2階部分                  がない1階）"_s));
        t.push_back(label(u"Label27"_s, blankResult));
        t.push_back(label(u"Label30"_s, u"1階Y方向"_s));
        t.push_back(label(u"Label28"_s, blankResult));
        t.push_back(label(u"Label12"_s, u"*計算結果は、告示1460号第二号表三の柱の仕口の仕様参照"_s));
        t.push_back(list(JointControls::outputChoice, outputItems, 0));
        t.back().caption = u"出力"_s;
        t.push_back(button(JointControls::clear, u"ｸﾘｱ-"_s, false));
        t.push_back(button(JointControls::calculate, u"計算･ｽﾄｯｸ"_s, true));
        // The hardware of each result, then the walls window: storey
        // heights and each side's faces and typed multiplier.
        for (const ResultLabel &l : resultLabels())
            t.push_back(label(l.hardware, QString()));
        t.push_back(label(upperHeightLabel, heightCaption(secondFloor)));
        t.push_back({JointControls::upperHeight, Kind::Edit, initialHeight, {}, -1, true});
        t.push_back(label(firstHeightLabel, heightCaption(firstFloor)));
        t.push_back({JointControls::firstHeight, Kind::Edit, initialHeight, {}, -1, true});
        for (const BraceSlot &s : braceSlots()) {
            // One label names the side's four fields; each says which it is.
            const QString wall = wallCaption(s, s.firstStorey() ? firstFloor : secondFloor);
            t.push_back(label(s.wallCaption, wall));
            t.push_back(list(s.face1, faceItems(), 0));
            t.back().caption = wall + u" 面材1"_s;
            t.push_back(list(s.face2, faceItems(), 0));
            t.back().caption = wall + u" 面材2"_s;
            t.push_back({s.typed, Kind::Edit, QString(), {}, -1, true});
            t.back().caption = wall + u" 倍率入力"_s;
            t.push_back({s.typedName, Kind::Edit, QString(), {}, -1, true});
            t.back().caption = wall + u" 名称"_s;
        }
        return t;
    }();
    return table;
}

void setVisible(TimberForm &frame, const QString &name, bool visible)
{
    if (frame.control(name).visible != visible)
        frame.c(name).visible = visible;
}

int indexOf(const TimberForm &frame, const QString &name)
{
    return frame.control(name).index;
}

} // namespace

const QStringList &JointControls::inputNames()
{
    static const QStringList names = [] {
        QStringList n{symbol, storeys, upperPositionList, firstPositionList};
        for (const BraceSlot &s : braceSlots())
            n.append(s.brace);
        for (const BraceSlot &s : braceSlots())
            n.append(s.mount);
        n << upperHeight << firstHeight;
        for (const BraceSlot &s : braceSlots())
            n << s.face1 << s.face2 << s.typed << s.typedName;
        return n;
    }();
    return names;
}

const QStringList &JointControls::resultNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (const ResultLabel &l : resultLabels())
            n.append(l.name);
        for (const ResultLabel &l : resultLabels())
            n.append(l.hardware);
        return n;
    }();
    return names;
}

namespace JointBindings {

void declare(TimberForm &frame)
{
    QStringList wallNames; // the typed walls' short names hold words, not numbers
    for (const BraceSlot &s : braceSlots())
        wallNames.append(s.typedName);
    for (const Declaration &d : declarations()) {
        Control &c = frame.add(d.name, d.kind, d.text, d.items, d.index);
        c.tabStop = d.tabStop;
        c.caption = d.caption;
        c.words = wallNames.contains(d.name);
    }
}

Brace braceAt(int index)
{
    return index >= 0 && index <= int(Brace::Double45) ? Brace(index) : Brace::None;
}

Mount mountAt(int index)
{
    return index == 1 ? Mount::Foot : Mount::Head;
}

Position positionAt(int index)
{
    return index == 0 ? Position::ExternalCorner : Position::Other;
}

bool isBraceList(const QString &name)
{
    for (const BraceSlot &s : braceSlots()) {
        if (name == s.brace)
            return true;
    }
    return false;
}

Storeys readStoreys(const TimberForm &frame)
{
    switch (indexOf(frame, JointControls::storeys)) {
    case 0:
        return Storeys::One;
    case 1:
        return Storeys::Two;
    default:
        return Storeys::Unchosen;
    }
}

namespace {

QString storeyName(const BraceSlot &slot, bool twoStoreys)
{
    return slot.firstStorey() || !twoStoreys ? firstFloor : secondFloor;
}

double readHeight(const QString &text, const QString &caption)
{
    const double h = inField(caption, [&] { return Number::toDouble(text); });
    // The formula shows two decimals; a third would compute what it does not show.
    const double hundredths = h * 100.0;
    if (!(h > 0 && h <= 10.0) || std::abs(hundredths - std::round(hundredths)) > 1e-6) {
        throw CalcError(CalcError::Kind::Conversion,
            u"「%1」には 0 より大きく 10 以下の数値（m、小数2桁まで）を入力してください。"_s.arg(caption));
    }
    return h;
}

// The typed multiplier of a wall the table does not hold, with its name.
void readTyped(const Lookup &controls, const BraceSlot &slot, bool twoStoreys, QList<JointCalc::Face> &faces)
{
    const QString caption = wallCaption(slot, storeyName(slot, twoStoreys));
    const QString ratioCaption = caption + u" 倍率入力"_s;
    const QString nameCaption = caption + u" 名称"_s;
    const QString ratioText = controls.text(slot.typed).trimmed();
    const QString name = controls.text(slot.typedName).trimmed();
    if (ratioText.isEmpty()) {
        if (!name.isEmpty()) {
            throw CalcError(CalcError::Kind::Other,
                u"「%1」に壁倍率を入力するか、「%2」を空にしてください。"_s.arg(ratioCaption, nameCaption));
        }
        return;
    }
    const double ratio = inField(ratioCaption, [&] { return Number::toDouble(ratioText); });
    const double hundredths = ratio * 100.0;
    if (!(ratio > 0 && ratio <= 20.0) || std::abs(hundredths - std::round(hundredths)) > 1e-6) {
        throw CalcError(CalcError::Kind::Conversion,
            u"「%1」には 0 より大きく 20 以下の壁倍率（小数2桁まで）を入力してください。"_s.arg(ratioCaption));
    }
    if (name.isEmpty())
        throw CalcError(CalcError::Kind::Other, u"「%1」に壁の名称を入力してください。"_s.arg(nameCaption));
    faces.append({name, ratio, true});
}

} // namespace

Input readInput(const Lookup &controls)
{
    Input in;
    const int storeys = controls.index(JointControls::storeys);
    in.twoStoreys = storeys == 1;
    in.upperPosition = positionAt(controls.index(upperPositionList));
    in.firstPosition = positionAt(controls.index(firstPositionList));
    in.upperHeight = readHeight(
        controls.text(JointControls::upperHeight), heightCaption(in.twoStoreys ? secondFloor : firstFloor));
    // A one-storey house has no first storey to read.
    if (in.twoStoreys)
        in.firstHeight = readHeight(controls.text(JointControls::firstHeight), heightCaption(firstFloor));
    const QList<JointTables::Wall> &walls = JointTables::walls();
    for (const BraceSlot &s : braceSlots()) {
        BracePair &pair = in.*s.pair;
        const Brace brace = braceAt(controls.index(s.brace));
        const Mount mount = mountAt(controls.index(s.mount));
        QList<JointCalc::Face> faces;
        // The first storey of a one-storey house is hidden and counts for nothing.
        if (in.twoStoreys || !s.firstStorey()) {
            for (const QString &face : {s.face1, s.face2}) {
                const int i = controls.index(face);
                if (i >= 1 && i <= walls.size())
                    faces.append({walls.at(i - 1).name, walls.at(i - 1).ratio, false});
            }
            readTyped(controls, s, in.twoStoreys, faces);
        }
        if (s.left) {
            pair.left = brace;
            pair.leftMount = mount;
            pair.leftFaces = faces;
        } else {
            pair.right = brace;
            pair.rightMount = mount;
            pair.rightFaces = faces;
        }
    }
    return in;
}

Input readInput(const TimberForm &frame)
{
    return readInput(Lookup{[&](const QString &name) { return indexOf(frame, name); },
        [&](const QString &name) { return frame.control(name).text; }});
}

QString initialText(const QString &name)
{
    for (const Declaration &d : declarations()) {
        if (d.name == name)
            return d.text;
    }
    return QString();
}

JointSheet::Options readSheetOptions(const TimberForm &frame)
{
    JointSheet::Options options;
    options.symbol = frame.control(JointControls::symbol).text;
    // No choice (a settings slip) lists everything.
    options.output = indexOf(frame, JointControls::outputChoice) == 1 ? JointSheet::Output::AdoptedOnly
                                                                      : JointSheet::Output::AllResults;
    return options;
}

void showResult(TimberForm &frame, const Result &result)
{
    for (const ResultLabel &l : resultLabels()) {
        frame.setTextOf(l.name, result.*l.text);
        // Only a storey and direction with a formula has a joint to name.
        frame.setTextOf(l.hardware, (result.*l.text).isEmpty() ? QString() : JointCalc::hardwareText(result.n.*l.n));
    }
}

void clearResult(TimberForm &frame)
{
    for (const ResultLabel &l : resultLabels()) {
        frame.setTextOf(l.name, QString());
        frame.setTextOf(l.hardware, QString());
    }
}

void showStoreys(TimberForm &frame, bool twoStoreys)
{
    for (const BraceSlot &s : braceSlots()) {
        if (s.firstStorey()) {
            setVisible(frame, s.caption, twoStoreys);
            setVisible(frame, s.brace, twoStoreys);
            setVisible(frame, s.mountLabel, twoStoreys);
            setVisible(frame, s.mount, twoStoreys);
        }
    }
    setVisible(frame, firstPositionLabel, twoStoreys);
    setVisible(frame, firstPositionList, twoStoreys);
    for (const BraceSlot &s : braceSlots()) {
        if (s.firstStorey()) {
            for (const QString &name : {s.wallCaption, s.face1, s.face2, s.typed, s.typedName})
                setVisible(frame, name, twoStoreys);
        }
    }
    setVisible(frame, firstHeightLabel, twoStoreys);
    setVisible(frame, JointControls::firstHeight, twoStoreys);

    const QString storey = twoStoreys ? secondFloor : firstFloor;
    frame.setTextOf(upperPositionLabel, storey);
    frame.setTextOf(upperHeightLabel, heightCaption(storey));
    for (const BraceSlot &s : braceSlots()) {
        if (!s.firstStorey()) {
            frame.setTextOf(s.caption, braceCaption(s, storey));
            frame.setTextOf(s.wallCaption, wallCaption(s, storey));
        }
    }
}

void clearFirstStoreyBraces(TimberForm &frame)
{
    for (const BraceSlot &s : braceSlots()) {
        if (s.firstStorey())
            frame.setIndexOf(s.brace, 0);
    }
}

void clearBraces(TimberForm &frame)
{
    for (const BraceSlot &s : braceSlots())
        frame.setIndexOf(s.brace, 0);
}

void clearWalls(TimberForm &frame)
{
    for (const BraceSlot &s : braceSlots()) {
        frame.setIndexOf(s.face1, 0);
        frame.setIndexOf(s.face2, 0);
        frame.setTextOf(s.typed, QString());
        frame.setTextOf(s.typedName, QString());
    }
}

bool isFaceList(const QString &name)
{
    for (const BraceSlot &s : braceSlots()) {
        if (name == s.face1 || name == s.face2)
            return true;
    }
    return false;
}

const JointTables::Wall *wallAt(int index)
{
    const QList<JointTables::Wall> &walls = JointTables::walls();
    return index >= 1 && index <= walls.size() ? &walls.at(index - 1) : nullptr;
}

void showMounts(TimberForm &frame)
{
    for (const BraceSlot &s : braceSlots()) {
        const Brace brace = braceAt(indexOf(frame, s.brace));
        const bool single = brace == Brace::Single15 || brace == Brace::Single30 || brace == Brace::Single45;
        setVisible(frame, s.mount, single);
        setVisible(frame, s.mountLabel, single);
    }
}

} // namespace JointBindings
