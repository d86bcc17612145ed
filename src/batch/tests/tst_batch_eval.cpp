#include "batch/Sk1Check.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestBatchEval : public QObject
{
    Q_OBJECT

private slots:
    void eval_data();
    void eval();
};

void TestBatchEval::eval_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = u"使い方: sk1check eval [--combo] TEXT\n"_s;
    QTest::newRow("area") << QStringList{u"eval"_s, u"3.64×2.73"_s} << 0 << u"9.9372\n"_s << QString();
    QTest::newRow("round trip digits")
        << QStringList{u"eval"_s, u"0.1+0.2"_s} << 0 << u"0.30000000000000004\n"_s << QString();
    QTest::newRow("formula rules") << QStringList{u"eval"_s, u"-5+2"_s} << 0 << u"-3\n"_s << QString();
    QTest::newRow("full-width") << QStringList{u"eval"_s, u"３．６４×２．７３"_s} << 0 << u"9.9372\n"_s
                                << QString();
    QTest::newRow("unit") << QStringList{u"eval"_s, u"10 ㎡"_s} << 0 << u"10\n"_s << QString();
    QTest::newRow("refused") << QStringList{u"eval"_s, u"3.64・2.73"_s} << 1 << QString()
                             << u"「・2.73」を読めません。\n数値と + - × ÷ ( ) の式で入力してください。\n"_s;
    QTest::newRow("refused empty") << QStringList{u"eval"_s, u""_s} << 1 << QString()
                                   << u"計算式がありません。\n数値か計算式を入力してください。\n"_s;
    QTest::newRow("combo degrees") << QStringList{u"eval"_s, u"--combo"_s, u"//1"_s} << 0 << u"45\n"_s
                                   << QString();
    QTest::newRow("combo own rules")
        << QStringList{u"eval"_s, u"--combo"_s, u"3X2"_s} << 1 << QString()
        << u"「X2」を読めません。\n数値と + - × ÷ ( ) の式で入力してください。\n"_s;
    QTest::newRow("formula X") << QStringList{u"eval"_s, u"3X2"_s} << 0 << u"6\n"_s << QString();
    QTest::newRow("text after --")
        << QStringList{u"eval"_s, u"--"_s, u"--5"_s} << 1 << QString()
        << u"「-」の後に数値がありません。\n数値と + - × ÷ ( ) の式で入力してください。\n"_s;
    QTest::newRow("division by zero")
        << QStringList{u"eval"_s, u"1/0"_s} << 1 << QString() << u"0 で除算しました。\n"_s;
    QTest::newRow("combo 0/0") << QStringList{u"eval"_s, u"--combo"_s, u"0/0"_s} << 1 << QString()
                               << u"0 ÷ 0 は計算できません。\n"_s;
    QTest::newRow("too deep") << QStringList{u"eval"_s, QString(1000, u'(') + u"1"_s} << 1 << QString()
                              << u"括弧の入れ子が深すぎます（200 段まで計算できます）。\n"_s;
    QTest::newRow("no text") << QStringList{u"eval"_s} << 2 << QString() << usage;
    QTest::newRow("combo without text") << QStringList{u"eval"_s, u"--combo"_s} << 2 << QString() << usage;
    QTest::newRow("two texts") << QStringList{u"eval"_s, u"1"_s, u"2"_s} << 2 << QString() << usage;
}

void TestBatchEval::eval()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    QCOMPARE(Sk1CheckMain(args, outStream, errStream), code);
    outStream.flush();
    errStream.flush();
    QCOMPARE(outText, out);
    QCOMPARE(errText, err);
}

QTEST_GUILESS_MAIN(TestBatchEval)
#include "tst_batch_eval.moc"
