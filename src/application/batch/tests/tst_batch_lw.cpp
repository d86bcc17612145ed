#include "batch/tests/BatchRun.h"
#include "batch/tests/WorkedHouse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QJsonObject oneStorey()
{
    QJsonObject o = workedHouse();
    o.insert(u"storeys"_s, 1);
    o.remove(u"h2"_s);
    o.remove(u"af2"_s);
    o.insert(u"h1"_s, 2.9);
    o.insert(u"rise"_s, 1.0);
    o.insert(u"solar"_s, u"none"_s);
    o.insert(u"af1"_s, 80);
    return o;
}

} // namespace

class TestBatchLw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void computes_data();
    void computes();
    void refused_data();
    void refused();
    void malformedFile();

private:
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(u"building%1.json"_s.arg(++m_files));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestBatchLw::computes_data()
{
    QTest::addColumn<QJsonObject>("building");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("lw1");
    QTest::addColumn<int>("lw2"); // -1: absent

    const QStringList two{u"lw1"_s, u"lw2"_s, u"w1"_s, u"w2"_s, u"a2"_s, u"h"_s, u"z2"_s};
    QTest::newRow("worked example") << workedHouse() << two << 44 << 25;

    QJsonObject graded = workedHouse();
    graded.insert(u"grade"_s, 3);
    graded.insert(u"z"_s, 0.9);
    graded.insert(u"snowDepth"_s, 100);
    graded.insert(u"snowUnit"_s, 30);
    QTest::newRow("grade 3, Z 0.9, snow") << graded << two << 77 << 53;

    QJsonObject smaller{
        {u"storeys"_s, 2},
        {u"use"_s, u"house"_s},
        {u"h1"_s, 2.9},
        {u"h2"_s, 2.8},
        {u"rise"_s, 1.2},
        {u"eaves"_s, 0.6},
        {u"pitch"_s, 4.5},
        {u"roof"_s, u"metal"_s},
        {u"wall"_s, u"board"_s},
        {u"solar"_s, u"none"_s},
        {u"ceilingInsulation"_s, 100},
        {u"wallInsulation"_s, 70},
        {u"af1"_s, 66.25},
        {u"af2"_s, 49.69},
        {u"c0"_s, 0.2},
    };
    QTest::newRow("upper floor smaller") << smaller << two << 28 << 17;

    QTest::newRow("one storey: no lw2, w2, a2")
        << oneStorey() << QStringList{u"lw1"_s, u"w1"_s, u"h"_s, u"z2"_s} << 17 << -1;

    QJsonObject panels = workedHouse();
    panels.insert(u"solar"_s, 612.24489795918);
    QTest::newRow("typed solar mass") << panels << two << 42 << 23;
}

void TestBatchLw::computes()
{
    QFETCH(QJsonObject, building);
    QFETCH(QStringList, keys);
    QFETCH(int, lw1);
    QFETCH(int, lw2);

    const BatchRun r = sk1check({u"lw"_s, write(QJsonDocument(building).toJson())});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, 0);
    // Keys in the documented order.
    QStringList seen;
    for (const QString &key : {u"lw1"_s, u"lw2"_s, u"w1"_s, u"w2"_s, u"a2"_s, u"h"_s, u"z2"_s}) {
        const qsizetype at = r.out.indexOf(u"\"%1\""_s.arg(key));
        if (at >= 0)
            seen << key;
    }
    QCOMPARE(seen, keys);
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(doc.keys().size(), keys.size());
    QCOMPARE(doc.value(u"lw1"_s).toInt(), lw1);
    QCOMPARE(doc.contains(u"lw2"_s) ? doc.value(u"lw2"_s).toInt() : -1, lw2);
    QVERIFY(r.out.indexOf(u"\"lw1\""_s) < r.out.indexOf(u"\"z2\""_s));
}

void TestBatchLw::refused_data()
{
    QTest::addColumn<QJsonObject>("building");
    QTest::addColumn<QString>("named"); // the key the message names

    auto without = [](const QString &key) {
        QJsonObject o = workedHouse();
        o.remove(key);
        return o;
    };
    auto with = [](const QString &key, const QJsonValue &v) {
        QJsonObject o = workedHouse();
        o.insert(key, v);
        return o;
    };
    QTest::newRow("no storeys") << without(u"storeys"_s) << u"storeys"_s;
    QTest::newRow("no af2 for two storeys") << without(u"af2"_s) << u"af2"_s;
    QTest::newRow("no h2 for two storeys") << without(u"h2"_s) << u"h2"_s;
    QTest::newRow("three storeys") << with(u"storeys"_s, 3) << u"storeys"_s;
    QTest::newRow("storeys as text") << with(u"storeys"_s, u"2"_s) << u"storeys"_s;
    QTest::newRow("unknown use") << with(u"use"_s, u"shop"_s) << u"use"_s;
    QTest::newRow("unknown roof") << with(u"roof"_s, u"thatch"_s) << u"roof"_s;
    QTest::newRow("unknown wall") << with(u"wall"_s, 5) << u"wall"_s;
    QTest::newRow("unknown solar") << with(u"solar"_s, u"big"_s) << u"solar"_s;
    QTest::newRow("negative solar mass") << with(u"solar"_s, -1) << u"solar"_s;
    QTest::newRow("c0 0.25") << with(u"c0"_s, 0.25) << u"c0"_s;
    QTest::newRow("eaves as text") << with(u"eaves"_s, u"0.5"_s) << u"eaves"_s;
    QTest::newRow("negative height") << with(u"h1"_s, -3) << u"h1"_s;
    QTest::newRow("grade 4") << with(u"grade"_s, 4) << u"grade"_s;
    QJsonObject lowZ = with(u"grade"_s, 2);
    lowZ.insert(u"z"_s, 0.5);
    QTest::newRow("Z below 0.7") << lowZ << u"z"_s;
    QTest::newRow("snow without its unit load") << with(u"snowDepth"_s, 100) << u"snowUnit"_s;
    QTest::newRow("misspelt key") << with(u"eave"_s, 0.5) << u"eave"_s;
}

void TestBatchLw::refused()
{
    QFETCH(QJsonObject, building);
    QFETCH(QString, named);

    const BatchRun r = sk1check({u"lw"_s, write(QJsonDocument(building).toJson())});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(u"キー「%1」"_s.arg(named)), qPrintable(r.err));
}

void TestBatchLw::malformedFile()
{
    BatchRun r = sk1check({u"lw"_s, write("{\"storeys\": 2,")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(u"JSON として読めません"_s), qPrintable(r.err));

    // A key written twice is refused where it repeats.
    r = sk1check({u"lw"_s, write("{\"storeys\": 2,\n \"storeys\": 1}")});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(u"JSON の 2 行 2 列目：名前「storeys」が重複しています。"_s), qPrintable(r.err));

    r = sk1check({u"lw"_s, write("[1, 2]")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"オブジェクト"_s));

    r = sk1check({u"lw"_s, m_dir.filePath(u"missing.json"_s)});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"開けませんでした"_s));

    r = sk1check({u"lw"_s});
    QCOMPARE(r.code, 2);
}

QTEST_GUILESS_MAIN(TestBatchLw)
#include "tst_batch_lw.moc"
