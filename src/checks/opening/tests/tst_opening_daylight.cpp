#include "form/Settings.h"
#include "input/Formula.h"
#include "opening/DaylightCheck.h"
#include "opening/OpeningFrameModel.h"
#include "sheet/ClipboardPort.h"

#include "OpeningTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Frame : OpeningFixture
{
    // The five result labels in one line: 11 | 54 | 12 | 13 | 14.
    QString results() const
    {
        return labels({u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s});
    }
};

} // namespace

class TestOpeningDaylight : public QObject
{
    Q_OBJECT

private slots:
    void coefficient_data();
    void coefficient();
    void wholeSheet_data();
    void wholeSheet();
    void secondPatternKeptBetweenRuns();
    void tinyCoefficientIsNotReadAsExponent();
    void fullWidthFormulaGivesTheHalfWidthSheet();
    void missingData_data();
    void missingData();
    void errorsChangeNothing_data();
    void errorsChangeNothing();
    void staleResultsTurnGrey();
    void nestingLimitAsStated();
};

void TestOpeningDaylight::coefficient_data()
{
    QTest::addColumn<int>("district");
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("d");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("label11");
    QTest::addColumn<QString>("line");

    QTest::newRow("low-rise D1 H3") << 0 << 0 << "1"
                                    << "3"
                                    << "0.60 "
                                    << "0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)";
    QTest::newRow("facing a road lifts to 1") << 0 << 1 << "1"
                                              << "3"
                                              << "1.00 "
                                              << "1.00(D=1.00 H=3.00:D/HX6-1.4=0.60)";
    QTest::newRow("below T, negative to 0") << 0 << 0 << "0.5"
                                            << "3"
                                            << "0.00 "
                                            << "0.00(D=0.50 H=3.00:D/HX6-1.4=-0.40)";
    QTest::newRow("at T, 2.80 stays") << 0 << 0 << "7"
                                      << "10"
                                      << "2.80 "
                                      << "2.80(D=7.00 H=10.00:D/HX6-1.4=2.80)";
    QTest::newRow("at T, below 1 to 1") << 0 << 0 << "7"
                                        << "40"
                                        << "1.00 "
                                        << "1.00(D=7.00 H=40.00:D/HX6-1.4=-0.35)";
    QTest::newRow("commercial capped at 3") << 11 << 0 << "2"
                                            << "1"
                                            << "3.00 "
                                            << "3.00(D=2.00 H=1.00:D/HX10-1=19.00)";
    QTest::newRow("road and cap") << 11 << 1 << "2"
                                  << "1"
                                  << "3.00 "
                                  << "3.00(D=2.00 H=1.00:D/HX10-1=19.00)";
    QTest::newRow("industrial below T 5") << 8 << 0 << "4.99"
                                          << "50"
                                          << "0.00 "
                                          << "0.00(D=4.99 H=50.00:D/HX8-1=-0.20)";
    QTest::newRow("industrial at T 5") << 8 << 0 << "5"
                                       << "50"
                                       << "1.00 "
                                       << "1.00(D=5.00 H=50.00:D/HX8-1=-0.20)";
    QTest::newRow("quasi-residential is rule 1") << 6 << 0 << "1"
                                                 << "3"
                                                 << "0.60 "
                                                 << "0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)";
    QTest::newRow("quasi-industrial is rule 2") << 7 << 0 << "1"
                                                << "4"
                                                << "1.00 "
                                                << "1.00(D=1.00 H=4.00:D/HX8-1=1.00)";
    QTest::newRow("neighbourhood commercial is rule 3") << 10 << 0 << "1"
                                                        << "4"
                                                        << "1.50 "
                                                        << "1.50(D=1.00 H=4.00:D/HX10-1=1.50)";
    QTest::newRow("no district, T 4 reached") << 12 << 0 << "4"
                                              << "100"
                                              << "1.00 "
                                              << "1.00(D=4.00 H=100.00:D/HX10-1=-0.60)";
    QTest::newRow("negative distance") << 0 << 0 << "-1"
                                       << "3"
                                       << "0.00 "
                                       << "0.00(D=-1.00 H=3.00:D/HX6-1.4=-3.40)";
}

void TestOpeningDaylight::coefficient()
{
    QFETCH(int, district);
    QFETCH(int, road);
    QFETCH(QString, d);
    QFETCH(QString, h);
    QFETCH(QString, label11);
    QFETCH(QString, line);

    Frame f;
    f.choose(u"ComboBox1"_s, district);
    f.choose(u"RadioGroup1"_s, road);
    f.set(u"SaEdit1"_s, d);
    f.set(u"SaEdit2"_s, h);
    f.set(u"Edit1"_s, u"10"_s);
    f.set(u"Edit2"_s, u"1"_s);
    const ActionResult r = f.model.press(u"Button2"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.message, QString());
    QVERIFY(r.sent);
    QCOMPARE(f.label(u"Label11"_s), label11);
    // No room name: the coefficient row follows the lone room label.
    QCOMPARE(r.sheet.at(2).text, u"採光補正係数"_s);
    QCOMPARE(r.sheet.at(3).text, line);
}

void TestOpeningDaylight::wholeSheet_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("d2");
    QTest::addColumn<QString>("h2");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QStringList>("rows");

    // Room "洋室", floor 3.64*2.73, opening 1.69*1.8, D 1, H 3 unless the row says otherwise.
    QTest::newRow("one pattern, no code")
        << "" << 0 << "0"
        << "0"
        << "0.60 |0.00 |1.42|1.82|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"採光補正係数@2,-5"_s,
               u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-5"_s, u"採光必要面積@2,-11"_s,
               u"(3.64X2.73)X1/7 = 1.42@22,-11"_s, u"採光有効面積@2,-17"_s,
               u"(1.69X1.8)X0.60 = 1.82@22,-17"_s};
    QTest::newRow("door code moves the rest down")
        << "AW-1" << 0 << "0"
        << "0"
        << "0.60 |0.00 |1.42|1.82|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
               u"採光補正係数@2,-11"_s, u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-11"_s,
               u"採光必要面積@2,-17"_s, u"(3.64X2.73)X1/7 = 1.42@22,-17"_s, u"採光有効面積@2,-23"_s,
               u"(1.69X1.8)X0.60 = 1.82@22,-23"_s};
    QTest::newRow("smaller second pattern enters in full digits")
        << "AW-1" << 1 << "1"
        << "3.5"
        << "0.60 |0.31 |0.50|0.95|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
               u"採光補正係数@2,-11"_s, u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-11"_s,
               u"0.31(D=1.00 H=3.50:D/HX6-1.4=0.31)@22,-17"_s, u"採光必要面積@2,-23"_s,
               u"(3.64X2.73)X1/20 = 0.50@22,-23"_s, u"採光有効面積@2,-29"_s,
               u"(1.69X1.8)X0.314285714285714 = 0.95@22,-29"_s};
    QTest::newRow("larger second pattern leaves the first")
        << "" << 0 << "2"
        << "3"
        << "0.60 |2.60 |1.42|1.82|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"採光補正係数@2,-5"_s,
               u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-5"_s, u"2.60(D=2.00 H=3.00:D/HX6-1.4=2.60)@22,-11"_s,
               u"採光必要面積@2,-17"_s, u"(3.64X2.73)X1/7 = 1.42@22,-17"_s, u"採光有効面積@2,-23"_s,
               u"(1.69X1.8)X0.60 = 1.82@22,-23"_s};
    QTest::newRow("equal patterns use the two-decimal first")
        << "" << 0 << "1"
        << "3"
        << "0.60 |0.60 |1.42|1.82|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"採光補正係数@2,-5"_s,
               u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-5"_s, u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-11"_s,
               u"採光必要面積@2,-17"_s, u"(3.64X2.73)X1/7 = 1.42@22,-17"_s, u"採光有効面積@2,-23"_s,
               u"(1.69X1.8)X0.60 = 1.82@22,-23"_s};
    QTest::newRow("negative D2 is no second pattern")
        << "" << 5 << "-2"
        << "0"
        << "0.60 |0.00 |1.00|1.82|*OK"
        << QStringList{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/10@2,7"_s, u"室名・・・・@2,1"_s, u"洋室@22,1"_s, u"採光補正係数@2,-5"_s,
               u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-5"_s, u"採光必要面積@2,-11"_s,
               u"(3.64X2.73)X1/10 = 1.00@22,-11"_s, u"採光有効面積@2,-17"_s,
               u"(1.69X1.8)X0.60 = 1.82@22,-17"_s};
}

void TestOpeningDaylight::wholeSheet()
{
    QFETCH(QString, code);
    QFETCH(int, ratio);
    QFETCH(QString, d2);
    QFETCH(QString, h2);
    QFETCH(QString, results);
    QFETCH(QStringList, rows);

    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"SaEdit8"_s, d2);
    f.set(u"SaEdit9"_s, h2);
    f.set(u"ComboBox3"_s, u"洋室"_s);
    f.set(u"ComboBox4"_s, code);
    f.set(u"Edit1"_s, u"3.64*2.73"_s);
    f.choose(u"ComboBox2"_s, ratio);
    f.set(u"Edit2"_s, u"1.69*1.8"_s);
    const ActionResult r = f.model.press(u"Button2"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.message, QString());
    QCOMPARE(f.model.focus(), u"Edit2"_s);

    QCOMPARE(f.results(), results);
    QCOMPARE(expected::describe(r.sheet), rows);
    const QByteArray bytes = expected::sheet(expected::parse(rows), 100, 25, 5, 2);
    QCOMPARE(r.stock, bytes);
    QCOMPARE(f.clipboard(), bytes);
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().records.isEmpty());
}

void TestOpeningDaylight::secondPatternKeptBetweenRuns()
{
    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"Edit1"_s, u"10"_s);
    f.set(u"Edit2"_s, u"2"_s);
    QVERIFY(f.model.press(u"Button2"_s).sent);
    QCOMPARE(f.label(u"Label54"_s), u"0.00 "_s);

    f.set(u"SaEdit8"_s, u"1.1"_s);
    f.set(u"SaEdit9"_s, u"3"_s);
    QVERIFY(f.model.press(u"Button2"_s).sent);
    QCOMPARE(f.label(u"Label54"_s), u"0.80 "_s);

    // Pattern 2 out of use: its coefficient and label stay, its row goes.
    f.set(u"SaEdit8"_s, u"0"_s);
    f.set(u"SaEdit9"_s, u"0"_s);
    const ActionResult r = f.model.press(u"Button2"_s);
    QVERIFY(r.sent);
    QCOMPARE(f.label(u"Label54"_s), u"0.80 "_s);
    QCOMPARE(f.model.daylight().coefficientBasis2, u"D/HX6-1.4=0.80"_s);
    QCOMPARE(r.sheet.size(), 8);
    QCOMPARE(r.sheet.at(4).text, u"採光必要面積"_s);
    QCOMPARE(f.model.daylight().effectiveFormula, u"(2)*0.60"_s);
}

// 0.77 / 3.3 * 6 - 1.4 comes out as 2.2e-16 instead of 0; written with an
// exponent the evaluator would take it as 2.22.
void TestOpeningDaylight::tinyCoefficientIsNotReadAsExponent()
{
    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"SaEdit8"_s, u"0.77"_s);
    f.set(u"SaEdit9"_s, u"3.3"_s);
    f.set(u"Edit1"_s, u"10"_s);
    f.set(u"Edit2"_s, u"2"_s);
    const ActionResult r = f.model.press(u"Button2"_s);
    QVERIFY(r.sent);
    QCOMPARE(f.model.daylight().effectiveFormula, u"(2)*0.000000000000000222044604925031"_s);
    QCOMPARE(f.results(), u"0.60 |0.00 |1.43|0.00|*NG"_s);
    QCOMPARE(DaylightCheck::formulaNumber(0.8000000000000003), u"0.8"_s);
    QCOMPARE(DaylightCheck::formulaNumber(5.0 / 6.0), u"0.833333333333333"_s);
    QCOMPARE(DaylightCheck::formulaNumber(0.00005), u"0.00005"_s);
}

void TestOpeningDaylight::fullWidthFormulaGivesTheHalfWidthSheet()
{
    auto run = [](const QString &floor, const QString &opening) {
        Frame f;
        f.set(u"SaEdit1"_s, u"1"_s);
        f.set(u"SaEdit2"_s, u"3"_s);
        f.set(u"ComboBox3"_s, u"洋室"_s);
        f.set(u"Edit1"_s, floor);
        f.set(u"Edit2"_s, opening);
        const ActionResult r = f.model.press(u"Button2"_s);
        return std::make_pair(r, f.results());
    };
    const auto [half, halfResults] = run(u"3.64*2.73"_s, u"1.69*1.8"_s);
    const auto [full, fullResults] = run(u"３．６４＊２．７３"_s, u"１．６９＊１．８ ㎡"_s);
    QVERIFY(full.sent);
    QCOMPARE(fullResults, halfResults);
    QCOMPARE(expected::describe(full.sheet), expected::describe(half.sheet));
    QCOMPARE(full.stock, half.stock);
    QCOMPARE(full.sheet.at(6).text, u"(3.64X2.73)X1/7 = 1.42"_s);
}

void TestOpeningDaylight::missingData_data()
{
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("d2");
    QTest::addColumn<QString>("h2");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("missing");
    const QString h1 = u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ1）"_s;
    QTest::newRow("H 0") << "0"
                         << "0"
                         << "0"
                         << "10" << h1;
    QTest::newRow("H 0 with pattern 2 filled") << "0"
                                               << "2"
                                               << "3"
                                               << "10" << h1;
    QTest::newRow("pattern 2 without H2") << "3"
                                          << "2"
                                          << "0"
                                          << "10" << u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）"_s;
    QTest::newRow("empty floor formula") << "3"
                                         << "0"
                                         << "0"
                                         << "" << u"床面積(計算式)"_s;
    QTest::newRow("blank floor formula") << "3"
                                         << "0"
                                         << "0"
                                         << "\u3000 " << u"床面積(計算式)"_s;
}

void TestOpeningDaylight::missingData()
{
    QFETCH(QString, h);
    QFETCH(QString, d2);
    QFETCH(QString, h2);
    QFETCH(QString, floor);
    QFETCH(QString, missing);

    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, h);
    f.set(u"SaEdit8"_s, d2);
    f.set(u"SaEdit9"_s, h2);
    f.set(u"Edit1"_s, floor);
    f.set(u"Edit2"_s, u"2"_s);
    f.model.takeChanged();
    const ActionResult r = f.model.press(u"Button2"_s);
    // A height of 0 is typed, not missing: the message says what to type instead.
    const QString expected = missing.contains(u"鉛直距離 H"_s)
        ? u"計算不可能！\r\n\r\n「%1」が 0 です。\r\n開口部の中心から真上の建物や軒先までの鉛直距離を、"
          u"0 より大きい数値（m）で入力してください。"_s.arg(missing)
        : u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「%1」を入力してください。"_s.arg(missing);
    QCOMPARE(r.message, expected);
    QCOMPARE(r.error, QString());
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 0);
    QCOMPARE(f.results(), u"||||"_s);
    QCOMPARE(f.model.focus(), QString());
    QCOMPARE(f.model.daylight().distance1, 0.0);
}

void TestOpeningDaylight::errorsChangeNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString number = u"\n数値を入力してください。"_s;
    const QString integer = u"\n整数を入力してください。"_s;
    const QString formula = u"\n数値と + - × ÷ ( ) の式で入力してください。"_s;
    const QString d1 = u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ1）"_s;
    const QString h1 = u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ1）"_s;
    QTest::newRow("empty D") << "SaEdit1"
                             << "" << u"「%1」が空です。"_s.arg(d1) + number;
    QTest::newRow("H not a number") << "SaEdit2"
                                    << "3m" << u"「%1」の「3m」は数値ではありません。"_s.arg(h1) + number;
    QTest::newRow("H2 not a number")
        << "SaEdit9"
        << "."
        << u"「上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）」の「.」は数値ではありません。"_s + number;
    QTest::newRow("line spacing") << "SaEdit3"
                                  << "" << u"「文字間隔」が空です。"_s + number;
    QTest::newRow("X distance") << "SaEdit4"
                                << "a"
                                << u"「基準点からの Ｘ方向距離」の「a」は数値ではありません。"_s + number;
    QTest::newRow("character width") << "SaEdit10"
                                     << "" << u"「文字幅」が空です。"_s + integer;
    QTest::newRow("character gap") << "SaEdit11"
                                   << "2.5" << u"「文字空き」の「2.5」は整数ではありません。"_s + integer;
    QTest::newRow("width beyond four digits")
        << "SaEdit10"
        << "10000" << u"「文字幅」は 0 から 9999 までの整数で入力してください。"_s;
    QTest::newRow("D / H beyond the Double range")
        << "SaEdit2"
        << "1e-308"
        << u"「%1」と「%2」から求めた採光補正係数が大きすぎて計算できません。\r\n「%1」と「%2」の値を確認してください。"_s
               .arg(d1, h1);
    QTest::newRow("D2 / H2 beyond the Double range")
        << "SaEdit9"
        << "1e-308"
        << u"「%1」と「%2」から求めた採光補正係数が大きすぎて計算できません。\r\n「%1」と「%2」の値を確認してください。"_s
               .arg(u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ2）"_s, u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）"_s);
    QTest::newRow("floor formula divides by 0")
        << "Edit1"
        << "10/0" << u"「床面積(計算式)」の計算で 0 で除算しました。\n0 で割らない式を入力してください。"_s;
    QTest::newRow("opening formula 0/0")
        << "Edit2"
        << "(1-1)/0"
        << u"「開口面積(計算式)」の計算に 0 ÷ 0 があり、計算できません。\n0 で割らない式を入力してください。"_s;
    QTest::newRow("floor formula read in part")
        << "Edit1"
        << "3.64・2.73" << u"「床面積(計算式)」の「・2.73」を読めません。"_s + formula;
    QTest::newRow("floor formula with a letter")
        << "Edit1"
        << "S=12" << u"「床面積(計算式)」の「S=12」を読めません。"_s + formula;
    QTest::newRow("floor formula in katakana")
        << "Edit1"
        << "ｱ" << u"「床面積(計算式)」の「ｱ」を読めません。"_s + formula;
    QTest::newRow("floor formula with brackets read in part")
        << "Edit1"
        << "2(3)" << u"「床面積(計算式)」の「(3)」を読めません。"_s + formula;
    QTest::newRow("floor formula without digits")
        << "Edit1"
        << "-" << u"「床面積(計算式)」の「-」には数字がありません。\n数値か計算式を入力してください。"_s;
    QTest::newRow("opening formula with two points")
        << "Edit2"
        << "1.2.3" << u"「開口面積(計算式)」の「1.2.3」を読めません。\n小数点は一つの数値に一つまでです。"_s;
    QTest::newRow("opening formula with an exponent")
        << "Edit2"
        << "1e3" << u"「開口面積(計算式)」の「e3」を読めません。"_s + formula;
}

// A run that stops empties the results of the last good one, sends nothing
// and keeps the fields of that run.
void TestOpeningDaylight::errorsChangeNothing()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);

    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"SaEdit8"_s, u"1.1"_s);
    f.set(u"SaEdit9"_s, u"3"_s);
    f.set(u"Edit1"_s, u"10"_s);
    f.set(u"Edit2"_s, u"2"_s);
    QVERIFY(f.model.press(u"Button2"_s).sent);
    const DaylightCheck::Result good = f.model.daylight();
    QCOMPARE(f.clip.setCount(), 2); // the stock of the good run and its text
    f.set(field, text);
    f.model.takeChanged();
    const ActionResult r = f.model.press(u"Button2"_s);
    QCOMPARE(r.error, error);
    QCOMPARE(r.message, QString());
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 2); // the stock of the good run and its text
    const QSet<QString> results{u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s};
    QCOMPARE(f.model.takeChanged(), results);
    QCOMPARE(f.results(), u"||||"_s);
    QCOMPARE(f.model.daylight().coefficient2, good.coefficient2);
    QCOMPARE(f.model.daylight().effectiveFormula, good.effectiveFormula);
    QCOMPARE(f.model.sheet().count, 0);
    QVERIFY(f.model.sheet().texts.isEmpty());
}

void TestOpeningDaylight::staleResultsTurnGrey()
{
    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"Edit1"_s, u"100"_s);
    f.set(u"Edit2"_s, u"1"_s);
    QVERIFY(f.model.press(u"Button2"_s).sent);
    QCOMPARE(f.label(u"Label14"_s), u"*NG"_s);
    QCOMPARE(f.model.control(u"Label14"_s).color, u"clRed"_s);
    QCOMPARE(f.model.control(u"Label12"_s).color, QString());
    f.set(u"Edit2"_s, u"100"_s);
    for (const QString &name : {u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s})
        QCOMPARE(f.model.control(name).color, u"clGray"_s);
    QCOMPARE(f.label(u"Label14"_s), u"*NG"_s); // still there, but grey
    QVERIFY(f.model.press(u"Button2"_s).sent);
    QCOMPARE(f.label(u"Label14"_s), u"*OK"_s);
    for (const QString &name : {u"Label11"_s, u"Label54"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s})
        QCOMPARE(f.model.control(name).color, QString());
    // A change on another tab leaves these results alone.
    f.set(u"Edit3"_s, u"5"_s);
    QCOMPARE(f.model.control(u"Label14"_s).color, QString());
    // Data copied in from another tab is a change too.
    QVERIFY(f.model.press(u"SpeedButton1"_s).error.isEmpty());
    QCOMPARE(f.model.control(u"Label14"_s).color, u"clGray"_s);
}

// The brackets the check puts round a typed formula do not count: a person
// meets the limit the message states.
void TestOpeningDaylight::nestingLimitAsStated()
{
    auto nested = [](int depth) { return QString(depth, u'(') + u"7"_s + QString(depth, u')'); };
    Frame f;
    f.set(u"SaEdit1"_s, u"1"_s);
    f.set(u"SaEdit2"_s, u"3"_s);
    f.set(u"Edit1"_s, nested(kMaxFormulaDepth));
    f.set(u"Edit2"_s, nested(kMaxFormulaDepth));
    ActionResult r = f.model.press(u"Button2"_s);
    QCOMPARE(r.error, QString());
    QVERIFY(r.sent);
    QCOMPARE(f.label(u"Label12"_s), u"1.00"_s);
    f.set(u"Edit2"_s, nested(kMaxFormulaDepth + 1));
    r = f.model.press(u"Button2"_s);
    QCOMPARE(r.error, u"「開口面積(計算式)」の括弧の入れ子が深すぎます（200 段まで計算できます）。"_s);
    QVERIFY(!r.sent);
}

QTEST_GUILESS_MAIN(TestOpeningDaylight)
#include "tst_opening_daylight.moc"
