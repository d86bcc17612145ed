#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallTab.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A timber frame as a person first sees it: on the wall tab, under the formula.
struct Frame
{
    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
    Frame()
    {
        InitialTextStyles(app.textStyles);
        model.start();
    }
    QString text(const QString &name) const { return model.control(name).text; }
    const Control &ctl(const QString &name) const { return model.control(name); }
    // "SaEdit7=100" types into a field, "ComboBox23#0" chooses an item.
    void apply(const QStringList &steps)
    {
        for (const QString &step : steps) {
            const qsizetype eq = step.indexOf(u'=');
            const ActionResult r = eq >= 0
                ? model.setText(step.left(eq), step.mid(eq + 1))
                : model.setIndex(step.section(u'#', 0, 0), step.section(u'#', 1).toInt());
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
    }
};

// The official worked example on the tab: the data's defaults are its
// building except the solar panels.
const QStringList workedExample{u"ComboBox29#1"_s, u"SaEdit1=60"_s, u"SaEdit7=60"_s};

// The further one-storey check: h1 2.9, rise 1.0, eaves 0.5, 4寸, slate, siding.
const QStringList oneStorey{u"ComboBox23#0"_s, u"SaEdit7=80"_s, u"SaEdit47=2.9"_s, u"SaEdit49=1.0"_s};

QStringList sheetTexts(const ActionResult &r)
{
    QStringList out;
    for (const SheetLine &l : r.sheet)
        out << l.text;
    return out;
}

} // namespace

class TestTimberWallFormula : public QObject
{
    Q_OBJECT
private slots:
    void multipliers_data();
    void multipliers();
    void fieldStates_data();
    void fieldStates();
    void results_data();
    void results();
    void refusedData_data();
    void refusedData();
    void typedWindMultiplierStays();
    void windMultiplierRange_data();
    void windMultiplierRange();
    void quasiBearingWalls_data();
    void quasiBearingWalls();
    void sheetLines_data();
    void sheetLines();
};

// SaEdit2 and SaEdit8 show Lw/100 as soon as the data allows, and the table's
// values again under the old method.
void TestTimberWallFormula::multipliers_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("ground");

    QTest::newRow("no floor area yet") << QStringList() << QString() << QString();
    QTest::newRow("ground floor only, two storeys") << QStringList{u"SaEdit7=60"_s} << QString() << QString();
    QTest::newRow("worked example") << workedExample << u"0.25"_s << u"0.44"_s;
    QTest::newRow("one storey") << oneStorey << QString() << u"0.17"_s;
    QTest::newRow("C0 0.3") << workedExample + QStringList{u"ComboBox31#1"_s} << u"0.37"_s << u"0.65"_s;
    QTest::newRow("grade 3, Z 0.9, snow") << workedExample
            + QStringList{u"ComboBox32#2"_s, u"SaEdit52=0.9"_s, u"SaEdit53=100"_s, u"SaEdit54=30"_s}
                                          << u"0.53"_s << u"0.77"_s;
    QTest::newRow("typed solar mass")
        << workedExample + QStringList{u"ComboBox29#2"_s, u"SaEdit44=612.24489795918"_s} << u"0.23"_s
        << u"0.42"_s;
    QTest::newRow("an emptied field")
        << workedExample + QStringList{u"SaEdit50="_s} << QString() << QString();
    QTest::newRow("the table again") << workedExample + QStringList{u"ComboBox26#1"_s} << u"0.21"_s
                                     << u"0.33"_s;
    QTest::newRow("table, then the formula")
        << QStringList{u"ComboBox26#1"_s} + workedExample + QStringList{u"ComboBox26#0"_s} << u"0.25"_s
        << u"0.44"_s;
}

void TestTimberWallFormula::multipliers()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, upper);
    QFETCH(QString, ground);
    Frame f;
    f.apply(steps);
    QCOMPARE(f.text(u"SaEdit2"_s), upper);
    QCOMPARE(f.text(u"SaEdit8"_s), ground);
    // Entering the tab again shows the same.
    f.model.changeTab(u"TabSheet1"_s);
    f.model.changeTab(u"TabSheet2"_s);
    QCOMPARE(f.text(u"SaEdit2"_s), upper);
    QCOMPARE(f.text(u"SaEdit8"_s), ground);
}

void TestTimberWallFormula::fieldStates_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    QTest::newRow("formula, two storeys")
        << QStringList()
        << QStringList{u"ComboBox27"_s, u"SaEdit47"_s, u"SaEdit48"_s, u"SaEdit55"_s, u"SaEdit58"_s}
        << QStringList{u"ComboBox24"_s, u"SaEdit44"_s, u"SaEdit52"_s};
    QTest::newRow("formula, one storey")
        << QStringList{u"ComboBox23#0"_s} << QStringList{u"SaEdit47"_s, u"SaEdit57"_s, u"SaEdit58"_s}
        << QStringList{u"SaEdit48"_s, u"SaEdit55"_s, u"SaEdit56"_s};
    QTest::newRow("typed solar mass, grade 2") << QStringList{u"ComboBox29#2"_s, u"ComboBox32#1"_s}
                                               << QStringList{u"SaEdit44"_s, u"SaEdit52"_s} << QStringList();
    QTest::newRow("table") << QStringList{u"ComboBox26#1"_s} << QStringList{u"ComboBox24"_s}
                           << QStringList{u"ComboBox27"_s, u"ComboBox32"_s, u"SaEdit47"_s, u"SaEdit55"_s};
}

void TestTimberWallFormula::fieldStates()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    Frame f;
    f.apply(steps);
    for (const QString &name : enabled)
        QVERIFY2(f.ctl(name).enabled, qPrintable(name));
    for (const QString &name : disabled) {
        QVERIFY2(!f.ctl(name).enabled, qPrintable(name));
        if (name.startsWith(u"SaEdit"))
            QCOMPARE(f.ctl(name).color, u"clSilver"_s);
    }
}

// The required lengths follow from Lw/100; ComboCalc2 stays an extra factor.
void TestTimberWallFormula::results_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected"); // "Name=text"

    QTest::newRow("worked example") << workedExample
                                    << QStringList{u"SaEdit6=15.00"_s, u"SaEdit9=26.40"_s,
                                           u"Label121=１階 Lw = 44 cm/m2  W1 = 4.219 kN/m2"_s,
                                           u"Label120=２階 Lw = 25 cm/m2  W2 = 1.905 kN/m2  A2 = 1.261"_s};
    QTest::newRow("extra factor 1.1") << workedExample + QStringList{u"ComboCalc2=1.1"_s}
                                      << QStringList{u"SaEdit6=16.50"_s, u"SaEdit9=29.04"_s};
    QTest::newRow("one storey") << oneStorey << QStringList{u"SaEdit9=13.60"_s, u"Label120="_s};
}

void TestTimberWallFormula::results()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    Frame f;
    f.apply(steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    for (const QString &e : expected)
        QCOMPARE(f.text(e.section(u'=', 0, 0)), e.section(u'=', 1));
}

// Data the formula cannot take stops the run before anything changes, with a
// message that names the field.
void TestTimberWallFormula::refusedData_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("named");

    QTest::newRow("eaves empty") << workedExample + QStringList{u"SaEdit50="_s} << u"「軒の出(m)」"_s;
    QTest::newRow("no upper floor area") << QStringList{u"SaEdit7=60"_s} << u"「床面積（２階）」"_s;
    QTest::newRow("Z outside 0.7 to 1.0")
        << workedExample + QStringList{u"ComboBox32#1"_s, u"SaEdit52=0.6"_s} << u"「地域係数 Z」"_s;
    QTest::newRow("storey height 0") << workedExample + QStringList{u"SaEdit48=0"_s} << u"「２階 階高(m)」"_s;
    QTest::newRow("quasi-bearing wall not a number")
        << workedExample + QStringList{u"SaEdit57=1.2.3"_s} << u"「準耐力壁等 １階 X方向(m)」"_s;
}

void TestTimberWallFormula::refusedData()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, named);
    Frame f;
    f.apply(steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QVERIFY2(r.error.contains(named), qPrintable(r.error));
    QVERIFY(!r.sent);
    // A stopped calculation leaves no result beside inputs it did not come from.
    QCOMPARE(f.text(u"SaEdit9"_s), QString());
}

// Changing the method or the building's data leaves the wind alone.
void TestTimberWallFormula::typedWindMultiplierStays()
{
    Frame f;
    f.apply(workedExample + QStringList{u"ComboBox25#0"_s, u"SaEdit14=0.6"_s, u"ComboBox27#0"_s});
    QCOMPARE(f.text(u"SaEdit14"_s), u"0.6"_s);
    QCOMPARE(f.text(u"SaEdit8"_s), u"0.47"_s); // tiles: W1 = 4.55233
    f.apply({u"ComboBox26#1"_s});
    QCOMPARE(f.text(u"SaEdit14"_s), u"0.6"_s);
    QCOMPARE(f.text(u"SaEdit8"_s), u"0.33"_s);
}

// A designated wind zone takes the authority's value: more than 0.5, at most 0.75.
void TestTimberWallFormula::windMultiplierRange_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // empty: accepted

    QTest::newRow("0.75 accepted") << 0 << u"SaEdit14"_s << u"0.75"_s << QString();
    QTest::newRow("0.51 accepted") << 0 << u"SaEdit11"_s << u"0.51"_s << QString();
    QTest::newRow("0.5 refused") << 0 << u"SaEdit14"_s << u"0.5"_s << u"X面 １階"_s;
    QTest::newRow("0.76 refused") << 0 << u"SaEdit17"_s << u"0.76"_s << u"Ｙ面 ２階"_s;
    QTest::newRow("empty refused") << 0 << u"SaEdit20"_s << QString() << u"Ｙ面 １階"_s;
    QTest::newRow("the table too") << 1 << u"SaEdit11"_s << u"0.8"_s << u"X面 ２階"_s;
}

void TestTimberWallFormula::windMultiplierRange()
{
    QFETCH(int, method);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    Frame f;
    f.apply(workedExample + QStringList{u"ComboBox26#%1"_s.arg(method), u"ComboBox25#0"_s, u"SaEdit13=10"_s});
    f.apply({field + u"="_s + typed});
    const ActionResult r = f.model.press(u"Button3"_s);
    if (refusal.isEmpty()) {
        QCOMPARE(r.error, QString());
        QVERIFY(r.sent);
        return;
    }
    QVERIFY2(r.error.contains(refusal) && r.error.contains(u"0.5 を超え 0.75 以下"_s), qPrintable(r.error));
    QVERIFY(!r.sent);
    QCOMPARE(f.text(u"SaEdit15"_s), QString());
}

// Quasi-bearing walls count in the whole-floor check up to half the required
// length, never in the side quarters, and only under the formula.
void TestTimberWallFormula::quasiBearingWalls_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("verdict"); // Label100, ground floor X, required 26.40
    QTest::addColumn<QString>("line"); // the ground floor's whole-wall line

    const QStringList base
        = workedExample + QStringList{u"SaEdit28=20"_s, u"SaEdit38=10"_s, u"SaEdit30=4.4"_s};
    QTest::newRow("none") << base << u"*NG"_s << u"1階 X方向 20.00 < 26.40 *NG    Y方向  0.00 < 26.40 *NG"_s;
    QTest::newRow("all of it counts") << base + QStringList{u"SaEdit57=10"_s} << u" OK"_s
                                      << u"1階 X方向 30.00 > 26.40  OK    Y方向  0.00 < 26.40 *NG"_s;
    QTest::newRow("half the requirement at most")
        << base + QStringList{u"SaEdit28=10"_s, u"SaEdit57=20"_s} << u"*NG"_s
        << u"1階 X方向 23.20 < 26.40 *NG    Y方向  0.00 < 26.40 *NG"_s;
    QTest::newRow("table ignores them")
        << base + QStringList{u"SaEdit28=15"_s, u"SaEdit57=10"_s, u"ComboBox26#1"_s} << u"*NG"_s
        << u"1階 X方向 15.00 < 19.80 *NG    Y方向  0.00 < 19.80 *NG"_s;
}

void TestTimberWallFormula::quasiBearingWalls()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, verdict);
    QFETCH(QString, line);
    Frame f;
    f.apply(steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(f.text(u"Label100"_s), verdict);
    const QStringList texts = sheetTexts(r);
    QVERIFY2(texts.contains(line), qPrintable(texts.join(u'\n')));
    // The side quarter sees the bearing wall alone: 4.4 / (10 x 0.44) = 1.
    QVERIFY(texts.contains(u"   4.4  /  4.40 = 1.00"_s) || texts.contains(u"   4.4  /  3.30 = 1.33"_s));
}

// Where the multiplier came from, before the lines of the table.
void TestTimberWallFormula::sheetLines_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("head"); // the first texts of the sheet
    QTest::addColumn<int>("sideQuarterLine"); // sheet line of "側端部分必要壁量"

    QTest::newRow("two storeys") << workedExample
                                 << QStringList{u"算定方法 令和7年4月以降（算定式）"_s, u"２階"_s,
                                        u"Lw = 25 cm/m2  (W2 = 1.905 kN/m2  A2 = 1.261  C0 = 0.2)"_s,
                                        u"１階"_s,
                                        u"Lw = 44 cm/m2  (W1 = 4.219 kN/m2  A1 = 1.000  C0 = 0.2)"_s,
                                        u"地震力に対する必要壁量(m)"_s}
                                 << 22;
    QTest::newRow("one storey, C0 0.3")
        << oneStorey + QStringList{u"ComboBox31#1"_s}
        << QStringList{u"算定方法 令和7年4月以降（算定式）"_s, u"１階"_s,
               u"Lw = 25 cm/m2  (W1 = 1.620 kN/m2  C0 = 0.3)"_s, u"地震力に対する必要壁量(m)"_s}
        << 15;
    QTest::newRow("grade 2 with snow")
        << workedExample
            + QStringList{u"ComboBox32#1"_s, u"SaEdit52=0.9"_s, u"SaEdit53=100"_s, u"SaEdit54=30"_s}
        << QStringList{u"算定方法 令和7年4月以降（算定式）  耐震等級2 (Z = 0.90)  積雪 100cm X 30N/m2/cm"_s,
               u"２階"_s, u"Lw = 44 cm/m2  (W2 = 3.204 kN/m2  A2 = 1.184  C0 = 0.2)"_s}
        << 22;
    // The old table names the transition and its end on its first line.
    QTest::newRow("the table under the transition")
        << workedExample + QStringList{u"ComboBox26#1"_s}
        << QStringList{u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s,
               u"地震力に対する必要壁量(m)"_s}
        << 18;
}

void TestTimberWallFormula::sheetLines()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, head);
    QFETCH(int, sideQuarterLine);
    Frame f;
    f.apply(steps);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    const QStringList texts = sheetTexts(r);
    QCOMPARE(texts.mid(0, head.size()), head);
    // Sheet line n lies at y = 1 - 6n.
    for (const SheetLine &l : r.sheet) {
        if (l.text == u"側端部分必要壁量")
            QCOMPARE(l.y, 1.0 - 6 * sideQuarterLine);
    }
    QVERIFY(texts.contains(u"側端部分必要壁量"_s));
}

QTEST_APPLESS_MAIN(TestTimberWallFormula)
#include "tst_timber_wallformula.moc"
