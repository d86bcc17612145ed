#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "timber/TimberFrameModel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Fixture
{
    explicit Fixture(const TimberOutputSettings &settings = TimberOutputSettings())
    {
        app.timberOutput = settings;
        InitialTextStyles(app.textStyles);
    }

    QString text(const char *name) const { return model.control(QString::fromLatin1(name)).text; }
    int index(const char *name) const { return model.control(QString::fromLatin1(name)).index; }

    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
};

ScaleTable filled(double v)
{
    ScaleTable t;
    t.fill(v);
    return t;
}

} // namespace

class TestTimberFrame3 : public QObject
{
    Q_OBJECT

private slots:
    void freshFrame();
    void loadsRecord_data();
    void loadsRecord();
    void secondStartKeepsFields();
    void tabChangeStores();
    void outputChoiceStores();
    void storeStopsAtBadField_data();
    void storeStopsAtBadField();
    void scaleSlots();
    void textStyles();
};

void TestTimberFrame3::freshFrame()
{
    Fixture f;
    QCOMPARE(f.model.activePage(), u"TabSheet2"_s);
    QCOMPARE(f.model.control(u"TabSheet1"_s).text, u"仕口金物"_s);
    QCOMPARE(f.model.control(u"TabSheet2"_s).text, u"必要壁量"_s);
    QCOMPARE(f.model.control(u"TabSheet3"_s).text, u"出力設定"_s);

    const ActionResult r = f.model.start();
    QCOMPARE(r.error, QString());
    QCOMPARE(f.model.focus(), u"ComboBox23"_s);
    QCOMPARE(f.text("ComboCalc1"), u"100"_s);
    QCOMPARE(f.text("SaEdit3"), u"6"_s);
    QCOMPARE(f.text("SaEdit5"), u"1"_s);
    QCOMPARE(f.text("SaEdit4"), u"2"_s);
    QCOMPARE(f.text("SaEdit42"), u"25"_s);
    QCOMPARE(f.text("SaEdit43"), u"5"_s);
    QCOMPARE(f.text("ComboBox22"), u"計算結果全て出力"_s);
    QCOMPARE(f.text("ComboBox2"), u"2"_s);
    QVERIFY(!f.model.control(u"ComboBox2"_s).visible);
    QVERIFY(!f.model.control(u"Label210"_s).visible);
    QCOMPARE(f.model.control(u"Label204"_s).text, u"基準点からの Ｙ方向距離"_s);
    QCOMPARE(f.model.control(u"ComboCalc1"_s).items.size(), 12);
    QVERIFY(f.model.scales == filled(100.0));
    QCOMPARE(f.model.sheet().count, 0);
}

void TestTimberFrame3::loadsRecord_data()
{
    QTest::addColumn<int>("moziout");
    QTest::addColumn<int>("keisan");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<double>("yDistance");
    QTest::addColumn<double>("xDistance");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("styleIndex");
    QTest::addColumn<QStringList>("texts"); // ComboCalc1, SaEdit3, SaEdit5, SaEdit4

    QTest::newRow("edited record") << 5 << 1 << 7.5 << 12.25 << 0.5 << 250.0 << 4
                                   << QStringList{u"250"_s, u"7.5"_s, u"12.25"_s, u"0.5"_s};
    QTest::newRow("style number out of range") << 61 << 0 << 6.0 << 1.0 << 2.0 << 1.0 / 3.0 << -1
                                               << QStringList{u"0.333333333333333"_s, u"6"_s, u"1"_s, u"2"_s};
}

void TestTimberFrame3::loadsRecord()
{
    QFETCH(int, moziout);
    QFETCH(int, keisan);
    QFETCH(double, pitch);
    QFETCH(double, yDistance);
    QFETCH(double, xDistance);
    QFETCH(double, scale);
    QFETCH(int, styleIndex);
    QFETCH(QStringList, texts);

    TimberOutputSettings s;
    s.styleNumber = moziout;
    s.calculationType = keisan;
    s.lineSpacing = pitch;
    s.yDistance = yDistance;
    s.xDistance = xDistance;
    s.scale = scale;
    Fixture f(s);
    f.model.start();
    QCOMPARE(f.index("ComboBox2"), styleIndex);
    QCOMPARE(f.index("ComboBox22"), keisan);
    QCOMPARE(
        (QStringList{f.text("ComboCalc1"), f.text("SaEdit3"), f.text("SaEdit5"), f.text("SaEdit4")}), texts);
    QVERIFY(f.model.scales == filled(scale));
}

void TestTimberFrame3::secondStartKeepsFields()
{
    Fixture f;
    f.model.start();
    f.model.setText(u"SaEdit3"_s, u"9"_s);
    f.app.timberOutput.scale = 300;
    f.model.start();
    QCOMPARE(f.text("SaEdit3"), u"9"_s);
    QCOMPARE(f.text("ComboCalc1"), u"100"_s);
    QVERIFY(f.model.scales == filled(100.0));
}

void TestTimberFrame3::tabChangeStores()
{
    Fixture f;
    f.model.start();
    f.model.setText(u"ComboCalc1"_s, u"200"_s);
    f.model.setText(u"SaEdit3"_s, u"8"_s);
    f.model.setText(u"SaEdit5"_s, u"3.5"_s);
    f.model.setText(u"SaEdit4"_s, u"4"_s);
    f.model.setIndex(u"ComboBox2"_s, 6);
    // Edits alone do not reach the record.
    QCOMPARE(f.app.timberOutput.scale, 100.0);

    QCOMPARE(f.model.changeTab(u"TabSheet3"_s).error, QString());
    const TimberOutputSettings &s = f.app.timberOutput;
    QCOMPARE(s.styleNumber, 7);
    QCOMPARE(s.scale, 200.0);
    QCOMPARE(s.lineSpacing, 8.0);
    QCOMPARE(s.yDistance, 3.5);
    QCOMPARE(s.xDistance, 4.0);
    QCOMPARE(s.calculationType, 0);

    // Back in either direction stores again.
    f.model.setText(u"SaEdit3"_s, u"5"_s);
    f.model.changeTab(u"TabSheet1"_s);
    QCOMPARE(f.app.timberOutput.lineSpacing, 5.0);
}

void TestTimberFrame3::outputChoiceStores()
{
    Fixture f;
    f.model.start();
    f.model.setText(u"ComboCalc1"_s, u"500"_s);
    f.model.setText(u"SaEdit4"_s, u"6"_s);
    QCOMPARE(f.model.setIndex(u"ComboBox22"_s, 1).error, QString());
    QCOMPARE(f.app.timberOutput.calculationType, 1);
    QCOMPARE(f.app.timberOutput.scale, 500.0);
    QCOMPARE(f.app.timberOutput.xDistance, 6.0);
}

void TestTimberFrame3::storeStopsAtBadField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored"); // how many fields reached the record, in store order

    QTest::newRow("scale") << u"ComboCalc1"_s << 1;
    QTest::newRow("spacing") << u"SaEdit3"_s << 2;
    QTest::newRow("Y distance") << u"SaEdit5"_s << 3;
    QTest::newRow("X distance") << u"SaEdit4"_s << 4;
}

void TestTimberFrame3::storeStopsAtBadField()
{
    QFETCH(QString, field);
    QFETCH(int, stored);

    Fixture f;
    f.model.start();
    f.model.setIndex(u"ComboBox2"_s, 9);
    f.model.setText(u"SaEdit3"_s, u"11"_s);
    f.model.setText(u"SaEdit5"_s, u"12"_s);
    f.model.setText(u"SaEdit4"_s, u"13"_s);
    f.model.setIndex(u"ComboBox22"_s, 1); // stores everything once
    f.model.setText(u"ComboCalc1"_s, u"20"_s);
    f.model.setText(u"SaEdit3"_s, u"21"_s);
    f.model.setText(u"SaEdit5"_s, u"22"_s);
    f.model.setText(u"SaEdit4"_s, u"23"_s);
    f.model.setIndex(u"ComboBox2"_s, 3);
    f.model.setText(field, u"abc"_s);

    const ActionResult r = f.model.changeTab(u"TabSheet3"_s);
    QVERIFY(!r.error.isEmpty());
    const TimberOutputSettings &s = f.app.timberOutput;
    QCOMPARE(s.styleNumber, 4);
    QCOMPARE(s.scale, stored > 1 ? 20.0 : 100.0);
    QCOMPARE(s.lineSpacing, stored > 2 ? 21.0 : 11.0);
    QCOMPARE(s.yDistance, stored > 3 ? 22.0 : 12.0);
    QCOMPARE(s.xDistance, 13.0);
    QCOMPARE(s.calculationType, 1);
}

void TestTimberFrame3::scaleSlots()
{
    Fixture f;
    f.model.start();
    QCOMPARE(f.model.setText(u"ComboCalc1"_s, u"250"_s).error, QString());
    QVERIFY(f.model.scales == filled(250.0));
    QVERIFY(!f.model.setText(u"ComboCalc1"_s, u"2*"_s).error.isEmpty());
    QVERIFY(f.model.scales == filled(250.0));
    // The record keeps its scale until the tab changes.
    QCOMPARE(f.app.timberOutput.scale, 100.0);
}

void TestTimberFrame3::textStyles()
{
    Fixture f;
    f.model.start();
    f.app.textStyles[12].width = 99;
    f.model.setText(u"SaEdit42"_s, u"30"_s);
    f.model.setText(u"SaEdit43"_s, u"30"_s);
    f.model.applyTextStyles();
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(f.app.textStyles[i].width, quint16(30));
        QCOMPARE(f.app.textStyles[i].height, quint16(30));
        QCOMPARE(f.app.textStyles[i].gap, qint16(30));
        QCOMPARE(f.app.textStyles[i].col, 0xFFFFFFu);
    }
    QCOMPARE(f.app.textStyles[12].width, quint16(99));
    QCOMPARE(f.app.textStyles[13], TextStyle());

    // A character width that is not an integer changes no style.
    f.model.setText(u"SaEdit42"_s, u"3x"_s);
    QVERIFY_THROWS_EXCEPTION(CalcError, f.model.applyTextStyles());
    QCOMPARE(f.app.textStyles[0].width, quint16(30));
}

QTEST_GUILESS_MAIN(TestTimberFrame3)
#include "tst_timber_framemodel.moc"
