#include "batch/Sk1Check.h"
#include "input/Formula.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestBatchEval : public QObject
{
    Q_OBJECT

private slots:
    void eval_data();
    void eval();
    void fromFileOrInput_data();
    void fromFileOrInput();
};

void TestBatchEval::eval_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString usage = u"使い方: sk1check eval [--combo] TEXT | --file FILE | -\n"_s;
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
    // The same limit as the checks' fields, where the message states it.
    const auto nested = [](int depth) { return QString(depth, u'(') + u"1"_s + QString(depth, u')'); };
    QTest::newRow("nesting at the limit")
        << QStringList{u"eval"_s, nested(kMaxFormulaDepth)} << 0 << u"1\n"_s << QString();
    QTest::newRow("nesting one beyond")
        << QStringList{u"eval"_s, nested(kMaxFormulaDepth + 1)} << 1 << QString()
        << u"括弧の入れ子が深すぎます（200 段まで計算できます）。\n"_s;
    QTest::newRow("no text") << QStringList{u"eval"_s} << 2 << QString() << usage;
    QTest::newRow("combo without text") << QStringList{u"eval"_s, u"--combo"_s} << 2 << QString() << usage;
    QTest::newRow("two texts") << QStringList{u"eval"_s, u"1"_s, u"2"_s} << 2 << QString() << usage;
    QTest::newRow("--file without a file") << QStringList{u"eval"_s, u"--file"_s} << 2 << QString() << usage;
    QTest::newRow("--file and a text")
        << QStringList{u"eval"_s, u"--file"_s, u"a.txt"_s, u"1"_s} << 2 << QString() << usage;
    // The path as the system writes it, with the system's reason.
    QFile missing(u"/nonexistent/f.txt"_s);
    QVERIFY(!missing.open(QIODevice::ReadOnly));
    QTest::newRow("missing file")
        << QStringList{u"eval"_s, u"--file"_s, missing.fileName()} << 1 << QString()
        << u"sk1check eval: ファイル「%1」を開けません（%2）。\n"_s.arg(
               QDir::toNativeSeparators(missing.fileName()), missing.errorString());
    QTest::newRow("minus as text after --") << QStringList{u"eval"_s, u"--"_s,
        u"-"_s} << 1 << QString() << u"「-」には数字がありません。\n数値か計算式を入力してください。\n"_s;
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

// A formula too long for one argument comes from a file or standard input.
void TestBatchEval::fromFileOrInput_data()
{
    QTest::addColumn<bool>("viaFile");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QByteArray longSum("1");
    for (int i = 0; i < 100000; ++i)
        longSum += "+1.5";
    for (bool viaFile : {true, false}) {
        const char *how = viaFile ? "file" : "input";
        QTest::addRow("%s plain", how)
            << viaFile << QStringList() << QByteArray("3.64*2.73") << 0 << u"9.9372\n"_s << QString();
        QTest::addRow("%s line end and BOM", how)
            << viaFile << QStringList() << QByteArray("\xEF\xBB\xBF３．６４×２．７３\r\n") << 0
            << u"9.9372\n"_s << QString();
        QTest::addRow("%s beyond an argument's 128 KiB", how)
            << viaFile << QStringList() << longSum << 0 << u"150001\n"_s << QString();
        QTest::addRow("%s combo", how)
            << viaFile << QStringList{u"--combo"_s} << QByteArray("//1\n") << 0 << u"45\n"_s << QString();
        QTest::addRow("%s refused", how)
            << viaFile << QStringList() << QByteArray("1/0") << 1 << QString() << u"0 で除算しました。\n"_s;
        QTest::addRow("%s empty", how) << viaFile << QStringList() << QByteArray("\n") << 1 << QString()
                                       << u"計算式がありません。\n数値か計算式を入力してください。\n"_s;
    }
    QTest::newRow("file not UTF-8")
        << true << QStringList() << QByteArray("1+\xFF") << 1 << QString()
        << u"sk1check eval: ファイル「FILE」は UTF-8 のテキストではありません。\n"_s;
    QTest::newRow("input not UTF-8") << false << QStringList() << QByteArray("\x82\xA0") << 1 << QString()
                                     << u"sk1check eval: 標準入力は UTF-8 のテキストではありません。\n"_s;
}

void TestBatchEval::fromFileOrInput()
{
    QFETCH(bool, viaFile);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"formula.txt"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    QBuffer input(&bytes);
    QVERIFY(input.open(QIODevice::ReadOnly));

    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    const QStringList args = options + (viaFile ? QStringList{u"--file"_s, path} : QStringList{u"-"_s});
    QCOMPARE(Sk1CheckEval(args, outStream, errStream, &input), code);
    outStream.flush();
    errStream.flush();
    QCOMPARE(outText, out);
    QCOMPARE(errText, QString(err).replace(u"FILE"_s, QDir::toNativeSeparators(path)));
}

QTEST_GUILESS_MAIN(TestBatchEval)
#include "tst_batch_eval.moc"
