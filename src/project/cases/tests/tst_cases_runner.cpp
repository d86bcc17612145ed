#include "cases/CaseRunner.h"

#include "form/Settings.h"
#include "input/Number.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

int g_handlerRuns = 0;

// A small frame: every kind of control, handlers that log their order into
// Label "Log", a calculation that sends a stock, a file button and a page
// change that converts a field.
class FakeFrame : public FormModel
{
public:
    FakeFrame(AppState &app, ClipboardPort &clipboard) : FormModel(app, clipboard)
    {
        add(u"TabSheet1"_s, Control::Kind::Page, u"計算"_s);
        add(u"TabSheet2"_s, Control::Kind::Page, u"出力設定"_s);
        add(u"Edit1"_s, Control::Kind::Edit);
        add(u"ComboBox1"_s, Control::Kind::List, QString(), {u"a"_s, u"b"_s, u"c"_s}, 0);
        add(u"RadioGroup1"_s, Control::Kind::Radio, u"種別"_s, {u"x"_s, u"y"_s}, 0);
        add(u"ComboCalc1"_s, Control::Kind::Combo, u"100"_s);
        add(u"SaEdit3"_s, Control::Kind::Edit, u"6"_s);
        add(u"Edit2"_s, Control::Kind::Edit).enabled = false; // until ComboBox1 is "c"
        add(u"Edit3"_s, Control::Kind::Edit, u"固定"_s).readOnly = true;
        add(u"Label1"_s, Control::Kind::Label, u"0.00"_s);
        add(u"Log"_s, Control::Kind::Label);
        add(u"Label9"_s, Control::Kind::Label, u"隠し"_s).visible = false;
        add(u"Shape1"_s, Control::Kind::Shape).color = u"clSilver"_s;
        add(u"Button1"_s, Control::Kind::Button, u"計算・ｽﾄｯｸ"_s);
        add(u"Button2"_s, Control::Kind::Button, u"ﾌｧｲﾙを開く"_s);
        add(u"Button9"_s, Control::Kind::Button, u"隠れたボタン"_s).visible = false;
    }

protected:
    void log(const QString &what)
    {
        ++g_handlerRuns;
        setTextOf(u"Log"_s, text(u"Log"_s) + what + u';');
    }

    void onStart() override
    {
        setActivePage(u"TabSheet1"_s);
        // What the frame was started with.
        setTextOf(u"Label1"_s,
            u"%1/%2/%3"_s.arg(app().textStyles[0].width)
                .arg(app().textStyles[12].width)
                .arg(app().openingOutput.lineSpacing));
    }
    void onTextChanged(const QString &name) override { log(name + u'=' + text(name)); }
    void onIndexChanged(const QString &name) override
    {
        log(name + u'=' + QString::number(index(name)));
        if (name == u"ComboBox1")
            c(u"Edit2"_s).enabled = index(name) == 2;
    }
    void onPress(const QString &name, const QString &file) override
    {
        log(name);
        if (name == u"Button2") {
            setTextOf(u"Label1"_s, file);
            return;
        }
        const double v = Number::toDouble(text(u"Edit1"_s)); // stops here on a bad text
        setTextOf(u"Label1"_s, Number::format("%2.2f", v * 2));
        if (v > 100)
            showMessage(u"大きすぎます\r\n\"注意\""_s);
        const QString line = u"値 "_s + Number::general(v * 2);
        SentSheet sheet;
        sheet.lines = {{line, 2, -1.5}};
        recordSent(sheet, line.toUtf8());
    }
    void onPageChange(const QString &pageName) override
    {
        log(u"change:"_s + pageName);
        if (pageName == u"TabSheet1")
            app().openingOutput.lineSpacing = Number::toDouble(text(u"SaEdit3"_s));
    }
    void onEnter(const QString &name) override { log(u"enter:"_s + name); }
};

CaseRunner fakeRunner()
{
    return CaseRunner(
        [](const QString &frame, AppState &app, ClipboardPort &clipboard) -> std::unique_ptr<FormModel> {
            if (frame == u"fake")
                return std::make_unique<FakeFrame>(app, clipboard);
            return nullptr;
        },
        {u"fake"_s});
}

QJsonObject runOk(
    const QByteArray &caseJson, const QString &baseDir = QString(), CaseOutcome *outcome = nullptr)
{
    const CaseOutcome out = fakeRunner().run(caseJson, baseDir);
    if (outcome)
        *outcome = out;
    if (!out.ok) {
        qWarning() << out.error;
        return QJsonObject();
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(out.json, &err);
    if (err.error != QJsonParseError::NoError)
        qWarning() << "output is not JSON:" << err.errorString() << out.json;
    return doc.object();
}

} // namespace

class TestCaseRunner : public QObject
{
    Q_OBJECT

private slots:
    void malformedCase_data();
    void malformedCase();
    void jsonRefusals_data();
    void jsonRefusals();
    void manyMembers_data();
    void manyMembers();
    void nothingRunsBeforeTheCaseIsChecked();
    void freshFrameWithoutSteps();
    void setAppliesInWrittenOrder();
    void pressResults();
    void errorsOutsidePressesAreNoticed();
    void fileRelativeToCase();
    void controlsInFrameOrder();
    void textsSurviveEscaping();
    void caseFileMissing();
    void oneLineLayout_data();
    void oneLineLayout();
};

void TestCaseRunner::malformedCase_data()
{
    QTest::addColumn<QByteArray>("caseJson");
    QTest::addColumn<QString>("expected"); // a part of the message

    auto row = [](const char *name, const char *json, const QString &expected) {
        QTest::newRow(name) << QByteArray(json) << expected;
    };
    row("not JSON", R"({"frame": "fake", "steps": [],})", u"JSON の 1 行"_s);
    row("JSON line and column", "{\"frame\": \"fake\",\n  \"steps\": [ {\"tab\" \"TabSheet2\"} ]}",
        u"2 行 21 列目"_s);
    row("empty text", "", u"途中で終わっています"_s);
    row("not an object", R"([1, 2])", u"オブジェクト"_s);
    row("unknown frame", R"({"frame": "nope", "steps": []})", u"フレーム「nope」はありません（\"fake\""_s);
    row("frame missing", R"({"steps": []})", u"\"frame\""_s);
    row("steps missing", R"({"frame": "fake"})", u"\"steps\""_s);
    row("steps not an array", R"({"frame": "fake", "steps": {}})", u"\"steps\""_s);
    row("unknown member", R"({"frame": "fake", "steps": [], "step": []})", u"不明な項目「step」"_s);
    row("step not an object", R"({"frame": "fake", "steps": ["press"]})", u"手順 1"_s);
    row("two verbs", R"({"frame": "fake", "steps": [{"press": "Button1", "tab": "TabSheet2"}]})",
        u"手順 1"_s);
    row("no verb", R"({"frame": "fake", "steps": [{"comment": "x"}]})", u"どれか一つ"_s);
    row("misspelt member", R"({"frame": "fake", "steps": [{"press": "Button2", "flie": "a"}]})",
        u"「flie」"_s);
    row("file on a tab", R"({"frame": "fake", "steps": [{"tab": "TabSheet2", "file": "a"}]})", u"「file」"_s);
    row("unknown control", R"({"frame": "fake", "steps": [{"tab": "TabSheet2"}, {"set": {"Edit99": "1"}}]})",
        u"手順 2：このフレームにコントロール「Edit99」はありません"_s);
    row("unknown button", R"({"frame": "fake", "steps": [{"press": "Button7"}]})", u"「Button7」"_s);
    row("text for a list", R"({"frame": "fake", "steps": [{"set": {"ComboBox1": "b"}}]})",
        u"「ComboBox1」は選択リストなので"_s);
    row("number for an edit", R"({"frame": "fake", "steps": [{"set": {"Edit1": 3}}]})",
        u"「Edit1」は入力欄なので"_s);
    row("fractional index", R"({"frame": "fake", "steps": [{"set": {"RadioGroup1": 1.5}}]})",
        u"「RadioGroup1」"_s);
    row("index out of range", R"({"frame": "fake", "steps": [{"set": {"ComboBox1": 3}}]})", u"範囲外"_s);
    row("negative index", R"({"frame": "fake", "steps": [{"set": {"RadioGroup1": -1}}]})", u"範囲外"_s);
    row("boolean value", R"({"frame": "fake", "steps": [{"set": {"Edit1": true}}]})", u"真偽値"_s);
    row("empty set", R"({"frame": "fake", "steps": [{"set": {}}]})", u"\"set\""_s);
    row("duplicate name", R"({"frame": "fake", "steps": [{"set": {"Edit1": "1", "Edit1": "2"}}]})",
        u"「Edit1」が重複"_s);
    row("set a label", R"({"frame": "fake", "steps": [{"set": {"Label1": "x"}}]})",
        u"ラベルで、値を設定できません"_s);
    row("press an edit", R"({"frame": "fake", "steps": [{"press": "Edit1"}]})", u"押せません"_s);
    row("tab to a button", R"({"frame": "fake", "steps": [{"tab": "Button1"}]})", u"タブではありません"_s);
    row("disabled field", R"({"frame": "fake", "steps": [{"set": {"Edit2": "1"}}]})", u"使用不可"_s);
    row("read-only field", R"({"frame": "fake", "steps": [{"set": {"Edit3": "1"}}]})", u"読み取り専用"_s);
    row("hidden button", R"({"frame": "fake", "steps": [{"press": "Button9"}]})", u"表示されていない"_s);
    QTest::newRow("nested too deep") << QByteArray(100000, '[') << u"深すぎます"_s;
}

void TestCaseRunner::malformedCase()
{
    QFETCH(QByteArray, caseJson);
    QFETCH(QString, expected);
    const CaseOutcome out = fakeRunner().run(caseJson, QString());
    QVERIFY(!out.ok);
    QVERIFY(out.json.isEmpty());
    QVERIFY2(out.error.contains(expected), qPrintable(out.error));
}

// The reader's refusals, each with the place a person looks at.
void TestCaseRunner::jsonRefusals_data()
{
    QTest::addColumn<QByteArray>("caseJson");
    QTest::addColumn<QString>("error");

    auto row = [](const char *name, const QByteArray &json, const char *where, const QString &what) {
        QTest::newRow(name) << json << u"JSON の %1：%2。"_s.arg(QString::fromUtf8(where), what);
    };
    row("bad escape", "{\"frame\": \"fake\",\n \"steps\": [{\"set\": {\"Edit1\": \"\\x\"}}]}", "2 行 32 列目",
        u"文字列のエスケープが正しくありません"_s);
    row("control character", "{\"a\": \"tab\there\"}", "1 行 11 列目", u"文字列に制御文字があります"_s);
    row("short \\u", "{\"a\": \"\\u12G4\"}", "1 行 12 列目", u"\\u の後に 16 進数 4 桁が必要です"_s);
    row("lone surrogate", "{\"a\": \"\\ud800x\"}", "1 行 14 列目",
        u"文字列に対のないサロゲート（\\uD800～\\uDFFF）があります"_s);
    row("not UTF-8", "{\"a\": \"op\xff\"}", "1 行 10 列目", u"文字列が UTF-8 ではありません"_s);
    row("unterminated string", "{\"a\": [\"abc", "1 行 12 列目", u"文字列が閉じていません"_s);
    row("digit after point", "{\"a\": [1.]}", "1 行 10 列目", u"数値が正しくありません"_s);
    row("digit after minus", "{\"a\": -}", "1 行 8 列目", u"数値が正しくありません"_s);
    row("leading zero", "{\"a\": 01}", "1 行 8 列目", u"「,」か「}」が必要です"_s);
    row("number too large", "{\"a\": [1, -1e400]}", "1 行 11 列目", u"数値が大きすぎます"_s);
    row("word", "{\"a\": tru}", "1 行 7 列目", u"値がありません"_s);
    row("trailing comma in array", "{\"a\": [1,]}", "1 行 10 列目", u"値がありません"_s);
    row("missing comma", "{\"a\": [1 2]}", "1 行 10 列目", u"「,」か「]」が必要です"_s);
    row("missing colon", "{\"a\" 1}", "1 行 6 列目", u"「:」が必要です"_s);
    row("bare name", "{a: 1}", "1 行 2 列目", u"名前（\"…\"）が必要です"_s);
    row("trailing comma in object", "{\"a\": \"x\"\r\n,}", "2 行 2 列目", u"名前（\"…\"）が必要です"_s);
    row("text after the value", "{\"a\": 1}\n\n  }", "3 行 3 列目", u"値の後に余分な文字があります"_s);
    row("ends early", "[", "1 行 2 列目", u"途中で終わっています"_s);
    row("blanks only", "   ", "1 行 4 列目", u"途中で終わっています"_s);
    row("duplicate", "{\"frame\": \"fake\", \"steps\": [], \"fr\\u0061me\": \"x\"}", "1 行 32 列目",
        u"名前「frame」が重複しています"_s);
    row("duplicate after BOM", "\xEF\xBB\xBF{\"é\": 1, \"é\": 2}", "1 行 11 列目",
        u"名前「é」が重複しています"_s);
    row("65 levels", QByteArray(65, '[') + QByteArray(65, ']'), "1 行 65 列目",
        u"入れ子が深すぎます（64 段まで）"_s);
}

void TestCaseRunner::jsonRefusals()
{
    QFETCH(QByteArray, caseJson);
    QFETCH(QString, error);
    const CaseOutcome out = fakeRunner().run(caseJson, QString());
    QVERIFY(!out.ok);
    QCOMPARE(out.error, error);
}

// Names are checked for repeats as they are read, not against every
// member before them.
void TestCaseRunner::manyMembers_data()
{
    QTest::addColumn<QByteArray>("caseJson");
    QTest::addColumn<QString>("error");

    QByteArray members;
    for (int i = 0; i < 100000; ++i)
        members += "\"m" + QByteArray::number(i) + "\": \"1\", ";
    QTest::newRow("100,000 names") << "{\"frame\": \"fake\", \"steps\": [{\"set\": {" + members
            + "\"Edit1\": \"2\"}}]}"
                                   << u"手順 1：このフレームにコントロール「m0」はありません。"_s;
    QTest::newRow("100,000 names, the last repeated") << "{\"frame\": \"fake\", \"steps\": [{\"set\": {"
            + members + "\"m0\": \"2\"}}]}" << u"名前「m0」が重複しています"_s;
    // 64 levels are read; the case is then refused for its shape.
    QTest::newRow("64 levels") << QByteArray(64, '[')
            + QByteArray(
                64, ']') << u"ケースは {\"frame\": …, \"steps\": […]} の形のオブジェクトで書いてください。"_s;
}

void TestCaseRunner::manyMembers()
{
    QFETCH(QByteArray, caseJson);
    QFETCH(QString, error);
    const CaseOutcome out = fakeRunner().run(caseJson, QString());
    QVERIFY(!out.ok);
    QVERIFY2(out.error.contains(error), qPrintable(out.error));
}

void TestCaseRunner::nothingRunsBeforeTheCaseIsChecked()
{
    // The bad name comes after a press: the press must not have run.
    g_handlerRuns = 0;
    const CaseOutcome out = fakeRunner().run(
        R"({"frame": "fake", "steps": [{"set": {"Edit1": "5"}}, {"press": "Button1"}, {"press": "Nope"}]})",
        QString());
    QVERIFY(!out.ok);
    QCOMPARE(g_handlerRuns, 0);
    QVERIFY(!out.stockSent);
}

void TestCaseRunner::freshFrameWithoutSteps()
{
    CaseOutcome out;
    const QJsonObject doc
        = runOk(R"({"comment": "start only", "frame": "fake", "steps": []})", QString(), &out);
    QCOMPARE(doc.value(u"results"_s).toArray().size(), 0);
    QCOMPARE(doc.value(u"notices"_s).toArray().size(), 0);
    QCOMPARE(doc.value(u"page"_s).toString(), u"TabSheet1"_s);
    const QJsonObject controls = doc.value(u"controls"_s).toObject();
    // Styles 0..11 set as at the main window's start, 12.. zero; default settings.
    QCOMPARE(controls.value(u"Label1"_s).toString(), u"25/0/6"_s);
    QCOMPARE(controls.value(u"ComboBox1"_s).toInt(-9), 0);
    QCOMPARE(controls.value(u"RadioGroup1"_s).toInt(-9), 0);
    QCOMPARE(controls.value(u"Button1"_s).toString(), u"計算・ｽﾄｯｸ"_s);
    QCOMPARE(controls.value(u"TabSheet2"_s).toString(), u"出力設定"_s);
    QCOMPARE(controls.value(u"Edit1"_s).toString(), QString());
    QCOMPARE(doc.value(u"disabled"_s).toArray(), QJsonArray({u"Edit2"_s}));
    QCOMPARE(doc.value(u"hidden"_s).toArray(), QJsonArray({u"Label9"_s, u"Button9"_s}));
    QCOMPARE(doc.value(u"colors"_s).toObject(), QJsonObject({{u"Shape1"_s, u"clSilver"_s}}));
    QVERIFY(!out.stockSent);
}

void TestCaseRunner::setAppliesInWrittenOrder()
{
    // Written out of alphabetical order; Edit2 only becomes usable by the
    // ComboBox1 change before it; an unchanged value fires nothing.
    const QJsonObject doc = runOk(R"({"frame": "fake", "steps": [
        {"set": {"RadioGroup1": 1, "ComboBox1": 2, "Edit2": "x", "Edit1": "3", "ComboCalc1": "100"}},
        {"set": {"Edit1": "3"}}]})");
    QCOMPARE(doc.value(u"controls"_s).toObject().value(u"Log"_s).toString(),
        u"RadioGroup1=1;ComboBox1=2;Edit2=x;Edit1=3;"_s);
    QCOMPARE(doc.value(u"disabled"_s).toArray(), QJsonArray());
    QCOMPARE(doc.value(u"controls"_s).toObject().value(u"ComboBox1"_s).toInt(), 2);
}

void TestCaseRunner::pressResults()
{
    CaseOutcome out;
    const QJsonObject doc = runOk(R"({"frame": "fake", "steps": [
        {"set": {"Edit1": "150"}}, {"press": "Button1"},
        {"set": {"Edit1": "abc"}}, {"press": "Button1"},
        {"set": {"Edit1": "0.25"}}, {"press": "Button1"}]})",
        QString(), &out);
    const QJsonArray results = doc.value(u"results"_s).toArray();
    QCOMPARE(results.size(), 3);

    const QJsonObject first = results.at(0).toObject();
    QCOMPARE(first.value(u"message"_s).toString(), u"大きすぎます\r\n\"注意\""_s);
    QVERIFY(first.value(u"error"_s).isNull());
    const QJsonArray sheet = first.value(u"sheet"_s).toArray();
    QCOMPARE(sheet.size(), 1);
    QCOMPARE(sheet.at(0).toObject(), QJsonObject({{u"text"_s, u"値 300"_s}, {u"x"_s, 2}, {u"y"_s, -1.5}}));
    QCOMPARE(QByteArray::fromBase64(first.value(u"stock"_s).toString().toLatin1()), u"値 300"_s.toUtf8());

    // A conversion error: the error, and nothing sent.
    const QJsonObject second = results.at(1).toObject();
    QVERIFY(second.value(u"message"_s).isNull());
    QVERIFY2(second.value(u"error"_s).toString().contains(u"abc"_s),
        qPrintable(second.value(u"error"_s).toString()));
    QVERIFY(second.value(u"sheet"_s).isNull());
    QVERIFY(second.value(u"stock"_s).isNull());
    QVERIFY(second.contains(u"sheet"_s) && second.contains(u"stock"_s));

    QVERIFY(results.at(2).toObject().value(u"message"_s).isNull());
    QCOMPARE(doc.value(u"controls"_s).toObject().value(u"Label1"_s).toString(), u"0.50"_s);
    // The last stock sent is the one --stock writes.
    QVERIFY(out.stockSent);
    QCOMPARE(out.lastStock, u"値 0.5"_s.toUtf8());
}

void TestCaseRunner::errorsOutsidePressesAreNoticed()
{
    // Leaving the output tab with a field that is not a number fails in the
    // page change; that is reported with its step, not as a press result.
    const QJsonObject doc = runOk(R"({"frame": "fake", "steps": [
        {"tab": "TabSheet2"}, {"set": {"SaEdit3": ""}}, {"tab": "TabSheet1"},
        {"set": {"SaEdit3": "7.5"}}, {"tab": "TabSheet2"}, {"tab": "TabSheet1"}]})");
    QCOMPARE(doc.value(u"results"_s).toArray().size(), 0);
    const QJsonArray notices = doc.value(u"notices"_s).toArray();
    QCOMPARE(notices.size(), 1);
    const QJsonObject n = notices.at(0).toObject();
    QCOMPARE(n.value(u"step"_s).toInt(), 3);
    QCOMPARE(n.value(u"name"_s).toString(), u"TabSheet1"_s);
    QVERIFY(!n.value(u"error"_s).toString().isEmpty());
    QVERIFY(n.value(u"sheet"_s).isNull());
    QCOMPARE(doc.value(u"page"_s).toString(), u"TabSheet1"_s);
    QCOMPARE(doc.value(u"controls"_s).toObject().value(u"Log"_s).toString(),
        u"change:TabSheet2;enter:TabSheet2;SaEdit3=;change:TabSheet1;SaEdit3=7.5;change:TabSheet2;enter:"
        u"TabSheet2;"
        u"change:TabSheet1;enter:TabSheet1;"_s);
}

void TestCaseRunner::fileRelativeToCase()
{
    QTemporaryDir dir;
    const QString casePath = dir.filePath(u"cases/open.json"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"cases"_s)));
    QFile f(casePath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"({"frame": "fake", "steps": [{"press": "Button2", "file": "../walls/a.sk1"}]})");
    f.close();

    const CaseOutcome out = fakeRunner().runFile(casePath);
    QVERIFY2(out.ok, qPrintable(out.error));
    const QJsonObject doc = QJsonDocument::fromJson(out.json).object();
    QCOMPARE(
        doc.value(u"controls"_s).toObject().value(u"Label1"_s).toString(), dir.filePath(u"walls/a.sk1"_s));

    const QJsonObject absolute
        = runOk(R"({"frame": "fake", "steps": [{"press": "Button2", "file": "/x/y.sk1"}]})", dir.path());
    QCOMPARE(absolute.value(u"controls"_s).toObject().value(u"Label1"_s).toString(), QDir(dir.path()).absoluteFilePath(u"/x/y.sk1"_s));
}

void TestCaseRunner::controlsInFrameOrder()
{
    // The frame's declaration order, not the alphabetical order of a JSON object.
    const CaseOutcome out = fakeRunner().run(R"({"frame": "fake", "steps": []})", QString());
    QVERIFY(out.ok);
    const QStringList order{u"TabSheet1"_s, u"TabSheet2"_s, u"Edit1"_s, u"ComboBox1"_s, u"RadioGroup1"_s,
        u"ComboCalc1"_s, u"SaEdit3"_s, u"Edit2"_s, u"Edit3"_s, u"Label1"_s, u"Log"_s, u"Label9"_s,
        u"Shape1"_s, u"Button1"_s, u"Button2"_s, u"Button9"_s};
    const qsizetype controlsAt = out.json.indexOf("\"controls\"");
    qsizetype last = controlsAt;
    for (const QString &name : order) {
        const qsizetype at = out.json.indexOf('"' + name.toUtf8() + "\":", controlsAt);
        QVERIFY2(at > last, qPrintable(name));
        last = at;
    }
    QVERIFY(out.json.indexOf("\"results\"") < out.json.indexOf("\"notices\""));
    QVERIFY(out.json.indexOf("\"notices\"") < controlsAt);
    QVERIFY(controlsAt < out.json.indexOf("\"disabled\""));
    QVERIFY(out.json.indexOf("\"disabled\"") < out.json.indexOf("\"hidden\""));
}

void TestCaseRunner::textsSurviveEscaping()
{
    // Quotes, backslashes, control characters, half-width katakana, a
    // character beyond the BMP and escapes in the case all come back exactly.
    const QString text = u"a\"b\\c\td\u0001ｽﾄｯｸ\u3000😀é/"_s;
    const QJsonObject doc = runOk(
        R"({"frame": "fake", "steps": [{"set": {"Edit1": "a\"b\\c\td\u0001ｽﾄｯｸ\u3000\ud83d\ude00\u00e9\/"}}]})");
    QCOMPARE(doc.value(u"controls"_s).toObject().value(u"Edit1"_s).toString(), text);
}

void TestCaseRunner::caseFileMissing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"none.json"_s);
    const CaseOutcome out = fakeRunner().runFile(path);
    QVERIFY(!out.ok);
    QVERIFY2(out.error.contains(QDir::toNativeSeparators(path)), qPrintable(out.error));
    // A folder is not a case file either.
    QVERIFY(!fakeRunner().runFile(dir.path()).ok);
}

void TestCaseRunner::oneLineLayout_data()
{
    QTest::addColumn<QByteArray>("caseJson");
    QTest::newRow("fresh frame") << QByteArray(R"({"frame": "fake", "steps": []})");
    QTest::newRow("results, message, error, sheet")
        << QByteArray(R"({"frame": "fake", "steps": [{"set": {"Edit1": "150"}}, {"press": "Button1"},)"
                      R"( {"set": {"Edit1": "abc"}}, {"press": "Button1"}, {"set": {"Edit1": "0.25"}},)"
                      R"( {"press": "Button1"}]})");
    QTest::newRow("notices, enabled again")
        << QByteArray(R"({"frame": "fake", "steps": [{"set": {"ComboBox1": 2}}, {"tab": "TabSheet2"},)"
                      R"( {"set": {"SaEdit3": ""}}, {"tab": "TabSheet1"}]})");
    QTest::newRow("escapes") << QByteArray(
        R"({"frame": "fake", "steps": [{"set": {"Edit1": "a\"b\\c\td\u0001ｽﾄｯｸ\ud83d\ude00"}}]})");
}

void TestCaseRunner::oneLineLayout()
{
    // The same document, members and their order included, on one line.
    QFETCH(QByteArray, caseJson);
    const CaseOutcome indented = fakeRunner().run(caseJson, QString());
    CaseRunner runner = fakeRunner();
    runner.setLayout(CaseRunner::Layout::OneLine);
    const CaseOutcome line = runner.run(caseJson, QString());
    QVERIFY2(indented.ok && line.ok, qPrintable(indented.error + line.error));
    QVERIFY(!line.json.contains('\n'));
    QVERIFY(!line.json.contains("\": "));
    QCOMPARE(QString::fromStdString(nlohmann::ordered_json::parse(line.json.toStdString()).dump(1)),
        QString::fromStdString(nlohmann::ordered_json::parse(indented.json.toStdString()).dump(1)));
}

QTEST_GUILESS_MAIN(TestCaseRunner)
#include "tst_cases_runner.moc"
