#include "batch/tests/BatchRun.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The objectNames in the first column of README's control tables ("| `SaEdit44` |",
// "| `SaEdit45`, `SaEdit46` |").
QStringList readmeTableNames()
{
    QFile readme(QDir::cleanPath(QStringLiteral(SK1_TEST_DATA "/../../../../../README.md")));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    // The designer's names, not the keys of the lw table.
    const QRegularExpression name(u"`((?:SaEdit|ComboBox|ComboCalc|Edit|Label|Button|RadioGroup|TabSheet)[0-9]+)`"_s);
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (!line.startsWith(u"| `"))
            continue;
        const QString first = line.section(u'|', 1, 1);
        for (auto m = name.globalMatch(first); m.hasNext();)
            names << m.next().captured(1);
    }
    return names;
}

QJsonObject byName(const QJsonArray &controls, const QString &name)
{
    for (const QJsonValue &c : controls)
        if (c[u"name"_s].toString() == name)
            return c.toObject();
    return {};
}

} // namespace

class BatchHelpTest : public QObject
{
    Q_OBJECT

private slots:
    void help_data();
    void help();
    void wrongUseStillFails();
    void controlsOfBothFrames_data();
    void controlsOfBothFrames();
    void controlsAsTable();
    void controlsRefusals_data();
    void controlsRefusals();
    void noQtWarnings_data();
    void noQtWarnings();
};

void BatchHelpTest::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("shown"); // what the output holds

    const QStringList all{u"sk1check eval"_s, u"sk1check dump"_s, u"sk1check run"_s, u"sk1check wall"_s,
        u"sk1check lw"_s, u"sk1check project"_s, u"sk1check controls"_s, u"--version"_s, u"終了コード"_s};
    QTest::newRow("--help") << QStringList{u"--help"_s} << all;
    QTest::newRow("-h") << QStringList{u"-h"_s} << all;
    QTest::newRow("help") << QStringList{u"help"_s} << all;
    QTest::newRow("--version") << QStringList{u"--version"_s} << QStringList{u"sk1check 1.0\n"_s};
    for (const char *command : {"eval", "dump", "run", "wall", "lw", "project", "controls"}) {
        const QString c = QString::fromLatin1(command);
        QTest::addRow("%s --help", command) << QStringList{c, u"--help"_s} << QStringList{u"使い方:\n  sk1check "_s + c};
    }
    QTest::newRow("help after other arguments")
        << QStringList{u"run"_s, u"case.json"_s, u"--help"_s} << QStringList{u"sk1check run CASE.json"_s};
}

void BatchHelpTest::help()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, shown);

    const BatchRun r = sk1check(args);
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    for (const QString &s : shown)
        QVERIFY2(r.out.contains(s), qPrintable(s + u" not in:\n"_s + r.out));
    // One command's usage names no other command.
    if (args.size() == 2 && args.at(0) == u"eval")
        QVERIFY(!r.out.contains(u"sk1check run"_s));
}

void BatchHelpTest::wrongUseStillFails()
{
    for (const QStringList &args : {QStringList(), QStringList{u"nosuch"_s}}) {
        const BatchRun r = sk1check(args);
        QCOMPARE(r.code, 2);
        QCOMPARE(r.out, QString());
        QVERIFY(r.err.startsWith(u"使い方:\n"_s));
        QVERIFY(r.err.contains(u"sk1check controls"_s));
    }
}

void BatchHelpTest::controlsOfBothFrames_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("readmeNames"); // names the README's tables give for this frame

    const QStringList readme = readmeTableNames();
    QVERIFY(readme.size() >= 20);
    QTest::newRow("opening") << u"opening"_s << QStringList();
    QTest::newRow("timber") << u"timber"_s << readme;
}

void BatchHelpTest::controlsOfBothFrames()
{
    QFETCH(QString, frame);
    QFETCH(QStringList, readmeNames);

    const BatchRun r = sk1check({u"controls"_s, frame});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc[u"frame"_s].toString(), frame);
    const QJsonArray controls = doc[u"controls"_s].toArray();

    QSet<QString> names;
    const QSet<QString> kinds{u"number"_s, u"formula"_s, u"text"_s, u"list"_s, u"button"_s, u"tab"_s};
    for (const QJsonValue &v : controls) {
        const QJsonObject c = v.toObject();
        const QString name = c[u"name"_s].toString();
        QVERIFY2(!names.contains(name), qPrintable(name));
        names << name;
        QVERIFY2(kinds.contains(c[u"kind"_s].toString()), qPrintable(name));
        // A case cannot type into a label, so none is listed; every entry has a caption to find it by.
        QVERIFY2(!c[u"caption"_s].toString().isEmpty(), qPrintable(name));
        const QJsonArray items = c[u"items"_s].toArray();
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items.at(i)[u"index"_s].toInt(), i);
        if (c[u"kind"_s] == u"list"_s) {
            // A column material's species and grade offer only what the table
            // has for its standard: empty until one is chosen.
            const QString caption = c[u"caption"_s].toString();
            QVERIFY2(!items.isEmpty() || caption.endsWith(u"樹種"_s) || caption.endsWith(u"等級"_s), qPrintable(name));
            QVERIFY(c[u"start"_s].isDouble());
        }
    }
    for (const QString &name : readmeNames) {
        // Result labels are shown, not set; the README lists them beside the fields.
        if (name.startsWith(u"Label"))
            continue;
        QVERIFY2(names.contains(name), qPrintable(name + u" of the README is not listed"_s));
    }

    struct Expected
    {
        QString name, kind, caption;
        QJsonValue start;
    };
    const QList<Expected> expected = frame == u"opening"
        ? QList<Expected>{{u"TabSheet1"_s, u"tab"_s, u"採光"_s, QJsonValue::Undefined},
            {u"ComboBox1"_s, u"list"_s, u"用途地域"_s, 0},
            {u"SaEdit1"_s, u"number"_s, u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ1）"_s, u"0"_s},
            {u"ComboBox3"_s, u"text"_s, u"室名"_s, u""_s},
            {u"Edit1"_s, u"formula"_s, u"床面積(計算式)"_s, u""_s},
            {u"Edit3"_s, u"formula"_s, u"床面積"_s, u""_s},
            {u"ComboCalc1"_s, u"formula"_s, u"出力先のｽｹ-ﾙ S=1/"_s, u"100"_s},
            {u"Button2"_s, u"button"_s, u"計算・ｽﾄｯｸ"_s, QJsonValue::Undefined}}
        : QList<Expected>{{u"ComboBox26"_s, u"list"_s, u"算定方法"_s, 0},
            {u"ComboBox27"_s, u"list"_s, u"屋根"_s, 1},
            {u"SaEdit47"_s, u"number"_s, u"１階 階高(m)"_s, u"3.00"_s},
            {u"ComboCalc2"_s, u"formula"_s, u"地震時割増率"_s, u"1"_s}};
    for (const Expected &e : expected) {
        const QJsonObject c = byName(controls, e.name);
        QVERIFY2(!c.isEmpty(), qPrintable(e.name));
        QCOMPARE(c[u"kind"_s].toString(), e.kind);
        QVERIFY2(c[u"caption"_s].toString().contains(e.caption),
            qPrintable(e.name + u": "_s + c[u"caption"_s].toString()));
        if (!e.start.isUndefined())
            QCOMPARE(c[u"start"_s].toVariant(), e.start.toVariant());
        else
            QVERIFY(!c.contains(u"start"_s));
    }
    if (frame == u"timber") {
        const QJsonArray roofs = byName(controls, u"ComboBox27"_s)[u"items"_s].toArray();
        QCOMPARE(roofs.size(), 3);
        QCOMPARE(roofs.at(1)[u"text"_s].toString(), u"スレート葺き 740N/㎡"_s);
        QCOMPARE(byName(controls, u"SaEdit44"_s)[u"enabled"_s].toBool(true), false);
    }
}

void BatchHelpTest::controlsAsTable()
{
    const BatchRun r = sk1check({u"controls"_s, u"timber"_s, u"--text"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QString());
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.first().startsWith(u"名前"_s));
    // The kind column starts at the same place on every line: one column of
    // a full-width character is two of a half-width one.
    auto columnsBefore = [](const QString &line, int chars) {
        int n = 0;
        for (int i = 0; i < chars; ++i) {
            const char16_t u = line.at(i).unicode();
            n += (u >= 0x1100 && u < 0xFF61) ? 2 : 1;
        }
        return n;
    };
    const int kindColumn = columnsBefore(lines.first(), int(lines.first().indexOf(u"種類"_s)));
    int rows = 0;
    for (const QString &line : lines.mid(1)) {
        const QString name = line.section(u' ', 0, 0);
        QVERIFY2(!line.at(0).isSpace(), qPrintable(line));
        int at = int(name.size());
        while (line.at(at) == u' ')
            ++at;
        QCOMPARE(columnsBefore(line, at), kindColumn);
        ++rows;
    }
    const QJsonArray json = QJsonDocument::fromJson(sk1check({u"controls"_s, u"timber"_s}).out.toUtf8())
                                .object()[u"controls"_s]
                                .toArray();
    QCOMPARE(rows, json.size());
    QVERIFY(r.out.contains(u"0 令和7年4月以降（算定式）, 1 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s));
}

void BatchHelpTest::controlsRefusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("no frame") << QStringList{u"controls"_s} << u"フレーム（opening か timber）を指定してください"_s;
    QTest::newRow("unknown frame") << QStringList{u"controls"_s, u"roof"_s} << u"フレーム「roof」はありません"_s;
    QTest::newRow("two frames") << QStringList{u"controls"_s, u"opening"_s, u"timber"_s} << u"引数「timber」"_s;
    QTest::newRow("unknown option") << QStringList{u"controls"_s, u"opening"_s, u"--json"_s} << u"引数「--json」"_s;
}

void BatchHelpTest::controlsRefusals()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    const BatchRun r = sk1check(args);
    QCOMPARE(r.code, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void BatchHelpTest::noQtWarnings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");

    QTest::newRow("run --pdf") << QStringList{u"run"_s, u"CASE"_s, u"--pdf"_s, u"OUT/a.pdf"_s} << 0;
    QTest::newRow("run --text --pdf --dxf") << QStringList{u"run"_s, u"CASE"_s, u"--text"_s, u"OUT/a.txt"_s,
        u"--pdf"_s, u"OUT/b.pdf"_s, u"--dxf"_s, u"OUT/c.dxf"_s} << 0;
    QTest::newRow("project --new --pdf") << QStringList{u"project"_s, u"--new"_s, u"OUT/p.sk1p"_s, u"--from"_s,
        u"CASE"_s, u"--pdf"_s, u"OUT/p.pdf"_s} << 0;
    QTest::newRow("controls") << QStringList{u"controls"_s, u"timber"_s, u"--text"_s} << 0;
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0;
    QTest::newRow("eval") << QStringList{u"eval"_s, u"1+2"_s} << 0;
}

// The messages on standard error are the tool's own, in Japanese; Qt's
// notes about the session (no runtime folder, no display) never reach it.
void BatchHelpTest::noQtWarnings()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);

    const QString tool = QCoreApplication::applicationDirPath() + u"/sk1check"_s;
    if (!QFile::exists(tool))
        QSKIP("sk1check is not built beside the tests");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile caseFile(dir.filePath(u"daylight.json"_s));
    QVERIFY(caseFile.open(QIODevice::WriteOnly));
    caseFile.write(R"({"frame": "opening", "steps": [
  {"set": {"SaEdit1": "1", "SaEdit2": "3", "ComboBox3": "洋室", "Edit1": "3.64*2.73", "Edit2": "1.69*1.8"}},
  {"press": "Button2"}]})");
    caseFile.close();
    for (QString &a : args) {
        a.replace(u"CASE"_s, caseFile.fileName());
        a.replace(u"OUT"_s, dir.path());
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"XDG_RUNTIME_DIR"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(tool, args);
    QVERIFY(p.waitForFinished(120000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(p.exitCode(), code);
    QVERIFY(!p.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(BatchHelpTest)
#include "tst_batch_help.moc"
