#include "project/Project.h"
#include "project/ProjectFile.h"
#include "project/ProjectRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QPair<QString, QString>> resultsOf(const Project &p)
{
    QList<QPair<QString, QString>> out;
    for (ScheduleKind kind : kScheduleKinds) {
        for (const ScheduleRow &r : p.rows(kind)) {
            out.append({Project::keyOf(kind, r), r.verdict + u'|' + r.error});
            out += r.results;
        }
    }
    out += p.wall.row.results;
    out.append({u"wall"_s, p.wall.row.verdict + u'|' + p.wall.row.error});
    return out;
}

// The shape every saved file has; returns what does not fit, empty when it does.
QString schemaFault(const Json &doc)
{
    if (!doc.is_object())
        return u"not an object"_s;
    if (doc.value("format", Json()) != "sk1-project")
        return u"format"_s;
    if (!doc.value("version", Json()).is_number_integer())
        return u"version"_s;
    const Json &project = doc.value("project", Json());
    for (const char *key : {"name", "address", "designer", "date"}) {
        if (!project.is_object() || !project.value(key, Json()).is_string())
            return u"project."_s + QString::fromLatin1(key);
    }
    const Json &output = doc.value("output", Json());
    for (const char *key : {"opening", "timber"}) {
        const Json &o = output.value(key, Json());
        for (const char *n : {"style", "pitch", "yDistance", "xDistance", "scale"}) {
            if (!o.is_object() || !o.value(n, Json()).is_number())
                return u"output."_s + QString::fromLatin1(key) + u'.' + QString::fromLatin1(n);
        }
    }
    auto rowFault = [](const Json &row) -> QString {
        if (!row.is_object() || !row.value("inputs", Json()).is_object()
            || !row.value("results", Json()).is_object())
            return u"row members"_s;
        for (const auto &v : row.at("inputs"))
            if (!v.is_string() && !v.is_number_integer())
                return u"input value"_s;
        for (const auto &v : row.at("results"))
            if (!v.is_string())
                return u"result value"_s;
        const Json &verdict = row.value("verdict", Json(1));
        if (!verdict.is_null() && verdict != "OK" && verdict != "NG")
            return u"verdict"_s;
        if (!row.value("error", Json(1)).is_null() && !row.at("error").is_string())
            return u"error"_s;
        return QString();
    };
    const Json &schedules = doc.value("schedules", Json());
    for (const char *key : {"daylight", "ventilation", "smoke", "joint"}) {
        if (!schedules.is_object() || !schedules.value(key, Json()).is_array())
            return u"schedules."_s + QString::fromLatin1(key);
        for (const Json &row : schedules.at(key)) {
            const QString f = rowFault(row);
            if (!f.isEmpty())
                return QString::fromLatin1(key) + u": "_s + f;
        }
    }
    if (!doc.contains("wall"))
        return u"wall"_s;
    return doc.at("wall").is_null() ? QString() : rowFault(doc.at("wall"));
}

ScheduleRow row(ScheduleKind kind, const QString &room, const QString &code)
{
    ScheduleRow r;
    const ScheduleInfo &i = scheduleInfo(kind);
    r.inputs.append({i.room, false, room, -1});
    if (!i.code.isEmpty())
        r.inputs.append({i.code, false, code, -1});
    return r;
}

} // namespace

class TestAppProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripGivesTheSameResults();
    void refused_data();
    void refused();
    void unknownMembersKept();
    void rowsByKey();
    void frameTabsKept();
    void tableMethodAnswerKept();

private:
    Project built();
    QTemporaryDir m_dir;
};

void TestAppProject::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

Project TestAppProject::built()
{
    Project p;
    p.info = {u"山田邸"_s, u"東京都千代田区1-1"_s, u"設計 太郎"_s, u"2026-04-01"_s};
    for (const QString &name : {u"opening.json"_s, u"joint.json"_s, u"wall.json"_s}) {
        QString error;
        // Two rooms with two windows each (the bedroom's too small), two
        // rooms ventilated, one room with two smoke windows; three columns;
        // two storeys of walls.
        if (!ProjectRunner::addCase(p, QStringLiteral(SK1_TEST_DATA "/project/") + name, &error))
            qWarning("%s", qPrintable(error));
    }
    ProjectRunner::recalculateAll(p);
    return p;
}

void TestAppProject::roundTripGivesTheSameResults()
{
    const Project p = built();
    QCOMPARE(p.rows(ScheduleKind::Daylight).size(), 4);
    QCOMPARE(p.rows(ScheduleKind::Ventilation).size(), 2);
    QCOMPARE(p.rows(ScheduleKind::Smoke).size(), 2);
    QCOMPARE(p.rows(ScheduleKind::Joint).size(), 3);
    QVERIFY(p.wall.present);
    for (ScheduleKind kind : kScheduleKinds) {
        for (const ScheduleRow &r : p.rows(kind)) {
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
            QVERIFY(!r.result(r.results.constFirst().first).isEmpty() || kind == ScheduleKind::Joint);
        }
    }
    QVERIFY2(p.wall.row.error.isEmpty(), qPrintable(p.wall.row.error));
    QVERIFY(p.wall.sheet.isValid());
    QCOMPARE(p.wall.row.inputIndex(u"ComboBox23"_s), 1);
    // The bedroom's windows are too small, the living room's first is enough alone.
    const QList<ScheduleRow> &day = p.rows(ScheduleKind::Daylight);
    QCOMPARE(day.at(0).verdict, u"OK"_s);
    QCOMPARE(day.at(3).verdict, u"NG"_s);
    QCOMPARE(Project::roomOf(ScheduleKind::Daylight, day.at(2)), u"寝室"_s);
    QCOMPARE(Project::codeOf(ScheduleKind::Daylight, day.at(3)), u"AW-4"_s);
    QVERIFY(!p.rows(ScheduleKind::Joint).at(0).result(u"Label25"_s).isEmpty());
    QVERIFY(p.ngCount() > 0);

    const QString path = m_dir.filePath(u"house.sk1p"_s);
    QString error;
    QVERIFY2(ProjectFile::save(path, p, &error), qPrintable(error));
    const QByteArray first = readFile(path);
    QVERIFY(first.contains("山田邸")); // UTF-8, not escaped

    Project back;
    QVERIFY2(ProjectFile::load(path, &back, &error), qPrintable(error));
    QCOMPARE(back.info, p.info);
    for (ScheduleKind kind : kScheduleKinds) {
        QCOMPARE(back.rows(kind).size(), p.rows(kind).size());
        for (int i = 0; i < p.rows(kind).size(); ++i)
            QCOMPARE(back.rows(kind).at(i).inputs, p.rows(kind).at(i).inputs);
    }
    QCOMPARE(back.wall.row.inputs, p.wall.row.inputs);
    QCOMPARE(resultsOf(back), resultsOf(p));

    ProjectRunner::recalculateAll(back);
    QCOMPARE(resultsOf(back), resultsOf(p));
    QCOMPARE(back.wall.sheet.lines.size(), p.wall.sheet.lines.size());
    QVERIFY2(ProjectFile::save(path, back, &error), qPrintable(error));
    QCOMPARE(readFile(path), first);

    const Json doc = Json::parse(first.toStdString());
    QCOMPARE(schemaFault(doc), QString());
}

// Both frames' tabs travel with the file; a file from before them has none.
void TestAppProject::frameTabsKept()
{
    Project p;
    p.tabs[1].present = true;
    p.tabs[1].row.inputs = {{u"ComboBox23"_s, true, QString(), 0}, {u"SaEdit7"_s, false, u"100"_s, -1}};
    p.tabs[1].row.results = {{u"Label100"_s, u" OK"_s}};
    const QByteArray bytes = ProjectFile::toJson(p);
    Project back;
    QString error;
    QVERIFY2(ProjectFile::fromJson(bytes, &back, &error), qPrintable(error));
    QVERIFY(!back.tabs[0].present);
    QVERIFY(back.tabs[1].present);
    QCOMPARE(back.tabs[1].row.inputs, p.tabs[1].row.inputs);
    QCOMPARE(back.tabs[1].row.results, p.tabs[1].row.results); // untrimmed

    Json doc = Json::parse(bytes.toStdString());
    doc.erase("tabs");
    Project old;
    QVERIFY2(ProjectFile::fromJson(QByteArray::fromStdString(doc.dump()), &old, &error), qPrintable(error));
    QVERIFY(!old.tabs[0].present && !old.tabs[1].present);

    doc["tabs"] = Json::object({{"timber", Json::object({{"inputs", Json::object({{"Nope1", "1"}})}})}});
    QVERIFY(!ProjectFile::fromJson(QByteArray::fromStdString(doc.dump()), &old, &error));
    QVERIFY2(error.contains(u"軸組の入力"_s) && error.contains(u"Nope1"_s), qPrintable(error));
}

// The old wall method is confirmed once per project, also across a reopen;
// a file from before the answer was kept asks again.
void TestAppProject::tableMethodAnswerKept()
{
    Project p;
    p.tableMethodConfirmed = true;
    const QByteArray bytes = ProjectFile::toJson(p);
    Project back;
    QString error;
    QVERIFY2(ProjectFile::fromJson(bytes, &back, &error), qPrintable(error));
    QVERIFY(back.tableMethodConfirmed);
    Project again;
    QVERIFY(ProjectFile::fromJson(ProjectFile::toJson(back), &again, &error));
    QVERIFY(again.tableMethodConfirmed);

    Json doc = Json::parse(bytes.toStdString());
    doc.erase("tableMethodConfirmed");
    Project old;
    QVERIFY2(ProjectFile::fromJson(QByteArray::fromStdString(doc.dump()), &old, &error), qPrintable(error));
    QVERIFY(!old.tableMethodConfirmed);

    doc["tableMethodConfirmed"] = "yes";
    Project kept = back;
    QVERIFY(!ProjectFile::fromJson(QByteArray::fromStdString(doc.dump()), &kept, &error));
    QVERIFY2(error.contains(u"tableMethodConfirmed"_s) && error.contains(u"令和7年3月以前の基準"_s),
        qPrintable(error));
    QVERIFY(kept.tableMethodConfirmed);
}

void TestAppProject::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    Project p;
    p.info.name = u"X"_s;
    p.rows(ScheduleKind::Joint).append(row(ScheduleKind::Joint, u"C1"_s, QString()));
    const QByteArray good = ProjectFile::toJson(p);
    auto edited = [&](const std::function<void(Json &)> &edit) {
        Json doc = Json::parse(good.toStdString());
        edit(doc);
        return QByteArray::fromStdString(doc.dump());
    };

    QTest::newRow("cut short") << good.left(good.size() / 2) << u"壊れています"_s;
    QTest::newRow("empty") << QByteArray() << u"壊れています"_s;
    QTest::newRow("bad UTF-8") << QByteArray("{\"format\": \"sk1-project\", \"x\": \"\xff\"}")
                               << u"壊れています"_s;
    QTest::newRow("member twice") << QByteArray("{\"format\": \"sk1-project\", \"version\": 1, \"version\": 1}")
                                  << u"「version」が重複しています"_s;
    QTest::newRow("newer version") << edited([](Json &d) { d["version"] = 2; }) << u"新しいバージョン"_s;
    QTest::newRow("version as text") << edited([](Json &d) { d["version"] = "1"; }) << u"\"version\""_s;
    QTest::newRow("other format") << edited([](Json &d) { d["format"] = "sk1-case"; })
                                  << u"プロジェクトファイルではありません"_s;
    QTest::newRow("array at the top") << QByteArray("[1]") << u"プロジェクトファイルではありません"_s;
    QTest::newRow("name a number") << edited([](Json &d) { d["project"]["name"] = 3; }) << u"「物件名」"_s;
    QTest::newRow("rows not a list") << edited([](Json &d) { d["schedules"]["joint"] = Json::object(); })
                                     << u"仕口の一覧"_s;
    QTest::newRow("input a list") << edited([](Json &d) {
        d["schedules"]["joint"][0]["inputs"]["ComboBox1"] = Json::array();
    }) << u"仕口の 1 行目：入力「ComboBox1」"_s;
    QTest::newRow("unknown input") << edited([](Json &d) {
        d["schedules"]["joint"][0]["inputs"]["SaEdit99"] = "1";
    }) << u"入力「SaEdit99」はこの検討にありません"_s;
    QTest::newRow("verdict") << edited([](Json &d) { d["schedules"]["joint"][0]["verdict"] = "ok"; })
                             << u"\"verdict\""_s;
    QTest::newRow("scale zero") << edited([](Json &d) { d["output"]["opening"]["scale"] = 0; })
                                << u"出力設定「出力先のｽｹ-ﾙ」"_s;
}

void TestAppProject::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    Project before;
    before.info.name = u"開いていた物件"_s;
    before.rows(ScheduleKind::Daylight).append(row(ScheduleKind::Daylight, u"居間"_s, u"AW-1"_s));
    Project p = before;
    QString error;
    QVERIFY(!ProjectFile::fromJson(bytes, &p, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(p.info, before.info);
    QCOMPARE(p.rows(ScheduleKind::Daylight).size(), 1);

    const QString path = m_dir.filePath(u"refused.sk1p"_s);
    QVERIFY(writeFile(path, bytes));
    QVERIFY(!ProjectFile::load(path, &p, &error));
    QVERIFY2(error.contains(u"refused.sk1p"_s) && error.contains(message), qPrintable(error));
    QCOMPARE(readFile(path), bytes);
}

void TestAppProject::unknownMembersKept()
{
    Project p;
    p.rows(ScheduleKind::Smoke).append(row(ScheduleKind::Smoke, u"居間"_s, u"SW-1"_s));
    Json doc = Json::parse(ProjectFile::toJson(p).toStdString());
    doc["note"] = "手書きのメモ";
    doc["project"]["client"] = "施主";
    doc["schedules"]["elevator"] = Json::array({1});
    doc["schedules"]["smoke"][0]["checkedBy"] = "A";
    QString error;
    Project back;
    QVERIFY2(ProjectFile::fromJson(QByteArray::fromStdString(doc.dump()), &back, &error), qPrintable(error));

    // A replaced row keeps what the file held beside it; a new row adds none.
    back.put(ScheduleKind::Smoke, row(ScheduleKind::Smoke, u"居間"_s, u"SW-1"_s));
    back.put(ScheduleKind::Smoke, row(ScheduleKind::Smoke, u"寝室"_s, u"SW-2"_s));
    back.info.name = u"新しい名前"_s;
    const Json saved = Json::parse(ProjectFile::toJson(back).toStdString());
    QCOMPARE(saved.at("note").dump(), Json("手書きのメモ").dump());
    QCOMPARE(saved.at("project").at("client").dump(), Json("施主").dump());
    QCOMPARE(saved.at("project").at("name").dump(), Json("新しい名前").dump());
    QCOMPARE(saved.at("schedules").at("elevator").dump(), Json::array({1}).dump());
    QCOMPARE(saved.at("schedules").at("smoke").size(), size_t(2));
    QCOMPARE(saved.at("schedules").at("smoke").at(0).at("checkedBy").dump(), Json("A").dump());
    QVERIFY(!saved.at("schedules").at("smoke").at(1).contains("checkedBy"));
    QCOMPARE(schemaFault(saved), QString());
}

void TestAppProject::rowsByKey()
{
    Project p;
    // Daylight and smoke rows are keyed by room and window, ventilation by
    // room alone, joints by column symbol; names are compared trimmed.
    QCOMPARE(p.put(ScheduleKind::Daylight, row(ScheduleKind::Daylight, u"居間"_s, u"AW-1"_s)), 0);
    QCOMPARE(p.put(ScheduleKind::Daylight, row(ScheduleKind::Daylight, u"居間"_s, u"AW-2"_s)), 1);
    QCOMPARE(p.put(ScheduleKind::Daylight, row(ScheduleKind::Daylight, u"居間 "_s, u"AW-1"_s)), 0);
    QCOMPARE(p.put(ScheduleKind::Ventilation, row(ScheduleKind::Ventilation, u"居間"_s, u"AW-1"_s)), 0);
    QCOMPARE(p.put(ScheduleKind::Ventilation, row(ScheduleKind::Ventilation, u"居間"_s, u"AW-2"_s)), 0);
    QCOMPARE(p.put(ScheduleKind::Joint, row(ScheduleKind::Joint, u"C1"_s, QString())), 0);
    QCOMPARE(p.put(ScheduleKind::Joint, row(ScheduleKind::Joint, u"C2"_s, QString())), 1);
    QCOMPARE(p.put(ScheduleKind::Joint, row(ScheduleKind::Joint, u"C1"_s, QString())), 0);
    QCOMPARE(p.rowCount(), 5);
    QCOMPARE(Project::codeOf(ScheduleKind::Ventilation, p.rows(ScheduleKind::Ventilation).at(0)), u"AW-2"_s);

    QVERIFY(Project::nameMissing(ScheduleKind::Daylight, row(ScheduleKind::Daylight, u"居間"_s, QString())));
    QVERIFY(Project::nameMissing(ScheduleKind::Joint, row(ScheduleKind::Joint, u" "_s, QString())));
    QVERIFY(!Project::nameMissing(
        ScheduleKind::Ventilation, row(ScheduleKind::Ventilation, u"居間"_s, QString())));

    QVERIFY(p.move(ScheduleKind::Daylight, 1, 0));
    QCOMPARE(Project::codeOf(ScheduleKind::Daylight, p.rows(ScheduleKind::Daylight).at(0)), u"AW-2"_s);
    QVERIFY(!p.move(ScheduleKind::Daylight, 1, 2));
    p.remove(ScheduleKind::Daylight, 5);
    p.remove(ScheduleKind::Daylight, 0);
    QCOMPARE(p.rows(ScheduleKind::Daylight).size(), 1);
    QCOMPARE(Project::codeOf(ScheduleKind::Daylight, p.rows(ScheduleKind::Daylight).at(0)), u"AW-1"_s);
}

QTEST_GUILESS_MAIN(TestAppProject)
#include "tst_project_file.moc"
