#include "batch/tests/BatchRun.h"
#include "batch/tests/WorkedHouse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject sugi2()
{
    return {{u"standard"_s, u"visual"_s}, {u"species"_s, u"すぎ"_s}, {u"grade"_s, u"二級"_s}};
}

QJsonObject glulam()
{
    return {{u"standard"_s, u"glulam"_s}, {u"species"_s, u"ー"_s}, {u"grade"_s, u"E95-F315(4層以上)"_s}};
}

QJsonObject column(const QString &symbol, int storey, const QString &position, int b, int d, double area)
{
    return {{u"symbol"_s, symbol}, {u"storey"_s, storey}, {u"position"_s, position}, {u"b"_s, b}, {u"d"_s, d},
        {u"material"_s, sugi2()}, {u"area"_s, area}};
}

// The official worked example, with a few real columns.
QJsonObject workedExample()
{
    QJsonObject o = workedHouse();
    o[u"materials"_s] = QJsonObject{{u"2"_s, QJsonArray{sugi2()}}, {u"1"_s, QJsonArray{sugi2(), glulam()}}};
    o[u"sections"_s] = QJsonArray{QJsonObject{{u"b"_s, 105}, {u"d"_s, 105}},
        QJsonObject{{u"b"_s, 120}, {u"d"_s, 120}}, QJsonObject{{u"b"_s, 210}, {u"d"_s, 105}}};
    o[u"columns"_s] = QJsonArray{column(u"C1"_s, 2, u"perimeter"_s, 105, 105, 5),
        column(u"C2"_s, 2, u"perimeter"_s, 60, 60, 2), column(u"C3"_s, 1, u"interior"_s, 105, 105, 9),
        column(u"C4"_s, 2, u"perimeter"_s, 240, 90, 20)};
    return o;
}

QJsonArray list(std::initializer_list<double> values)
{
    QJsonArray out;
    for (double v : values)
        out.append(v);
    return out;
}

QJsonArray areas(const QJsonObject &byKey)
{
    QJsonArray out;
    for (const QString &key : {u"105"_s, u"120"_s, u"210×105"_s})
        out.append(byKey.value(key));
    return out;
}

} // namespace

class TestBatchColumn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void workedExample();
    void oneStorey();
    void refused_data();
    void refused();
    void usage();
    void inProject();

private:
    QString write(const QJsonObject &doc)
    {
        const QString path = m_dir.filePath(u"building%1.json"_s.arg(++m_files));
        QFile f(path);
        const QByteArray bytes = QJsonDocument(doc).toJson();
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestBatchColumn::workedExample()
{
    const BatchRun r = sk1check({u"column"_s, write(::workedExample())});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    // The upper storey first, as the sheet lists them.
    QVERIFY(r.out.indexOf(u"\"2\""_s) < r.out.indexOf(u"\"1\""_s));
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(doc.keys(), (QStringList{u"columns"_s, u"storeys"_s}));

    const QJsonObject upper = doc[u"storeys"_s][u"2"_s].toObject();
    const QJsonObject first = doc[u"storeys"_s][u"1"_s].toObject();
    QCOMPARE(upper[u"l"_s].toDouble(), 2895.0);
    QCOMPARE(qRound(upper[u"wdPerimeter"_s].toDouble() * 1e5), 190487);
    QCOMPARE(qRound(upper[u"wdInterior"_s].toDouble() * 1e5), 145987);
    QCOMPARE(upper[u"dbe"_s].toDouble(), 84.0);
    QCOMPARE(upper[u"dse"_s].toDouble(), 67.0);
    QCOMPARE(upper[u"de"_s].toDouble(), 84.0);
    QCOMPARE(upper[u"ratio"_s].toDouble(), 34.4);
    QCOMPARE(first[u"l"_s].toDouble(), 2880.0);
    QCOMPARE(qRound(first[u"wdPerimeter"_s].toDouble() * 1e5), 491916);
    QCOMPARE(qRound(first[u"wdInterior"_s].toDouble() * 1e5), 358416);
    QCOMPARE(first[u"de"_s].toDouble(), 105.0);
    QCOMPARE(first[u"ratio"_s].toDouble(), 27.4);

    const QJsonArray upperMaterials = upper[u"materials"_s].toArray();
    const QJsonArray firstMaterials = first[u"materials"_s].toArray();
    QCOMPARE(upperMaterials.size(), 1);
    QCOMPARE(firstMaterials.size(), 2);
    QCOMPARE(upperMaterials[0][u"fc"_s].toDouble(), 20.4);
    QCOMPARE(upperMaterials[0][u"de"_s].toDouble(), 81.0);
    QCOMPARE(firstMaterials[0][u"de"_s].toDouble(), 102.0);
    QCOMPARE(firstMaterials[1][u"fc"_s].toDouble(), 26.0);
    QCOMPARE(firstMaterials[1][u"de"_s].toDouble(), 97.0);
    auto at = [](const QJsonValue &m, const QString &position) {
        return areas(m[u"areas"_s][position].toObject());
    };
    QCOMPARE(at(upperMaterials[0], u"perimeter"_s), list({14.9, 26.3, 29.9}));
    QCOMPARE(at(upperMaterials[0], u"interior"_s), list({19.5, 34.3, 39.0}));
    QCOMPARE(at(firstMaterials[0], u"perimeter"_s), list({5.8, 10.2, 11.7}));
    QCOMPARE(at(firstMaterials[0], u"interior"_s), list({8.0, 14.1, 16.1}));
    QCOMPARE(at(firstMaterials[1], u"perimeter"_s), list({7.4, 13.1, 14.9}));
    QCOMPARE(at(firstMaterials[1], u"interior"_s), list({10.2, 17.9, 20.5}));

    const QJsonArray columns = doc[u"columns"_s].toArray();
    QCOMPARE(columns.size(), 4);
    const QJsonObject ok{{u"symbol"_s, u"C1"_s}, {u"storey"_s, 2}, {u"carries"_s, 14.9}, {u"required"_s, 81},
        {u"side"_s, 105}, {u"verdict"_s, u"OK"_s}};
    QCOMPARE(columns[0].toObject(), ok);
    QCOMPARE(columns[1][u"carries"_s].toString(), u"slender"_s);
    QCOMPARE(columns[1][u"verdict"_s].toString(), u"NG"_s);
    // 9 m² on an interior column of the first storey, which carries 8.0
    QCOMPARE(columns[2][u"carries"_s].toDouble(), 8.0);
    QCOMPARE(columns[2][u"verdict"_s].toString(), u"NG"_s);
    QCOMPARE(columns[3][u"required"_s].toDouble(), 113.0);
    QCOMPARE(columns[3][u"side"_s].toDouble(), 90.0);
    QCOMPARE(columns[3][u"verdict"_s].toString(), u"NG"_s);
}

void TestBatchColumn::oneStorey()
{
    QJsonObject o = ::workedExample();
    o.insert(u"storeys"_s, 1);
    o.remove(u"h2"_s);
    o.remove(u"af2"_s);
    o.insert(u"h1"_s, 2.9);
    o.insert(u"af1"_s, 80);
    o.insert(u"materials"_s, QJsonObject{{u"1"_s, QJsonArray{QJsonObject{{u"fc"_s, 24.0}}}}});
    o.remove(u"columns"_s);
    o.remove(u"sections"_s);
    const BatchRun r = sk1check({u"column"_s, write(o)});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(doc[u"storeys"_s].toObject().keys(), QStringList{u"1"_s});
    const QJsonObject s = doc[u"storeys"_s][u"1"_s].toObject();
    QCOMPARE(s[u"l"_s].toDouble(), 2795.0);
    QCOMPARE(s[u"ratio"_s].toDouble(), 33.6);
    QCOMPARE(s[u"materials"_s][0][u"fc"_s].toDouble(), 24.0);
    QCOMPARE(s[u"materials"_s][0][u"areas"_s][u"perimeter"_s].toObject(), QJsonObject());
    QCOMPARE(doc[u"columns"_s].toArray(), QJsonArray());
}

void TestBatchColumn::refused_data()
{
    QTest::addColumn<QJsonObject>("doc");
    QTest::addColumn<QString>("named"); // the key the message names
    QTest::addColumn<QString>("says");

    auto with = [](const QString &key, const QJsonValue &v) {
        QJsonObject o = ::workedExample();
        o.insert(key, v);
        return o;
    };
    auto material = [&with](const QJsonObject &m) {
        return with(u"materials"_s, QJsonObject{{u"1"_s, QJsonArray{sugi2(), m}}});
    };
    auto columnWith = [&with](const QString &key, const QJsonValue &v) {
        QJsonObject c = column(u"C9"_s, 1, u"interior"_s, 105, 105, 3);
        c.insert(key, v);
        return with(u"columns"_s, QJsonArray{column(u"C1"_s, 1, u"interior"_s, 105, 105, 3), c});
    };
    QJsonObject m = sugi2();
    m.insert(u"species"_s, u"べいまつ"_s);
    m.insert(u"standard"_s, u"machine"_s);
    m.insert(u"grade"_s, u"E50"_s);
    QTest::newRow("E50 of べいまつ") << material(m) << u"materials.1[1].grade"_s << u"E70、E90"_s;
    m.insert(u"species"_s, u"けやき"_s);
    QTest::newRow("species not in the table") << material(m) << u"materials.1[1].species"_s << u"けやき"_s;
    QTest::newRow("unknown standard")
        << material({{u"standard"_s, u"jas"_s}}) << u"materials.1[1].standard"_s << u"\"visual\""_s;
    QTest::newRow("typed Fc 0") << material({{u"fc"_s, 0}}) << u"materials.1[1].fc"_s << u"0 より大きく"_s;
    QTest::newRow("typed Fc as text")
        << material({{u"fc"_s, u"24"_s}}) << u"materials.1[1].fc"_s << u"数値"_s;
    QTest::newRow("Fc with a species") << material({{u"fc"_s, 24}, {u"species"_s, u"すぎ"_s}})
                                       << u"materials.1[1].species"_s << u"使えません"_s;
    QTest::newRow("upper materials of one storey") << [&] {
        QJsonObject o = with(u"storeys"_s, 1);
        o.remove(u"columns"_s);
        return o;
    }() << u"materials.2"_s << u"使えません"_s;
    QTest::newRow("no materials") << [] {
        QJsonObject o = ::workedExample();
        o.remove(u"materials"_s);
        return o;
    }() << u"materials"_s << u"ありません"_s;
    QTest::newRow("section not positive")
        << with(u"sections"_s, QJsonArray{QJsonObject{{u"b"_s, 105}, {u"d"_s, -105}}}) << u"sections[0].d"_s
        << u"0 より大きく"_s;
    QTest::newRow("section as text") << with(
        u"sections"_s, QJsonArray{QJsonObject{{u"b"_s, u"105"_s}, {u"d"_s, 105}}})
                                     << u"sections[0].b"_s << u"数値"_s;
    QTest::newRow("area 0") << columnWith(u"area"_s, 0) << u"columns[1].area"_s << u"0 より大きく"_s;
    QTest::newRow("area missing") << [&] {
        QJsonObject o = columnWith(u"area"_s, 1);
        QJsonArray cols = o[u"columns"_s].toArray();
        QJsonObject c = cols[1].toObject();
        c.remove(u"area"_s);
        cols[1] = c;
        o.insert(u"columns"_s, cols);
        return o;
    }() << u"columns[1].area"_s << u"ありません"_s;
    QTest::newRow("storey 3") << columnWith(u"storey"_s, 3) << u"columns[1].storey"_s << u"1 か 2"_s;
    QTest::newRow("position") << columnWith(u"position"_s, u"corner"_s) << u"columns[1].position"_s
                              << u"\"interior\""_s;
    QTest::newRow("column material grade") << columnWith(u"material"_s,
        QJsonObject{{u"standard"_s, u"ungraded"_s}, {u"species"_s, u"すぎ"_s}, {u"grade"_s, u"一級"_s}})
                                           << u"columns[1].material.grade"_s << u"ー"_s;
    QTest::newRow("unknown column key") << columnWith(u"tag"_s, 1) << u"columns[1].tag"_s << u"使えません"_s;
    QTest::newRow("unknown key") << with(u"column"_s, 1) << u"column"_s << u"使えません"_s;
    QTest::newRow("building key") << with(u"af1"_s, 0) << u"af1"_s << u"0 より大きい"_s;
}

void TestBatchColumn::refused()
{
    QFETCH(QJsonObject, doc);
    QFETCH(QString, named);
    QFETCH(QString, says);
    const BatchRun r = sk1check({u"column"_s, write(doc)});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(u"キー「%1」"_s.arg(named)), qPrintable(r.err));
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
}

void TestBatchColumn::usage()
{
    QCOMPARE(sk1check({u"column"_s}).code, 2);
    const BatchRun missing = sk1check({u"column"_s, m_dir.filePath(u"none.json"_s)});
    QCOMPARE(missing.code, 1);
    QVERIFY(missing.err.contains(u"開けませんでした"_s));
}

// A case that presses the tab's button becomes the project's column data;
// each failing column counts, and --strict fails.
void TestBatchColumn::inProject()
{
    const QString casePath = m_dir.filePath(u"columns.json"_s);
    {
        QFile f(casePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"json({"frame": "timber", "steps": [
  {"set": {"ComboBox29": 1, "SaEdit1": "60", "SaEdit7": "60"}},
  {"tab": "TabSheet4"},
  {"set": {"ComboBox51": "C1", "ComboBox57": 1, "SaEdit71": "105", "SaEdit77": "105", "SaEdit83": "5",
           "ComboBox52": "C2", "SaEdit72": "105", "SaEdit78": "105", "SaEdit84": "6",
           "ComboBox53": "C3", "ComboBox65": 1, "SaEdit73": "105", "SaEdit79": "105", "SaEdit85": "9"}},
  {"press": "Button6"}]})json");
    }
    const QString project = m_dir.filePath(u"house.sk1p"_s);
    const BatchRun made = sk1check({u"project"_s, u"--new"_s, project, u"--from"_s, casePath});
    QCOMPARE(made.err, QString());
    QCOMPARE(made.code, 0);
    const QJsonObject doc = QJsonDocument::fromJson(made.out.toUtf8()).object();
    const QJsonArray columns = doc[u"column"_s][u"columns"_s].toArray();
    QCOMPARE(columns.size(), 3);
    QStringList verdicts;
    for (const QJsonValue &c : columns)
        verdicts << c[u"symbol"_s].toString() + u' ' + c[u"verdict"_s].toString();
    QCOMPARE(verdicts, (QStringList{u"C1 OK"_s, u"C2 NG"_s, u"C3 NG"_s}));
    QCOMPARE(doc[u"ng"_s].toInt(), 2);

    const BatchRun strict = sk1check({u"project"_s, project, u"--strict"_s});
    QCOMPARE(strict.code, 3);
    const BatchRun plain = sk1check({u"project"_s, project});
    QCOMPARE(plain.code, 0);
    QCOMPARE(QJsonDocument::fromJson(plain.out.toUtf8())[u"ng"_s].toInt(), 2);
}

QTEST_GUILESS_MAIN(TestBatchColumn)
#include "tst_batch_column.moc"
