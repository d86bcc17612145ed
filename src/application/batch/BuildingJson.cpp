#include "batch/BuildingJson.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace BuildingJson {

namespace {

// A building file is a few hundred bytes (a column list a few thousand);
// anything far larger is not one.
constexpr qint64 kMaxFileSize = 1 << 20;

} // namespace

namespace {

QString keyText(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

[[noreturn]] void wrong(const char *key, const QString &expected)
{
    throw Refusal{u"キー「%1」の値が正しくありません（%2）。"_s.arg(keyText(key), expected)};
}

const Json *find(const Json &doc, const char *key, bool required)
{
    auto it = doc.find(key);
    if (it == doc.end()) {
        if (required)
            throw Refusal{u"キー「%1」がありません。"_s.arg(keyText(key))};
        return nullptr;
    }
    return &*it;
}

std::optional<double> number(const Json &doc, const char *key, bool required)
{
    const Json *v = find(doc, key, required);
    if (!v)
        return std::nullopt;
    if (!v->is_number())
        wrong(key, u"数値"_s);
    return v->get<double>();
}

std::optional<int> whole(const Json &doc, const char *key, bool required, int lo, int hi)
{
    const Json *v = find(doc, key, required);
    if (!v)
        return std::nullopt;
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
        wrong(key, u"%1 から %2 までの整数"_s.arg(lo).arg(hi));
    return int(v->get<long long>());
}

// The index of the text among the choices.
int choice(const Json &doc, const char *key, std::initializer_list<const char *> texts)
{
    const Json *v = find(doc, key, true);
    QStringList quoted;
    for (const char *t : texts)
        quoted.append(u"\"%1\""_s.arg(QString::fromLatin1(t)));
    if (v->is_string()) {
        int i = 0;
        for (const char *t : texts) {
            if (v->get<std::string>() == t)
                return i;
            ++i;
        }
    }
    wrong(key, quoted.join(u"、"_s) + u" のいずれか"_s);
}

const char *keyOf(BuildingField field)
{
    switch (field) {
    case BuildingField::Af1:
        return "af1";
    case BuildingField::Af2:
        return "af2";
    case BuildingField::H1:
        return "h1";
    case BuildingField::H2:
        return "h2";
    case BuildingField::Rise:
        return "rise";
    case BuildingField::Eaves:
        return "eaves";
    case BuildingField::gap:
        return "pitch";
    case BuildingField::SolarMass:
        return "solar";
    case BuildingField::CeilingInsulation:
        return "ceilingInsulation";
    case BuildingField::WallInsulation:
        return "wallInsulation";
    case BuildingField::C0:
        return "c0";
    case BuildingField::Grade:
        return "grade";
    case BuildingField::Z:
        return "z";
    case BuildingField::SnowDepth:
        return "snowDepth";
    case BuildingField::SnowUnit:
        return "snowUnit";
    }
    return "";
}

Building read(const Json &doc, const std::set<std::string> &also)
{
    if (!doc.is_object())
        throw Refusal{u"建物データは JSON のオブジェクト {…} で書いてください。"_s};
    static const std::set<std::string> known{"storeys", "use", "h1", "h2", "rise", "eaves", "pitch", "roof",
        "wall", "solar", "ceilingInsulation", "wallInsulation", "af1", "af2", "c0", "grade", "z", "snowDepth",
        "snowUnit"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!known.count(it.key()) && !also.count(it.key()))
            throw Refusal{
                u"キー「%1」はこのコマンドでは使えません。"_s.arg(QString::fromStdString(it.key()))};
    }

    Building b;
    b.storeys = *whole(doc, "storeys", true, 1, 2);
    const bool two = b.storeys == 2;
    b.office = choice(doc, "use", {"house", "office"}) == 1;
    b.h1 = *number(doc, "h1", true);
    b.h2 = number(doc, "h2", two).value_or(0);
    b.rise = *number(doc, "rise", true);
    b.eaves = *number(doc, "eaves", true);
    b.pitch = *number(doc, "pitch", true);
    b.roof = static_cast<Building::Roof>(choice(doc, "roof", {"tile", "slate", "metal"}));
    b.finish = static_cast<Building::Finish>(
        choice(doc, "wall", {"earth", "mortar", "siding", "metal", "board"}));

    const Json &solar = *find(doc, "solar", true);
    if (solar.is_string() && solar.get<std::string>() == "none") {
        b.solar = Building::Solar::None;
    } else if (solar.is_string() && solar.get<std::string>() == "standard") {
        b.solar = Building::Solar::Standard;
    } else if (solar.is_number()) {
        b.solar = Building::Solar::Mass;
        b.solarMass = solar.get<double>();
    } else {
        wrong("solar", u"\"none\"、\"standard\" または質量(kg)の数値"_s);
    }

    b.ceilingInsulation = number(doc, "ceilingInsulation", false).value_or(100);
    b.wallInsulation = number(doc, "wallInsulation", false).value_or(70);
    b.af1 = *number(doc, "af1", true);
    b.af2 = number(doc, "af2", two).value_or(0);
    b.c0 = *number(doc, "c0", true);
    b.grade = whole(doc, "grade", false, 1, 3).value_or(1);
    b.z = number(doc, "z", false).value_or(1);
    b.snowDepth = number(doc, "snowDepth", false).value_or(0);
    // A snow depth needs the authority's unit load with it.
    b.snowUnit = number(doc, "snowUnit", b.snowDepth != 0).value_or(0);

    if (const std::optional<BuildingProblem> p = BuildingWeight::check(b))
        throw Refusal{u"キー「%1」の値が正しくありません：%2"_s.arg(keyText(keyOf(p->field)), p->reason)};
    return b;
}

bool load(const QString &path, Json *doc, QTextStream &err)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << u"建物データのファイル「%1」を開けませんでした。\n"_s.arg(shown);
        return false;
    }
    if (file.size() > kMaxFileSize) {
        err << u"建物データのファイル「%1」は大きすぎます（%2 バイトまで）。\n"_s.arg(shown).arg(kMaxFileSize);
        return false;
    }
    // The same strict reader as the cases: a key written twice is refused,
    // not silently taken from its last mention.
    QString why;
    if (!JsonText::parse(file.readAll(), doc, &why)) {
        err << u"建物データのファイル「%1」は JSON として読めません：%2\n"_s.arg(shown, why);
        return false;
    }
    return true;
}

} // namespace BuildingJson
