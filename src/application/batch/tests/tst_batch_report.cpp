#include "project/ProjectFile.h"
#include "batch/Sk1Check.h"
#include "report/ProjectReport.h"
#include "output/gui/SheetPainter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString casePath(const QString &name)
{
    // The cases the project tests of the logic build their house from.
    return QDir::cleanPath(QStringLiteral(SK1_TEST_DATA "/../../../../project/project/tests/data/project/") + name);
}

struct Run
{
    int code = -1;
    QString out;
    QString err;
    QJsonObject doc;
};

Run sk1check(const QStringList &args)
{
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = Sk1CheckMain(args, out, err, PdfMaker(SheetPagesToPdf));
    out.flush();
    err.flush();
    r.doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    return r;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString squeeze(QString s)
{
    s.remove(QRegularExpression(u"\\s+"_s));
    return s;
}

} // namespace

class TestOutputProjectReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newProjectFromCases();
    void reportHoldsEveryRow();
    void strictAndRefused_data();
    void strictAndRefused();

private:
    QTemporaryDir m_dir;
    QString m_project;
    QJsonArray m_rows;
};

void TestOutputProjectReport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_project = m_dir.filePath(u"house.sk1p"_s);
}

void TestOutputProjectReport::newProjectFromCases()
{
    const Run r = sk1check({u"project"_s, u"--new"_s, m_project, u"--name"_s, u"山田邸"_s, u"--from"_s,
        casePath(u"opening.json"_s), casePath(u"joint.json"_s), casePath(u"wall.json"_s)});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    m_rows = r.doc.value(u"rows"_s).toArray();
    QCOMPARE(m_rows.size(), 4 + 2 + 2 + 3);
    QVERIFY(r.doc.value(u"wall"_s).isObject());
    QVERIFY(r.doc.value(u"ng"_s).toInt() > 0);

    // Opened again, the file gives the same rows.
    const Run again = sk1check({u"project"_s, m_project});
    QCOMPARE(again.code, 0);
    QCOMPARE(again.doc.value(u"rows"_s).toArray(), m_rows);
    QCOMPARE(again.doc.value(u"wall"_s), r.doc.value(u"wall"_s));
}

void TestOutputProjectReport::reportHoldsEveryRow()
{
    if (m_rows.isEmpty())
        QSKIP("no project");
    const QString pdf = m_dir.filePath(u"report.pdf"_s);
    const Run r = sk1check({u"project"_s, m_project, u"--pdf"_s, pdf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(readFile(pdf).startsWith("%PDF"));

    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty())
        QSKIP("pdftotext (poppler-utils, scripts/install-deps) is not installed");
    QProcess p;
    p.start(tool, {u"-layout"_s, pdf, u"-"_s});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 6);
    // Each page names the project and its number among all.
    int n = 0;
    for (const QString &page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        ++n;
        QVERIFY2(page.contains(u"山田邸"_s), qPrintable(page));
        QVERIFY2(squeeze(page).contains(u"%1/%2"_s.arg(n).arg(pages.size())), qPrintable(page));
    }

    // Every row in its table, in order, with its values and verdict.
    const QString flat = squeeze(text);
    qsizetype at = 0;
    for (const QJsonValue &v : std::as_const(m_rows)) {
        const QJsonObject row = v.toObject();
        const QJsonObject results = row.value(u"results"_s).toObject();
        QStringList expected{row.value(u"room"_s).toString(), row.value(u"code"_s).toString()};
        if (row.value(u"check"_s) == u"joint"_s) {
            // The value of N and the joint's letter, for both storeys.
            const QString upper = results.value(u"Label25"_s).toString();
            const QString lower = results.value(u"Label26"_s).toString();
            expected = QStringList{row.value(u"room"_s).toString(), upper.mid(upper.lastIndexOf(u'=') + 1),
                lower.mid(lower.lastIndexOf(u'=') + 1)};
        } else {
            const QString req = row.value(u"check"_s) == u"daylight"_s ? u"Label12"_s
                : row.value(u"check"_s) == u"ventilation"_s            ? u"Label33"_s
                                                                       : u"Label49"_s;
            const QString eff = row.value(u"check"_s) == u"daylight"_s ? u"Label13"_s
                : row.value(u"check"_s) == u"ventilation"_s            ? u"Label34"_s
                                                                       : u"Label50"_s;
            expected << results.value(req).toString() << results.value(eff).toString()
                     << row.value(u"verdict"_s).toString();
        }
        for (const QString &e : std::as_const(expected)) {
            const qsizetype found = flat.indexOf(squeeze(e), at);
            QVERIFY2(found >= 0, qPrintable(u"missing or out of order: "_s + e));
            at = found;
        }
    }
    // The rooms with two windows are totalled (the label wraps in its cell:
    // read in drawing order); the wall sheet follows.
    QProcess raw;
    raw.start(tool, {u"-raw"_s, pdf, u"-"_s});
    QVERIFY(raw.waitForFinished(60000));
    const QString drawn = squeeze(QString::fromUtf8(raw.readAllStandardOutput()));
    QVERIFY(drawn.contains(u"居間計（2箇所）"_s));
    QVERIFY(drawn.contains(u"寝室計（2箇所）"_s));
    QVERIFY(flat.indexOf(u"必要壁量"_s, at) >= 0);
}

void TestOutputProjectReport::strictAndRefused_data()
{
    QTest::addColumn<QStringList>("args"); // "PROJECT" is the project of the first test, "DIR/" the folder
    QTest::addColumn<QByteArray>("file"); // written to DIR/other.sk1p first, when not empty
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("strict with NG rows")
        << QStringList{u"project"_s, u"PROJECT"_s, u"--strict"_s} << QByteArray() << 3 << QString();
    QTest::newRow("damaged") << QStringList{u"project"_s, u"DIR/other.sk1p"_s} << QByteArray("{\"format\": ")
                             << 1 << u"壊れています"_s;
    QTest::newRow("newer") << QStringList{u"project"_s, u"DIR/other.sk1p"_s}
                           << QByteArray(R"({"format": "sk1-project", "version": 99})") << 1
                           << u"新しいバージョン"_s;
    QTest::newRow("missing") << QStringList{u"project"_s, u"DIR/none.sk1p"_s} << QByteArray() << 1
                             << u"開けません"_s;
    QTest::newRow("no file") << QStringList{u"project"_s} << QByteArray() << 2 << u"指定してください"_s;
    QTest::newRow("new without cases")
        << QStringList{u"project"_s, u"--new"_s, u"DIR/x.sk1p"_s} << QByteArray() << 2 << u"--from"_s;
    QTest::newRow("bad case") << QStringList{u"project"_s, u"--new"_s, u"DIR/x.sk1p"_s, u"--from"_s,
        u"DIR/none.json"_s} << QByteArray()
                              << 1 << u"ケースファイル「"_s;
    QTest::newRow("unknown option") << QStringList{u"project"_s, u"PROJECT"_s, u"--stict"_s} << QByteArray()
                                    << 2 << u"--stict"_s;
}

void TestOutputProjectReport::strictAndRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, file);
    QFETCH(int, code);
    QFETCH(QString, message);
    if (!file.isEmpty())
        QVERIFY(writeFile(m_dir.filePath(u"other.sk1p"_s), file));
    const QByteArray project = readFile(m_project);
    for (QString &a : args) {
        if (a == u"PROJECT")
            a = m_project;
        a.replace(u"DIR/"_s, m_dir.path() + u'/');
    }
    const Run r = sk1check(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refused file stays as it was; nothing was made from a refused case.
    if (!file.isEmpty())
        QCOMPARE(readFile(m_dir.filePath(u"other.sk1p"_s)), file);
    QCOMPARE(readFile(m_project), project);
    QVERIFY(!QFile::exists(m_dir.filePath(u"x.sk1p"_s)));
}

QTEST_MAIN(TestOutputProjectReport)
#include "tst_batch_report.moc"
