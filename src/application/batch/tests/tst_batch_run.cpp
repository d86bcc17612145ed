#include "batch/tests/BatchRun.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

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

QByteArray stockOf(const QJsonObject &result)
{
    return QByteArray::fromBase64(result.value(u"stock"_s).toString().toLatin1());
}

} // namespace

class TestBatchRun : public QObject
{
    Q_OBJECT

private slots:
    void refused_data();
    void refused();
    void openingDaylightCase();
    void timberStartsOnWallTab();
    void columnJointCase();
    void wallFileSavedThenCalculated_data();
    void wallFileSavedThenCalculated();
    void refusedInput_data();
    void refusedInput();
    void fullWidthTwin_data();
    void fullWidthTwin();
    void staleResultsReported();

private:
    QTemporaryDir m_dir;
};

void TestBatchRun::refused_data()
{
    // args: "CASE" stands for the case file written from caseJson, "DIR/" for the temporary folder.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("caseJson");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // a part of standard error
    QTest::addColumn<bool>("printsJson");

    const QStringList run{u"run"_s, u"CASE"_s};
    auto row = [&](const char *name, const char *json, const QString &message) {
        QTest::newRow(name) << run << QByteArray(json) << 1 << message << false;
    };
    row("malformed JSON", R"({"frame": "opening", "steps": [})", u"JSON の 1 行"_s);
    row("unknown frame", R"({"frame": "walls", "steps": []})",
        u"フレーム「walls」はありません（\"opening\"、\"timber\""_s);
    row("unknown control", R"({"frame": "opening", "steps": [{"set": {"SaEdit99": "1"}}]})",
        u"「SaEdit99」"_s);
    row("text for a list", R"({"frame": "opening", "steps": [{"set": {"ComboBox1": "商業地域"}}]})",
        u"「ComboBox1」は選択リストなので"_s);
    row("index for a field", R"({"frame": "opening", "steps": [{"set": {"SaEdit1": 2}}]})",
        u"「SaEdit1」は入力欄なので"_s);
    row("index out of range", R"({"frame": "timber", "steps": [{"set": {"ComboBox23": 2}}]})", u"範囲外"_s);
    row("read-only result", R"({"frame": "timber", "steps": [{"set": {"SaEdit6": "1"}}]})",
        u"読み取り専用"_s);
    row("press a label", R"({"frame": "opening", "steps": [{"press": "Label3"}]})", u"押せません"_s);
    row("unknown tab", R"({"frame": "timber", "steps": [{"tab": "TabSheet9"}]})", u"「TabSheet9」"_s);
    row("unknown step", R"({"frame": "timber", "steps": [{"click": "Button3"}]})", u"手順 1"_s);

    QTest::newRow("case file missing")
        << QStringList{u"run"_s, u"DIR/none.json"_s} << QByteArray() << 1 << u"ケースファイル「"_s << false;
    QTest::newRow("no case") << QStringList{u"run"_s} << QByteArray() << 2 << u"ファイルを指定"_s << false;
    QTest::newRow("two wall files") << QStringList{u"wall"_s, u"CASE"_s, u"CASE"_s} << QByteArray("{}") << 2
                               << u"引数"_s << false;
    QTest::newRow("--stock without file")
        << QStringList{u"run"_s, u"CASE"_s, u"--stock"_s} << QByteArray(R"({"frame": "timber", "steps": []})")
        << 2 << u"--stock"_s << false;
    QTest::newRow("unknown option") << QStringList{u"run"_s, u"CASE"_s, u"--stocks"_s, u"x"_s}
                                    << QByteArray(R"({"frame": "timber", "steps": []})") << 2 << u"--stocks"_s
                                    << false;
    QTest::newRow("no stock sent") << QStringList{u"run"_s, u"CASE"_s, u"--stock"_s, u"DIR/old.stk"_s}
                                   << QByteArray(R"({"frame": "timber", "steps": [{"press": "Button3"}]})")
                                   << 1 << u"ストックが一度も送られなかった"_s << true;
    // A file the case asks for and that is not written or read fails the run.
    QTest::newRow("save under a regular file")
        << run
        << QByteArray(R"({"frame": "timber", "steps": [{"press": "Button4", "file": "old.stk/house.sk1"}]})")
        << 1 << u"手順 1：ファイル「DIR/old.stk/house.sk1」に保存できませんでした。"_s << true;
    QTest::newRow("open refused in a case")
        << run << QByteArray(R"({"frame": "timber", "steps": [{"press": "Button5", "file": "short.sk1"}]})")
        << 1 << u"手順 1：ファイル「DIR/short.sk1」は壁量ファイルとして読めません。"_s << true;
    QTest::newRow("wall file missing")
        << QStringList{u"wall"_s, u"DIR/none.sk1"_s} << QByteArray() << 1 << u"壁量ファイル「"_s << false;
    QTest::newRow("wall file refused")
        << QStringList{u"wall"_s, u"DIR/short.sk1"_s} << QByteArray() << 1 << u"開けませんでした"_s << true;
}

void TestBatchRun::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, caseJson);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, printsJson);

    const QString casePath = m_dir.filePath(u"case.json"_s);
    QVERIFY(writeFile(casePath, caseJson));
    QVERIFY(writeFile(m_dir.filePath(u"short.sk1"_s), QByteArray("\x0f\0\0\0\1\0\0\0", 8)));
    const QByteArray oldStock("an older stock");
    QVERIFY(writeFile(m_dir.filePath(u"old.stk"_s), oldStock));
    for (QString &a : args) {
        if (a == u"CASE")
            a = casePath;
        a.replace(u"DIR/"_s, m_dir.path() + u'/');
    }

    // Messages name files the way the system writes paths.
    if (message.contains(u"DIR/"_s)) {
        const int start = message.indexOf(u"DIR/"_s);
        const int end = message.indexOf(u'」', start);
        const QString file = message.mid(start, end - start);
        message.replace(file, QDir::toNativeSeparators(QString(file).replace(u"DIR/"_s, m_dir.path() + u'/')));
    }
    const BatchRun r = sk1check(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(!r.doc.isEmpty(), printsJson);
    if (args.size() > 1 && args.at(1).endsWith(u"none.json"))
        QVERIFY(r.err.contains(QDir::toNativeSeparators(args.at(1))));
    // A stock file is only ever replaced by a stock of this run.
    QCOMPARE(readFile(m_dir.filePath(u"old.stk"_s)), oldStock);
    if (QTest::currentDataTag() == QByteArrayLiteral("wall file refused"))
        QCOMPARE(r.doc.value(u"results"_s).toArray().size(), 1); // opened, not calculated
}

void TestBatchRun::openingDaylightCase()
{
    const QString casePath = m_dir.filePath(u"daylight.json"_s);
    const QString stockPath = m_dir.filePath(u"daylight.stk"_s);
    QVERIFY(writeFile(casePath, R"({"frame": "opening", "steps": [
        {"set": {"ComboBox1": 0, "SaEdit1": "2", "SaEdit2": "5", "ComboBox3": "居間",
                 "Edit1": "3.64×2.73", "Edit2": "1.69×1.1"}},
        {"press": "Button2"},
        {"set": {"SaEdit1": "x"}},
        {"press": "Button2"}]})"));

    const BatchRun r = sk1check({u"run"_s, casePath, u"--stock"_s, stockPath});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QJsonArray results = r.doc.value(u"results"_s).toArray();
    QCOMPARE(results.size(), 2);

    const QJsonObject ok = results.at(0).toObject();
    QVERIFY(ok.value(u"error"_s).isNull());
    const QJsonArray sheet = ok.value(u"sheet"_s).toArray();
    QVERIFY(!sheet.isEmpty());
    QCOMPARE(sheet.at(2).toObject().value(u"text"_s).toString(), u"居間"_s);
    QVERIFY(sheet.at(0).toObject().value(u"x"_s).isDouble());
    QCOMPARE(readFile(stockPath), stockOf(ok));

    // A distance that is not a number: the conversion error, nothing sent,
    // and --stock still writes the last stock that was sent.
    const QJsonObject bad = results.at(1).toObject();
    QVERIFY(!bad.value(u"error"_s).toString().isEmpty());
    QVERIFY(bad.value(u"sheet"_s).isNull());
    QVERIFY(bad.value(u"stock"_s).isNull());

    const QJsonObject controls = r.doc.value(u"controls"_s).toObject();
    QCOMPARE(controls.value(u"ComboBox1"_s).toInt(-9), 0);
    QCOMPARE(controls.value(u"SaEdit1"_s).toString(), u"x"_s);
    QCOMPARE(controls.value(u"Button2"_s).toString(), u"計算・ｽﾄｯｸ"_s);

    // On a device (standard output) the same text goes out as its bytes.
    QByteArray bytes;
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QTextStream out(&device);
    QString errText;
    QTextStream err(&errText);
    QCOMPARE(Sk1CheckMain({u"run"_s, casePath}, out, err), 0);
    out.flush();
    QCOMPARE(QString::fromUtf8(bytes), r.out);
}

void TestBatchRun::timberStartsOnWallTab()
{
    // The frame as a person first sees it: the wall tab entered under the
    // formula, which has no floor area yet; the wind multipliers shown.
    const QString casePath = m_dir.filePath(u"start.json"_s);
    QVERIFY(writeFile(casePath, R"({"frame": "timber", "steps": []})"));
    const BatchRun r = sk1check({u"run"_s, casePath});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.doc.value(u"page"_s).toString(), u"TabSheet2"_s);
    const QJsonObject controls = r.doc.value(u"controls"_s).toObject();
    QCOMPARE(controls.value(u"ComboBox26"_s).toInt(-9), 0);
    QCOMPARE(controls.value(u"SaEdit2"_s).toString(), QString());
    QCOMPARE(controls.value(u"SaEdit8"_s).toString(), QString());
    QCOMPARE(controls.value(u"SaEdit11"_s).toString(), u"0.5"_s);
    QCOMPARE(controls.value(u"ComboBox23"_s).toInt(-9), 1);
}

void TestBatchRun::columnJointCase()
{
    const QString casePath = m_dir.filePath(u"joint.json"_s);
    QVERIFY(writeFile(casePath, R"({"frame": "timber", "steps": [
        {"tab": "TabSheet1"},
        {"set": {"ComboBox12": "C1", "ComboBox3": 3, "ComboBox5": 6, "ComboBox8": 6}},
        {"press": "Button1"}]})"));
    const BatchRun r = sk1check({u"run"_s, casePath});
    QCOMPARE(r.code, 0);
    const QJsonArray results = r.doc.value(u"results"_s).toArray();
    QCOMPARE(results.size(), 1);
    const QJsonArray sheet = results.at(0).toObject().value(u"sheet"_s).toArray();
    const QList<std::tuple<QString, double, double>> expected{
        {u"符号"_s, 2, 1},
        {u"C1"_s, 17, 1},
        {u"2階 X"_s, 2, -5},
        {u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s, 17, -5},
        {u"2階 Y"_s, 2, -11},
        {u"N=(4.0+0.0)X0.8-0.4=2.80  (と)"_s, 17, -11},
        {u"2階(X＜Y)より *Y方向採用"_s, 2, -17},
        {u"1階 X"_s, 2, -23},
        {u"N=(2.0+0.5)X0.8+(4.0+0.0)X0.8-1.0=4.20  (り)"_s, 17, -23},
        {u"1階 Y"_s, 2, -29},
        {u"N=(4.0+0.0)X0.8+(0.0+0.0)X0.8-1.0=2.20  (と)"_s, 17, -29},
        {u"1階(X≧Y)より *X方向採用"_s, 2, -35},
    };
    QCOMPARE(sheet.size(), expected.size());
    for (int i = 0; i < sheet.size(); ++i) {
        const QJsonObject line = sheet.at(i).toObject();
        QCOMPARE(line.value(u"text"_s).toString(), std::get<0>(expected.at(i)));
        QCOMPARE(line.value(u"x"_s).toDouble(), std::get<1>(expected.at(i)));
        QCOMPARE(line.value(u"y"_s).toDouble(), std::get<2>(expected.at(i)));
    }
}

void TestBatchRun::wallFileSavedThenCalculated_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("table: the record as before")
        << 1 << 336 << u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s;
    QTest::newRow("formula: the grown record") << 0 << 484 << u"算定方法 令和7年4月以降（算定式）"_s;
}

void TestBatchRun::wallFileSavedThenCalculated()
{
    QFETCH(int, method);
    QFETCH(int, size);
    QFETCH(QString, firstLine);
    // Save through the frame (the path relative to the case file), then
    // "wall" opens and calculates it.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"cases"_s)));
    const QString casePath = m_dir.filePath(u"cases/save.json"_s);
    QVERIFY(writeFile(casePath,
        QStringLiteral(R"({"frame": "timber", "steps": [
        {"set": {"ComboBox26": %1, "SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30",
                 "SaEdit16": "20", "SaEdit19": "30"}},
        {"press": "Button4", "file": "../house.sk1"}]})")
            .arg(method)
            .toUtf8()));
    const BatchRun saved = sk1check({u"run"_s, casePath});
    QCOMPARE(saved.code, 0);
    const QString wallPath = m_dir.filePath(u"house.sk1"_s);
    QCOMPARE(QFileInfo(wallPath).size(), size);

    const QString stockPath = m_dir.filePath(u"house.stk"_s);
    const BatchRun r = sk1check({u"wall"_s, wallPath, u"--stock"_s, stockPath});
    QCOMPARE(r.code, 0);
    const QJsonArray results = r.doc.value(u"results"_s).toArray();
    QCOMPARE(results.size(), 2);
    const QJsonObject open = results.at(0).toObject();
    QVERIFY(open.value(u"error"_s).isNull() && open.value(u"message"_s).isNull());
    QVERIFY(open.value(u"sheet"_s).isNull());
    const QJsonObject calc = results.at(1).toObject();
    QVERIFY2(calc.value(u"error"_s).isNull(), qPrintable(calc.value(u"error"_s).toString()));
    QVERIFY(!calc.value(u"sheet"_s).toArray().isEmpty());
    QCOMPARE(calc.value(u"sheet"_s).toArray().at(0).toObject().value(u"text"_s).toString(), firstLine);
    QCOMPARE(readFile(stockPath), stockOf(calc));
    const QJsonObject controls = r.doc.value(u"controls"_s).toObject();
    QCOMPARE(controls.value(u"SaEdit1"_s).toString(), u"50.00"_s);
    QCOMPARE(controls.value(u"SaEdit19"_s).toString(), u"30.00"_s);
}

void TestBatchRun::refusedInput_data()
{
    QTest::addColumn<QByteArray>("caseJson"); // a good run, then the bad input and the same press
    QTest::addColumn<QString>("said"); // "error" or "message"
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("results");

    const QString formula = u"\n数値と + - × ÷ ( ) の式で入力してください。"_s;
    const QStringList daylight{u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s};
    const QStringList ventilation{u"Label33"_s, u"Label34"_s, u"Label35"_s, u"Label37"_s};
    const QStringList smoke{u"Label49"_s, u"Label50"_s, u"Label51"_s};
    QStringList wall;
    for (int n = 99; n <= 107; ++n)
        wall << u"Label%1"_s.arg(n);
    auto run
        = [](const char *frame, const char *before, const char *good, const char *button, const char *bad) {
              return QByteArray(R"({"frame": ")") + frame + R"(", "steps": [)" + before + R"({"set": )" + good
                  + R"(}, {"press": ")" + button + R"("}, {"set": )" + bad + R"(}, {"press": ")" + button
                  + R"("}]})";
          };
    const char *day = R"({"SaEdit1": "2", "SaEdit2": "5", "Edit1": "3.64*2.73", "Edit2": "1.69*1.1"})";
    QTest::newRow("daylight read in part")
        << run("opening", "", day, "Button2", R"({"Edit1": "3.64・2.73"})") << u"error"_s
        << u"「床面積(計算式)」の「・2.73」を読めません。"_s + formula << daylight;
    QTest::newRow("daylight empty")
        << run("opening", "", day, "Button2", R"({"Edit1": ""})") << u"message"_s
        << u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「床面積(計算式)」を入力してください。"_s
        << daylight;
    const char *vent = R"({"Edit3": "20", "Edit4": "0.5"})";
    QTest::newRow("ventilation letters")
        << run("opening", R"({"tab": "TabSheet2"},)", vent, "Button1", R"({"Edit3": "abc"})") << u"error"_s
        << u"「床面積」の「abc」を読めません。"_s + formula << ventilation;
    QTest::newRow("ventilation empty")
        << run("opening", R"({"tab": "TabSheet2"},)", vent, "Button1", R"({"Edit4": ""})") << u"message"_s
        << u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「有効開口面積」を入力してください。"_s
        << ventilation;
    const char *smk = R"({"Edit5": "30", "Edit6": "1.2"})";
    QTest::newRow("smoke zeroing letter")
        << run("opening", R"({"tab": "TabSheet3"},)", smk, "Button3", R"({"Edit5": "S=12"})") << u"error"_s
        << u"「床面積」の「S=12」を読めません。"_s + formula << smoke;
    QTest::newRow("smoke no digit")
        << run("opening", R"({"tab": "TabSheet3"},)", smk, "Button3", R"j({"Edit6": "()"})j") << u"error"_s
        << u"「有効開口面積」の「()」には数字がありません。\n数値か計算式を入力してください。"_s << smoke;
    QTest::newRow("joint output field empty")
        << run("timber", R"({"tab": "TabSheet1"},)", R"({"ComboBox3": 3})", "Button1", R"({"SaEdit3": ""})")
        << u"error"_s << u"「文字間隔」が空です。\n数値を入力してください。"_s
        << QStringList{u"Label25"_s, u"Label26"_s, u"Label27"_s, u"Label28"_s};
    QTest::newRow("wall area empty")
        << run("timber", "", R"({"SaEdit1": "50", "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30"})",
               "Button3", R"({"SaEdit13": ""})")
        << u"error"_s << u"「1階 風圧力 X面の見付け面積」が空です。\n数値を入力してください。"_s << wall;
}

// A refused input: the message names the field, no sheet and no stock, and
// the results of the run before are gone from the tab.
void TestBatchRun::refusedInput()
{
    QFETCH(QByteArray, caseJson);
    QFETCH(QString, said);
    QFETCH(QString, text);
    QFETCH(QStringList, results);

    const QString casePath = m_dir.filePath(u"refusedInput.json"_s);
    QVERIFY(writeFile(casePath, caseJson));
    const BatchRun r = sk1check({u"run"_s, casePath});
    QCOMPARE(r.code, 0);
    const QJsonArray presses = r.doc.value(u"results"_s).toArray();
    QCOMPARE(presses.size(), 2);
    QVERIFY(!presses.at(0).toObject().value(u"sheet"_s).isNull());
    const QJsonObject bad = presses.at(1).toObject();
    QCOMPARE(bad.value(said).toString(), text);
    QVERIFY(bad.value(u"sheet"_s).isNull());
    QVERIFY(bad.value(u"stock"_s).isNull());
    const QJsonObject controls = r.doc.value(u"controls"_s).toObject();
    const QJsonObject colors = r.doc.value(u"colors"_s).toObject();
    for (const QString &name : results) {
        QCOMPARE(controls.value(name).toString(u"?"_s), QString());
        QVERIFY(!colors.contains(name));
    }
}

void TestBatchRun::fullWidthTwin_data()
{
    QTest::addColumn<QByteArray>("half");
    QTest::addColumn<QByteArray>("full");
    QTest::newRow("daylight")
        << QByteArray(
               R"({"frame": "opening", "steps": [{"set": {"SaEdit1": "1", "SaEdit2": "3", "Edit1": "3.64*2.73", "Edit2": "1.69*1.8"}}, {"press": "Button2"}]})")
        << QByteArray(
               R"({"frame": "opening", "steps": [{"set": {"SaEdit1": "1", "SaEdit2": "3", "Edit1": "３．６４＊２．７３", "Edit2": "１．６９＊１．８ ㎡"}}, {"press": "Button2"}]})");
    QTest::newRow("ventilation")
        << QByteArray(
               R"j({"frame": "opening", "steps": [{"tab": "TabSheet2"}, {"set": {"Edit3": "(10+10)", "Edit4": "0.5"}}, {"press": "Button1"}]})j")
        << QByteArray(
               R"({"frame": "opening", "steps": [{"tab": "TabSheet2"}, {"set": {"Edit3": "（１０＋１０）", "Edit4": "０．５"}}, {"press": "Button1"}]})");
    QTest::newRow("smoke")
        << QByteArray(
               R"({"frame": "opening", "steps": [{"tab": "TabSheet3"}, {"set": {"Edit5": "30-1", "Edit6": "1.2/2"}}, {"press": "Button3"}]})")
        << QByteArray(
               R"({"frame": "opening", "steps": [{"tab": "TabSheet3"}, {"set": {"Edit5": "３０−１", "Edit6": "１．２／２"}}, {"press": "Button3"}]})");
}

// A formula typed in full-width forms gives the sheet and stock of its half-width twin.
void TestBatchRun::fullWidthTwin()
{
    QFETCH(QByteArray, half);
    QFETCH(QByteArray, full);
    const QString halfPath = m_dir.filePath(u"half.json"_s);
    const QString fullPath = m_dir.filePath(u"full.json"_s);
    QVERIFY(writeFile(halfPath, half));
    QVERIFY(writeFile(fullPath, full));
    const BatchRun h = sk1check({u"run"_s, halfPath});
    const BatchRun f = sk1check({u"run"_s, fullPath});
    QCOMPARE(h.code, 0);
    QCOMPARE(f.code, 0);
    const QJsonObject halfResult = h.doc.value(u"results"_s).toArray().at(0).toObject();
    const QJsonObject fullResult = f.doc.value(u"results"_s).toArray().at(0).toObject();
    QVERIFY(!halfResult.value(u"sheet"_s).toArray().isEmpty());
    QCOMPARE(fullResult.value(u"sheet"_s), halfResult.value(u"sheet"_s));
    QCOMPARE(fullResult.value(u"stock"_s), halfResult.value(u"stock"_s));
}

void TestBatchRun::staleResultsReported()
{
    const QString casePath = m_dir.filePath(u"stale.json"_s);
    QVERIFY(writeFile(casePath, R"({"frame": "opening", "steps": [
        {"set": {"SaEdit1": "1", "SaEdit2": "3", "Edit1": "100", "Edit2": "1"}},
        {"press": "Button2"},
        {"set": {"Edit2": "100"}}]})"));
    const BatchRun r = sk1check({u"run"_s, casePath});
    QCOMPARE(r.code, 0);
    const QJsonObject controls = r.doc.value(u"controls"_s).toObject();
    QCOMPARE(controls.value(u"Label14"_s).toString(), u"*NG"_s);
    const QJsonObject colors = r.doc.value(u"colors"_s).toObject();
    for (const QString &name : {u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s})
        QCOMPARE(colors.value(name).toString(), u"clGray"_s);
}

QTEST_GUILESS_MAIN(TestBatchRun)
#include "tst_batch_run.moc"
