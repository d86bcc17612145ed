#include "batch/Sk1Check.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "stock/StockCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestBatchDump : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sheetStock();
    void headerlessStock();
    void otherKinds();
    void failures_data();
    void failures();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    int dump(const QStringList &args);

    QTemporaryDir m_dir;
    QString m_out;
    QString m_err;
};

void TestBatchDump::init()
{
    QVERIFY(m_dir.isValid());
    m_out.clear();
    m_err.clear();
}

QString TestBatchDump::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

int TestBatchDump::dump(const QStringList &args)
{
    QTextStream out(&m_out);
    QTextStream err(&m_err);
    return Sk1CheckMain(QStringList{u"dump"_s} + args, out, err);
}

void TestBatchDump::sheetStock()
{
    StyleTable styles{};
    InitialTextStyles(styles);
    ScaleTable scales;
    scales.fill(100);
    ResultSheet sheet(1);
    sheet.begin();
    sheet.addSheetLine(u"必要壁量"_s, 2, 1, 5);
    sheet.addSheetLine(u" OK"_s, 22.5, -5, 5);
    MemoryClipboard cb;
    const QString path = writeFile(u"sheet.stock"_s, sheet.sendStock(scales, styles, cb));
    QVERIFY(!path.isEmpty());

    QCOMPARE(dump({path}), 0);
    QVERIFY(m_err.isEmpty());
    QJsonParseError perr;
    const QJsonObject o = QJsonDocument::fromJson(m_out.toUtf8(), &perr).object();
    QCOMPARE(perr.error, QJsonParseError::NoError);

    QCOMPARE(o[u"hasHeader"_s].toBool(), true);
    QCOMPARE(o[u"recordCount"_s].toInt(), 2);
    QCOMPARE(o[u"angle"_s].toDouble(), 0.0);
    QCOMPARE(o[u"magnificationX"_s].toDouble(), 1.0);
    QCOMPARE(o[u"magnificationY"_s].toDouble(), 1.0);
    const QJsonArray sc = o[u"scales"_s].toArray();
    QCOMPARE(sc.size(), 16);
    for (const QJsonValue &v : sc)
        QCOMPARE(v.toDouble(), 100.0);

    const QJsonArray st = o[u"styles"_s].toArray();
    QCOMPARE(st.size(), 61);
    const QJsonObject s0 = st[0].toObject();
    QCOMPARE(s0[u"col"_s].toInteger(), 0xFFFFFF);
    QCOMPARE(s0[u"Haba"_s].toInt(), 25);
    QCOMPARE(s0[u"takasa"_s].toInt(), 25);
    QCOMPARE(s0[u"Pitch"_s].toInt(), 5);
    QCOMPARE(s0[u"Futosa"_s].toInt(), 1);
    QCOMPARE(s0[u"fontname"_s].toString(), QString());
    QCOMPARE(s0.keys().size(), 10);
    QCOMPARE(st[12].toObject()[u"Haba"_s].toInt(), 0);

    const QJsonArray recs = o[u"records"_s].toArray();
    QCOMPARE(recs.size(), 2);
    const QJsonObject r1 = recs[1].toObject();
    QCOMPARE(r1[u"ztyp"_s].toInt(), 2);
    QCOMPARE(r1[u"kind"_s].toString(), u"DrMozi"_s);
    QCOMPARE(r1[u"col"_s].toInt(), 5);
    QCOMPARE(r1[u"no"_s].toInt(), 5);
    QCOMPARE(r1[u"lay"_s].toInt(), 1);
    QCOMPARE(r1[u"mx1"_s].toDouble(), 22.5);
    QCOMPARE(r1[u"my1"_s].toDouble(), -5.0);
    QCOMPARE(r1[u"mx2"_s].toDouble(), 22.5);
    QCOMPARE(r1[u"my2"_s].toDouble(), -5.0);
    QCOMPARE(r1[u"s"_s].toInt(), 1);
    QCOMPARE(r1[u"kakudo"_s].toDouble(), 0.0);
    for (const char *zero : {"typ", "glp", "atu", "flg", "Pflg", "UndoTyp", "mz1", "mz2", "m_h", "m_w",
             "m_pt", "Bs", "y_t", "senmozi", "ninimozi", "mflg1", "itaric", "nini", "futosa", "f_no"})
        QVERIFY2(r1.contains(QLatin1String(zero)) && r1[QLatin1String(zero)].toDouble() == 0, zero);

    QCOMPARE(o[u"lines"_s].toArray(), QJsonArray({u"必要壁量"_s, u" OK"_s}));
}

void TestBatchDump::headerlessStock()
{
    const QString path = writeFile(u"empty.stock"_s, QByteArray(4, '\0'));
    QCOMPARE(dump({path}), 0);
    const QJsonObject o = QJsonDocument::fromJson(m_out.toUtf8()).object();
    QCOMPARE(o[u"hasHeader"_s].toBool(true), false);
    QCOMPARE(o[u"recordCount"_s].toInt(-1), 0);
    QVERIFY(!o.contains(u"angle"_s));
    QVERIFY(!o.contains(u"magnificationX"_s));
    QVERIFY(!o.contains(u"magnificationY"_s));
    for (const QString &key : {u"scales"_s, u"styles"_s, u"records"_s, u"lines"_s}) {
        QVERIFY2(o[key].isArray(), qPrintable(key));
        QVERIFY(o[key].toArray().isEmpty());
    }
}

void TestBatchDump::otherKinds()
{
    StockCodec w;
    DrawRecord line;
    line.setDrawType(DrawType::Line);
    line.setDoubleAt(DrawRecord::OffX2, 4.5);
    line.setByteAt(82, 0x34);
    line.setByteAt(83, 0x12);
    DrawRecord circle;
    circle.setDrawType(DrawType::Circle);
    circle.setDoubleAt(40, 3.0);
    ScaleTable scales{};
    StyleTable styles{};
    w.writeRecord(line, 2, 0, 0, 0, 1, 1, scales, styles);
    w.writeRecord(circle, 2, 0, 0, 0, 1, 1, scales, styles);
    MemoryClipboard cb;
    w.sendToClipboard(0, cb);
    QCOMPARE(dump({writeFile(u"kinds.stock"_s, w.stockBytes)}), 0);
    const QJsonArray recs = QJsonDocument::fromJson(m_out.toUtf8()).object()[u"records"_s].toArray();
    QCOMPARE(recs.size(), 2);
    QCOMPARE(recs[0].toObject()[u"kind"_s].toString(), u"DrSen"_s);
    QCOMPARE(recs[0].toObject()[u"x2"_s].toDouble(), 4.5);
    QCOMPARE(recs[0].toObject()[u"sflg2"_s].toInt(), 0x1234);
    QCOMPARE(recs[1].toObject()[u"kind"_s].toString(), u"Dren"_s);
    QCOMPARE(recs[1].toObject()[u"r"_s].toDouble(), 3.0);
}

void TestBatchDump::failures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("bytes"); // written to the file named "bad.stock"
    QTest::addColumn<int>("code");
    QTest::newRow("no file named") << QStringList() << QByteArray() << 2;
    QTest::newRow("two files") << QStringList{u"a"_s, u"b"_s} << QByteArray() << 2;
    QTest::newRow("missing file") << QStringList{u"missing.stock"_s} << QByteArray() << 1;
    QTest::newRow("a folder") << QStringList{u"."_s} << QByteArray() << 1;
    QTest::newRow("empty file") << QStringList{u"bad.stock"_s} << QByteArray() << 1;
    QTest::newRow("truncated") << QStringList{u"bad.stock"_s} << QByteArray::fromHex("0100000006000000") << 1;
    QTest::newRow("lying text") << QStringList{u"bad.stock"_s} << QByteArray::fromHex("01000000ffffff7f")
                                << 1;
}

void TestBatchDump::failures()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QVERIFY(!writeFile(u"bad.stock"_s, bytes).isEmpty());
    for (QString &a : args)
        a = m_dir.filePath(a);
    QCOMPARE(dump(args), code);
    QVERIFY(m_out.isEmpty());
    QVERIFY(!m_err.isEmpty());
    if (code == 1)
        QVERIFY2(m_err.contains(u"読めません"_s), qPrintable(m_err));
}

QTEST_GUILESS_MAIN(TestBatchDump)
#include "tst_batch_dump.moc"
