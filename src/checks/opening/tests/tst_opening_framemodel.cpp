#include "form/Settings.h"
#include "opening/OpeningCheck.h"
#include "opening/OpeningFrameModel.h"
#include "sheet/ClipboardPort.h"

#include "OpeningTestSupport.h"

#include <QTest>

#include <limits>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

struct Frame
{
    AppState app;
    MemoryClipboard clip;
    OpeningFrameModel model{app, clip};

    explicit Frame(const OpeningOutputSettings &settings = OpeningOutputSettings())
    {
        app.openingOutput = settings;
        model.start();
    }
    void set(const QString &name, const QString &text) { QVERIFY(model.setText(name, text).error.isEmpty()); }
    QString text(const QString &name) const { return model.control(name).text; }
    // A smoke-exhaust sheet of two lines: "室名・・・・" and the room.
    ActionResult smokeSheet()
    {
        set(u"ComboBox8"_s, u"R"_s);
        set(u"Edit5"_s, u"50"_s);
        set(u"Edit6"_s, u"1"_s);
        return model.press(u"Button3"_s);
    }
};

double scaleSlot(const QByteArray &stock, int slot)
{
    double v = 0;
    std::memcpy(&v, stock.constData() + 28 + 8 * slot, 8);
    return v;
}

} // namespace

class TestOpeningFrame1Model : public QObject
{
    Q_OBJECT

private slots:
    void calculateButtonOfEachPage_data();
    void calculateButtonOfEachPage();
    void pageAfterWrapsRound_data();
    void pageAfterWrapsRound();
    void inputChangedSinceStart_data();
    void inputChangedSinceStart();
    void startLoadsSettings_data();
    void startLoadsSettings();
    void startRunsOnce();
    void writeBackOnTabChange();
    void writeBackStopsAtBadField();
    void scaleReachesStockAfterTabChange();
    void styleNumber_data();
    void styleNumber();
    void valueColumn_data();
    void valueColumn();
    void verdict_data();
    void verdict();
    void dataReuse_data();
    void dataReuse();
    void reusedEmptyFormula();
    void controlsAsDesigned();
};

void TestOpeningFrame1Model::startLoadsSettings_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("yDistance");
    QTest::addColumn<double>("xDistance");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("shown"); // ComboCalc1, SaEdit3, SaEdit5, SaEdit4
    QTest::addColumn<int>("styleIndex");

    QTest::newRow("defaults") << 2 << 6.0 << 1.0 << 2.0 << 100.0
                              << QStringList{u"100"_s, u"6"_s, u"1"_s, u"2"_s} << 1;
    QTest::newRow("Y distance 7.5") << 2 << 6.0 << 7.5 << 2.0 << 100.0
                                    << QStringList{u"100"_s, u"6"_s, u"7.5"_s, u"2"_s} << 1;
    QTest::newRow("odd values") << 60 << 4.25 << -3.0 << 0.1 << 1.0 / 3.0
                                << QStringList{u"0.333333333333333"_s, u"4.25"_s, u"-3"_s, u"0.1"_s} << 59;
    QTest::newRow("style out of range")
        << 61 << 6.0 << 1.0 << 2.0 << 50.0 << QStringList{u"50"_s, u"6"_s, u"1"_s, u"2"_s} << -1;
}

void TestOpeningFrame1Model::startLoadsSettings()
{
    QFETCH(int, style);
    QFETCH(double, pitch);
    QFETCH(double, yDistance);
    QFETCH(double, xDistance);
    QFETCH(double, scale);
    QFETCH(QStringList, shown);
    QFETCH(int, styleIndex);

    OpeningOutputSettings h;
    h.styleNumber = style;
    h.lineSpacing = pitch;
    h.yDistance = yDistance;
    h.xDistance = xDistance;
    h.scale = scale;
    Frame f(h);
    QCOMPARE((QStringList{
                 f.text(u"ComboCalc1"_s), f.text(u"SaEdit3"_s), f.text(u"SaEdit5"_s), f.text(u"SaEdit4"_s)}),
        shown);
    QCOMPARE(f.model.control(u"ComboBox5"_s).index, styleIndex);
    for (double slot : f.model.scales)
        QCOMPARE(slot, scale);
    // The distances are read back from the fields they were shown in.
    QCOMPARE(f.app.openingOutput.yDistance, yDistance);
    QCOMPARE(f.model.focus(), u"ComboBox1"_s);
    QCOMPARE(f.model.activePage(), u"TabSheet1"_s);
    QCOMPARE(f.text(u"SaEdit10"_s), u"25"_s);
    QCOMPARE(f.text(u"SaEdit11"_s), u"5"_s);
}

void TestOpeningFrame1Model::startRunsOnce()
{
    Frame f;
    f.set(u"SaEdit3"_s, u"9"_s);
    f.app.openingOutput.scale = 20;
    f.model.start();
    QCOMPARE(f.model.startCount, 2);
    QCOMPARE(f.text(u"SaEdit3"_s), u"9"_s);
    QCOMPARE(f.text(u"ComboCalc1"_s), u"100"_s);
}

void TestOpeningFrame1Model::writeBackOnTabChange()
{
    Frame f;
    QVERIFY(f.model.changeTab(u"TabSheet4"_s).error.isEmpty());
    f.set(u"ComboCalc1"_s, u"200"_s);
    f.set(u"SaEdit3"_s, u"8"_s);
    f.set(u"SaEdit5"_s, u"-2.5"_s);
    f.set(u"SaEdit4"_s, u"3"_s);
    QVERIFY(f.model.setIndex(u"ComboBox5"_s, 4).error.isEmpty());
    // Typed values reach the record only with the next tab change.
    QCOMPARE(f.app.openingOutput.scale, 100.0);
    QVERIFY(f.model.changeTab(u"TabSheet2"_s).error.isEmpty());
    const OpeningOutputSettings &h = f.app.openingOutput;
    QCOMPARE(h.styleNumber, 5);
    QCOMPARE(h.scale, 200.0);
    QCOMPARE(h.lineSpacing, 8.0);
    QCOMPARE(h.yDistance, -2.5);
    QCOMPARE(h.xDistance, 3.0);
}

void TestOpeningFrame1Model::writeBackStopsAtBadField()
{
    Frame f;
    QVERIFY(f.model.changeTab(u"TabSheet4"_s).error.isEmpty());
    f.set(u"ComboCalc1"_s, u"50"_s);
    f.set(u"SaEdit3"_s, QString());
    f.set(u"SaEdit5"_s, u"4"_s);
    const ActionResult r = f.model.changeTab(u"TabSheet1"_s);
    QCOMPARE(r.error, u"「文字間隔」が空です。\n数値を入力してください。"_s);
    const OpeningOutputSettings &h = f.app.openingOutput;
    QCOMPARE(h.scale, 50.0);
    QCOMPARE(h.lineSpacing, 6.0);
    QCOMPARE(h.yDistance, 1.0);
    // A scale still being typed as an expression is not a number either.
    f.set(u"SaEdit3"_s, u"6"_s);
    f.set(u"ComboCalc1"_s, u"1/2"_s);
    QCOMPARE(f.model.changeTab(u"TabSheet4"_s).error,
        u"「出力先のｽｹ-ﾙ S=1/」の「1/2」は数値ではありません。\n数値を入力してください。"_s);
    QCOMPARE(h.scale, 50.0);
}

void TestOpeningFrame1Model::scaleReachesStockAfterTabChange()
{
    Frame f;
    QVERIFY(f.model.changeTab(u"TabSheet4"_s).error.isEmpty());
    f.set(u"ComboCalc1"_s, u"50"_s);
    // Still on the settings tab: the record and so the stock keep 100.
    ActionResult r = f.smokeSheet();
    QVERIFY(r.sent);
    QCOMPARE(scaleSlot(r.stock, 0), 100.0);

    QVERIFY(f.model.changeTab(u"TabSheet3"_s).error.isEmpty());
    r = f.smokeSheet();
    QVERIFY(r.sent);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(scaleSlot(r.stock, i), 50.0);
    for (double slot : f.model.scales)
        QCOMPARE(slot, 50.0);
}

void TestOpeningFrame1Model::styleNumber_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("kept");
    QTest::newRow("default 2") << 2 << 2 << 2;
    QTest::newRow("5") << 5 << 5 << 5;
    QTest::newRow("60") << 60 << 60 << 60;
    QTest::newRow("0 leaves no selection") << 0 << 0 << 0;
    QTest::newRow("61 leaves no selection") << 61 << 0 << 61;
    QTest::newRow("lowest integer") << std::numeric_limits<int>::min() << 0
                                    << std::numeric_limits<int>::min();
}

void TestOpeningFrame1Model::styleNumber()
{
    QFETCH(int, setting);
    QFETCH(int, expected);
    QFETCH(int, kept);

    OpeningOutputSettings h;
    h.styleNumber = setting;
    Frame f(h);
    const ActionResult r = f.smokeSheet();
    QVERIFY(r.sent);
    QVERIFY(f.model.sheet().records.isEmpty());
    // col at 2 and no at 92 of each record, after the 2230-byte header.
    for (int i = 0; i < r.sheet.size(); ++i) {
        const int at = 2230 + 104 * i;
        QCOMPARE(quint8(r.stock.at(at + 2)), quint8(expected));
        QCOMPARE(quint8(r.stock.at(at + 92)), quint8(expected));
    }
    // The next tab change writes the shown style back; without one the
    // number stays as it was.
    QVERIFY(f.model.changeTab(u"TabSheet2"_s).error.isEmpty());
    QCOMPARE(f.app.openingOutput.styleNumber, kept);
}

void TestOpeningFrame1Model::valueColumn_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("gap");
    QTest::addColumn<double>("valueX");
    QTest::newRow("defaults 25 and 5") << "25"
                                       << "5" << 22.0;
    QTest::newRow("30 and 0") << "30"
                              << "0" << 22.0;
    QTest::newRow("40 and 5") << "40"
                              << "5" << 32.0;
    QTest::newRow("30 and 10, unrounded") << "30"
                                          << "10" << 2.0 + 800.0 / 30.0;
    QTest::newRow("0 and 0") << "0"
                             << "0" << 2.0;
}

void TestOpeningFrame1Model::valueColumn()
{
    QFETCH(QString, width);
    QFETCH(QString, gap);
    QFETCH(double, valueX);

    Frame f;
    f.set(u"SaEdit10"_s, width);
    f.set(u"SaEdit11"_s, gap);
    f.set(u"SaEdit5"_s, u"10"_s);
    f.set(u"SaEdit3"_s, u"2.5"_s);
    const ActionResult r = f.smokeSheet();
    QVERIFY(r.sent);
    const QStringList rows = expected::describe(r.sheet);
    QCOMPARE(rows.at(1), expected::describe(u"室名・・・・"_s, 2, 10));
    QCOMPARE(rows.at(2), expected::describe(u"R"_s, valueX, 10));
    QCOMPARE(rows.at(3), expected::describe(u"排煙必要面積"_s, 2, 7.5));
    QCOMPARE(rows.at(6), expected::describe(u"1 = 1.00"_s, valueX, 5));
    const QByteArray bytes = expected::sheet(expected::parse(rows), 100, width.toInt(), gap.toInt(), 2);
    QCOMPARE(r.stock, bytes);
    QCOMPARE(f.model.characterAdvance, width.toInt() + gap.toInt());
}

void TestOpeningFrame1Model::verdict_data()
{
    QTest::addColumn<double>("required");
    QTest::addColumn<double>("effective");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("short") << 1.0 << 0.99 << "*NG";
    QTest::newRow("equal") << 1.0 << 1.0 << "*OK";
    QTest::newRow("more") << 1.0 << 1.01 << "*OK";
    QTest::newRow("zero") << 0.0 << 0.0 << "*OK";
}

void TestOpeningFrame1Model::verdict()
{
    QFETCH(double, required);
    QFETCH(double, effective);
    QFETCH(QString, verdict);
    QCOMPARE(OpeningCheck::verdictText(required, effective), verdict);
}

void TestOpeningFrame1Model::dataReuse_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("from");
    QTest::addColumn<QStringList>("to");

    const QStringList daylight{u"ComboBox3"_s, u"ComboBox4"_s, u"Edit1"_s, u"Edit2"_s};
    const QStringList ventilation{u"ComboBox6"_s, u"ComboBox7"_s, u"Edit3"_s, u"Edit4"_s};
    const QStringList smoke{u"ComboBox8"_s, u"ComboBox9"_s, u"Edit5"_s, u"Edit6"_s};
    QTest::newRow("1: ventilation to daylighting") << "SpeedButton1" << ventilation << daylight;
    QTest::newRow("2: smoke to daylighting") << "SpeedButton2" << smoke << daylight;
    QTest::newRow("3: daylighting to ventilation") << "SpeedButton3" << daylight << ventilation;
    QTest::newRow("4: smoke to ventilation") << "SpeedButton4" << smoke << ventilation;
    QTest::newRow("5: daylighting to smoke") << "SpeedButton5" << daylight << smoke;
    QTest::newRow("6: ventilation to smoke") << "SpeedButton6" << ventilation << smoke;
}

void TestOpeningFrame1Model::dataReuse()
{
    QFETCH(QString, button);
    QFETCH(QStringList, from);
    QFETCH(QStringList, to);

    Frame f;
    // Every tab gets its own texts; the source's code is empty and is copied too.
    const QStringList all{u"ComboBox3"_s, u"ComboBox4"_s, u"Edit1"_s, u"Edit2"_s, u"ComboBox6"_s,
        u"ComboBox7"_s, u"Edit3"_s, u"Edit4"_s, u"ComboBox8"_s, u"ComboBox9"_s, u"Edit5"_s, u"Edit6"_s};
    for (const QString &name : all)
        f.set(name, name + u"-text"_s);
    f.set(from.at(1), QString());
    f.set(u"SaEdit1"_s, u"4"_s);
    f.model.takeChanged();

    const ActionResult r = f.model.press(button);
    QCOMPARE(r.error, QString());
    QVERIFY(!r.sent);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.text(to.at(i)), i == 1 ? QString() : from.at(i) + u"-text"_s);
    for (const QString &name : all) {
        if (!to.contains(name))
            QCOMPARE(f.text(name), name == from.at(1) ? QString() : name + u"-text"_s);
    }
    QCOMPARE(f.text(u"SaEdit1"_s), u"4"_s);
    QCOMPARE(f.model.takeChanged(), QSet<QString>(to.begin(), to.end()));
}

// An empty formula copied over: every check reports it missing.
void TestOpeningFrame1Model::reusedEmptyFormula()
{
    Frame f;
    f.set(u"Edit5"_s, u"50"_s);
    f.set(u"ComboBox8"_s, u"洋室"_s);
    QVERIFY(f.model.press(u"SpeedButton4"_s).error.isEmpty());
    QCOMPARE(f.text(u"Edit3"_s), u"50"_s);
    QCOMPARE(f.text(u"Edit4"_s), QString());
    QCOMPARE(f.model.press(u"Button1"_s).message, OpeningCheck::missingDataMessage(u"有効開口面積"_s));

    QVERIFY(f.model.press(u"SpeedButton2"_s).error.isEmpty());
    f.set(u"SaEdit2"_s, u"3"_s);
    const ActionResult r = f.model.press(u"Button2"_s);
    QCOMPARE(r.message, OpeningCheck::missingDataMessage(u"開口面積(計算式)"_s));
    QVERIFY(!r.sent);
    QCOMPARE(f.text(u"Label14"_s), QString());
}

void TestOpeningFrame1Model::controlsAsDesigned()
{
    Frame f;
    const QStringList names = f.model.names();
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QCOMPARE(names.first(), u"TabSheet1"_s);
    QStringList pages;
    for (const QString &name : names) {
        if (f.model.control(name).kind == Control::Kind::Page)
            pages << name + u'=' + f.text(name);
    }
    QCOMPARE(pages,
        (QStringList{u"TabSheet1=採光"_s, u"TabSheet2=換気"_s, u"TabSheet3=排煙・消防有窓"_s,
            u"TabSheet4=出力設定"_s}));
    for (const QString &hidden : {u"Label17"_s, u"ComboBox5"_s})
        QVERIFY(!f.model.control(hidden).visible);
    // The check buttons and the ratio lists are reached by the keyboard.
    for (const QString &name : {u"Button1"_s, u"Button2"_s, u"Button3"_s, u"ComboBox2"_s, u"ComboBox10"_s})
        QVERIFY(f.model.control(name).tabStop);
    for (const QString &name : {u"SaEdit6"_s, u"SaEdit7"_s, u"SpeedButton1"_s})
        QVERIFY(!f.model.control(name).tabStop);
    QCOMPARE(f.model.control(u"ComboBox1"_s).items.size(), 13);
    QCOMPARE(f.text(u"ComboBox1"_s), u"第一種低層住居専用地域"_s);
    QCOMPARE(f.text(u"ComboBox2"_s), u"1/7"_s);
    QCOMPARE(f.model.control(u"ComboBox2"_s).items,
        (QStringList{u"1/7"_s, u"1/20"_s, u"1/30"_s, u"1/50"_s, u"1/5"_s, u"1/10（照明50lx以上）"_s}));
    QCOMPARE(f.text(u"ComboBox10"_s), u"1/50"_s);
    QCOMPARE(f.text(u"Label37"_s), QString(7, QChar(0x3000)));
    QCOMPARE(f.text(u"SaEdit6"_s), u"3"_s);
    QCOMPARE(f.text(u"SaEdit7"_s), u"530"_s);
}

void TestOpeningFrame1Model::calculateButtonOfEachPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::newRow("daylighting") << u"TabSheet1"_s << u"Button2"_s;
    QTest::newRow("ventilation") << u"TabSheet2"_s << u"Button1"_s;
    QTest::newRow("smoke") << u"TabSheet3"_s << u"Button3"_s;
    QTest::newRow("output settings") << u"TabSheet4"_s << QString();
}

void TestOpeningFrame1Model::calculateButtonOfEachPage()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    Frame f;
    f.model.changeTab(page);
    QCOMPARE(f.model.calculateButton(), button);
}

void TestOpeningFrame1Model::pageAfterWrapsRound_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("to");
    QTest::newRow("next") << u"TabSheet1"_s << 1 << u"TabSheet2"_s;
    QTest::newRow("next from the last") << u"TabSheet4"_s << 1 << u"TabSheet1"_s;
    QTest::newRow("previous from the first") << u"TabSheet1"_s << -1 << u"TabSheet4"_s;
    QTest::newRow("previous") << u"TabSheet3"_s << -1 << u"TabSheet2"_s;
}

void TestOpeningFrame1Model::pageAfterWrapsRound()
{
    QFETCH(QString, from);
    QFETCH(int, step);
    QFETCH(QString, to);
    Frame f;
    f.model.changeTab(from);
    QCOMPARE(f.model.pageAfter(step), to);
}

void TestOpeningFrame1Model::inputChangedSinceStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // empty: an item index instead
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changed");

    QTest::newRow("distance") << u"SaEdit1"_s << u"2"_s << -1 << true;
    QTest::newRow("same text again") << u"SaEdit1"_s << u"0"_s << -1 << false;
    QTest::newRow("floor formula") << u"Edit1"_s << u"3*4"_s << -1 << true;
    QTest::newRow("room name") << u"ComboBox3"_s << u"洋室"_s << -1 << true;
    QTest::newRow("ratio") << u"ComboBox2"_s << QString() << 5 << true;
    QTest::newRow("road") << u"RadioGroup1"_s << QString() << 1 << true;
    QTest::newRow("output spacing") << u"SaEdit3"_s << u"8"_s << -1 << true;
    QTest::newRow("scale as loaded") << u"ComboCalc1"_s << u"100"_s << -1 << false;
}

void TestOpeningFrame1Model::inputChangedSinceStart()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, changed);

    Frame f; // started: the output settings loaded are no input of the person's
    QVERIFY(!f.model.inputChanged());
    const Control before = f.model.control(name);
    if (text.isEmpty())
        f.model.setIndex(name, index);
    else
        f.set(name, text);
    QCOMPARE(f.model.inputChanged(), changed);
    // A calculation changes results, not inputs.
    f.model.press(u"Button2"_s);
    QCOMPARE(f.model.inputChanged(), changed);
    // Put back as it was: nothing to lose.
    if (text.isEmpty())
        f.model.setIndex(name, before.index);
    else
        f.set(name, before.text);
    QVERIFY(!f.model.inputChanged());
}

QTEST_GUILESS_MAIN(TestOpeningFrame1Model)
#include "tst_opening_framemodel.moc"
