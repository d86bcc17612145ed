#include "project/ProjectFile.h"

#include "form/JsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A file that cannot be a project; the message names the member.
struct Refusal
{
    QString message;
};

[[noreturn]] void refuse(const QString &message)
{
    throw Refusal{message};
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

QString qs(const Json &v)
{
    return QString::fromStdString(v.get<std::string>());
}

Json textOrNull(const QString &s)
{
    return s.isEmpty() ? Json() : Json(utf8(s));
}

// The object itself where it is one (so its unknown members stay), else a new one.
Json objectFrom(const Json &doc, const char *key)
{
    if (doc.is_object() && doc.contains(key) && doc.at(key).is_object())
        return doc.at(key);
    return Json::object();
}

Json rowToJson(const ScheduleRow &row)
{
    Json out = Json::object();
    if (!row.extra.isEmpty()) {
        Json extra
            = Json::parse(row.extra.constData(), row.extra.constData() + row.extra.size(), nullptr, false);
        if (extra.is_object())
            out = extra;
    }
    Json inputs = Json::object();
    for (const ControlValue &v : row.inputs)
        inputs[utf8(v.name)] = v.byIndex ? Json(v.index) : Json(utf8(v.text));
    Json results = Json::object();
    for (const auto &[name, text] : row.results)
        results[utf8(name)] = utf8(text);
    out["inputs"] = inputs;
    out["results"] = results;
    out["verdict"] = textOrNull(row.verdict);
    out["error"] = textOrNull(row.error);
    return out;
}

QString rowWhere(const QString &title, size_t index)
{
    return u"%1の %2 行目"_s.arg(title).arg(index + 1);
}

ScheduleRow rowFromJson(const Json &v, const QStringList &allowed, const QString &where)
{
    if (!v.is_object())
        refuse(u"%1がオブジェクトではありません。"_s.arg(where));
    ScheduleRow row;
    Json extra = Json::object();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string &key = it.key();
        if (key == "inputs") {
            if (!it->is_object())
                refuse(u"%1の \"inputs\" がオブジェクトではありません。"_s.arg(where));
            for (auto in = it->begin(); in != it->end(); ++in) {
                const QString name = QString::fromStdString(in.key());
                if (!allowed.contains(name))
                    refuse(u"%1：入力「%2」はこの検討にありません。"_s.arg(where, name));
                ControlValue cv;
                cv.name = name;
                if (in->is_number_integer() && in->get<long long>() >= -1 && in->get<long long>() < 100000) {
                    cv.byIndex = true;
                    cv.index = in->get<int>();
                } else if (in->is_string()) {
                    cv.text = qs(*in);
                } else {
                    refuse(
                        u"%1：入力「%2」の値は文字列か項目番号（整数）で書いてください。"_s.arg(where, name));
                }
                row.inputs.append(cv);
            }
        } else if (key == "results") {
            if (!it->is_object())
                refuse(u"%1の \"results\" がオブジェクトではありません。"_s.arg(where));
            for (auto r = it->begin(); r != it->end(); ++r) {
                if (!r->is_string())
                    refuse(u"%1：結果「%2」の値が文字列ではありません。"_s.arg(
                        where, QString::fromStdString(r.key())));
                row.results.append({QString::fromStdString(r.key()), qs(*r)});
            }
        } else if (key == "verdict") {
            if (!it->is_null() && !(it->is_string() && (*it == "OK" || *it == "NG")))
                refuse(u"%1の \"verdict\" は \"OK\"、\"NG\" か null です。"_s.arg(where));
            row.verdict = it->is_null() ? QString() : qs(*it);
        } else if (key == "error") {
            if (!it->is_null() && !it->is_string())
                refuse(u"%1の \"error\" は文字列か null です。"_s.arg(where));
            row.error = it->is_null() ? QString() : qs(*it);
        } else {
            extra[key] = *it;
        }
    }
    if (!extra.empty())
        row.extra = QByteArray::fromStdString(extra.dump());
    return row;
}

QString readText(const Json &object, const char *key, const QString &caption)
{
    if (!object.contains(key) || object.at(key).is_null())
        return QString();
    if (!object.at(key).is_string())
        refuse(u"「%1」の値が文字列ではありません。"_s.arg(caption));
    return qs(object.at(key));
}

double readNumber(
    const Json &object, const char *key, const QString &caption, double fallback, double low, double high)
{
    if (!object.contains(key))
        return fallback;
    const Json &v = object.at(key);
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < low || v.get<double>() > high)
        refuse(u"出力設定「%1」の値が正しくありません（%2 から %3 までの数値）。"_s.arg(
            caption, QString::number(low), QString::number(high)));
    return v.get<double>();
}

Json outputJson(const Json &old, double style, double pitch, double y, double x, double scale)
{
    Json o = old.is_object() ? old : Json::object();
    o["style"] = int(style);
    o["pitch"] = pitch;
    o["yDistance"] = y;
    o["xDistance"] = x;
    o["scale"] = scale;
    return o;
}

Project parse(const QByteArray &bytes)
{
    // The cases' strict reader: a member written twice is refused, not
    // silently taken from its last place.
    Json doc;
    QString error;
    if (!JsonText::parse(bytes, &doc, &error))
        refuse(u"ファイルが壊れています。%1"_s.arg(error));
    if (!doc.is_object() || !doc.contains("format") || doc.at("format") != ProjectFile::kFormat)
        refuse(u"SK1 のプロジェクトファイルではありません（\"format\" が \"%1\" ではありません）。"_s.arg(
            QString::fromLatin1(ProjectFile::kFormat)));
    if (!doc.contains("version") || !doc.at("version").is_number_integer()
        || doc.at("version").get<long long>() < 1)
        refuse(u"ファイルの \"version\" が正しくありません（1 以上の整数）。"_s);
    const long long version = doc.at("version").get<long long>();
    if (version > ProjectFile::kVersion)
        refuse(
            u"このファイルは新しいバージョンの SK1 で保存されています（形式 %1、このプログラムは %2 まで）。"
            u"新しいバージョンの SK1 で開いてください。"_s.arg(version)
                .arg(ProjectFile::kVersion));

    Project p;
    const Json project = objectFrom(doc, "project");
    if (doc.contains("project") && !doc.at("project").is_object())
        refuse(u"\"project\" がオブジェクトではありません。"_s);
    p.info.name = readText(project, "name", u"物件名"_s);
    p.info.address = readText(project, "address", u"所在地"_s);
    p.info.designer = readText(project, "designer", u"設計者"_s);
    p.info.date = readText(project, "date", u"作成日"_s);

    const Json output = objectFrom(doc, "output");
    const Json opening = objectFrom(output, "opening");
    const Json timber = objectFrom(output, "timber");
    auto readOutput = [](const Json &o, auto &rec) {
        rec.styleNumber = int(readNumber(o, "style", u"出力文字NO"_s, rec.styleNumber, 1, 60));
        rec.lineSpacing = readNumber(o, "pitch", u"文字間隔"_s, rec.lineSpacing, -1e6, 1e6);
        rec.yDistance = readNumber(o, "yDistance", u"基準点からの Ｙ方向距離"_s, rec.yDistance, -1e6, 1e6);
        rec.xDistance = readNumber(o, "xDistance", u"基準点からの Ｘ方向距離"_s, rec.xDistance, -1e6, 1e6);
        rec.scale = readNumber(o, "scale", u"出力先のｽｹ-ﾙ"_s, rec.scale, 1e-6, 1e6);
    };
    readOutput(opening, p.openingOutput);
    readOutput(timber, p.timberOutput);
    p.timberOutput.calculationType = int(readNumber(timber, "jointOutput", u"仕口の出力"_s, 0, 0, 1));

    if (doc.contains("schedules") && !doc.at("schedules").is_object())
        refuse(u"\"schedules\" がオブジェクトではありません。"_s);
    const Json schedules = objectFrom(doc, "schedules");
    for (ScheduleKind kind : kScheduleKinds) {
        const ScheduleInfo &info = scheduleInfo(kind);
        const std::string key = utf8(info.key);
        if (!schedules.contains(key) || schedules.at(key).is_null())
            continue;
        const Json &list = schedules.at(key);
        if (!list.is_array())
            refuse(u"%1の一覧（\"%2\"）が配列ではありません。"_s.arg(info.title, info.key));
        for (size_t i = 0; i < list.size(); ++i)
            p.rows(kind).append(rowFromJson(list.at(i), info.inputs, rowWhere(info.title, i)));
    }
    if (doc.contains("wall") && !doc.at("wall").is_null()) {
        p.wall.present = true;
        p.wall.row = rowFromJson(doc.at("wall"), wallInputNames(), u"必要壁量"_s);
    }
    if (doc.contains("column") && !doc.at("column").is_null()) {
        p.column.present = true;
        p.column.row = rowFromJson(doc.at("column"), columnInputNames(), u"柱の小径"_s);
    }
    // The frames' tabs as saved; files before them have none.
    if (doc.contains("tabs") && !doc.at("tabs").is_null()) {
        if (!doc.at("tabs").is_object())
            refuse(u"\"tabs\" がオブジェクトではありません。"_s);
        const Json &tabs = doc.at("tabs");
        for (int f = 0; f < int(kFrames.size()); ++f) {
            const std::string key = utf8(kFrames.at(f));
            if (!tabs.contains(key) || tabs.at(key).is_null())
                continue;
            p.tabs[f].present = true;
            p.tabs[f].row = rowFromJson(tabs.at(key), frameInputNames(kFrames.at(f)),
                f == 0 ? u"開口部の入力"_s : u"軸組の入力"_s);
        }
    }
    // Files before the question was kept have no answer: ask again.
    if (doc.contains("tableMethodConfirmed")) {
        if (!doc.at("tableMethodConfirmed").is_boolean())
            refuse(u"\"tableMethodConfirmed\"（令和7年3月以前の基準の確認）は true か false です。"_s);
        p.tableMethodConfirmed = doc.at("tableMethodConfirmed").get<bool>();
    }
    p.source = bytes;
    return p;
}

} // namespace

namespace ProjectFile {

QByteArray toJson(const Project &p)
{
    Json doc = Json::object();
    if (!p.source.isEmpty()) {
        Json old = Json::parse(p.source.constData(), p.source.constData() + p.source.size(), nullptr, false);
        if (old.is_object())
            doc = old;
    }
    doc["format"] = kFormat;
    doc["version"] = kVersion;

    Json project = objectFrom(doc, "project");
    project["name"] = utf8(p.info.name);
    project["address"] = utf8(p.info.address);
    project["designer"] = utf8(p.info.designer);
    project["date"] = utf8(p.info.date);
    doc["project"] = project;

    Json output = objectFrom(doc, "output");
    const OpeningOutputSettings &o = p.openingOutput;
    output["opening"] = outputJson(
        objectFrom(output, "opening"), o.styleNumber, o.lineSpacing, o.yDistance, o.xDistance, o.scale);
    const TimberOutputSettings &t = p.timberOutput;
    Json timber = outputJson(
        objectFrom(output, "timber"), t.styleNumber, t.lineSpacing, t.yDistance, t.xDistance, t.scale);
    timber["jointOutput"] = t.calculationType;
    output["timber"] = timber;
    doc["output"] = output;

    Json schedules = objectFrom(doc, "schedules");
    for (ScheduleKind kind : kScheduleKinds) {
        Json list = Json::array();
        for (const ScheduleRow &row : p.rows(kind))
            list.push_back(rowToJson(row));
        schedules[utf8(scheduleInfo(kind).key)] = list;
    }
    doc["schedules"] = schedules;
    doc["wall"] = p.wall.present ? rowToJson(p.wall.row) : Json();
    doc["column"] = p.column.present ? rowToJson(p.column.row) : Json();
    Json tabs = objectFrom(doc, "tabs");
    for (int f = 0; f < int(kFrames.size()); ++f)
        tabs[utf8(kFrames.at(f))] = p.tabs[f].present ? rowToJson(p.tabs[f].row) : Json();
    doc["tabs"] = tabs;
    doc["tableMethodConfirmed"] = p.tableMethodConfirmed;
    return QByteArray::fromStdString(doc.dump(2, ' ', false, Json::error_handler_t::replace)) + '\n';
}

bool fromJson(const QByteArray &bytes, Project *project, QString *error)
{
    try {
        Project p = parse(bytes);
        *project = std::move(p);
        return true;
    } catch (const Refusal &r) {
        *error = r.message;
    } catch (const Json::exception &e) {
        *error = u"ファイルが壊れています（%1）。"_s.arg(QString::fromUtf8(e.what()));
    }
    return false;
}

bool save(const QString &path, const Project &project, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QByteArray bytes = toJson(project);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = u"プロジェクトファイル「%1」に書き込めません（%2）。"_s.arg(shown, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = u"プロジェクトファイル「%1」を保存できません（%2）。元のファイルはそのままです。"_s.arg(
            shown, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

bool load(const QString &path, Project *project, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        *error = u"プロジェクトファイル「%1」を開けません。"_s.arg(shown);
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    if (file.error() != QFileDevice::NoError || !fromJson(bytes, project, &why)) {
        *error = u"プロジェクトファイル「%1」を開けません。\n%2"_s.arg(
            shown, why.isEmpty() ? u"読み込み中にエラーが起きました。"_s : why);
        return false;
    }
    return true;
}

QString dialogFilter()
{
    return u"SK1 プロジェクト (*.sk1p)"_s;
}

QString defaultSuffix()
{
    return u"sk1p"_s;
}

} // namespace ProjectFile
