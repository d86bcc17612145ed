#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallTab.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A timber frame as a person first sees it: started, on the wall tab.
struct Frame
{
    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
    // These cases are about the table (令和7年3月以前); the formula has its own.
    explicit Frame(bool table = true)
    {
        model.start();
        if (table)
            model.setIndex(u"ComboBox26"_s, 1);
    }
    WallTab &wall() { return model.wall(); }
    QString text(const QString &name) const { return model.control(name).text; }
    const Control &ctl(const QString &name) const { return model.control(name); }
};

// "SaEdit7=100" sets a field, "ComboBox23#0" chooses an item.
void apply(TimberFrameModel &model, const QStringList &steps)
{
    for (const QString &step : steps) {
        const qsizetype eq = step.indexOf(u'=');
        if (eq >= 0) {
            model.setText(step.left(eq), step.mid(eq + 1));
            continue;
        }
        const qsizetype hash = step.indexOf(u'#');
        QVERIFY2(hash > 0, qPrintable(step));
        model.setIndex(step.left(hash), step.mid(hash + 1).toInt());
    }
}

// Two storeys, heavy roof, every strip area 100: the strips need 21.00 (upper
// floor) and 33.00 (ground floor), and the existing strips match exactly, so
// every sufficiency ratio is 1.
QStringList balancedHouse()
{
    QStringList steps{u"SaEdit7=100"_s};
    for (int n = 34; n <= 41; ++n)
        steps << u"SaEdit%1=100"_s.arg(n);
    for (int n = 22; n <= 25; ++n)
        steps << u"SaEdit%1=21"_s.arg(n);
    for (int n = 30; n <= 33; ++n)
        steps << u"SaEdit%1=33"_s.arg(n);
    return steps;
}

QStringList shapeColors(const Frame &f)
{
    QStringList out;
    for (int n = 1; n <= 11; ++n)
        out << f.ctl(u"Shape%1"_s.arg(n)).color;
    return out;
}

} // namespace

class TestTimberWallTab : public QObject
{
    Q_OBJECT
private slots:
    void declaredControls_data();
    void declaredControls();
    void multipliers_data();
    void multipliers();
    void oneStoreyUpperFloor_data();
    void oneStoreyUpperFloor();
    void switchingStoreysKeepsResults();
    void typedWindMultiplier();
    void results_data();
    void results();
    void adoption_data();
    void adoption();
    void wholeWallVerdicts_data();
    void wholeWallVerdicts();
    void wallRatios_data();
    void wallRatios();
    void oneStoreyRun();
    void stockAndCleanUp_data();
    void stockAndCleanUp();
    void conversionErrors_data();
    void conversionErrors();
    void staleResultsTurnGrey();
    void markers_data();
    void markers();
};

void TestTimberWallTab::declaredControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("tabStop");
    QTest::addColumn<QString>("color");

    QTest::newRow("storeys") << u"ComboBox23"_s << u"２階建て"_s << false << true << QString();
    QTest::newRow("wind zone") << u"ComboBox25"_s << u"その他の地域 "_s << false << true << QString();
    QTest::newRow("quake factor") << u"ComboCalc2"_s << u"1"_s << false << true << QString();
    QTest::newRow("area") << u"SaEdit1"_s << u"0.00"_s << false << true << u"clWindow"_s;
    // The formula has no floor area yet.
    QTest::newRow("quake multiplier") << u"SaEdit8"_s << QString() << true << false << u"clSilver"_s;
    QTest::newRow("method") << u"ComboBox26"_s << u"令和7年4月以降（算定式）"_s << false << true << QString();
    QTest::newRow("storey height") << u"SaEdit47"_s << u"3.00"_s << false << true << u"clWindow"_s;
    QTest::newRow("roof") << u"ComboBox27"_s << u"スレート葺き 740N/㎡"_s << false << true << QString();
    QTest::newRow("result") << u"SaEdit21"_s << u"0.00"_s << true << false << u"clSilver"_s;
    QTest::newRow("wind multiplier") << u"SaEdit20"_s << u"0.5"_s << true << false << u"clSilver"_s;
    QTest::newRow("existing wall") << u"SaEdit33"_s << u"0.00"_s << false << true << u"clWindow"_s;
    QTest::newRow("strip area") << u"SaEdit41"_s << u"0.00"_s << false << true << u"clWindow"_s;
    QTest::newRow("verdict label") << u"Label99"_s << u"  "_s << false << true << QString();
    QTest::newRow("message label") << u"Label107"_s << u"    "_s << false << true << QString();
    QTest::newRow("strip label") << u"Label118"_s << u"{  2階  ]"_s << false << true << QString();
    QTest::newRow("plan corner") << u"Shape4"_s << QString() << false << false << u"clGray"_s;
    QTest::newRow("X face bar") << u"Shape5"_s << QString() << false << false << u"clMenu"_s;
    QTest::newRow("calculate") << u"Button3"_s << u"計算･ｽﾄｯｸ"_s << false << true << QString();
    QTest::newRow("save") << u"Button4"_s << u"ﾌｧｲﾙ保存"_s << false << true << QString();
    QTest::newRow("open") << u"Button5"_s << u"ﾌｧｲﾙを開く"_s << false << true << QString();
}

void TestTimberWallTab::declaredControls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(bool, tabStop);
    QFETCH(QString, color);

    Frame f(false);
    const Control &c = f.ctl(name);
    QCOMPARE(c.text, text);
    QCOMPARE(c.readOnly, readOnly);
    QCOMPARE(c.tabStop, tabStop);
    QCOMPARE(c.color, color);
    QVERIFY(c.enabled);
    QCOMPARE(f.model.focus(), u"ComboBox23"_s);
}

void TestTimberWallTab::multipliers_data()
{
    QTest::addColumn<int>("storey");
    QTest::addColumn<int>("roof");
    QTest::addColumn<int>("wind");
    QTest::addColumn<QStringList>("texts"); // SaEdit2, 8, 11, 14, 17, 20

    QTest::newRow("two heavy other") << 1 << 0 << 1
                                     << QStringList{
                                            u"0.21"_s, u"0.33"_s, u"0.5"_s, u"0.5"_s, u"0.5"_s, u"0.5"_s};
    QTest::newRow("two light other") << 1 << 1 << 1
                                     << QStringList{
                                            u"0.15"_s, u"0.29"_s, u"0.5"_s, u"0.5"_s, u"0.5"_s, u"0.5"_s};
    QTest::newRow("two heavy designated")
        << 1 << 0 << 0 << QStringList{u"0.21"_s, u"0.33"_s, u"0.75"_s, u"0.75"_s, u"0.75"_s, u"0.75"_s};
    QTest::newRow("one heavy other") << 0 << 0 << 1
                                     << QStringList{
                                            QString(), u"0.15"_s, QString(), u"0.5"_s, QString(), u"0.5"_s};
    QTest::newRow("one light designated")
        << 0 << 1 << 0 << QStringList{QString(), u"0.11"_s, QString(), u"0.75"_s, QString(), u"0.75"_s};
}

void TestTimberWallTab::multipliers()
{
    QFETCH(int, storey);
    QFETCH(int, roof);
    QFETCH(int, wind);
    QFETCH(QStringList, texts);

    Frame f;
    f.model.setIndex(u"ComboBox25"_s, wind);
    f.model.setIndex(u"ComboBox24"_s, roof);
    f.model.setIndex(u"ComboBox23"_s, storey);
    const QStringList fields{
        u"SaEdit2"_s, u"SaEdit8"_s, u"SaEdit11"_s, u"SaEdit14"_s, u"SaEdit17"_s, u"SaEdit20"_s};
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(f.text(fields.at(i)), texts.at(i));

    // The wind multipliers are editable only in a designated zone.
    const bool designated = wind == 0;
    for (const QString &name : {u"SaEdit11"_s, u"SaEdit14"_s, u"SaEdit17"_s, u"SaEdit20"_s}) {
        QCOMPARE(f.ctl(name).readOnly, !designated);
        QCOMPARE(f.ctl(name).tabStop, designated);
    }
    QCOMPARE(f.ctl(u"SaEdit14"_s).color, designated ? u"clWindow"_s : u"clSilver"_s);
    // Upper-floor wind multipliers of a one-storey house stay silver.
    QCOMPARE(f.ctl(u"SaEdit11"_s).color, designated && storey == 1 ? u"clWindow"_s : u"clSilver"_s);
}

void TestTimberWallTab::oneStoreyUpperFloor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("oneColor"); // empty: the colour does not change
    QTest::addColumn<QString>("twoColor");

    const QString silver = u"clSilver"_s;
    const QString window = u"clWindow"_s;
    for (const char *label :
        {"Label40", "Label49", "Label59", "Label81", "Label83", "Label71", "Label72", "Label73", "Label74",
            "Label85", "Label87", "Label110", "Label111", "Label112", "Label113", "Label118"})
        QTest::newRow(label) << QString::fromLatin1(label) << QString() << QString();
    for (int n : {1, 10, 16, 22, 23, 24, 25, 26, 27, 34, 35, 36, 37})
        QTest::newRow(qPrintable(u"SaEdit%1"_s.arg(n))) << u"SaEdit%1"_s.arg(n) << silver << window;
    for (int n : {2, 6, 12, 18})
        QTest::newRow(qPrintable(u"SaEdit%1"_s.arg(n))) << u"SaEdit%1"_s.arg(n) << silver << silver;
    QTest::newRow("SaEdit11") << u"SaEdit11"_s << silver << silver;
    QTest::newRow("SaEdit17") << u"SaEdit17"_s << silver << silver;
}

void TestTimberWallTab::oneStoreyUpperFloor()
{
    QFETCH(QString, name);
    QFETCH(QString, oneColor);
    QFETCH(QString, twoColor);

    Frame f;
    const QString before = f.ctl(name).color;
    f.model.setIndex(u"ComboBox23"_s, 0);
    QVERIFY(!f.ctl(name).enabled);
    QCOMPARE(f.ctl(name).color, oneColor.isEmpty() ? before : oneColor);

    f.model.setIndex(u"ComboBox23"_s, 1);
    QVERIFY(f.ctl(name).enabled);
    QCOMPARE(f.ctl(name).color, twoColor.isEmpty() ? before : twoColor);
}

void TestTimberWallTab::switchingStoreysKeepsResults()
{
    Frame f;
    apply(f.model, {u"SaEdit1=50"_s, u"SaEdit7=100"_s, u"SaEdit10=20"_s});
    QVERIFY(f.model.press(u"Button3"_s).sent);
    QCOMPARE(f.text(u"SaEdit6"_s), u"10.50"_s);
    QCOMPARE(f.text(u"SaEdit12"_s), u"10.00"_s);
    f.model.setIndex(u"ComboBox23"_s, 0);
    QCOMPARE(f.text(u"SaEdit6"_s), u"10.50"_s);
    QCOMPARE(f.text(u"SaEdit12"_s), u"10.00"_s);
    QCOMPARE(f.text(u"SaEdit1"_s), u"50"_s);
}

void TestTimberWallTab::typedWindMultiplier()
{
    Frame f;
    f.model.setIndex(u"ComboBox25"_s, 0);
    apply(f.model, {u"SaEdit7=100"_s, u"SaEdit13=10"_s, u"SaEdit14=0.6"_s});
    QVERIFY(f.model.press(u"Button3"_s).sent);
    QCOMPARE(f.text(u"SaEdit15"_s), u"6.00"_s);

    // Entering the tab again rewrites the multipliers.
    f.model.changeTab(u"TabSheet1"_s);
    f.model.changeTab(u"TabSheet2"_s);
    QCOMPARE(f.text(u"SaEdit14"_s), u"0.75"_s);
}

void TestTimberWallTab::results_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // "Name=text"
    QTest::addColumn<bool>("sent");

    QTest::newRow("one storey heavy 100")
        << QStringList{u"ComboBox23#0"_s, u"SaEdit7=100"_s} << QStringList{u"SaEdit9=15.00"_s} << true;
    QTest::newRow("extended product rounds up")
        << QStringList{u"ComboBox24#1"_s, u"SaEdit7=33.33"_s, u"ComboCalc2=1.5"_s}
        << QStringList{u"SaEdit9=14.50"_s} << true;
    // Ties: 1.32 x 0.75 x 1.5 and 1.8 x 0.75 x 1.5 land on either side of
    // x.xx5 (the product keeps its extra bits); a required length is
    // rounded up at its digits either way.
    QTest::newRow("extended product of a tie") << QStringList{u"ComboBox25#0"_s, u"SaEdit7=100"_s,
        u"SaEdit13=1.32"_s, u"SaEdit19=1.8"_s, u"ComboCalc3=1.5"_s}
                                               << QStringList{u"SaEdit15=1.49"_s, u"SaEdit21=2.03"_s} << true;
    // 2.0043 needs 2.01, never the 2.00 a provided 2.00 could be read against.
    QTest::newRow("required rounds up") << QStringList{u"ComboBox23#0"_s, u"SaEdit7=100"_s,
        u"SaEdit19=4.0086"_s} << QStringList{u"SaEdit21=2.01"_s} << true;
    QTest::newRow("factors on each side")
        << QStringList{u"SaEdit1=10"_s, u"SaEdit7=10"_s, u"SaEdit10=4"_s, u"SaEdit13=6"_s, u"SaEdit16=8"_s,
               u"SaEdit19=12"_s, u"ComboCalc2=1.2"_s, u"ComboCalc3=1.1"_s}
        << QStringList{u"SaEdit6=2.52"_s, u"SaEdit9=3.96"_s, u"SaEdit12=2.20"_s, u"SaEdit15=3.30"_s,
               u"SaEdit18=4.40"_s, u"SaEdit21=6.60"_s}
        << true;
    QTest::newRow("one storey leaves upper results")
        << QStringList{u"ComboBox23#0"_s, u"SaEdit1=10"_s, u"SaEdit7=10"_s, u"SaEdit10=4"_s}
        << QStringList{u"SaEdit6=0.00"_s, u"SaEdit12=0.00"_s, u"SaEdit9=1.50"_s} << true;
    QTest::newRow("ground area 0.01 does nothing")
        << QStringList{u"SaEdit7=0.01"_s, u"SaEdit1=10"_s}
        << QStringList{u"SaEdit6=0.00"_s, u"SaEdit9=0.00"_s} << false;
    QTest::newRow("ground area 0.02 runs")
        << QStringList{u"SaEdit7=0.02"_s} << QStringList{u"SaEdit9=0.01"_s} << true;
    QTest::newRow("negative ground area does nothing")
        << QStringList{u"SaEdit7=-5"_s} << QStringList{u"SaEdit9=0.00"_s} << false;
}

void TestTimberWallTab::results()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    QFETCH(bool, sent);

    Frame f;
    apply(f.model, steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.sent, sent);
    QByteArray stock;
    QCOMPARE(f.clipboard.data(u"Kestock00"_s, &stock), sent);
    for (const QString &e : expected) {
        const qsizetype eq = e.indexOf(u'=');
        QCOMPARE(f.text(e.left(eq)), e.mid(eq + 1));
    }
}

void TestTimberWallTab::adoption_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<double>>("adopted"); // 2x, 2y, 1x, 1y

    // One storey heavy: the earthquake needs 15.00; 36.4 x 0.5 = 18.20.
    QTest::newRow("wind on Y face governs X") << QStringList{u"ComboBox23#0"_s, u"SaEdit7=100"_s,
        u"SaEdit19=36.4"_s} << QList<double>{0, 0, 18.2, 15};
    QTest::newRow("wind on X face governs Y") << QStringList{u"ComboBox23#0"_s, u"SaEdit7=100"_s,
        u"SaEdit13=36.4"_s} << QList<double>{0, 0, 15, 18.2};
    // Two storeys heavy: upper 50 x 0.21 = 10.50, ground 33.00.
    QTest::newRow("upper floor each face") << QStringList{u"SaEdit1=50"_s, u"SaEdit7=100"_s, u"SaEdit16=30"_s,
        u"SaEdit10=10"_s} << QList<double>{15, 10.5, 33, 33};
    // The verdict weighs the exact requirement, 14.49855, not the 14.50 shown.
    QTest::newRow("adopted exactly") << QStringList{u"ComboBox24#1"_s, u"SaEdit7=33.33"_s,
        u"ComboCalc2=1.5"_s} << QList<double>{0, 0, 33.33 * 0.29 * 1.5, 33.33 * 0.29 * 1.5};
}

void TestTimberWallTab::adoption()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<double>, adopted);

    Frame f;
    apply(f.model, steps);
    QVERIFY(f.model.press(u"Button3"_s).sent);
    QCOMPARE(f.wall().result().adopted[Wall::Upper][Wall::X], adopted.at(0));
    QCOMPARE(f.wall().result().adopted[Wall::Upper][Wall::Y], adopted.at(1));
    QCOMPARE(f.wall().result().adopted[Wall::Ground][Wall::X], adopted.at(2));
    QCOMPARE(f.wall().result().adopted[Wall::Ground][Wall::Y], adopted.at(3));
}

void TestTimberWallTab::wholeWallVerdicts_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("equal is not enough") << u"10.00"_s << u"*NG"_s;
    QTest::newRow("just above") << u"10.01"_s << u" OK"_s;
    QTest::newRow("below") << u"9.99"_s << u"*NG"_s;
    QTest::newRow("empty counts as 0") << QString() << u"*NG"_s;
}

void TestTimberWallTab::wholeWallVerdicts()
{
    QFETCH(QString, existing);
    QFETCH(QString, verdict);

    Frame f;
    // 47.62 x 0.21 = 10.0002 upper, 30.31 x 0.33 = 10.0023 ground (both shown 10.01).
    apply(f.model, {u"SaEdit1=47.62"_s, u"SaEdit7=30.31"_s});
    for (int n : {26, 27, 28, 29})
        f.model.setText(u"SaEdit%1"_s.arg(n), existing);
    const ActionResult r = f.model.press(u"Button3"_s);
    QVERIFY(r.sent);
    QCOMPARE(f.wall().result().adopted[Wall::Upper][Wall::X], 47.62 * 0.21);
    QCOMPARE(f.wall().result().adopted[Wall::Ground][Wall::Y], 30.31 * 0.33);
    QCOMPARE(f.text(u"SaEdit6"_s), u"10.01"_s);
    for (int n : {99, 100, 101, 102})
        QCOMPARE(f.text(u"Label%1"_s.arg(n)), verdict);
}

void TestTimberWallTab::wallRatios_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("labels"); // Label103 .. Label107

    const QString ok = u" OK  全てクリア(≧0.5)"_s;
    const QString ng = u"*NG  0.5未満部分があります!"_s;
    const QStringList base = balancedHouse();

    QTest::newRow("balanced") << base << QStringList{u"1.00"_s, u"1.00"_s, u"1.00"_s, u"1.00"_s, ok};
    QTest::newRow("2.00 against 4.00 reaches 0.5")
        << base + QStringList{u"SaEdit30=66"_s, u"SaEdit31=132"_s}
        << QStringList{u"1.00"_s, u"0.50"_s, u"1.00"_s, u"1.00"_s, ok};
    QTest::newRow("both above 1 still judged") << base + QStringList{u"SaEdit30=49.5"_s, u"SaEdit31=132"_s}
                                               << QStringList{u"1.00"_s, u"0.37"_s, u"1.00"_s, u"1.00"_s, ng};
    // 15.048 / 33 = 0.456: X and Y alike, shown cut.
    QTest::newRow("X quotient") << base + QStringList{u"SaEdit30=15.048"_s}
                                            << QStringList{u"1.00"_s, u"0.45"_s, u"1.00"_s, u"1.00"_s, ng};
    QTest::newRow("Y quotient") << base + QStringList{u"SaEdit32=15.048"_s}
                                       << QStringList{u"1.00"_s, u"1.00"_s, u"1.00"_s, u"0.45"_s, ng};
    // 16.4967 / 33 = 0.4999: cut to 0.49 and failing, in Y as in X.
    QTest::newRow("Y 0.4999 fails") << base + QStringList{u"SaEdit33=16.4967"_s}
                                    << QStringList{u"1.00"_s, u"1.00"_s, u"1.00"_s, u"0.49"_s, ng};
    // A failing ratio never shows as 0.50.
    QTest::newRow("X 0.4999 fails") << base + QStringList{u"SaEdit31=16.4967"_s}
                                    << QStringList{u"1.00"_s, u"0.49"_s, u"1.00"_s, u"1.00"_s, ng};
    QTest::newRow("upper floor counts")
        << base + QStringList{u"SaEdit24=5"_s} << QStringList{u"1.00"_s, u"1.00"_s, u"0.23"_s, u"1.00"_s, ng};
    QTest::newRow("no existing wall in a strip")
        << base + QStringList{u"SaEdit22="_s} << QStringList{u"0.00"_s, u"1.00"_s, u"1.00"_s, u"1.00"_s, ng};
    QTest::newRow("ground strips without area")
        << base + QStringList{u"SaEdit38=0"_s, u"SaEdit39=0"_s, u"SaEdit40=0"_s, u"SaEdit41=0"_s}
        << QStringList{u"1.00"_s, u"0.00"_s, u"1.00"_s, u"0.00"_s, ng};
    QTest::newRow("one storey ignores the upper floor") << QStringList{u"ComboBox23#0"_s} + base
            + QStringList{u"SaEdit30=15"_s, u"SaEdit31=15"_s, u"SaEdit32=15"_s,
                u"SaEdit33=15"_s} << QStringList{QString(), u"1.00"_s, QString(), u"1.00"_s, ok};
}

void TestTimberWallTab::wallRatios()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, labels);

    Frame f;
    apply(f.model, steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(f.text(u"Label%1"_s.arg(103 + i)), labels.at(i));
    // Every failing wall-ratio cell is red, the others in the normal colour.
    for (int i = 0; i < 4; ++i) {
        const QString shown = labels.at(i);
        const bool failing = !shown.isEmpty() && shown.toDouble() < 0.5;
        QCOMPARE(f.model.control(u"Label%1"_s.arg(103 + i)).color, failing ? u"clRed"_s : QString());
    }
    QCOMPARE(f.model.control(u"Label107"_s).color, labels.at(4).startsWith(u"*NG") ? u"clRed"_s : QString());
}

void TestTimberWallTab::oneStoreyRun()
{
    Frame f;
    // A two-storey run first fills every label.
    apply(f.model, balancedHouse());
    for (int n : {26, 27, 28, 29})
        f.model.setText(u"SaEdit%1"_s.arg(n), u"99"_s);
    QVERIFY(f.model.press(u"Button3"_s).sent);
    QCOMPARE(f.text(u"Label99"_s), u" OK"_s);
    QCOMPARE(f.text(u"Label103"_s), u"1.00"_s);

    f.model.setIndex(u"ComboBox23"_s, 0);
    apply(f.model, {u"SaEdit30=0"_s});
    QVERIFY(f.model.press(u"Button3"_s).sent);
    for (int n : {99, 101, 103, 105})
        QCOMPARE(f.text(u"Label%1"_s.arg(n)), QString());
    QCOMPARE(f.wall().result().wallRatio[Wall::Upper][Wall::X], -1.0);
    QCOMPARE(f.wall().result().wallRatio[Wall::Upper][Wall::Y], -1.0);
    QCOMPARE(f.text(u"Label100"_s), u" OK"_s);
    QCOMPARE(f.text(u"Label104"_s), u"0.00"_s);
    QCOMPARE(f.text(u"Label107"_s), u"*NG  0.5未満部分があります!"_s);
}

void TestTimberWallTab::stockAndCleanUp_data()
{
    QTest::addColumn<int>("storey");
    QTest::addColumn<int>("records");
    QTest::addColumn<double>("secondBlockY");

    // X = 2, Y = 1, spacing 6: after the table's method line the second block
    // starts on line 18 or 13.
    QTest::newRow("two storeys") << 1 << 78 << 1.0 - 18 * 6;
    QTest::newRow("one storey") << 0 << 50 << 1.0 - 13 * 6;
}

void TestTimberWallTab::stockAndCleanUp()
{
    QFETCH(int, storey);
    QFETCH(int, records);
    QFETCH(double, secondBlockY);

    Frame f;
    f.model.setIndex(u"ComboBox23"_s, storey);
    apply(f.model, balancedHouse());
    f.model.setText(u"SaEdit42"_s, u"30"_s);
    const ActionResult r = f.model.press(u"Button3"_s);
    QVERIFY(r.sent);
    QCOMPARE(r.sheet.size(), records);
    QCOMPARE(r.sheet.first().text, u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s);
    QCOMPARE(r.sheet.first().x, 2.0);
    QCOMPARE(r.sheet.first().y, 1.0);
    auto second = std::find_if(
        r.sheet.cbegin(), r.sheet.cend(), [](const SheetLine &l) { return l.text == u"側端部分必要壁量"; });
    QVERIFY(second != r.sheet.cend());
    QCOMPARE(second->x, 2.0);
    QCOMPARE(second->y, secondBlockY);

    QByteArray stock;
    QVERIFY(f.clipboard.data(u"Kestock00"_s, &stock));
    QCOMPARE(stock, r.stock);
    QCOMPARE(f.app.textStyles[11].width, quint16(30));
    QCOMPARE(f.model.focus(), u"ComboBox23"_s);
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().texts.isEmpty());
}

void TestTimberWallTab::conversionErrors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const QString number = u"\n数値を入力してください。"_s;
    const QString integer = u"\n整数を入力してください。"_s;
    auto notNumber = [&](const QString &caption, const QString &text) {
        return u"「%1」の「"_s.arg(caption) + text + u"」は数値ではありません。"_s + number;
    };
    auto empty = [&](const QString &caption) { return u"「%1」が空です。"_s.arg(caption) + number; };
    QTest::newRow("ground area") << u"SaEdit7"_s << u"abc"_s << notNumber(u"1階 地震力の床面積"_s, u"abc"_s);
    QTest::newRow("upper area") << u"SaEdit1"_s << u"1..2"_s << notNumber(u"2階 地震力の床面積"_s, u"1..2"_s);
    QTest::newRow("empty multiplier") << u"SaEdit2"_s << QString() << empty(u"2階 地震力の乗じる数値"_s);
    QTest::newRow("quake factor expression")
        << u"ComboCalc2"_s << u"1*1.1"_s << notNumber(u"地震時割増率"_s, u"1*1.1"_s);
    QTest::newRow("storm factor") << u"ComboCalc3"_s << QString() << empty(u"暴風時割増率"_s);
    QTest::newRow("wind area") << u"SaEdit19"_s << u"x"_s
                               << notNumber(u"1階 風圧力 Y面の見付け面積"_s, u"x"_s);
    QTest::newRow("character width") << u"SaEdit42"_s << u"2.5"_s
                                     << u"「文字幅」の「2.5」は整数ではありません。"_s + integer;
    QTest::newRow("character gap") << u"SaEdit43"_s << u"a"_s
                                   << u"「文字空き」の「a」は整数ではありません。"_s + integer;
    QTest::newRow("X distance") << u"SaEdit4"_s << u"a"_s << notNumber(u"基準点からの Ｘ方向距離"_s, u"a"_s);
    QTest::newRow("Y distance") << u"SaEdit5"_s << QString() << empty(u"基準点からの Ｙ方向距離"_s);
    QTest::newRow("spacing") << u"SaEdit3"_s << u"-"_s << notNumber(u"文字間隔"_s, u"-"_s);
    QTest::newRow("ground existing wall")
        << u"SaEdit28"_s << u"a"_s << notNumber(u"1階 X方向の全体壁量"_s, u"a"_s);
    QTest::newRow("strip area") << u"SaEdit38"_s << u"a"_s << notNumber(u"1階 側端部分床面積 上側"_s, u"a"_s);
    QTest::newRow("strip existing wall")
        << u"SaEdit33"_s << u"a"_s << notNumber(u"1階 Y方向 右側の存在壁量"_s, u"a"_s);
}

// A run that stops names the field, sends nothing and empties every result
// of the tab, those it had written already and those of the last good run.
void TestTimberWallTab::conversionErrors()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);

    Frame f;
    apply(f.model, balancedHouse());
    QVERIFY(f.model.press(u"Button3"_s).sent);
    f.clipboard.clear();
    f.model.setText(field, text);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, error);
    QVERIFY(!r.sent);
    QByteArray stock;
    QVERIFY(!f.clipboard.data(u"Kestock00"_s, &stock));
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().records.isEmpty());
    QCOMPARE(f.model.focus(), QString());
    for (int n = 99; n <= 107; ++n) {
        QCOMPARE(f.text(u"Label%1"_s.arg(n)), QString());
        QCOMPARE(f.model.control(u"Label%1"_s.arg(n)).color, QString());
    }
    for (int n : {6, 9, 12, 15, 18, 21})
        QCOMPARE(f.text(u"SaEdit%1"_s.arg(n)), QString());
    QCOMPARE(f.model.control(u"SaEdit9"_s).color, u"clSilver"_s);
}

void TestTimberWallTab::staleResultsTurnGrey()
{
    Frame f;
    apply(f.model, balancedHouse());
    QVERIFY(f.model.press(u"Button3"_s).sent);
    for (int n = 99; n <= 107; ++n)
        QVERIFY(f.model.control(u"Label%1"_s.arg(n)).color != u"clGray");
    f.model.setText(u"SaEdit30"_s, u"1"_s);
    for (int n = 99; n <= 107; ++n)
        QCOMPARE(f.model.control(u"Label%1"_s.arg(n)).color, u"clGray"_s);
    QVERIFY(f.model.press(u"Button3"_s).sent);
    QCOMPARE(f.model.control(u"Label104"_s).color, u"clRed"_s);
    QCOMPARE(f.model.control(u"Label103"_s).color, QString());
    f.model.setIndex(u"ComboBox24"_s, 1);
    QCOMPARE(f.model.control(u"Label104"_s).color, u"clGray"_s);
}

void TestTimberWallTab::markers_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("shapes");
    QTest::addColumn<QString>("color");

    QTest::newRow("X face upper") << u"SaEdit10"_s << QList<int>{5} << u"clYellow"_s;
    QTest::newRow("X face ground") << u"SaEdit13"_s << QList<int>{5} << u"clYellow"_s;
    QTest::newRow("Y face upper") << u"SaEdit16"_s << QList<int>{6} << u"clYellow"_s;
    QTest::newRow("Y face ground") << u"SaEdit19"_s << QList<int>{6} << u"clYellow"_s;
    QTest::newRow("upper strip 2F") << u"SaEdit34"_s << QList<int>{1, 2, 7} << u"clBlue"_s;
    QTest::newRow("lower strip 2F") << u"SaEdit35"_s << QList<int>{3, 4, 8} << u"clBlue"_s;
    QTest::newRow("left strip 2F") << u"SaEdit36"_s << QList<int>{1, 3, 9} << u"clBlue"_s;
    QTest::newRow("right strip 2F") << u"SaEdit37"_s << QList<int>{2, 4, 10} << u"clBlue"_s;
    QTest::newRow("upper strip 1F") << u"SaEdit38"_s << QList<int>{1, 2, 7} << u"clBlue"_s;
    QTest::newRow("lower strip 1F") << u"SaEdit39"_s << QList<int>{3, 4, 8} << u"clBlue"_s;
    QTest::newRow("left strip 1F") << u"SaEdit40"_s << QList<int>{1, 3, 9} << u"clBlue"_s;
    QTest::newRow("right strip 1F") << u"SaEdit41"_s << QList<int>{2, 4, 10} << u"clBlue"_s;
    QTest::newRow("other field") << u"SaEdit7"_s << QList<int>{} << QString();
}

void TestTimberWallTab::markers()
{
    QFETCH(QString, field);
    QFETCH(QList<int>, shapes);
    QFETCH(QString, color);

    Frame f;
    const QStringList rest = shapeColors(f);
    QStringList marked = rest;
    for (int n : shapes)
        marked[n - 1] = color;
    f.model.enter(field);
    QCOMPARE(shapeColors(f), marked);
    f.model.exit(field);
    QCOMPARE(shapeColors(f), rest);
}

QTEST_GUILESS_MAIN(TestTimberWallTab)
#include "tst_timber_walltab.moc"
