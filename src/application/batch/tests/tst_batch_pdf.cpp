#include "batch/Sk1Check.h"
#include "output/SheetPages.h"
#include "output/gui/SheetPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A README case of each frame.
const char *const kDaylight = R"({"frame": "opening", "steps": [
  {"set": {"ComboBox1": 0, "RadioGroup1": 0, "SaEdit1": "1", "SaEdit2": "3",
           "ComboBox3": "ﾘﾋﾞﾝｸﾞ洋室", "Edit1": "3.64*2.73", "ComboBox2": 0, "Edit2": "1.69*1.8"}},
  {"press": "Button2"}]})";
const char *const kWall = R"({"frame": "timber", "steps": [
  {"set": {"SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30",
           "SaEdit16": "20", "SaEdit19": "30"}},
  {"press": "Button3"}]})";

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString squeeze(QString s)
{
    s.remove(u' ');
    s.remove(u'\u3000');
    s.remove(u'\n');
    s.remove(u'\f');
    return s;
}

} // namespace

class TestOutputPdf : public QObject
{
    Q_OBJECT

private slots:
    void caseToPdfAndDxf_data();
    void caseToPdfAndDxf();
    void longSheetContinues();
    void batchToolWithoutDisplay();
};

void TestOutputPdf::caseToPdfAndDxf_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("check");
    QTest::newRow("opening frame, daylighting") << QByteArray(kDaylight) << u"採光"_s;
    QTest::newRow("timber frame, wall quantity") << QByteArray(kWall) << u"必要壁量"_s;
}

void TestOutputPdf::caseToPdfAndDxf()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, check);

    QTemporaryDir dir;
    const QString casePath = dir.filePath(u"case.json"_s);
    {
        QFile f(casePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    const QString pdf = dir.filePath(u"sheet.pdf"_s), dxf = dir.filePath(u"sheet.dxf"_s);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    const int code = Sk1CheckMain(
        {u"run"_s, casePath, u"--pdf"_s, pdf, u"--dxf"_s, dxf}, out, err, PdfMaker(SheetPagesToPdf));
    out.flush();
    err.flush();
    QVERIFY2(code == 0, qPrintable(errText));

    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.readAll().startsWith("%PDF"));
    QFile dxfFile(dxf);
    QVERIFY(dxfFile.open(QIODevice::ReadOnly));
    const QByteArray drawing = dxfFile.readAll();
    QVERIFY(drawing.contains("ANSI_932"));

    QStringList lines;
    const QJsonArray results
        = QJsonDocument::fromJson(outText.toUtf8()).object().value(u"results"_s).toArray();
    for (const QJsonValue &r : results) {
        for (const QJsonValue &l : r.toObject().value(u"sheet"_s).toArray())
            lines << l.toObject().value(u"text"_s).toString();
    }
    QVERIFY(!lines.isEmpty());

    if (tool("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils, scripts/install-deps) is not installed");
    // Every line is one text run: the extractor gives it back whole, in
    // sheet order, half-width katakana included; the title block names the check.
    const QString text = run(tool("pdftotext"), {u"-raw"_s, pdf, u"-"_s});
    const QString flat = squeeze(text);
    qsizetype at = 0;
    for (const QString &line : std::as_const(lines)) {
        const qsizetype found = flat.indexOf(squeeze(line), at);
        QVERIFY2(found >= 0, qPrintable(u"missing or out of order: "_s + line));
        at = found;
    }
    QVERIFY(text.contains(check));
    if (!tool("pdffonts").isEmpty()) {
        const QStringList fonts = run(tool("pdffonts"), {pdf}).split(u'\n').mid(2);
        QVERIFY(!fonts.join(QString()).trimmed().isEmpty());
        for (const QString &f : fonts) {
            if (!f.trimmed().isEmpty())
                QVERIFY2(f.contains(u" yes "_s), qPrintable(u"font not embedded: "_s + f));
        }
    }
}

void TestOutputPdf::longSheetContinues()
{
    SentSheet sheet;
    sheet.check = u"必要壁量"_s;
    for (int k = 0; k < 120; ++k)
        sheet.lines.append({u"行%1"_s.arg(k), 2, 1 - k * 6.0});
    const QList<SheetPage> pages = LayoutSheetPages(sheet, {u"物件"_s, sheet.check, u"2026年4月1日"_s});
    QByteArray pdf;
    QString error;
    QVERIFY2(SheetPagesToPdf(pages, &pdf, &error), qPrintable(error));
    // One page object per laid-out page.
    QCOMPARE(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), pages.size());
}

void TestOutputPdf::batchToolWithoutDisplay()
{
    // The tool itself, as a person runs it from a shell without a display:
    // save a wall file, then "wall" with every output.
    const QString sk1check = QCoreApplication::applicationDirPath() + u"/sk1check"_s;
    if (!QFile::exists(sk1check))
        QSKIP("sk1check is not built beside the tests");
    QTemporaryDir dir;
    QByteArray json(kWall);
    json.replace(R"({"press": "Button3"}]})", R"({"press": "Button4", "file": "house.sk1"}]})");
    {
        QFile f(dir.filePath(u"save.json"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(sk1check, {u"run"_s, dir.filePath(u"save.json"_s)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QString pdf = dir.filePath(u"house.pdf"_s), dxf = dir.filePath(u"house.dxf"_s),
                  text = dir.filePath(u"house.txt"_s);
    p.start(sk1check,
        {u"wall"_s, dir.filePath(u"house.sk1"_s), u"--pdf"_s, pdf, u"--dxf"_s, dxf, u"--dxf-version"_s,
            u"r12"_s, u"--text"_s, text});
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    for (const QString &file : {pdf, dxf, text})
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
}

QTEST_MAIN(TestOutputPdf)
#include "tst_batch_pdf.moc"
