#include "timber/ColumnSizeCheck.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Resources of a static library are registered by hand, at global scope.
static void registerTables()
{
    Q_INIT_RESOURCE(timber_tables);
}

namespace {

constexpr double kLiveHouse = 1300; // 令85条, for columns and foundations
constexpr double kLiveOffice = 1800;
constexpr double kFloorDead = 610;
constexpr double kInnerWall = 200; // N/m² per 2.8 m of storey height
constexpr double kBeamUpper = 105; // beam depths assumed behind l
constexpr double kBeamFirst = 120;
// Far beyond any column, still a length a sheet shows.
constexpr double kMaxLength = 10000;
constexpr double kMaxArea = 1000;
constexpr double kMaxFc = 1000;

double round15(double v)
{
    return QString::number(v, 'g', 15).toDouble();
}

const QString kNone = u"ー"_s;
const QString kEzoTodo = u"えぞまつ及びとどまつ"_s;

struct StandardText
{
    TimberStandard standard;
    const char16_t *name;
    const char16_t *shortName;
};

constexpr StandardText kStandards[] = {
    {TimberStandard::Machine, u"JAS機械等級区分構造用製材", u"機械等級"},
    {TimberStandard::Visual, u"JAS目視等級区分構造用製材", u"目視等級"},
    {TimberStandard::Ungraded, u"無等級材", u"無等級"},
    {TimberStandard::Glulam, u"JAS同一等級構成集成材", u"同一等級構成集成材"},
    {TimberStandard::Lvl, u"JASA種構造用単板積層材", u"A種構造用単板積層材"},
};

QList<ColumnStrength::Row> readTable()
{
    registerTables();
    QList<ColumnStrength::Row> out;
    QFile file(u":/sk1/tables/column-fc.csv"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("column strength table missing from the resources");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].trimmed().split(u',');
        if (cells.size() != 4)
            qFatal("column strength table: bad line %d", int(i + 1));
        std::optional<TimberStandard> standard;
        for (const StandardText &s : kStandards) {
            if (cells[0] == QString::fromUtf16(s.name))
                standard = s.standard;
        }
        bool ok = false;
        const double fc = cells[3].toDouble(&ok);
        if (!standard || !ok || !(fc > 0))
            qFatal("column strength table: bad line %d", int(i + 1));
        out.append({*standard, cells[1], cells[2], fc});
    }
    return out;
}

// えぞまつ and とどまつ, visually graded, are one row of the table.
QString tableSpecies(TimberStandard standard, const QString &species)
{
    if (standard == TimberStandard::Visual && (species == u"えぞまつ" || species == u"とどまつ"))
        return kEzoTodo;
    return species;
}

bool finitePositive(double v, double max)
{
    return std::isfinite(v) && v > 0 && v <= max;
}

QString positiveUpTo(double max)
{
    return u"0 より大きく %1 以下の数値を入力してください。"_s.arg(max);
}

} // namespace

QString ColumnMaterial::label() const
{
    const QString shortName = ColumnStrength::standardShortName(standard);
    switch (standard) {
    case TimberStandard::Typed:
        return u"Fc %1 N/mm2（指定）"_s.arg(fc);
    case TimberStandard::Ungraded:
        return species + u" "_s + shortName;
    case TimberStandard::Glulam:
    case TimberStandard::Lvl:
        return shortName + u" "_s + grade;
    case TimberStandard::Machine:
    case TimberStandard::Visual:
        break;
    }
    return species + u" "_s + shortName + u" "_s + grade;
}

namespace ColumnStrength {

const QList<Row> &rows()
{
    static const QList<Row> table = readTable();
    return table;
}

QString standardName(TimberStandard standard)
{
    for (const StandardText &s : kStandards) {
        if (s.standard == standard)
            return QString::fromUtf16(s.name);
    }
    return u"指定強度"_s;
}

QString standardShortName(TimberStandard standard)
{
    for (const StandardText &s : kStandards) {
        if (s.standard == standard)
            return QString::fromUtf16(s.shortName);
    }
    return u"指定強度"_s;
}

QStringList species(TimberStandard standard)
{
    QStringList out;
    for (const Row &r : rows()) {
        if (r.standard == standard && !out.contains(r.species))
            out.append(r.species);
    }
    return out;
}

QStringList grades(TimberStandard standard, const QString &species)
{
    const QString wanted = tableSpecies(standard, species);
    QStringList out;
    for (const Row &r : rows()) {
        if (r.standard == standard && r.species == wanted)
            out.append(r.grade);
    }
    return out;
}

Lookup find(const ColumnMaterial &m)
{
    Lookup out;
    const QString name = standardName(m.standard);
    const QString wanted = tableSpecies(m.standard, m.species.trimmed());
    const QStringList offered = species(m.standard);
    if (!offered.contains(wanted)) {
        out.speciesWrong = true;
        out.problem = u"%1に樹種「%2」はありません（%3 のいずれか）。"_s.arg(
            name, m.species, offered.join(u"、"_s));
        return out;
    }
    const QString grade = m.grade.trimmed();
    for (const Row &r : rows()) {
        if (r.standard == m.standard && r.species == wanted && r.grade == grade) {
            out.fc = r.fc;
            return out;
        }
    }
    out.problem = u"%1の「%2」に等級「%3」はありません（%4 のいずれか）。"_s.arg(
        name, wanted, m.grade, grades(m.standard, wanted).join(u"、"_s));
    return out;
}

} // namespace ColumnStrength

QString ColumnSection::key() const
{
    if (b == d)
        return QString::number(b);
    return QString::number(b) + u"×"_s + QString::number(d);
}

QString ColumnVerdict::reason() const
{
    QStringList parts;
    if (slender)
        parts.append(u"細長比超過"_s);
    if (overloaded)
        parts.append(u"負担面積超過"_s);
    if (thin)
        parts.append(u"小径不足"_s);
    return parts.join(u"・"_s);
}

int ColumnResult::failing() const
{
    return int(std::count_if(columns.begin(), columns.end(), [](const ColumnVerdict &c) { return !c.ok(); }));
}

namespace ColumnSize {

double roundUp(double v)
{
    return std::ceil(round15(v));
}

double roundDown(double v, int digits)
{
    const double scale = std::pow(10.0, digits);
    return std::floor(round15(round15(v) * scale)) / scale;
}

Loads loads(const Building &b)
{
    Loads out;
    const double z2 = BuildingWeight::compute(b).z2;
    double solar = 0;
    if (b.solar == Building::Solar::Standard)
        solar = 200 * z2;
    else if (b.solar == Building::Solar::Mass)
        solar = b.solarMass * 9.8 / (b.storeys == 2 ? std::max(b.af1, b.af2) : b.af1);
    const double finish = BuildingWeight::finishLoad(b.finish);
    out.roof = (BuildingWeight::roofLoad(b.roof) * z2 + solar + b.ceilingInsulation) / 1000;
    out.wall1 = BuildingWeight::wallLoad(b.h1, finish, b.wallInsulation) / 1000;
    out.inner1 = kInnerWall * b.h1 / 2.8 / 1000;
    out.floor = (kFloorDead + (b.office ? kLiveOffice : kLiveHouse)) / 1000;
    if (b.storeys != 2) {
        out.perimeter1 = out.roof + 0.5 * out.wall1;
        out.interior1 = out.roof + 0.5 * out.inner1;
        return out;
    }
    out.wall2 = BuildingWeight::wallLoad(b.h2, finish, b.wallInsulation) / 1000;
    out.inner2 = kInnerWall * b.h2 / 2.8 / 1000;
    out.perimeter2 = out.roof + 0.5 * out.wall2;
    out.interior2 = out.roof + 0.5 * out.inner2;
    out.perimeter1 = out.roof + out.wall2 + out.floor + 0.5 * out.wall1;
    out.interior1 = out.roof + out.inner2 + out.floor + 0.5 * out.inner1;
    return out;
}

double clearHeight(const Building &b, int storey)
{
    if (storey == 2)
        return round15(b.h2 * 1000 - kBeamUpper);
    return round15(b.h1 * 1000 - (b.storeys == 2 ? kBeamFirst : kBeamUpper));
}

double d0(double wd, double ae, double fc)
{
    return std::sqrt(wd * ae / (1.1 / 3 * fc) * 1000);
}

double dbe(double l, double d0)
{
    double v;
    if (l / 52.7 > d0)
        v = std::pow(12 * l * l / 3000 * d0 * d0, 0.25);
    else if (l / 8.66 < d0)
        v = d0;
    else
        v = l / 75.05 + std::sqrt(std::pow(l / 75.05, 2) + d0 * d0 / 1.3);
    return roundUp(v);
}

double dse(double l)
{
    return roundUp(std::sqrt(12.0) * l / 150);
}

ColumnArea area(double l, const ColumnSection &s, double fc, double wd)
{
    ColumnArea out;
    const double db = std::min(s.b, s.d);
    out.lambda = 3.46 * l / db;
    if (round15(l / db) > kSlenderLimit) {
        out.slender = true;
        return out;
    }
    if (out.lambda <= 30)
        out.eta = 1;
    else if (out.lambda <= 100)
        out.eta = 1.3 - 0.01 * out.lambda;
    else
        out.eta = 3000 / (out.lambda * out.lambda);
    out.area = roundDown(1.1 / 3 * out.eta * fc * s.b * s.d / wd / 1000, 1);
    return out;
}

namespace {

std::optional<ColumnProblem> materialProblem(const ColumnMaterial &m, bool column)
{
    if (m.standard == TimberStandard::Typed) {
        if (!finitePositive(m.fc, kMaxFc))
            return ColumnProblem{column ? ColumnField::ColumnFc : ColumnField::MaterialFc, 0, 0,
                positiveUpTo(kMaxFc), std::nullopt};
        return std::nullopt;
    }
    const ColumnStrength::Lookup found = ColumnStrength::find(m);
    if (found.fc)
        return std::nullopt;
    ColumnField field;
    if (column)
        field = found.speciesWrong ? ColumnField::ColumnSpecies : ColumnField::ColumnGrade;
    else
        field = found.speciesWrong ? ColumnField::MaterialSpecies : ColumnField::MaterialGrade;
    return ColumnProblem{field, 0, 0, found.problem, std::nullopt};
}

double strength(const ColumnMaterial &m)
{
    if (m.standard == TimberStandard::Typed)
        return m.fc;
    return ColumnStrength::find(m).fc.value_or(0);
}

} // namespace

std::optional<ColumnProblem> check(const ColumnInput &in)
{
    if (const std::optional<BuildingProblem> p = BuildingWeight::check(in.building))
        return ColumnProblem{ColumnField::Building, 0, 0, p->reason, p};
    const bool two = in.building.storeys == 2;
    for (int storey : {1, 2}) {
        if (storey == 2 && !two)
            break;
        const QList<ColumnMaterial> &list = storey == 1 ? in.materials1 : in.materials2;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (std::optional<ColumnProblem> p = materialProblem(list[i], false)) {
                p->storey = storey;
                p->index = int(i);
                return p;
            }
        }
    }
    for (qsizetype i = 0; i < in.sections.size(); ++i) {
        if (!finitePositive(in.sections[i].b, kMaxLength))
            return ColumnProblem{ColumnField::SectionB, 0, int(i), positiveUpTo(kMaxLength), std::nullopt};
        if (!finitePositive(in.sections[i].d, kMaxLength))
            return ColumnProblem{ColumnField::SectionD, 0, int(i), positiveUpTo(kMaxLength), std::nullopt};
    }
    for (qsizetype i = 0; i < in.columns.size(); ++i) {
        const ColumnEntry &c = in.columns[i];
        auto at = [i](ColumnField f, const QString &why) {
            return ColumnProblem{f, 0, int(i), why, std::nullopt};
        };
        if (c.storey < 1 || c.storey > in.building.storeys)
            return at(ColumnField::ColumnStorey,
                two ? u"1 か 2 を入力してください。"_s : u"平屋建てでは 1 を入力してください。"_s);
        if (!finitePositive(c.b, kMaxLength))
            return at(ColumnField::ColumnB, positiveUpTo(kMaxLength));
        if (!finitePositive(c.d, kMaxLength))
            return at(ColumnField::ColumnD, positiveUpTo(kMaxLength));
        if (std::optional<ColumnProblem> p = materialProblem(c.material, true)) {
            p->index = int(i);
            return p;
        }
        if (!finitePositive(c.area, kMaxArea))
            return at(ColumnField::ColumnArea, positiveUpTo(kMaxArea));
    }
    return std::nullopt;
}

ColumnResult calculate(const ColumnInput &in)
{
    ColumnResult out;
    const Building &b = in.building;
    const Loads w = loads(b);
    const bool two = b.storeys == 2;
    for (int storey : {2, 1}) {
        if (storey == 2 && !two)
            continue;
        ColumnStoreyResult s;
        s.storey = storey;
        s.l = clearHeight(b, storey);
        s.wdPerimeter = storey == 2 ? w.perimeter2 : w.perimeter1;
        s.wdInterior = storey == 2 ? w.interior2 : w.interior1;
        s.d0 = d0(s.wdPerimeter, kStandardArea, kStandardFc);
        s.dbe = dbe(s.l, s.d0);
        s.dse = dse(s.l);
        s.de = std::max(s.dbe, s.dse);
        s.ratio = roundDown(s.l / s.de, 1);
        for (const ColumnMaterial &m : storey == 2 ? in.materials2 : in.materials1) {
            ColumnMaterialResult r;
            r.fc = strength(m);
            r.d0 = d0(s.wdPerimeter, kStandardArea, r.fc);
            r.de = std::max(dbe(s.l, r.d0), s.dse);
            for (const ColumnSection &section : in.sections) {
                r.perimeter.append(area(s.l, section, r.fc, s.wdPerimeter));
                r.interior.append(area(s.l, section, r.fc, s.wdInterior));
            }
            s.materials.append(r);
        }
        out.storeys.append(s);
    }
    for (const ColumnEntry &c : in.columns) {
        ColumnVerdict v;
        v.symbol = c.symbol;
        v.storey = c.storey;
        const double l = clearHeight(b, c.storey);
        const bool interior = c.position == ColumnPosition::Interior;
        if (c.storey == 2)
            v.wd = interior ? w.interior2 : w.perimeter2;
        else
            v.wd = interior ? w.interior1 : w.perimeter1;
        v.fc = strength(c.material);
        v.carries = area(l, {c.b, c.d}, v.fc, v.wd);
        v.required = std::max(dbe(l, d0(v.wd, c.area, v.fc)), dse(l));
        v.side = std::min(c.b, c.d);
        v.slender = v.carries.slender;
        v.overloaded = !v.slender && c.area > v.carries.area;
        v.thin = v.side < v.required;
        out.columns.append(v);
    }
    return out;
}

} // namespace ColumnSize
