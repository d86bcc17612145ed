#include "form/Settings.h"
#include "input/Formula.h"
#include "opening/OpeningFrameModel.h"
#include "opening/VentilationCheck.h"
#include "sheet/ClipboardPort.h"

#include "OpeningTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Frame : OpeningFixture
{
    // Label33 | Label34 | Label35 | Label37
    QString results() const { return labels({u"Label33"_s, u"Label34"_s, u"Label35"_s, u"Label37"_s}); }
    ActionResult run(const QString &floor, const QString &opening)
    {
        set(u"Edit3"_s, floor);
        set(u"Edit4"_s, opening);
        return model.press(u"Button1"_s);
    }
};

} // namespace

class TestOpeningVentilation : public QObject
{
    Q_OBJECT

private slots:
    void sheet_data();
    void sheet();
    void fanCount_data();
    void fanCount();
    void missingData_data();
    void missingData();
    void errors_data();
    void errors();
    void fanFieldsReadBeforeTheyDivide();
    void zeroFanValuesWithoutShortfall();
    void nestingLimitAsStated();
};

void TestOpeningVentilation::sheet_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("enough, no room, no code")
        << ""
        << ""
        << "20"
        << "1"
        << "1.00|1.00|*OK| 0 個"
        << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"換気必要面積@2,-5"_s, u"(20)X1/20 = 1.00@22,-5"_s,
               u"換気有効面積@2,-11"_s, u"1 = 1.00@22,-11"_s};
    QTest::newRow("shortfall, one fan")
        << "洋室"
        << ""
        << "20"
        << "0.5"
        << "1.00|0.50|*NG| 1 個"
        << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"換気必要面積@2,-5"_s,
               u"(20)X1/20 = 1.00@22,-5"_s, u"換気有効面積@2,-11"_s, u"0.5 = 0.50@22,-11"_s,
               u"換気量不足分は、機械換気による。@2,-17"_s, u"S = 20.00  s = 0.50@2,-23"_s,
               u"Af= S - 20 x s = 10.00@2,-29"_s, u"N = 3.00   使用換気扇= 530.00 m3/h@2,-35"_s,
               u"V = 20 X Af/N = 66.67@2,-41"_s, u"必要換気扇数量 66.67/530.00 = 1 個@2,-47"_s};
    QTest::newRow("door code, formulas with *")
        << "LDK"
        << "AW-1"
        << "3.64*2.73"
        << "0.8*1.2"
        << "0.50|0.96|*OK| 0 個"
        << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"LDK@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
               u"換気必要面積@2,-11"_s, u"(3.64X2.73)X1/20 = 0.50@22,-11"_s, u"換気有効面積@2,-17"_s,
               u"0.8X1.2 = 0.96@22,-17"_s};
    QTest::newRow("shortfall with door code")
        << "LDK"
        << "AW-1"
        << "100"
        << "1.25"
        << "5.00|1.25|*NG| 1 個"
        << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"LDK@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
               u"換気必要面積@2,-11"_s, u"(100)X1/20 = 5.00@22,-11"_s, u"換気有効面積@2,-17"_s,
               u"1.25 = 1.25@22,-17"_s, u"換気量不足分は、機械換気による。@2,-23"_s,
               u"S = 100.00  s = 1.25@2,-29"_s, u"Af= S - 20 x s = 75.00@2,-35"_s,
               u"N = 3.00   使用換気扇= 530.00 m3/h@2,-41"_s, u"V = 20 X Af/N = 500.00@2,-47"_s,
               u"必要換気扇数量 500.00/530.00 = 1 個@2,-53"_s};
    // Af 4.031 and V 26.873 are what the fans must make up: rounded up, never to nearest.
    QTest::newRow("shortfall figures rounded up")
        << "洋室"
        << ""
        << "14.031"
        << "0.5"
        << "0.71|0.50|*NG| 1 個"
        << QStringList{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"換気必要面積@2,-5"_s,
               u"(14.031)X1/20 = 0.71@22,-5"_s, u"換気有効面積@2,-11"_s, u"0.5 = 0.50@22,-11"_s,
               u"換気量不足分は、機械換気による。@2,-17"_s, u"S = 14.03  s = 0.50@2,-23"_s,
               u"Af= S - 20 x s = 4.04@2,-29"_s, u"N = 3.00   使用換気扇= 530.00 m3/h@2,-35"_s,
               u"V = 20 X Af/N = 26.88@2,-41"_s, u"必要換気扇数量 26.88/530.00 = 1 個@2,-47"_s};
}

void TestOpeningVentilation::sheet()
{
    QFETCH(QString, room);
    QFETCH(QString, code);
    QFETCH(QString, floor);
    QFETCH(QString, opening);
    QFETCH(QString, results);
    QFETCH(QStringList, rows);

    Frame f;
    f.set(u"ComboBox6"_s, room);
    f.set(u"ComboBox7"_s, code);
    const ActionResult r = f.run(floor, opening);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.message, QString());
    QCOMPARE(f.results(), results);
    QCOMPARE(expected::describe(r.sheet), rows);
    const QByteArray bytes = expected::sheet(expected::parse(rows), 100, 25, 5, 2);
    QCOMPARE(r.stock, bytes);
    QByteArray onClipboard;
    QVERIFY(f.clip.data(u"Kestock00"_s, &onClipboard));
    QCOMPARE(onClipboard, bytes);
    QCOMPARE(f.model.focus(), u"Edit4"_s);
    QCOMPARE(f.model.sheet().count, 0);
}

void TestOpeningVentilation::fanCount_data()
{
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("fan");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");

    // Floor 100, opening 1.25: Af = 75.
    QTest::newRow("ratio 1 gives 2") << "3"
                                     << "500"
                                     << " 2 個"
                                     << "必要換気扇数量 500.00/500.00 = 2 個";
    QTest::newRow("ratio 2 gives 2") << "3"
                                     << "250"
                                     << " 2 個"
                                     << "必要換気扇数量 500.00/250.00 = 2 個";
    QTest::newRow("ratio 1.25 gives 2") << "3"
                                        << "400"
                                        << " 2 個"
                                        << "必要換気扇数量 500.00/400.00 = 2 個";
    QTest::newRow("ratio 0.5 gives 1") << "3"
                                       << "1000"
                                       << " 1 個"
                                       << "必要換気扇数量 500.00/1000.00 = 1 個";
    QTest::newRow("ratio 3 gives 4") << "5"
                                     << "100"
                                     << " 4 個"
                                     << "必要換気扇数量 300.00/100.00 = 4 個";
    QTest::newRow("ratio 4 gives 4") << "5"
                                     << "75"
                                     << " 4 個"
                                     << "必要換気扇数量 300.00/75.00 = 4 個";
    QTest::newRow("ratio 10 gives 10") << "5"
                                       << "30"
                                       << "10 個"
                                       << "必要換気扇数量 300.00/30.00 =10 個";
    QTest::newRow("N with decimals") << "2.5"
                                     << "530"
                                     << " 2 個"
                                     << "必要換気扇数量 600.00/530.00 = 2 個";
}

void TestOpeningVentilation::fanCount()
{
    QFETCH(QString, n);
    QFETCH(QString, fan);
    QFETCH(QString, label);
    QFETCH(QString, line);

    Frame f;
    f.set(u"SaEdit6"_s, n);
    f.set(u"SaEdit7"_s, fan);
    const ActionResult r = f.run(u"100"_s, u"1.25"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(f.label(u"Label37"_s), label);
    QCOMPARE(r.sheet.last().text, line);
}

void TestOpeningVentilation::missingData_data()
{
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("missing");
    QTest::newRow("no opening formula") << "20"
                                        << "" << u"有効開口面積"_s;
    QTest::newRow("no floor formula") << ""
                                      << "1" << u"床面積"_s;
    QTest::newRow("neither") << ""
                             << "" << u"床面積"_s;
}

void TestOpeningVentilation::missingData()
{
    QFETCH(QString, floor);
    QFETCH(QString, opening);
    QFETCH(QString, missing);

    Frame f;
    f.set(u"SaEdit10"_s, u"30"_s);
    f.set(u"Edit3"_s, floor);
    f.set(u"Edit4"_s, opening);
    f.model.takeChanged();
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.message,
        u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「%1」を入力してください。"_s.arg(missing));
    QCOMPARE(r.error, QString());
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 0);
    QCOMPARE(f.results(), u"|||"_s);
    // Not even the output preparation ran.
    QCOMPARE(f.app.textStyles[0].width, quint16(0));
    QCOMPARE(f.model.focus(), QString());
}

void TestOpeningVentilation::errors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("error");

    const QString number = u"\n数値を入力してください。"_s;
    const QString noZero = u"\n0 で割らない式を入力してください。"_s;
    QTest::newRow("N 0")
        << "SaEdit6"
        << "0"
        << "0.5" << u"「N=」には 0 より大きい数値を入力してください。\r\n必要換気量を計算できません。"_s;
    QTest::newRow("N negative")
        << "SaEdit6"
        << "-3"
        << "0.5" << u"「N=」には 0 より大きい数値を入力してください。\r\n必要換気量を計算できません。"_s;
    QTest::newRow("fan 0")
        << "SaEdit7"
        << "0"
        << "0.5"
        << u"「換気扇風量」には 0 より大きい数値を入力してください。\r\n必要換気扇数量を計算できません。"_s;
    QTest::newRow("air volume beyond the Double range")
        << "SaEdit6"
        << "1e-320"
        << "0.5"
        << u"「N=」から求めた必要換気量が大きすぎて計算できません。\r\n「N=」の値を確認してください。"_s;
    QTest::newRow("N not a number") << "SaEdit6"
                                    << "three"
                                    << "0.5" << u"「N=」の「three」は数値ではありません。"_s + number;
    QTest::newRow("fan empty") << "SaEdit7"
                               << ""
                               << "0.5" << u"「換気扇風量」が空です。"_s + number;
    QTest::newRow("Y distance") << "SaEdit5"
                                << "1..2"
                                << "1"
                                << u"「基準点からの Ｙ方向距離」の「1..2」は数値ではありません。"_s + number;
    QTest::newRow("character gap")
        << "SaEdit11"
        << "x"
        << "1" << u"「文字空き」の「x」は整数ではありません。\n整数を入力してください。"_s;
    QTest::newRow("opening divides by 0") << "Edit4"
                                          << "1/(2-2)"
                                          << "" << u"「有効開口面積」の計算で 0 で除算しました。"_s + noZero;
    QTest::newRow("floor divides by 0") << "Edit3"
                                        << "20/0"
                                        << "1" << u"「床面積」の計算で 0 で除算しました。"_s + noZero;
    QTest::newRow("floor read in part")
        << "Edit3"
        << "1e3"
        << "1" << u"「床面積」の「e3」を読めません。\n数値と + - × ÷ ( ) の式で入力してください。"_s;
    QTest::newRow("opening without digits")
        << "Edit4"
        << "-"
        << "" << u"「有効開口面積」の「-」には数字がありません。\n数値か計算式を入力してください。"_s;
}

void TestOpeningVentilation::errors()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, opening);
    QFETCH(QString, error);

    Frame f;
    f.set(u"Edit3"_s, u"20"_s);
    if (!opening.isEmpty())
        f.set(u"Edit4"_s, opening);
    f.set(field, text);
    f.model.takeChanged();
    const ActionResult r = f.model.press(u"Button1"_s);
    QCOMPARE(r.error, error);
    QCOMPARE(r.message, QString());
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 0);
    QCOMPARE(f.model.takeChanged(), (QSet<QString>{u"Label33"_s, u"Label34"_s, u"Label35"_s, u"Label37"_s}));
    QCOMPARE(f.results(), u"|||"_s);
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().texts.isEmpty());
}

// Both fields are read before either divides: a fan volume that is no
// number is reported even when N is 0.
void TestOpeningVentilation::fanFieldsReadBeforeTheyDivide()
{
    Frame f;
    f.set(u"SaEdit6"_s, u"0"_s);
    f.set(u"SaEdit7"_s, u"5x"_s);
    const ActionResult r = f.run(u"20"_s, u"0.5"_s);
    QCOMPARE(r.error, u"「換気扇風量」の「5x」は数値ではありません。\n数値を入力してください。"_s);
    QVERIFY(!r.sent);
    QCOMPARE(f.results(), u"|||"_s);
}

// Without a shortfall N and the fan volume are not read at all.
void TestOpeningVentilation::zeroFanValuesWithoutShortfall()
{
    Frame f;
    f.set(u"SaEdit6"_s, u"0"_s);
    f.set(u"SaEdit7"_s, u"abc"_s);
    const ActionResult r = f.run(u"20"_s, u"1"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    QCOMPARE(f.results(), u"1.00|1.00|*OK| 0 個"_s);
}

// The floor formula goes into "(...)*1/20"; those brackets do not count.
void TestOpeningVentilation::nestingLimitAsStated()
{
    auto nested = [](int depth) { return QString(depth, u'(') + u"20"_s + QString(depth, u')'); };
    Frame f;
    ActionResult r = f.run(nested(kMaxFormulaDepth), u"1"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    r = f.run(nested(kMaxFormulaDepth + 1), u"1"_s);
    QCOMPARE(r.error, u"「床面積」の括弧の入れ子が深すぎます（200 段まで計算できます）。"_s);
    QVERIFY(!r.sent);
}

QTEST_GUILESS_MAIN(TestOpeningVentilation)
#include "tst_opening_ventilation.moc"
