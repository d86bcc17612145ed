#include "timber/ColumnBindings.h"

#include "input/Number.h"
#include "timber/BuildingDataBindings.h"
#include "timber/ColumnSheet.h"
#include "timber/TimberTab.h"
#include "timber/WallBindings.h"

using namespace Qt::StringLiterals;

namespace ColumnControls {
const QString page = u"TabSheet4"_s;
const QString calculate = u"Button6"_s;
const QString resultGroup = u"GroupBox5"_s;
} // namespace ColumnControls

namespace {

using Kind = Control::Kind;
using ColumnControls::kColumnRows;
using ColumnControls::kMaterialRows;
using ColumnControls::kSectionRows;

const QString kBuildingLine = u"Label211"_s;

QString numbered(const char16_t *prefix, int n)
{
    return QString::fromUtf16(prefix) + QString::number(n);
}

// Material rows 0..2 are the upper storey's, 3..5 the first storey's.
struct MaterialRow
{
    QString standard, species, grade, fc, result;
    int storey;
    int number; // 1..3 within its storey
};

const QList<MaterialRow> &materialRows()
{
    static const QList<MaterialRow> rows = [] {
        QList<MaterialRow> out;
        for (int r = 0; r < 2 * kMaterialRows; ++r)
            out.append({numbered(u"ComboBox", 33 + 3 * r), numbered(u"ComboBox", 34 + 3 * r),
                numbered(u"ComboBox", 35 + 3 * r), numbered(u"SaEdit", 59 + r), numbered(u"Label", 212 + r),
                r < kMaterialRows ? 2 : 1, r % kMaterialRows + 1});
        return out;
    }();
    return rows;
}

struct SectionRow
{
    QString b, d;
};

const QList<SectionRow> &sectionRows()
{
    static const QList<SectionRow> rows = [] {
        QList<SectionRow> out;
        for (int s = 0; s < kSectionRows; ++s)
            out.append({numbered(u"SaEdit", 65 + 2 * s), numbered(u"SaEdit", 66 + 2 * s)});
        return out;
    }();
    return rows;
}

using ColumnRow = ColumnBindings::ColumnRowNames;

const QList<ColumnRow> &columnRows()
{
    static const QList<ColumnRow> rows = [] {
        QList<ColumnRow> out;
        for (int k = 0; k < kColumnRows; ++k)
            out.append({numbered(u"ComboBox", 51 + k), numbered(u"ComboBox", 57 + k), numbered(u"ComboBox", 63 + k),
                numbered(u"ComboBox", 69 + k), numbered(u"SaEdit", 71 + k), numbered(u"SaEdit", 77 + k),
                numbered(u"SaEdit", 83 + k), numbered(u"Label", 218 + k)});
        return out;
    }();
    return rows;
}

// Per storey: l, Wd, de, l/de; upper storey first.
struct StoreyLabels
{
    QString l, wd, de, ratio;
};

const StoreyLabels kStoreyLabels[2] = {
    {u"Label224"_s, u"Label225"_s, u"Label226"_s, u"Label227"_s},
    {u"Label228"_s, u"Label229"_s, u"Label230"_s, u"Label231"_s},
};

// The standard list: nothing, the five standards of the table, a typed Fc.
// Short: the list is narrow; the sheet names the standard in full.
const QStringList kStandardItems{u"（なし）"_s, u"機械等級製材"_s, u"目視等級製材"_s, u"無等級材"_s,
    u"同一等級集成材"_s, u"A種LVL"_s, u"指定強度 Fc"_s};
constexpr int kNoMaterial = 0;
constexpr int kTypedFc = 6;
const QStringList kStoreyItems{u"1階"_s, u"2階"_s};
const QStringList kPositionItems{u"外周"_s, u"内部"_s};
const QStringList kMaterialItems{u"材料1"_s, u"材料2"_s, u"材料3"_s};

const QString kWindow = u"clWindow"_s;
const QString kSilver = u"clSilver"_s;

QString storeyName(int storey)
{
    return storey == 2 ? u"2階"_s : u"1階"_s;
}

TimberStandard standardAt(int index)
{
    return static_cast<TimberStandard>(index - 1);
}

// Captions as messages name the fields.
QString materialCaption(const MaterialRow &row, const QString &what)
{
    return u"%1 材料%2 %3"_s.arg(storeyName(row.storey)).arg(row.number).arg(what);
}

QString sectionCaption(int s, const QString &what)
{
    return u"断面%1 %2"_s.arg(s + 1).arg(what);
}

QString columnCaption(int k, const QString &what)
{
    return u"柱%1 %2"_s.arg(k + 1).arg(what);
}

void setEnabled(TimberForm &form, const QString &name, bool on)
{
    Control &ctl = form.c(name);
    ctl.enabled = on;
    ctl.tabStop = on;
    if (ctl.kind == Kind::Edit)
        ctl.color = on ? kWindow : kSilver;
}

void setItems(TimberForm &form, const QString &name, const QStringList &items, const QString &keep)
{
    form.c(name).items = items;
    const qsizetype at = items.indexOf(keep);
    form.setIndexOf(name, at >= 0 ? int(at) : (items.isEmpty() ? -1 : 0));
}

// The species and grade lists of a row offer what the table has for its
// standard; the Fc field opens for a typed strength.
void refreshRow(TimberForm &form, const MaterialRow &row, bool standardChanged)
{
    const int index = form.index(row.standard);
    const bool table = index > kNoMaterial && index < kTypedFc;
    if (standardChanged)
        setItems(form, row.species, table ? ColumnStrength::species(standardAt(index)) : QStringList(),
            form.text(row.species));
    setItems(form, row.grade,
        table ? ColumnStrength::grades(standardAt(index), form.text(row.species)) : QStringList(),
        form.text(row.grade));
    setEnabled(form, row.species, table);
    setEnabled(form, row.grade, table);
    setEnabled(form, row.fc, index == kTypedFc);
}

double readNumber(const TimberForm &form, const QString &name, const QString &caption)
{
    double v = 0;
    if (!Number::tryDouble(form.text(name), &v))
        throw CalcError(CalcError::Kind::Conversion, u"「%1」に数値を入力してください。"_s.arg(caption));
    return v;
}

bool twoStoreys(const TimberForm &form)
{
    return WallBindings::storeys(form) != WallStoreys::One;
}

} // namespace

namespace ColumnBindings {

void declare(TimberForm &form)
{
    auto label = [&form](const QString &name, const QString &text) {
        form.add(name, Kind::Label, text).tabStop = false;
    };
    label(kBuildingLine, QString());
    label(u"Label232"_s, u"建物"_s);
    label(u"Label233"_s, u"材料（規格・樹種・等級、または指定強度 Fc N/mm²）"_s);
    label(u"Label234"_s, u"断面 b×d (mm)"_s);
    label(u"Label235"_s, u"柱（符号・階・位置・材料・b×d (mm)・負担面積 (㎡)）"_s);
    label(u"Label236"_s, u"2階"_s);
    label(u"Label237"_s, u"1階"_s);
    label(u"Label238"_s, u"2階"_s);
    label(u"Label239"_s, u"1階"_s);
    for (const MaterialRow &row : materialRows()) {
        const bool first = row.number == 1;
        // The workbook's example material on each storey's first row.
        form.add(row.standard, Kind::List, QString(), kStandardItems).caption = materialCaption(row, u"規格"_s);
        form.setIndexOf(row.standard, first ? 2 : kNoMaterial);
        form.add(row.species, Kind::List).caption = materialCaption(row, u"樹種"_s);
        form.add(row.grade, Kind::List).caption = materialCaption(row, u"等級"_s);
        Control &fc = form.add(row.fc, Kind::Edit, QString());
        fc.caption = materialCaption(row, u"Fc"_s);
        fc.color = kWindow;
        if (first) {
            setItems(form, row.species, ColumnStrength::species(TimberStandard::Visual), u"すぎ"_s);
            setItems(form, row.grade, ColumnStrength::grades(TimberStandard::Visual, u"すぎ"_s), u"二級"_s);
        }
        refreshRow(form, row, false);
        label(row.result, QString());
    }
    const double sections[kSectionRows][2] = {{105, 105}, {120, 120}, {210, 105}};
    for (int s = 0; s < kSectionRows; ++s) {
        const SectionRow &row = sectionRows()[s];
        for (int i = 0; i < 2; ++i) {
            Control &ctl = form.add(i == 0 ? row.b : row.d, Kind::Edit, QString::number(sections[s][i]));
            ctl.caption = sectionCaption(s, i == 0 ? u"b"_s : u"d"_s);
            ctl.color = kWindow;
        }
    }
    for (int k = 0; k < kColumnRows; ++k) {
        const ColumnRow &row = columnRows()[k];
        form.add(row.symbol, Kind::Combo).caption = columnCaption(k, u"符号"_s);
        form.add(row.storey, Kind::List, kStoreyItems[0], kStoreyItems, 0).caption = columnCaption(k, u"階"_s);
        form.add(row.position, Kind::List, kPositionItems[0], kPositionItems, 0).caption =
            columnCaption(k, u"位置"_s);
        form.add(row.material, Kind::List, kMaterialItems[0], kMaterialItems, 0).caption =
            columnCaption(k, u"材料"_s);
        const std::initializer_list<std::pair<QString, QString>> fields{
            {row.b, u"b"_s}, {row.d, u"d"_s}, {row.area, u"負担面積"_s}};
        for (const auto &[name, what] : fields) {
            Control &ctl = form.add(name, Kind::Edit, QString());
            ctl.caption = columnCaption(k, what);
            ctl.color = kWindow;
        }
        label(row.result, QString());
    }
    for (const StoreyLabels &s : kStoreyLabels)
        for (const QString &name : {s.l, s.wd, s.de, s.ratio})
            label(name, QString());
    form.add(ColumnControls::calculate, Kind::Button, u"計算･ｽﾄｯｸ"_s);
    showBuilding(form);
}

QStringList inputNames()
{
    QStringList out{WallControls::storeys};
    for (const QString &name : WallBindings::inputNames())
        if (WallBindings::isFloorArea(name))
            out.append(name);
    out += BuildingDataBindings::choiceFields();
    out += BuildingDataBindings::numberFields();
    for (const MaterialRow &row : materialRows())
        out += {row.standard, row.species, row.grade, row.fc};
    for (const SectionRow &row : sectionRows())
        out += {row.b, row.d};
    for (const ColumnRow &row : columnRows())
        out += {row.symbol, row.storey, row.position, row.material, row.b, row.d, row.area};
    return out;
}

QStringList resultNames()
{
    QStringList out;
    for (const MaterialRow &row : materialRows())
        out.append(row.result);
    for (const ColumnRow &row : columnRows())
        out.append(row.result);
    for (const StoreyLabels &s : kStoreyLabels)
        out += {s.l, s.wd, s.de, s.ratio};
    return out;
}

const QList<ColumnRowNames> &columnRowNames()
{
    return columnRows();
}

bool isMaterialList(const QString &name)
{
    for (const MaterialRow &row : materialRows())
        if (name == row.standard || name == row.species)
            return true;
    return false;
}

void refreshMaterial(TimberForm &form, const QString &changed)
{
    for (const MaterialRow &row : materialRows()) {
        if (changed == row.standard || changed == row.species)
            refreshRow(form, row, changed == row.standard);
    }
}

void showBuilding(TimberForm &form)
{
    const bool two = twoStoreys(form);
    for (const MaterialRow &row : materialRows()) {
        const bool on = two || row.storey == 1;
        form.c(row.standard).enabled = on;
        form.c(row.standard).tabStop = on;
        if (on) {
            refreshRow(form, row, false);
        } else {
            setEnabled(form, row.species, false);
            setEnabled(form, row.grade, false);
            setEnabled(form, row.fc, false);
        }
    }
    const BuildingData d = BuildingDataBindings::read(form);
    const QStringList roof{u"瓦"_s, u"スレート"_s, u"金属板"_s};
    const QStringList finish{u"土塗り壁等"_s, u"モルタル等"_s, u"サイディング"_s, u"金属板張"_s, u"下見板張"_s};
    const QStringList solar{u"太陽光なし"_s, u"太陽光 200N/㎡×Z2"_s, u"太陽光 質量入力"_s};
    form.setTextOf(kBuildingLine,
        u"%1・%2・屋根 %3・外壁 %4・%5"_s.arg(two ? u"2階建て"_s : u"平屋建て"_s,
            d.use == 1 ? u"事務所等（積載 1800N/㎡）"_s : u"住宅（積載 1300N/㎡）"_s, roof.value(d.roof),
            finish.value(d.finish), solar.value(d.solar)));
}

ColumnInput read(const TimberForm &form)
{
    const WallInput wall = WallBindings::readForWeight(form);
    WallProblem problem;
    const std::optional<Building> building = WallCheck::building(wall, &problem);
    if (!building)
        throw WallBindings::error(problem);

    ColumnInput in;
    in.building = *building;
    const bool two = in.building.storeys == 2;
    // Where each storey's material k sits in its list (-1: the row is empty).
    QList<int> place[3];
    QList<const MaterialRow *> listed[3];
    for (const MaterialRow &row : materialRows()) {
        place[row.storey].append(-1);
        const int index = form.index(row.standard);
        if (index <= kNoMaterial || (row.storey == 2 && !two))
            continue;
        ColumnMaterial m;
        if (index == kTypedFc) {
            m.standard = TimberStandard::Typed;
            m.fc = readNumber(form, row.fc, materialCaption(row, u"Fc"_s));
        } else {
            m.standard = standardAt(index);
            m.species = form.text(row.species);
            m.grade = form.text(row.grade);
        }
        QList<ColumnMaterial> &list = row.storey == 2 ? in.materials2 : in.materials1;
        place[row.storey].last() = int(list.size());
        listed[row.storey].append(&row);
        list.append(m);
    }
    QList<int> sectionRow;
    for (int s = 0; s < kSectionRows; ++s) {
        const SectionRow &row = sectionRows()[s];
        if (form.text(row.b).trimmed().isEmpty() && form.text(row.d).trimmed().isEmpty())
            continue;
        in.sections.append({readNumber(form, row.b, sectionCaption(s, u"b"_s)),
            readNumber(form, row.d, sectionCaption(s, u"d"_s))});
        sectionRow.append(s);
    }
    QList<int> columnRow;
    for (int k = 0; k < kColumnRows; ++k) {
        const ColumnRow &row = columnRows()[k];
        const QString symbol = form.text(row.symbol).trimmed();
        if (symbol.isEmpty()) {
            if (!form.text(row.b).trimmed().isEmpty() || !form.text(row.area).trimmed().isEmpty())
                throw CalcError(CalcError::Kind::Other,
                    u"「%1」を入力してください。"_s.arg(columnCaption(k, u"符号"_s)));
            continue;
        }
        ColumnEntry c;
        c.symbol = symbol;
        c.storey = form.index(row.storey) == 1 ? 2 : 1;
        if (c.storey == 2 && !two)
            throw CalcError(CalcError::Kind::Other,
                u"「%1」: 平屋建てでは 1階 を選んでください。"_s.arg(columnCaption(k, u"階"_s)));
        c.position = form.index(row.position) == 1 ? ColumnPosition::Interior : ColumnPosition::Perimeter;
        const int material = qMax(0, form.index(row.material));
        const int at = place[c.storey].value(material, -1);
        if (at < 0)
            throw CalcError(CalcError::Kind::Other,
                u"「%1」: %2の材料%3 が選ばれていません。"_s.arg(columnCaption(k, u"材料"_s), storeyName(c.storey))
                    .arg(material + 1));
        c.material = (c.storey == 2 ? in.materials2 : in.materials1)[at];
        c.b = readNumber(form, row.b, columnCaption(k, u"b"_s));
        c.d = readNumber(form, row.d, columnCaption(k, u"d"_s));
        c.area = readNumber(form, row.area, columnCaption(k, u"負担面積"_s));
        in.columns.append(c);
        columnRow.append(k);
    }

    if (const std::optional<ColumnProblem> p = ColumnSize::check(in)) {
        auto materialRow = [&] { return *listed[p->storey].value(p->index); };
        auto column = [&](const QString &what) { return columnCaption(columnRow.value(p->index), what); };
        QString caption;
        switch (p->field) {
        case ColumnField::Building:
            caption = BuildingDataBindings::caption(p->building->field);
            break;
        case ColumnField::MaterialSpecies:
            caption = materialCaption(materialRow(), u"樹種"_s);
            break;
        case ColumnField::MaterialGrade:
            caption = materialCaption(materialRow(), u"等級"_s);
            break;
        case ColumnField::MaterialFc:
            caption = materialCaption(materialRow(), u"Fc"_s);
            break;
        case ColumnField::SectionB:
            caption = sectionCaption(sectionRow.value(p->index), u"b"_s);
            break;
        case ColumnField::SectionD:
            caption = sectionCaption(sectionRow.value(p->index), u"d"_s);
            break;
        case ColumnField::ColumnStorey:
            caption = column(u"階"_s);
            break;
        case ColumnField::ColumnB:
            caption = column(u"b"_s);
            break;
        case ColumnField::ColumnD:
            caption = column(u"d"_s);
            break;
        case ColumnField::ColumnSpecies:
        case ColumnField::ColumnGrade:
        case ColumnField::ColumnFc:
            caption = column(u"材料"_s);
            break;
        case ColumnField::ColumnArea:
            caption = column(u"負担面積"_s);
            break;
        }
        throw CalcError(CalcError::Kind::Other, u"「%1」: %2"_s.arg(caption, p->reason));
    }
    return in;
}

void clearResult(TimberForm &form)
{
    for (const QString &name : resultNames())
        form.setTextOf(name, QString());
}

void showResult(TimberForm &form, const ColumnInput &in, const ColumnResult &r)
{
    clearResult(form);
    for (const ColumnStoreyResult &s : r.storeys) {
        const StoreyLabels &labels = kStoreyLabels[s.storey == 2 ? 0 : 1];
        form.setTextOf(labels.l, u"l = %1 mm"_s.arg(Number::format("%.0f", s.l)));
        form.setTextOf(labels.wd, u"Wd 外周 %1 / 内部 %2 kN/㎡"_s.arg(
                                      Number::format("%.3f", s.wdPerimeter), Number::format("%.3f", s.wdInterior)));
        form.setTextOf(labels.de, u"de = %1 mm"_s.arg(Number::format("%.0f", s.de)));
        form.setTextOf(labels.ratio, ColumnSheet::ratioText(s.ratio));
        // The storey's material rows in order, skipping the empty ones.
        int next = 0;
        for (const MaterialRow &row : materialRows()) {
            if (row.storey != s.storey || form.index(row.standard) <= kNoMaterial)
                continue;
            const ColumnMaterialResult &m = s.materials.at(next++);
            QStringList perimeter, interior;
            for (qsizetype i = 0; i < in.sections.size(); ++i) {
                perimeter.append(ColumnSheet::areaText(m.perimeter[i]));
                interior.append(ColumnSheet::areaText(m.interior[i]));
            }
            // Fc and units are on the sheet; the label must fit beside the lists.
            form.setTextOf(row.result, u"de %1  外 %2  内 %3"_s.arg(Number::format("%.0f", m.de),
                                           perimeter.join(u"/"_s), interior.join(u"/"_s)));
        }
    }
    int next = 0;
    for (const ColumnRow &row : columnRows()) {
        if (form.text(row.symbol).trimmed().isEmpty())
            continue;
        const ColumnVerdict &v = r.columns.at(next++);
        const QString carries = v.slender ? u"細長比超過"_s : u"Aa %1"_s.arg(ColumnSheet::areaText(v.carries));
        form.setTextOf(row.result, u"%1  de %2  %3"_s.arg(carries, Number::format("%.0f", v.required),
                                       v.ok() ? u" OK"_s : u"*NG "_s + v.reason()));
    }
}

} // namespace ColumnBindings
