#include "batch/Sk1Check.h"

#include "project/ProjectFile.h"
#include "project/ProjectRunner.h"
#include "project/ScheduleTable.h"
#include "project/RoomVerdicts.h"
#include "output/ExportFile.h"
#include "output/SheetOutput.h"
#include "report/ProjectReport.h"

#include <QDate>
#include <QDir>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

Json textOrNull(const QString &s)
{
    return s.isEmpty() ? Json() : Json(s.toStdString());
}

Json rowJson(const ScheduleRow &r)
{
    Json inputs = Json::object();
    for (const ControlValue &v : r.inputs)
        inputs[v.name.toStdString()] = v.byIndex ? Json(v.index) : Json(v.text.toStdString());
    Json results = Json::object();
    for (const auto &[name, text] : r.results)
        results[name.toStdString()] = text.toStdString();
    Json out = Json::object();
    out["inputs"] = inputs;
    out["results"] = results;
    out["verdict"] = textOrNull(r.verdict);
    out["error"] = textOrNull(r.error);
    return out;
}

// The column data with each listed column's symbol, result and verdict.
Json columnJson(const ScheduleRow &r)
{
    Json out = rowJson(r);
    Json columns = Json::array();
    for (const QStringList &cells : ScheduleTable::columnRows(r)) {
        columns.push_back({{"symbol", cells.at(0).toStdString()}, {"result", cells.at(5).toStdString()},
            {"verdict", cells.at(6).toStdString()}});
    }
    out["columns"] = columns;
    return out;
}

// Every row with its results, in schedule order.
QByteArray reportJson(const Project &p, const QString &file)
{
    Json doc = Json::object();
    doc["file"] = QDir::toNativeSeparators(file).toStdString();
    doc["project"] = {{"name", p.info.name.toStdString()}, {"address", p.info.address.toStdString()},
        {"designer", p.info.designer.toStdString()}, {"date", p.info.date.toStdString()}};
    Json rows = Json::array();
    for (ScheduleKind kind : kScheduleKinds) {
        const QList<ScheduleRow> &list = p.rows(kind);
        for (int i = 0; i < list.size(); ++i) {
            const ScheduleRow &r = list.at(i);
            Json row = Json::object();
            row["check"] = scheduleInfo(kind).key.toStdString();
            row["no"] = i + 1;
            row["room"] = Project::roomOf(kind, r).toStdString();
            row["code"] = Project::codeOf(kind, r).toStdString();
            row["nameMissing"] = Project::nameMissing(kind, r);
            row.update(rowJson(r));
            rows.push_back(row);
        }
    }
    doc["rows"] = rows;
    Json rooms = Json::array();
    for (const RoomVerdict &room : RoomVerdicts::all(p)) {
        Json r = Json::object();
        r["check"] = room.storey ? "fireAccess" : scheduleInfo(room.kind).key.toStdString();
        r[room.storey ? "storey" : "room"] = room.name.toStdString();
        Json numbers = Json::array();
        for (int i : room.rows)
            numbers.push_back(i + 1);
        r["rows"] = numbers;
        r["ratio"] = room.ratio.toStdString();
        r["floorArea"] = room.floorArea;
        r["requiredArea"] = room.requiredArea;
        r["providedArea"] = room.providedArea;
        r["verdict"] = room.verdictText().toStdString();
        r["error"] = textOrNull(room.error);
        rooms.push_back(r);
    }
    doc["rooms"] = rooms;
    doc["wall"] = p.wall.present ? rowJson(p.wall.row) : Json();
    doc["column"] = p.column.present ? columnJson(p.column.row) : Json();
    doc["ng"] = RoomVerdicts::ngCount(p);
    return QByteArray::fromStdString(doc.dump(2));
}

// What fails: each room or storey without an OK, each joint that is NG or
// did not calculate, the wall check; one line each.
QStringList failures(const Project &p)
{
    QStringList out;
    for (const RoomVerdict &room : RoomVerdicts::all(p)) {
        if (!room.passed)
            out.append(room.summary());
    }
    const QList<ScheduleRow> &joints = p.rows(ScheduleKind::Joint);
    for (int i = 0; i < joints.size(); ++i) {
        const ScheduleRow &r = joints.at(i);
        const QString symbol = Project::roomOf(ScheduleKind::Joint, r);
        if (!r.error.isEmpty())
            out.append(u"仕口 %1 行目「%2」：%3"_s.arg(i + 1).arg(symbol, r.error.simplified()));
        else if (r.isNg())
            out.append(u"仕口 %1 行目「%2」：NG"_s.arg(i + 1).arg(symbol));
    }
    if (p.wall.present && !p.wall.row.error.isEmpty())
        out.append(u"必要壁量：%1"_s.arg(p.wall.row.error.simplified()));
    else if (p.wall.present && p.wall.row.isNg())
        out.append(u"必要壁量：NG"_s);
    if (p.column.present && !p.column.row.error.isEmpty()) {
        out.append(u"柱の小径：%1"_s.arg(p.column.row.error.simplified()));
    } else if (p.column.present) {
        for (const QStringList &c : ScheduleTable::columnRows(p.column.row)) {
            if (c.last() != u"OK")
                out.append(u"柱の小径「%1」：%2"_s.arg(c.first(), c.at(5).simplified()));
        }
    }
    return out;
}

} // namespace

// sk1check project FILE.sk1p [--strict] [--pdf FILE]
// sk1check project --new FILE.sk1p --from CASE.json... [--name TEXT] [--strict] [--pdf FILE]
int Sk1CheckProject(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf)
{
    QString file, pdfFile, name;
    QStringList cases;
    bool create = false, strict = false, fromSeen = false;
    auto bad = [&](const QString &message) {
        err << message
            << u"\n使い方: sk1check project FILE.sk1p [--strict] [--pdf FILE]\n"
               u"        sk1check project --new FILE.sk1p --from CASE.json… [--name 物件名]\n"_s;
        return 2;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&](QString *target) {
            if (i + 1 >= args.size())
                return false;
            *target = args.at(++i);
            return true;
        };
        if (a == u"--strict") {
            strict = true;
            fromSeen = false;
        } else if (a == u"--new") {
            create = true;
            fromSeen = false;
        } else if (a == u"--pdf") {
            if (!value(&pdfFile))
                return bad(u"--pdf の後に PDF ファイルを指定してください。"_s);
            fromSeen = false;
        } else if (a == u"--name") {
            if (!value(&name))
                return bad(u"--name の後に物件名を指定してください。"_s);
            fromSeen = false;
        } else if (a == u"--from") {
            fromSeen = true;
        } else if (a.startsWith(u"--"_s)) {
            return bad(u"不明なオプション「%1」です。"_s.arg(a));
        } else if (fromSeen) {
            cases.append(a);
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return bad(u"余分な引数「%1」があります。"_s.arg(a));
        }
    }
    if (file.isEmpty())
        return bad(u"プロジェクトファイル（.sk1p）を指定してください。"_s);
    if (!create && !cases.isEmpty())
        return bad(u"--from は --new と一緒に使います。"_s);
    if (create && cases.isEmpty())
        return bad(u"--new には --from でケースファイルを一つ以上指定してください。"_s);

    Project project;
    QString error;
    if (create) {
        project.info.name = name;
        project.info.date = TitleDate(QDate::currentDate());
        for (const QString &c : std::as_const(cases)) {
            if (!ProjectRunner::addCase(project, c, &error)) {
                err << error << u'\n';
                return 1;
            }
        }
    } else if (!ProjectFile::load(file, &project, &error)) {
        err << error << u'\n';
        return 1;
    }
    ProjectRunner::recalculateAll(project);
    if (create && !ProjectFile::save(file, project, &error)) {
        err << error << u'\n';
        return 1;
    }
    out << QString::fromUtf8(reportJson(project, file)) << u'\n';
    out.flush();

    if (!pdfFile.isEmpty()) {
        QByteArray bytes;
        bool written = false;
        if (!pdf)
            error = u"PDF はこのプログラムからは書き出せません。"_s;
        else
            written = pdf(LayoutProjectReport(project, TitleDate(QDate::currentDate())), &bytes, &error)
                && WriteExportFile(pdfFile, bytes, u"PDF"_s, &error);
        if (!written) {
            err << error << u'\n';
            return 1;
        }
    }
    if (!strict)
        return 0;
    const QStringList failed = failures(project);
    for (const QString &line : failed)
        err << line << u'\n';
    return failed.isEmpty() ? 0 : 3;
}
