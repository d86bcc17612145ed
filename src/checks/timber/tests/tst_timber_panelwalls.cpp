#include "form/Settings.h"
#include "input/Number.h"
#include "sheet/ClipboardPort.h"
#include "timber/JointBindings.h"
#include "timber/JointCalc.h"
#include "timber/JointSheet.h"
#include "timber/JointTables.h"
#include "timber/TimberFrameModel.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Fixture
{
    Fixture()
    {
        InitialTextStyles(app.textStyles);
        model.start();
    }

    // Texts for edits, item indexes for lists; ComboBox1 (storeys) sorts first.
    void set(const QVariantMap &values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const ActionResult r = it.value().typeId() == QMetaType::QString
                ? model.setText(it.key(), it.value().toString())
                : model.setIndex(it.key(), it.value().toInt());
            QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        }
    }

    QString text(const QString &name) const { return model.control(name).text; }

    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
};

// The face list's index of a table entry.
int face(const char *id)
{
    const QList<JointTables::Wall> &walls = JointTables::walls();
    for (int i = 0; i < walls.size(); ++i) {
        if (walls.at(i).id == QLatin1String(id))
            return i + 1;
    }
    return -1;
}

QStringList lines(const QList<SheetLine> &sheet)
{
    QStringList out;
    for (const SheetLine &l : sheet)
        out.append(u"%1,%2:%3"_s.arg(Number::general(l.x), Number::general(l.y), l.text));
    return out;
}

const QString upperXLeftFace1 = u"ComboBox75"_s;
const QString upperXLeftFace2 = u"ComboBox76"_s;
const QString upperXRightFace1 = u"ComboBox77"_s;
const QString upperXLeftTyped = u"SaEdit91"_s;
const QString upperXLeftName = u"Edit11"_s;
const QString upperHeight = u"SaEdit89"_s;
const QString firstHeight = u"SaEdit90"_s;
const QString hardwareHo
    = u"(ほ) 8.5kN 羽子板ボルト又は短ざく金物に長さ50mm径4.5mmのスクリュー釘打ちを加えたもの、又は同等以上"_s;

} // namespace

class TestTimberPanelWalls : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void lettersAgreeWithTheHardwareTable();
    void nValues_data();
    void nValues();
    void refusedFields_data();
    void refusedFields();
    void sheetCarriesTheWalls();
    void firstStoreyRowShowsTheUpperWallsItUses();
    void clearEmptiesTheWalls();
};

void TestTimberPanelWalls::tables()
{
    const QList<JointTables::Wall> &walls = JointTables::walls();
    // The face and other rows of the table; braces come from their own list.
    QCOMPARE(walls.size(), 36);
    QCOMPARE(walls.constFirst().id, u"kzr_1"_s);
    QCOMPARE(walls.constLast().id, u"snk_gb"_s);
    const JointTables::Wall &ply = walls.at(face("ply_25") - 1);
    QCOMPARE(ply.ratio, 2.5);
    QVERIFY(ply.conditions.contains(u"N50 @150mm以下"_s));
    QCOMPARE(walls.at(face("gb_09") - 1).ratio, 0.9);
    QCOMPARE(walls.at(face("spb_43") - 1).ratioText, u"4.3"_s);

    Fixture f;
    const QStringList items = f.model.control(upperXLeftFace1).items;
    QCOMPARE(items.size(), 37);
    QCOMPARE(items.at(0), u"面材なし"_s);
    QCOMPARE(items.at(face("ply_25")), u"2.5 構造用合板・化粧ばり構造用合板 大壁"_s);
    QCOMPARE(JointTables::hardware().size(), 10);
}

void TestTimberPanelWalls::lettersAgreeWithTheHardwareTable()
{
    for (const JointTables::Hardware &h : JointTables::hardware()) {
        QCOMPARE(JointCalc::letterOf(h.nMax), h.letter);
        if (h.letter != u"ぬ"_s)
            QVERIFY(JointCalc::letterOf(h.nMax + 0.01) != h.letter);
    }
    QCOMPARE(JointCalc::letterOf(5.61), QString());
}

void TestTimberPanelWalls::nValues_data()
{
    QTest::addColumn<QVariantMap>("choice");
    QTest::addColumn<QString>("upperX"); // Label25
    QTest::addColumn<QString>("firstX"); // Label26
    QTest::addColumn<QString>("hardware"); // Label131, the upper X joint

    const QString none;
    const QVariantMap oneStorey{{u"ComboBox1"_s, 0}};
    auto with = [](QVariantMap m, const QVariantMap &more) {
        m.insert(more);
        return m;
    };

    QTest::newRow("plywood against nothing, external corner")
        << with(oneStorey, {{upperXLeftFace1, face("ply_25")}}) << u"N=(2.5+0.0)X0.8-0.4=1.60  (ほ)"_s << none
        << hardwareHo;
    QTest::newRow("plywood on the second face counts the same")
        << with(oneStorey, {{upperXLeftFace2, face("ply_25")}}) << u"N=(2.5+0.0)X0.8-0.4=1.60  (ほ)"_s << none
        << hardwareHo;
    // The correction comes from the brace alone: 0.5 for a 45X90 single at the head.
    QTest::newRow("plywood and a brace at the head against nothing")
        << with(oneStorey, {{u"ComboBox3"_s, 3}, {upperXLeftFace1, face("ply_25")}})
        << u"N=(4.5+0.5)X0.8-0.4=3.60  (ち)"_s << none
        << u"(ち) 20.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト4本、径16mmボルトで緊結)、又は同等以上"_s;
    QTest::newRow("two faces against one") << with(oneStorey,
        {{upperXLeftFace1, face("ply_25")}, {upperXLeftFace2, face("gb_09")},
            {upperXRightFace1, face("gb_09")}})
                                           << u"N=(2.5+0.0)X0.8-0.4=1.60  (ほ)"_s << none << hardwareHo;
    QTest::newRow("two faces against nothing: no cap")
        << with(oneStorey, {{upperXLeftFace1, face("ply_37")}, {upperXLeftFace2, face("ply_37")}})
        << u"N=(7.4+0.0)X0.8-0.4=5.52  (ぬ)"_s << none
        << u"(ぬ) 30.0kN (と)の仕口を二組用いたもの、又は同等以上"_s;
    QTest::newRow("typed multiplier")
        << with(oneStorey, {{upperXLeftTyped, u"4.8"_s}, {upperXLeftName, u"認定壁A"_s}})
        << u"N=(4.8+0.0)X0.8-0.4=3.44  (ち)"_s << none
        << u"(ち) 20.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト4本、径16mmボルトで緊結)、又は同等以上"_s;
    QTest::newRow("typed multiplier with two decimals")
        << with(oneStorey, {{upperXLeftTyped, u"1.25"_s}, {upperXLeftName, u"認定壁B"_s}})
        << u"N=(1.25+0.0)X0.8-0.4=0.60  (ろ)"_s << none
        << u"(ろ) 3.4kN 長ほぞ差し込み栓打ち、又はL字型鋼板添え板(2.3mm)を太め鉄丸くぎ(ZN65)5本平打ち、又は同等以上"_s;
    QTest::newRow("tall only storey")
        << with(oneStorey, {{u"ComboBox3"_s, 3}, {upperHeight, u"3.3"_s}})
        << u"N=(2.0+0.5)X0.8X3.30/2.7-0.4=2.04  (と)"_s << none
        << u"(と) 15.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト3本、径16mmボルトで緊結)、又は同等以上"_s;
    QTest::newRow("3.2 m is not tall") << with(oneStorey, {{u"ComboBox3"_s, 3}, {upperHeight, u"3.20"_s}})
                                       << u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s << none << hardwareHo;
    // 2.5 x 0.8 + 2.5 x 0.8 x 3.3 / 2.7 - 1.0 = 3.444...
    QTest::newRow("3.3 m first storey under a 2.9 m upper storey")
        << QVariantMap{{u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 3}, {upperHeight, u"2.9"_s},
               {firstHeight, u"3.3"_s}}
        << u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s << u"N=(2.0+0.5)X0.8+(2.0+0.5)X0.8X3.30/2.7-1.0=3.44  (ち)"_s
        << hardwareHo;
    QTest::newRow("both storeys tall")
        << QVariantMap{{u"ComboBox3"_s, 3}, {u"ComboBox5"_s, 3}, {upperHeight, u"3.5"_s},
               {firstHeight, u"3.3"_s}}
        << u"N=(2.0+0.5)X0.8X3.50/2.7-0.4=2.19  (と)"_s
        << u"N=(2.0+0.5)X0.8X3.50/2.7+(2.0+0.5)X0.8X3.30/2.7-1.0=4.04  (り)"_s
        << u"(と) 15.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト3本、径16mmボルトで緊結)、又は同等以上"_s;
    // A one-storey house reads no first-storey height.
    QTest::newRow("hidden first-storey height is not read")
        << with(oneStorey, {{u"ComboBox3"_s, 3}, {firstHeight, u"x"_s}})
        << u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s << none << hardwareHo;
    // 8.15 x 0.8 - 0.4 = 6.12; 6.12 x 5.3 = 32.436.
    QTest::newRow("above 5.6: the force in kN") << with(
        oneStorey, {{u"ComboBox3"_s, 6}, {upperXLeftTyped, u"4.15"_s}, {upperXLeftName, u"認定壁C"_s}})
                                                << u"N=(8.15+0.0)X0.8-0.4=6.12  (N×5.3=32.44kN以上の接合)"_s
                                                << none << u"N×5.3=32.44kN以上の接合（表三の(ぬ)を超える）"_s;
    QTest::newRow("brace only keeps its text") << with(oneStorey, {{u"ComboBox3"_s, 3}})
                                               << u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s << none << hardwareHo;
    QTest::newRow("first-storey faces of a two-storey house")
        << QVariantMap{{u"ComboBox79"_s, face("ply_25")}} << none
        << u"N=(0.0+0.0)X0.8+(2.5+0.0)X0.8-1.0=1.00  (は)"_s << none;
}

void TestTimberPanelWalls::nValues()
{
    QFETCH(QVariantMap, choice);
    QFETCH(QString, upperX);
    QFETCH(QString, firstX);
    QFETCH(QString, hardware);

    Fixture f;
    f.set(choice);
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(f.text(u"Label25"_s), upperX);
    QCOMPARE(f.text(u"Label26"_s), firstX);
    QCOMPARE(f.text(u"Label131"_s), hardware);
    QCOMPARE(f.text(u"Label132"_s).isEmpty(), firstX.isEmpty());
}

void TestTimberPanelWalls::refusedFields_data()
{
    QTest::addColumn<QVariantMap>("choice");
    QTest::addColumn<QString>("field"); // the caption the message names

    const QString upper = u"2階 横架材上端間の距離(m)"_s;
    const QString typed = u"2階X方向 左の壁 倍率入力"_s;
    const QString name = u"2階X方向 左の壁 名称"_s;
    QTest::newRow("height not a number") << QVariantMap{{upperHeight, u"abc"_s}} << upper;
    QTest::newRow("height empty") << QVariantMap{{upperHeight, u""_s}} << upper;
    QTest::newRow("height zero") << QVariantMap{{upperHeight, u"0"_s}} << upper;
    QTest::newRow("height negative") << QVariantMap{{upperHeight, u"-2.7"_s}} << upper;
    QTest::newRow("height above 10 m") << QVariantMap{{upperHeight, u"10.01"_s}} << upper;
    QTest::newRow("height with three decimals") << QVariantMap{{upperHeight, u"3.305"_s}} << upper;
    QTest::newRow("first-storey height")
        << QVariantMap{{firstHeight, u"12"_s}} << u"1階 横架材上端間の距離(m)"_s;
    QTest::newRow("only storey named 1階")
        << QVariantMap{{u"ComboBox1"_s, 0}, {upperHeight, u"0"_s}} << u"1階 横架材上端間の距離(m)"_s;
    QTest::newRow("typed not a number")
        << QVariantMap{{upperXLeftTyped, u"4,8"_s}, {upperXLeftName, u"A"_s}} << typed;
    QTest::newRow("typed zero") << QVariantMap{{upperXLeftTyped, u"0"_s}, {upperXLeftName, u"A"_s}} << typed;
    QTest::newRow("typed three decimals")
        << QVariantMap{{upperXLeftTyped, u"4.855"_s}, {upperXLeftName, u"A"_s}} << typed;
    QTest::newRow("typed without a name") << QVariantMap{{upperXLeftTyped, u"4.8"_s}} << name;
    QTest::newRow("name without a multiplier") << QVariantMap{{upperXLeftName, u"A"_s}} << typed;
    QTest::newRow("first-storey Y right")
        << QVariantMap{{u"SaEdit98"_s, u"-1"_s}, {u"Edit18"_s, u"A"_s}} << u"1階Y方向 右の壁 倍率入力"_s;
}

void TestTimberPanelWalls::refusedFields()
{
    QFETCH(QVariantMap, choice);
    QFETCH(QString, field);

    Fixture f;
    // A result from before must not survive the refused press.
    f.set({{u"ComboBox3"_s, 3}});
    QCOMPARE(f.model.press(u"Button1"_s).error, QString());
    QVERIFY(!f.text(u"Label25"_s).isEmpty());
    f.clipboard.setData(u"Kestock00"_s, "before");

    f.set(choice);
    const ActionResult r = f.model.press(u"Button1"_s);
    QVERIFY2(r.error.contains(u"「"_s + field + u"」"_s), qPrintable(r.error));
    QVERIFY(!r.sent);
    QCOMPARE(f.text(u"Label25"_s), QString());
    QCOMPARE(f.text(u"Label131"_s), QString());
    QByteArray onClipboard;
    QVERIFY(f.clipboard.data(u"Kestock00"_s, &onClipboard));
    QCOMPARE(onClipboard, QByteArray("before"));
}

void TestTimberPanelWalls::sheetCarriesTheWalls()
{
    Fixture f;
    f.set({{u"ComboBox12"_s, u"C1"_s}, {u"ComboBox3"_s, 3}, {upperXLeftFace1, face("ply_25")},
        {upperXRightFace1, face("gb_09")}, {u"ComboBox5"_s, 6}, {u"ComboBox22"_s, 1}, {firstHeight, u"3.3"_s},
        {u"SaEdit93"_s, u"1.5"_s}, {u"Edit13"_s, u"認定壁"_s}});
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(lines(r.sheet),
        (QStringList{u"2,1:符号"_s, u"17,1:C1"_s, u"2,-5:階高"_s,
            u"17,-5:1階 横架材上端間 3.30m > 3.2m: ×3.30/2.7"_s, u"2,-11:2階(X)"_s,
            u"17,-11:N=(3.6+0.5)X0.8-0.4=2.88  (ち)"_s, u"2,-17:　左の壁"_s,
            u"17,-17:筋かい45X90ｼﾝｸﾞﾙ 柱頭部 2.0 + 構造用合板・化粧ばり構造用合板 大壁 2.5 = 4.5"_s,
            u"2,-23:　右の壁"_s, u"17,-23:せっこうボード 大壁 0.9"_s, u"2,-29:　仕口"_s,
            u"17,-29:(ち) 20.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト4本、径16mmボルトで緊結)、又は同等以上"_s,
            u"2,-35:1階(X)"_s,
            u"17,-35:N=(3.6+0.5)X0.8+(5.5+0.0)X0.8X3.30/2.7-1.0=7.66  (N×5.3=40.60kN以上の接合)"_s,
            u"2,-41:　左の壁"_s, u"17,-41:筋かい45X90ﾀﾞﾌﾞﾙ 4.0 + 認定壁 倍率入力 1.5 = 5.5"_s,
            u"2,-47:　右の壁"_s, u"17,-47:壁なし 0.0"_s, u"2,-53:　仕口"_s,
            u"17,-53:N×5.3=40.60kN以上の接合（表三の(ぬ)を超える）"_s}));
}

// Adopted only: the upper storey adopts Y, the first X, whose formula uses
// the upper X plywood that no upper row shows.
void TestTimberPanelWalls::firstStoreyRowShowsTheUpperWallsItUses()
{
    Fixture f;
    f.set({{upperXLeftFace1, face("ply_25")}, {u"ComboBox8"_s, 6}, {u"ComboBox79"_s, face("ply_37")},
        {u"ComboBox22"_s, 1}});
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, QString());
    const QStringList all = lines(r.sheet);
    const qsizetype first = all.indexOf(u"2,-29:1階(X)"_s);
    QVERIFY2(first > 0, qPrintable(all.join(u'\n')));
    QCOMPARE(all.mid(first),
        (QStringList{u"2,-29:1階(X)"_s, u"17,-29:N=(2.5+0.0)X0.8+(3.7+0.0)X0.8-1.0=3.96  (り)"_s,
            u"2,-35:　2階 左の壁"_s, u"17,-35:構造用合板・化粧ばり構造用合板 大壁 2.5"_s,
            u"2,-41:　2階 右の壁"_s, u"17,-41:壁なし 0.0"_s, u"2,-47:　1階 左の壁"_s,
            u"17,-47:構造用合板・化粧ばり構造用合板 9mm 大壁 高倍率 3.7"_s, u"2,-53:　1階 右の壁"_s,
            u"17,-53:壁なし 0.0"_s, u"2,-59:　仕口"_s,
            u"17,-59:(り) 25.0kN 引き寄せ金物(鋼板3.2mm、柱に径12mmボルト5本、径16mmボルトで緊結)、又は同等以上"_s}));
}

void TestTimberPanelWalls::clearEmptiesTheWalls()
{
    Fixture f;
    f.set({{upperXLeftFace1, face("ply_25")}, {upperXLeftTyped, u"2"_s}, {upperXLeftName, u"A"_s},
        {upperHeight, u"3.5"_s}});
    f.model.press(u"Button2"_s);
    QCOMPARE(f.model.control(upperXLeftFace1).index, 0);
    QCOMPARE(f.text(upperXLeftTyped), QString());
    QCOMPARE(f.text(upperXLeftName), QString());
    // The storey's height is the building's, not a wall's.
    QCOMPARE(f.text(upperHeight), u"3.5"_s);
}

QTEST_GUILESS_MAIN(TestTimberPanelWalls)
#include "tst_timber_panelwalls.moc"
