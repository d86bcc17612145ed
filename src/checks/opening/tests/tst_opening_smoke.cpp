#include "form/Settings.h"
#include "opening/OpeningFrameModel.h"
#include "opening/SmokeCheck.h"
#include "sheet/ClipboardPort.h"

#include "OpeningTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Frame : OpeningFixture
{
    // Label49 | Label50 | Label51
    QString results() const { return labels({u"Label49"_s, u"Label50"_s, u"Label51"_s}); }
};

} // namespace

class TestOpeningSmoke : public QObject
{
    Q_OBJECT

private slots:
    void sheet_data();
    void sheet();
    void missingData_data();
    void missingData();
    void errors_data();
    void errors();
    void fullWidthFormulaGivesTheHalfWidthSheet();
};

void TestOpeningSmoke::sheet_data()
{
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("smoke exhaust 1/50")
        << 0 << "LDK"
        << ""
        << "50"
        << "0.9"
        << "1.00|0.90|*NG"
        << QStringList{u"排煙　建築基準法施行令第116条の2第1項第二号・第126条の3　有効面積 ≧ 床面積×1/50@2,7"_s, u"室名・・・・@2,1"_s, u"LDK@22,1"_s, u"排煙必要面積@2,-5"_s,
               u"(50)X1/50 = 1.00@22,-5"_s, u"排煙有効面積@2,-11"_s, u"0.9 = 0.90@22,-11"_s};
    QTest::newRow("windows of a floor 1/30")
        << 1 << "1階"
        << ""
        << "30"
        << "1.2"
        << "1.00|1.20|*OK"
        << QStringList{u"有窓　消防法施行規則第5条の2第1項　有効面積 ＞ 床面積×1/30@2,7"_s, u"階@2,1"_s, u"1階@22,1"_s, u"有窓必要面積@2,-5"_s, u"(30)X1/30 = 1.00@22,-5"_s,
               u"有窓有効面積@2,-11"_s, u"1.2 = 1.20@22,-11"_s};
    QTest::newRow("equal areas, door code")
        << 0 << "洋間"
        << "AW-1"
        << "50"
        << "0.5*2"
        << "1.00|1.00|*OK"
        << QStringList{u"排煙　建築基準法施行令第116条の2第1項第二号・第126条の3　有効面積 ≧ 床面積×1/50@2,7"_s, u"室名・・・・@2,1"_s, u"洋間@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
               u"排煙必要面積@2,-11"_s, u"(50)X1/50 = 1.00@22,-11"_s, u"排煙有効面積@2,-17"_s,
               u"0.5X2 = 1.00@22,-17"_s};
    // Fire-access windows must exceed 1/30; smoke exhaust needs only reach 1/50.
    QTest::newRow("1/30 reached exactly is short")
        << 1 << "2階"
        << ""
        << "30"
        << "1"
        << "1.00|1.00|*NG"
        << QStringList{u"有窓　消防法施行規則第5条の2第1項　有効面積 ＞ 床面積×1/30@2,7"_s, u"階@2,1"_s, u"2階@22,1"_s, u"有窓必要面積@2,-5"_s, u"(30)X1/30 = 1.00@22,-5"_s,
               u"有窓有効面積@2,-11"_s, u"1 = 1.00@22,-11"_s};
    QTest::newRow("empty floor name keeps its label")
        << 1 << ""
        << ""
        << "3.64×2.73"
        << "0.5"
        << "0.34|0.50|*OK"
        << QStringList{u"有窓　消防法施行規則第5条の2第1項　有効面積 ＞ 床面積×1/30@2,7"_s, u"階@2,1"_s, u"有窓必要面積@2,-5"_s, u"(3.64×2.73)X1/30 = 0.34@22,-5"_s,
               u"有窓有効面積@2,-11"_s, u"0.5 = 0.50@22,-11"_s};
}

void TestOpeningSmoke::sheet()
{
    QFETCH(int, ratio);
    QFETCH(QString, room);
    QFETCH(QString, code);
    QFETCH(QString, floor);
    QFETCH(QString, opening);
    QFETCH(QString, results);
    QFETCH(QStringList, rows);

    Frame f;
    QVERIFY(f.model.setIndex(u"ComboBox10"_s, ratio).error.isEmpty());
    f.set(u"ComboBox8"_s, room);
    f.set(u"ComboBox9"_s, code);
    f.set(u"Edit5"_s, floor);
    f.set(u"Edit6"_s, opening);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.message, QString());
    QCOMPARE(f.results(), results);
    QCOMPARE(expected::describe(r.sheet), rows);
    const QByteArray bytes = expected::sheet(expected::parse(rows), 100, 25, 5, 2);
    QCOMPARE(r.stock, bytes);
    QByteArray onClipboard;
    QVERIFY(f.clip.data(u"Kestock00"_s, &onClipboard));
    QCOMPARE(onClipboard, bytes);
    QCOMPARE(f.model.focus(), u"Edit6"_s);
    // The caption beside the room field does not follow the ratio.
    QCOMPARE(f.label(u"Label41"_s), u"室名"_s);
}

void TestOpeningSmoke::missingData_data()
{
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("missing");
    QTest::newRow("no opening formula") << "50"
                                        << "" << u"有効開口面積"_s;
    QTest::newRow("no floor formula") << ""
                                      << "1" << u"床面積"_s;
    QTest::newRow("blank floor formula") << " "
                                         << "1" << u"床面積"_s;
}

void TestOpeningSmoke::missingData()
{
    QFETCH(QString, floor);
    QFETCH(QString, opening);
    QFETCH(QString, missing);

    Frame f;
    f.set(u"Edit5"_s, u"50"_s);
    f.set(u"Edit6"_s, u"1"_s);
    QVERIFY(f.model.press(u"Button3"_s).sent);
    f.set(u"Edit5"_s, floor);
    f.set(u"Edit6"_s, opening);
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.message,
        u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「%1」を入力してください。"_s.arg(missing));
    QCOMPARE(r.error, QString());
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 2); // the stock of the good run and its text
    QCOMPARE(f.results(), u"||"_s);
}

void TestOpeningSmoke::errors_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    const QString formula = u"\n数値と + - × ÷ ( ) の式で入力してください。"_s;
    QTest::newRow("X distance empty")
        << "SaEdit4"
        << "" << u"「基準点からの Ｘ方向距離」が空です。\n数値を入力してください。"_s;
    QTest::newRow("line spacing")
        << "SaEdit3"
        << "6mm" << u"「文字間隔」の「6mm」は数値ではありません。\n数値を入力してください。"_s;
    QTest::newRow("negative width") << "SaEdit10"
                                    << "-1" << u"「文字幅」は 0 から 9999 までの整数で入力してください。"_s;
    QTest::newRow("opening divides by 0")
        << "Edit6"
        << "1÷0" << u"「有効開口面積」の計算で 0 で除算しました。\n0 で割らない式を入力してください。"_s;
    QTest::newRow("floor read in part")
        << "Edit5"
        << "30,5.5.5" << u"「床面積」の「30,5.5.5」を読めません。\n小数点は一つの数値に一つまでです。"_s;
    QTest::newRow("floor without digits")
        << "Edit5"
        << "()" << u"「床面積」の「()」には数字がありません。\n数値か計算式を入力してください。"_s;
    QTest::newRow("opening with a letter") << "Edit6"
                                           << "1.2m" << u"「有効開口面積」の「m」を読めません。"_s + formula;
}

void TestOpeningSmoke::errors()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);

    Frame f;
    f.set(u"Edit5"_s, u"50"_s);
    f.set(u"Edit6"_s, u"1"_s);
    QVERIFY(f.model.press(u"Button3"_s).sent);
    f.set(field, text);
    f.model.takeChanged();
    const ActionResult r = f.model.press(u"Button3"_s);
    QCOMPARE(r.error, error);
    QVERIFY(!r.sent);
    QCOMPARE(f.clip.setCount(), 2); // the stock of the good run and its text
    QCOMPARE(f.model.takeChanged(), (QSet<QString>{u"Label49"_s, u"Label50"_s, u"Label51"_s}));
    QCOMPARE(f.results(), u"||"_s);
}

void TestOpeningSmoke::fullWidthFormulaGivesTheHalfWidthSheet()
{
    auto run = [](const QString &floor, const QString &opening) {
        Frame f;
        f.set(u"Edit5"_s, floor);
        f.set(u"Edit6"_s, opening);
        return f.model.press(u"Button3"_s);
    };
    const ActionResult half = run(u"(3.64+1.82)×2.73"_s, u"1.2"_s);
    const ActionResult full = run(u"（３．６４＋１．８２）×２．７３ｍ２"_s, u"１．２"_s);
    QVERIFY(full.sent);
    QVERIFY(expected::describe(full.sheet).join(u'|').contains(u"((3.64+1.82)×2.73)X1/50 = 0.30@"_s));
    QCOMPARE(expected::describe(full.sheet), expected::describe(half.sheet));
    QCOMPARE(full.stock, half.stock);
}

QTEST_GUILESS_MAIN(TestOpeningSmoke)
#include "tst_opening_smoke.moc"
