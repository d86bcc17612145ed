#include "batch/CaseCommand.h"
#include "batch/Sk1Check.h"
#include "output/DxfExport.h"
#include "output/ExportFile.h"
#include "output/SheetPages.h"
#include "stock/SheetText.h"
#include "stock/ShiftJis.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sstream>

using namespace Qt::StringLiterals;

namespace {

// The README's cases, one per tab that sends a sheet.
const char *const kDaylight = R"({"frame": "opening", "steps": [
  {"set": {"ComboBox1": 0, "RadioGroup1": 0, "SaEdit1": "1", "SaEdit2": "3",
           "ComboBox3": "洋室", "Edit1": "3.64*2.73", "ComboBox2": 0, "Edit2": "1.69*1.8"}},
  {"press": "Button2"}]})";
const char *const kVentilation = R"({"frame": "opening", "steps": [
  {"tab": "TabSheet2"},
  {"set": {"ComboBox6": "LDK", "Edit3": "20", "Edit4": "0.5", "SaEdit6": "3", "SaEdit7": "530"}},
  {"press": "Button1"}]})";
const char *const kSmoke = R"({"frame": "opening", "steps": [
  {"tab": "TabSheet3"},
  {"set": {"ComboBox10": 1, "ComboBox8": "1階", "ComboBox9": "AW-1", "Edit5": "30", "Edit6": "1.2"}},
  {"press": "Button3"}]})";
const char *const kJoint = R"({"frame": "timber", "steps": [
  {"tab": "TabSheet1"},
  {"set": {"ComboBox12": "C1", "ComboBox3": 3, "ComboBox5": 6, "ComboBox8": 6}},
  {"press": "Button1"}]})";
const char *const kPanelWalls = R"({"frame": "timber", "steps": [
  {"tab": "TabSheet1"},
  {"set": {"ComboBox12": "C2", "ComboBox3": 3, "ComboBox75": 4, "ComboBox5": 3, "ComboBox79": 4,
           "SaEdit90": "3.3", "ComboBox22": 1}},
  {"press": "Button1"}]})";
const char *const kWall = R"({"frame": "timber", "steps": [
  {"set": {"ComboBox26": 1, "SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30",
           "SaEdit16": "20", "SaEdit19": "30"}},
  {"press": "Button3"}]})";

SentSheet runCase(const char *json)
{
    const CaseOutcome out = CaseCommand::runner().run(QByteArray(json), QString());
    if (!out.ok)
        qWarning("%s", qPrintable(out.error));
    return out.lastSheet;
}

// What dxflib's own reader finds in a drawing.
struct DxfRead : DL_CreationAdapter
{
    struct Text
    {
        QString text;
        double x, y, height, widthFactor;
        QString layer;
    };
    QList<Text> texts;
    QHash<QString, QString> variables;
    QStringList layers;

    void addText(const DL_TextData &d) override
    {
        QString text;
        ShiftJis::decode(QByteArray::fromStdString(d.text), &text);
        texts.append({text, d.ipx, d.ipy, d.height, d.xScaleFactor,
            QString::fromStdString(getAttributes().getLayer())});
    }
    void addLayer(const DL_LayerData &d) override { layers.append(QString::fromStdString(d.name)); }
    void setVariableString(const std::string &key, const std::string &value, int) override
    {
        variables.insert(QString::fromStdString(key), QString::fromStdString(value));
    }
};

DxfRead readDxf(const QByteArray &bytes)
{
    DxfRead read;
    std::istringstream in(bytes.toStdString());
    DL_Dxf dxf;
    dxf.in(in, &read);
    return read;
}

int runTool(const QStringList &args, QString *errText = nullptr)
{
    QString outBuf, errBuf;
    QTextStream out(&outBuf), err(&errBuf);
    const int code = Sk1CheckMain(args, out, err);
    err.flush();
    if (errText)
        *errText = errBuf;
    return code;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestOutputSheets : public QObject
{
    Q_OBJECT

private slots:
    void textRows_data();
    void textRows();
    void rowsFollowColumns();
    void dxfReadBack_data();
    void dxfReadBack();
    void dxfRefusesTextShiftJisCannotHold();
    void pagesContinue();
    void pagesKeepPaperPositions();
    void batchWritesEachForm();
    void batchWithoutSheet();
    void batchArguments_data();
    void batchArguments();
    void failedExportKeepsFile();
};

void TestOutputSheets::textRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("firstRows");
    QTest::addColumn<int>("rowCount");

    QTest::newRow("daylight") << QByteArray(kDaylight) << u"採光"_s << 9
                              << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7"_s,
                                     u"室名・・・・\t洋室"_s,
                                     u"採光補正係数\t0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)"_s,
                                     u"採光必要面積\t(3.64X2.73)X1/7 = 1.42"_s,
                                     u"採光有効面積\t(1.69X1.8)X0.60 = 1.82"_s}
                              << 5;
    QTest::newRow("ventilation") << QByteArray(kVentilation) << u"換気"_s << 13
                                 << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20"_s, u"室名・・・・\tLDK"_s, u"換気必要面積\t(20)X1/20 = 1.00"_s,
                                        u"換気有効面積\t0.5 = 0.50"_s, u"換気量不足分は、機械換気による。"_s}
                                 << 10;
    QTest::newRow("smoke") << QByteArray(kSmoke) << u"排煙・消防有窓"_s << 9
                           << QStringList{u"有窓　消防法施行規則第5条の2第1項　有効面積 ＞ 床面積×1/30"_s, u"階\t1階"_s, u"建具符号・・\tAW-1"_s,
                                  u"有窓必要面積\t(30)X1/30 = 1.00"_s, u"有窓有効面積\t1.2 = 1.20"_s}
                           << 5;
    QTest::newRow("joints") << QByteArray(kJoint) << u"仕口金物"_s << 12
                            << QStringList{u"符号\tC1"_s, u"2階 X\tN=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s,
                                   u"2階 Y\tN=(4.0+0.0)X0.8-0.4=2.80  (と)"_s, u"2階(X＜Y)より *Y方向採用"_s,
                                   u"1階 X\tN=(2.0+0.5)X0.8+(4.0+0.0)X0.8-1.0=4.20  (り)"_s}
                            << 7;
    QTest::newRow("joints with plywood and a tall storey")
        << QByteArray(kPanelWalls) << u"仕口金物"_s << 20
        << QStringList{u"符号\tC2"_s,
                                   u"階高\t1階 横架材上端間 3.30m > 3.2m: ×3.30/2.7"_s,
                                   u"2階(X)\tN=(4.5+0.5)X0.8-0.4=3.60  (ち)"_s,
                                   u"　左の壁\t筋かい45X90ｼﾝｸﾞﾙ 柱頭部 2.0 + 構造用合板・化粧ばり構造用合板 大壁 2.5 = 4.5"_s,
                                   u"　右の壁\t壁なし 0.0"_s,
                                   u"　仕口\t(ち) 20.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト4本、径16mmボルトで緊結)、又は同等以上"_s,
                                   u"1階(X)\tN=(4.5+0.5)X0.8+(4.5+0.5)X0.8X3.30/2.7-1.0=7.89  (N×5.3=41.82kN以上の接合)"_s,
                                   u"　左の壁\t筋かい45X90ｼﾝｸﾞﾙ 柱頭部 2.0 + 構造用合板・化粧ばり構造用合板 大壁 2.5 = 4.5"_s,
                                   u"　右の壁\t壁なし 0.0"_s,
                                   u"　仕口\tN×5.3=41.82kN以上の接合（表三の(ぬ)を超える）"_s}
        << 10;
    QTest::newRow("wall") << QByteArray(kWall) << u"必要壁量"_s << 78
                          << QStringList{u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s,
                                 u"地震力に対する必要壁量(m)"_s,
                                 u"\t\t床面積  X  係数  X 割増率 = 必要壁量"_s,
                                 u"２階\t\t    50  X  0.21  X     1  = 10.50"_s}
                          << 46;
}

void TestOutputSheets::textRows()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, check);
    QFETCH(int, lines);
    QFETCH(QStringList, firstRows);
    QFETCH(int, rowCount);

    const SentSheet sheet = runCase(json.constData());
    QCOMPARE(sheet.check, check);
    QCOMPARE(sheet.lines.size(), lines);
    const QStringList rows = SheetRows(sheet.lines);
    QCOMPARE(rows.size(), rowCount);
    QCOMPARE(rows.mid(0, firstRows.size()), firstRows);
    QCOMPARE(SheetPlainText(sheet.lines), rows.join(u'\n') + u'\n');
}

void TestOutputSheets::rowsFollowColumns()
{
    // A value without its label stays in the value column; rows go top to
    // bottom whatever order the lines came in; a gap in the sheet is no row.
    const QList<SheetLine> lines{{u"b"_s, 22, -11}, {u"a"_s, 2, 1}, {u"a2"_s, 22, 1}, {u"c"_s, 40, -11}};
    QCOMPARE(SheetRows(lines), (QStringList{u"a\ta2"_s, u"\tb\tc"_s}));
    QCOMPARE(SheetRows({}), QStringList());
    // A line end or TAB typed into a name stays inside its cell.
    QCOMPARE(SheetRows({{u"室名"_s, 2, 1}, {u"洋\n室\t1"_s, 22, 1}}), QStringList{u"室名\t洋 室 1"_s});
    // Two lines at one place share the cell in sheet order, a space between
    // them once the cell holds something; a row of one empty text is kept.
    const QList<SheetLine> shared{{u"x"_s, 22, 1}, {u"y"_s, 2, 1}, {u"z"_s, 22, 1}, {QString(), 2, -5},
        {u"w"_s, 2, -5}, {u"v"_s, 22, -11}, {QString(), 22, -11}, {QString(), 2, -17}};
    QCOMPARE(SheetRows(shared), (QStringList{u"y\tx z"_s, u"w"_s, u"\tv "_s, QString()}));
    QCOMPARE(SheetPlainText(shared), u"y\tx z\nw\n\tv \n\n"_s);
}

void TestOutputSheets::dxfReadBack_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("paper");
    QTest::newRow("daylight R12 real size") << QByteArray(kDaylight) << 0 << false;
    QTest::newRow("daylight R2000 1:1") << QByteArray(kDaylight) << 1 << true;
    QTest::newRow("wall R12 real size") << QByteArray(kWall) << 0 << false;
    QTest::newRow("joints R2000 real size") << QByteArray(kJoint) << 1 << false;
}

void TestOutputSheets::dxfReadBack()
{
    QFETCH(QByteArray, json);
    QFETCH(int, version);
    QFETCH(bool, paper);

    const SentSheet sheet = runCase(json.constData());
    QVERIFY(sheet.isValid());
    DxfOptions options;
    options.version = version == 0 ? DxfVersion::R12 : DxfVersion::R2000;
    options.paperSize = paper;
    QByteArray bytes;
    QString error;
    QVERIFY2(SheetToDxf(sheet, options, &bytes, &error), qPrintable(error));

    const DxfRead read = readDxf(bytes);
    QCOMPARE(read.variables.value(u"$ACADVER"_s), version == 0 ? u"AC1009"_s : u"AC1015"_s);
    QCOMPARE(read.variables.value(u"$DWGCODEPAGE"_s), u"ANSI_932"_s);
    QVERIFY(read.layers.contains(u"SK1"_s));
    QCOMPARE(read.texts.size(), sheet.lines.size());
    const double scale = paper ? 1.0 : sheet.scale;
    for (int i = 0; i < sheet.lines.size(); ++i) {
        const SheetLine &l = sheet.lines.at(i);
        const DxfRead::Text &t = read.texts.at(i);
        QCOMPARE(t.text, l.text);
        QCOMPARE(t.layer, u"SK1"_s);
        QVERIFY2(qAbs(t.x - l.x * scale) < 1e-6 && qAbs(t.y - l.y * scale) < 1e-6, qPrintable(l.text));
        QCOMPARE(t.height, sheet.charHeight / 10.0 * scale);
        QCOMPARE(t.widthFactor, 1.0);
    }
}

void TestOutputSheets::dxfRefusesTextShiftJisCannotHold()
{
    SentSheet sheet;
    sheet.check = u"採光"_s;
    sheet.lines = {{u"室名・・・・"_s, 2, 1}, {u"Küche"_s, 22, 1}};
    QByteArray bytes("old");
    QString error;
    QVERIFY(!SheetToDxf(sheet, DxfOptions(), &bytes, &error));
    QVERIFY2(error.contains(u"「Küche」"_s) && error.contains(u"「ü」"_s), qPrintable(error));
    QCOMPARE(bytes, QByteArray("old"));

    // Half-width katakana and the characters whose second byte is a
    // backslash come through whole.
    sheet.lines = {{u"ﾌｧｲﾙ 表示 ソ ≧ ①"_s, 0, 0}};
    QVERIFY2(SheetToDxf(sheet, DxfOptions(), &bytes, &error), qPrintable(error));
    QCOMPARE(readDxf(bytes).texts.value(0).text, u"ﾌｧｲﾙ 表示 ソ ≧ ①"_s);

    // A line end would break the file's code/value pairs.
    sheet.lines = {{u"洋室\n  0\nEOF"_s, 0, 0}};
    QVERIFY(!SheetToDxf(sheet, DxfOptions(), &bytes, &error));
    QVERIFY2(error.contains(u"制御文字"_s), qPrintable(error));
}

void TestOutputSheets::pagesContinue()
{
    SentSheet sheet;
    sheet.check = u"必要壁量"_s;
    for (int k = 0; k < 100; ++k)
        sheet.lines.append({u"行 %1"_s.arg(k), 2, 1 - k * 6.0});
    const PageGeometry g;
    const QList<SheetPage> pages = LayoutSheetPages(sheet, {u"山田邸"_s, sheet.check, u"2026年4月1日"_s}, g);
    QVERIFY(pages.size() >= 3);
    int total = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const SheetPage &page = pages.at(p);
        total += page.lines.size();
        QVERIFY(!page.lines.isEmpty());
        for (const PageText &t : page.lines)
            QVERIFY(t.baseline <= g.height - g.bottom + 1e-9);
        // Every page continues at the top of the area, 6 mm apart as on paper.
        QCOMPARE(page.lines.first().baseline, pages.first().lines.first().baseline);
        for (int i = 1; i < page.lines.size(); ++i)
            QVERIFY(qAbs(page.lines.at(i).baseline - page.lines.at(i - 1).baseline - 6.0) < 1e-9);
        QStringList title;
        for (const PageText &t : page.title)
            title << t.text;
        QVERIFY(title.contains(u"山田邸"_s));
        QVERIFY(title.contains(u"必要壁量"_s));
        QVERIFY(title.contains(u"%1 / %2"_s.arg(p + 1).arg(pages.size())));
    }
    QCOMPARE(total, 100);
}

void TestOutputSheets::pagesKeepPaperPositions()
{
    const SentSheet sheet = runCase(kDaylight);
    const QList<SheetPage> pages = LayoutSheetPages(sheet, {});
    QCOMPARE(pages.size(), 1);
    const QList<PageText> &l = pages.first().lines;
    QCOMPARE(l.size(), 9);
    // Label and value 20 mm apart, rows 6 mm apart, the style's 2.5 mm text.
    // (The first line is the heading, a row above.)
    QCOMPARE(l.at(1).baseline - l.at(0).baseline, 6.0);
    QCOMPARE(l.at(2).x - l.at(1).x, 20.0);
    QCOMPARE(l.at(3).baseline - l.at(1).baseline, 6.0);
    QCOMPARE(l.at(1).height, 2.5);
    QCOMPARE(l.at(1).gap, 0.5);
    QCOMPARE(TextAdvance(u"ab室"_s, 2.5, 0.5), 1.25 * 2 + 2.5 + 3 * 0.5);

    // A sheet wider than the page is reduced as a whole.
    SentSheet wide = sheet;
    wide.lines = {{QString(100, u'壁'), 0, 0}};
    const PageText t = LayoutSheetPages(wide, {}).first().lines.first();
    const PageGeometry g;
    QVERIFY(qAbs(t.x + TextAdvance(t.text, t.width, t.gap) - (g.width - g.right)) < 1e-9);
}

void TestOutputSheets::batchWritesEachForm()
{
    QTemporaryDir dir;
    const QString casePath = dir.filePath(u"day.json"_s);
    writeFile(casePath, kDaylight);
    const QString text = dir.filePath(u"day.txt"_s), dxf = dir.filePath(u"day.dxf"_s);
    QString err;
    QCOMPARE(runTool({u"run"_s, casePath, u"--text"_s, text, u"--dxf"_s, dxf, u"--dxf-version"_s, u"r2000"_s},
                 &err),
        0);
    QCOMPARE(QString::fromUtf8(readAll(text)), SheetPlainText(runCase(kDaylight).lines));
    const DxfRead read = readDxf(readAll(dxf));
    QCOMPARE(read.variables.value(u"$ACADVER"_s), u"AC1015"_s);
    QCOMPARE(read.texts.size(), 9);

    // Without a painter the batch tool says so and leaves the file alone.
    QCOMPARE(runTool({u"run"_s, casePath, u"--pdf"_s, dir.filePath(u"day.pdf"_s)}, &err), 1);
    QVERIFY(!QFile::exists(dir.filePath(u"day.pdf"_s)));
}

void TestOutputSheets::batchWithoutSheet()
{
    QTemporaryDir dir;
    const QString casePath = dir.filePath(u"none.json"_s);
    writeFile(casePath, R"({"frame": "opening", "steps": [{"set": {"SaEdit1": "1"}}]})");
    const QString text = dir.filePath(u"old.txt"_s);
    writeFile(text, "older run");
    QString err;
    QCOMPARE(runTool({u"run"_s, casePath, u"--text"_s, text, u"--dxf"_s, dir.filePath(u"x.dxf"_s)}, &err), 1);
    QVERIFY2(err.contains(u"ストックが一度も送られなかった"_s), qPrintable(err));
    QCOMPARE(readAll(text), QByteArray("older run"));
    QVERIFY(!QFile::exists(dir.filePath(u"x.dxf"_s)));

    // A refused text leaves an existing drawing as it was.
    const QString bad = dir.filePath(u"bad.json"_s);
    QByteArray json(kDaylight);
    json.replace("洋室", "Küche");
    writeFile(bad, json);
    const QString dxf = dir.filePath(u"old.dxf"_s);
    writeFile(dxf, "older drawing");
    QCOMPARE(runTool({u"run"_s, bad, u"--dxf"_s, dxf}, &err), 1);
    QVERIFY2(err.contains(u"Küche"_s), qPrintable(err));
    QCOMPARE(readAll(dxf), QByteArray("older drawing"));
}

void TestOutputSheets::batchArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("version without --dxf") << QStringList{u"--dxf-version"_s, u"r12"_s};
    QTest::newRow("unknown version") << QStringList{u"--dxf"_s, u"a.dxf"_s, u"--dxf-version"_s, u"r14"_s};
    QTest::newRow("--text twice") << QStringList{u"--text"_s, u"a"_s, u"--text"_s, u"b"_s};
    QTest::newRow("--pdf without file") << QStringList{u"--pdf"_s};
}

void TestOutputSheets::batchArguments()
{
    QFETCH(QStringList, args);
    for (const QString &command : {u"run"_s, u"wall"_s}) {
        QString err;
        QCOMPARE(runTool(QStringList{command, u"case"_s} + args, &err), 2);
        QVERIFY(!err.isEmpty());
    }
}

void TestOutputSheets::failedExportKeepsFile()
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(u"no/such/folder/a.pdf"_s);
    QVERIFY(!WriteExportFile(missing, "x", u"PDF"_s, &error));
    QVERIFY2(error.startsWith(u"PDFを「"_s), qPrintable(error));

    // A folder in the way of the file: the folder stays, the message says the old one is kept.
    const QString taken = dir.filePath(u"taken.dxf"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"taken.dxf"_s));
    QVERIFY(!WriteExportFile(taken, "x", u"DXF"_s, &error));
    QVERIFY2(error.contains(u"元のファイルはそのままです"_s), qPrintable(error));
    QVERIFY(QFileInfo(taken).isDir());

    const QString ok = dir.filePath(u"ok.txt"_s);
    writeFile(ok, "old");
    QVERIFY(WriteExportFile(ok, "new", u"テキスト"_s, &error));
    QCOMPARE(readAll(ok), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestOutputSheets)
#include "tst_batch_sheets.moc"
