#include "batch/Sk1Check.h"

#include "batch/BuildingJson.h"
#include "timber/ColumnSizeCheck.h"

#include <QDir>

#include <algorithm>
#include <string>

using namespace Qt::StringLiterals;
using BuildingJson::Refusal;

namespace {

// Where a value sits in the file, as the messages name it:
// "materials.1[0].grade", "columns[2].area".
std::string at(const std::string &parent, qsizetype index)
{
    return parent + '[' + std::to_string(index) + ']';
}

std::string member(const std::string &parent, const char *key)
{
    return parent.empty() ? std::string(key) : parent + '.' + key;
}

[[noreturn]] void refuse(const std::string &key, const QString &why)
{
    throw Refusal{u"キー「%1」の値が正しくありません：%2"_s.arg(QString::fromStdString(key), why)};
}

void onlyKeys(const Json &object, const std::string &path, std::initializer_list<const char *> keys)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char *k : keys)
            known = known || it.key() == k;
        if (!known)
            throw Refusal{u"キー「%1」はこのコマンドでは使えません。"_s.arg(
                QString::fromStdString(member(path, it.key().c_str())))};
    }
}

const Json &required(const Json &object, const std::string &path, const char *key)
{
    auto it = object.find(key);
    if (it == object.end())
        throw Refusal{u"キー「%1」がありません。"_s.arg(QString::fromStdString(member(path, key)))};
    return *it;
}

double number(const Json &object, const std::string &path, const char *key)
{
    const Json &v = required(object, path, key);
    if (!v.is_number())
        refuse(member(path, key), u"数値を入力してください。"_s);
    return v.get<double>();
}

QString text(const Json &object, const std::string &path, const char *key)
{
    const Json &v = required(object, path, key);
    if (!v.is_string())
        refuse(member(path, key), u"文字列で書いてください。"_s);
    return QString::fromStdString(v.get<std::string>());
}

const Json &array(const Json &v, const std::string &path)
{
    if (!v.is_array())
        refuse(path, u"配列 […] で書いてください。"_s);
    return v;
}

const Json &object(const Json &v, const std::string &path)
{
    if (!v.is_object())
        refuse(path, u"オブジェクト {…} で書いてください。"_s);
    return v;
}

constexpr const char *kStandards[] = {"machine", "visual", "ungraded", "glulam", "lvl"};

ColumnMaterial material(const Json &v, const std::string &path)
{
    object(v, path);
    ColumnMaterial m;
    if (v.contains("fc")) {
        onlyKeys(v, path, {"fc"});
        m.standard = TimberStandard::Typed;
        m.fc = number(v, path, "fc");
        return m;
    }
    onlyKeys(v, path, {"standard", "species", "grade"});
    const QString standard = text(v, path, "standard");
    bool found = false;
    for (std::size_t i = 0; i < std::size(kStandards); ++i) {
        if (standard == QLatin1StringView(kStandards[i])) {
            m.standard = static_cast<TimberStandard>(i);
            found = true;
        }
    }
    if (!found)
        refuse(member(path, "standard"),
            u"\"machine\"、\"visual\"、\"ungraded\"、\"glulam\"、\"lvl\" のいずれかを書いてください（指定強度は {\"fc\": 数値}）。"_s);
    m.species = text(v, path, "species");
    m.grade = text(v, path, "grade");
    return m;
}

ColumnInput input(const Json &doc)
{
    ColumnInput in;
    in.building = BuildingJson::read(doc, {"materials", "sections", "columns"});
    const bool two = in.building.storeys == 2;

    const Json &materials = object(required(doc, "", "materials"), "materials");
    onlyKeys(materials, "materials", two ? std::initializer_list<const char *>{"1", "2"}
                                         : std::initializer_list<const char *>{"1"});
    for (const char *storey : {"1", "2"}) {
        if (!materials.contains(storey))
            continue;
        const std::string path = member("materials", storey);
        const Json &list = array(materials[storey], path);
        QList<ColumnMaterial> &into = storey[0] == '1' ? in.materials1 : in.materials2;
        for (std::size_t i = 0; i < list.size(); ++i)
            into.append(material(list[i], at(path, qsizetype(i))));
    }

    if (doc.contains("sections")) {
        const Json &list = array(doc["sections"], "sections");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = at("sections", qsizetype(i));
            onlyKeys(object(list[i], path), path, {"b", "d"});
            in.sections.append({number(list[i], path, "b"), number(list[i], path, "d")});
        }
    }

    if (doc.contains("columns")) {
        const Json &list = array(doc["columns"], "columns");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = at("columns", qsizetype(i));
            const Json &c = object(list[i], path);
            onlyKeys(c, path, {"symbol", "storey", "position", "b", "d", "material", "area"});
            ColumnEntry e;
            e.symbol = text(c, path, "symbol");
            const Json &storey = required(c, path, "storey");
            if (!storey.is_number_integer())
                refuse(member(path, "storey"), two ? u"1 か 2 を入力してください。"_s : u"1 を入力してください。"_s);
            e.storey = int(std::clamp<long long>(storey.get<long long>(), -1, 3));
            const QString position = text(c, path, "position");
            if (position == u"perimeter")
                e.position = ColumnPosition::Perimeter;
            else if (position == u"interior")
                e.position = ColumnPosition::Interior;
            else
                refuse(member(path, "position"), u"\"perimeter\" か \"interior\" を書いてください。"_s);
            e.b = number(c, path, "b");
            e.d = number(c, path, "d");
            e.material = material(required(c, path, "material"), member(path, "material"));
            e.area = number(c, path, "area");
            in.columns.append(e);
        }
    }

    if (const std::optional<ColumnProblem> p = ColumnSize::check(in)) {
        auto column = [&p](const char *key) { return member(at("columns", p->index), key); };
        auto listed = [&p](const char *key) {
            return member(at(member("materials", std::to_string(p->storey).c_str()), p->index), key);
        };
        switch (p->field) {
        case ColumnField::Building:
            refuse(BuildingJson::keyOf(p->building->field), p->reason);
        case ColumnField::MaterialSpecies:
            refuse(listed("species"), p->reason);
        case ColumnField::MaterialGrade:
            refuse(listed("grade"), p->reason);
        case ColumnField::MaterialFc:
            refuse(listed("fc"), p->reason);
        case ColumnField::SectionB:
            refuse(member(at("sections", p->index), "b"), p->reason);
        case ColumnField::SectionD:
            refuse(member(at("sections", p->index), "d"), p->reason);
        case ColumnField::ColumnStorey:
            refuse(column("storey"), p->reason);
        case ColumnField::ColumnB:
            refuse(column("b"), p->reason);
        case ColumnField::ColumnD:
            refuse(column("d"), p->reason);
        case ColumnField::ColumnSpecies:
            refuse(column("material.species"), p->reason);
        case ColumnField::ColumnGrade:
            refuse(column("material.grade"), p->reason);
        case ColumnField::ColumnFc:
            refuse(column("material.fc"), p->reason);
        case ColumnField::ColumnArea:
            refuse(column("area"), p->reason);
        }
    }
    return in;
}

Json areaJson(const ColumnArea &a)
{
    if (a.slender)
        return "slender";
    return a.area;
}

Json resultJson(const ColumnInput &in, const ColumnResult &r)
{
    Json storeys = Json::object();
    for (const ColumnStoreyResult &s : r.storeys) {
        Json materials = Json::array();
        for (const ColumnMaterialResult &m : s.materials) {
            Json perimeter = Json::object();
            Json interior = Json::object();
            for (qsizetype i = 0; i < in.sections.size(); ++i) {
                const std::string key = in.sections[i].key().toStdString();
                perimeter[key] = areaJson(m.perimeter[i]);
                interior[key] = areaJson(m.interior[i]);
            }
            materials.push_back(Json{{"fc", m.fc}, {"de", m.de},
                {"areas", Json{{"perimeter", perimeter}, {"interior", interior}}}});
        }
        storeys[std::to_string(s.storey)] = Json{{"l", s.l}, {"wdPerimeter", s.wdPerimeter},
            {"wdInterior", s.wdInterior}, {"dbe", s.dbe}, {"dse", s.dse}, {"de", s.de}, {"ratio", s.ratio},
            {"materials", materials}};
    }
    Json columns = Json::array();
    for (const ColumnVerdict &c : r.columns) {
        columns.push_back(Json{{"symbol", c.symbol.toStdString()}, {"storey", c.storey},
            {"carries", areaJson(c.carries)}, {"required", c.required}, {"side", c.side},
            {"verdict", c.ok() ? "OK" : "NG"}});
    }
    return Json{{"storeys", storeys}, {"columns", columns}};
}

} // namespace

// sk1check column FILE.json: the minimum column size for a building, its
// materials, sections and columns described in FILE.json.
int Sk1CheckColumn(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1 || args.first().startsWith(u"--")) {
        err << u"使い方: sk1check column FILE.json\n"_s;
        err.flush();
        return 2;
    }
    const QString path = args.first();
    Json doc;
    if (!BuildingJson::load(path, &doc, err)) {
        err.flush();
        return 1;
    }
    try {
        if (!doc.is_object())
            throw Refusal{u"建物データは JSON のオブジェクト {…} で書いてください。"_s};
        const ColumnInput in = input(doc);
        QByteArray text;
        JsonText::write(text, resultJson(in, ColumnSize::calculate(in)));
        out << QString::fromUtf8(text) << u'\n';
        out.flush();
        return 0;
    } catch (const Json::exception &e) {
        err << u"建物データのファイル「%1」は JSON として読めません（%2）。\n"_s.arg(
            QDir::toNativeSeparators(path), QString::fromUtf8(e.what()));
    } catch (const Refusal &r) {
        err << u"建物データのファイル「%1」: %2\n"_s.arg(QDir::toNativeSeparators(path), r.message);
    }
    err.flush();
    return 1;
}
