#include "batch/CaseLines.h"
#include "batch/Sk1Check.h"
#include "cases/FrameFactory.h"
#include "form/JsonText.h"
#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

struct Run
{
    int code = -1;
    QByteArray out;
    QString err;
    QList<QByteArray> lines() const
    {
        QList<QByteArray> l = out.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
};

// The tool as a process runs it: standard output a device, standard input
// given as bytes.
Run sk1check(const QStringList &args, const QByteArray &input = QByteArray())
{
    Run r;
    QBuffer out(&r.out);
    out.open(QIODevice::WriteOnly);
    QTextStream outText(&out);
    QTextStream err(&r.err);
    QByteArray inBytes = input;
    QBuffer in(&inBytes);
    in.open(QIODevice::ReadOnly);
    r.code = Sk1CheckRun(args.mid(1), outText, err, PdfMaker(), &in);
    outText.flush();
    err.flush();
    return r;
}

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kDaylight = R"({"frame": "opening", "steps": [{"set": {"ComboBox1": 0, "SaEdit1": "2",)"
                             R"( "SaEdit2": "5", "ComboBox3": "居間", "Edit1": "3.64×2.73", "Edit2": "1.69×1.1"}},)"
                             R"( {"press": "Button2"}]})";
const QByteArray kWall = R"({"frame": "timber", "steps": [{"set": {"ComboBox26": 1, "SaEdit1": "50",)"
                         R"( "SaEdit7": "60", "SaEdit10": "20", "SaEdit13": "30", "SaEdit16": "20",)"
                         R"( "SaEdit19": "30"}}, {"press": "Button3"}]})";
const QByteArray kJoint = R"({"frame": "timber", "steps": [{"tab": "TabSheet1"}, {"set": {"ComboBox12": "C1",)"
                          R"( "ComboBox3": 3, "ComboBox5": 6, "ComboBox8": 6}}, {"press": "Button1"}]})";
const QByteArray kRefused = R"({"frame": "opening", "steps": [{"set": {"SaEdit99": "1"}}]})";

// A case that leaves every field a person can reach changed: each input a
// new value (some of them refused), every page entered and calculated. It is
// built on a live frame so that each step is one a person could take then.
QByteArray changeEverything(const QString &frame)
{
    AppState app;
    InitialTextStyles(app.textStyles);
    MemoryClipboard clipboard;
    const std::unique_ptr<FormModel> model = createFrameModel(frame, app, clipboard);
    model->start();
    Json steps = Json::array();
    auto usable = [&](const Control &c) { return c.visible && c.enabled; };
    for (const QString &name : model->names()) {
        const Control &c = model->control(name);
        if (!usable(c))
            continue;
        if ((c.kind == Control::Kind::Edit || c.kind == Control::Kind::Combo) && !c.readOnly) {
            const QString value = c.text == u"7" ? u"8"_s : u"7"_s;
            model->setText(name, value);
            steps.push_back({{"set", {{name.toStdString(), value.toStdString()}}}});
        } else if ((c.kind == Control::Kind::List || c.kind == Control::Kind::Radio) && c.items.size() > 1) {
            const int index = (c.index + 1) % int(c.items.size());
            model->setIndex(name, index);
            steps.push_back({{"set", {{name.toStdString(), index}}}});
        }
    }
    for (const QString &name : model->names()) {
        if (model->control(name).kind != Control::Kind::Page || !usable(model->control(name)))
            continue;
        model->changeTab(name);
        steps.push_back({{"tab", name.toStdString()}});
        const QString button = model->calculateButton();
        if (!button.isEmpty()) {
            model->press(button);
            steps.push_back({{"press", button.toStdString()}});
        }
    }
    Json c = Json::object();
    c["frame"] = frame.toStdString();
    c["steps"] = std::move(steps);
    QByteArray text;
    JsonText::writeLine(text, c);
    return text;
}

// Fails every write after the first `room` bytes, as a pipe whose reader left.
class ClosingPipe : public QIODevice
{
public:
    explicit ClosingPipe(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (written.size() + size > m_room)
            return -1;
        written.append(data, size);
        return size;
    }

private:
    qint64 m_room;
};

// Standard input fed line by line, as a pipeline feeds it; notes whether a
// line was asked for before the results of the lines before it were out.
class FeedingInput : public QIODevice
{
public:
    FeedingInput(const QList<QByteArray> &lines, const QByteArray &output) : m_lines(lines), m_output(output)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool askedAhead = false;

protected:
    bool isSequential() const override { return true; }
    qint64 writeData(const char *, qint64) override { return -1; }
    qint64 readData(char *data, qint64 size) override
    {
        if (m_line >= m_lines.size())
            return -1;
        if (m_at == 0 && m_output.count('\n') < m_line)
            askedAhead = true;
        const QByteArray line = m_lines.at(m_line) + '\n';
        const qint64 n = qMin(size, qint64(line.size() - m_at));
        std::memcpy(data, line.constData() + m_at, size_t(n));
        m_at += n;
        if (m_at == line.size()) {
            ++m_line;
            m_at = 0;
        }
        return n;
    }

private:
    QList<QByteArray> m_lines;
    const QByteArray &m_output;
    int m_line = 0;
    qint64 m_at = 0;
};

} // namespace

class TestBatchCases : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listOfFiles();
    void stream_data();
    void stream();
    void eachResultBeforeTheNextLine();
    void everyCaseStartsFresh();
    void exportsToFolders();
    void refusedBeforeAnyCase_data();
    void refusedBeforeAnyCase();
    void readerGoneEndsQuietly();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // What `sk1check run FILE` prints for the case text, without its line end.
    QByteArray single(const QByteArray &caseJson, QString *err = nullptr);

    QTemporaryDir m_dir;
};

void TestBatchCases::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(path(u"daylight.json"_s), kDaylight));
    QVERIFY(writeFile(path(u"wall.json"_s), kWall));
    QVERIFY(writeFile(path(u"joint.json"_s), kJoint));
}

QByteArray TestBatchCases::single(const QByteArray &caseJson, QString *err)
{
    const QString file = path(u"single.json"_s);
    if (!writeFile(file, caseJson))
        return {};
    const Run r = sk1check({u"run"_s, file});
    if (err)
        *err = r.err;
    return r.out.chopped(r.out.endsWith('\n') ? 1 : 0);
}

void TestBatchCases::listOfFiles()
{
    const QStringList files{path(u"daylight.json"_s), path(u"wall.json"_s), path(u"joint.json"_s)};
    const Run r = sk1check(QStringList{u"run"_s} + files);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QList<QByteArray> lines = r.lines();
    QCOMPARE(lines.size(), 3);
    const QByteArray cases[] = {kDaylight, kWall, kJoint};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(lines.at(i).startsWith("{\"case\":\""));
        QJsonObject line = object(lines.at(i));
        QCOMPARE(line.take(u"case"_s).toString(), files.at(i));
        QCOMPARE(line, object(single(cases[i])));
    }
    // The members keep the order of a single run.
    QVERIFY(lines.at(0).indexOf("\"results\"") < lines.at(0).indexOf("\"notices\""));
    QVERIFY(lines.at(0).indexOf("\"controls\"") < lines.at(0).indexOf("\"colors\""));

    // A file that does not run gives its line and the others still run.
    const Run bad = sk1check({u"run"_s, files.at(0), path(u"none.json"_s), files.at(1)});
    QCOMPARE(bad.code, 1);
    QCOMPARE(bad.lines().size(), 3);
    const QJsonObject missing = object(bad.lines().at(1));
    QCOMPARE(missing.keys(), (QStringList{u"case"_s, u"error"_s}));
    QCOMPARE(missing.value(u"error"_s).toString(),
        u"ケースファイル「%1」を開けません。"_s.arg(QDir::toNativeSeparators(path(u"none.json"_s))));
    QVERIFY(!object(bad.lines().at(2)).contains(u"error"_s));
}

void TestBatchCases::stream_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QList<int>>("failed"); // line numbers that give an error line
    QTest::addColumn<int>("lineCount");

    QByteArray sixth = kDaylight;
    sixth.replace("居間", "寝室");
    QTest::newRow("malformed third line")
        << (kDaylight + '\n' + kWall + "\n{\"frame\": \"opening\", \"steps\": [\n" + kJoint + '\n' + kWall + '\n'
               + sixth + '\n')
        << QList<int>{3} << 6;
    QTest::newRow("blank lines skipped, counted; no final line end")
        << ("\n" + kWall + "\r\n  \n" + kRefused + '\n' + kJoint) << QList<int>{4} << 3;
    QTest::newRow("not UTF-8, not an object") << (kJoint + "\n\"\xff\"\n[1]\n" + kWall) << QList<int>{2, 3} << 4;
    QTest::newRow("nothing") << QByteArray("\n\n") << QList<int>{} << 0;
}

void TestBatchCases::stream()
{
    QFETCH(QByteArray, input);
    QFETCH(QList<int>, failed);
    QFETCH(int, lineCount);

    const Run r = sk1check({u"run"_s, u"-"_s}, input);
    QCOMPARE(r.code, failed.isEmpty() ? 0 : 1);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QList<QByteArray> lines = r.lines();
    QCOMPARE(lines.size(), lineCount);
    const QList<QByteArray> inputLines = input.split('\n');
    for (const QByteArray &line : lines) {
        QJsonObject result = object(line);
        QVERIFY2(!result.isEmpty(), line.constData());
        const int number = result.take(u"case"_s).toInt();
        QString singleErr;
        const QByteArray alone = single(inputLines.at(number - 1), &singleErr);
        if (failed.contains(number)) {
            // The message of a single run, after the file it names.
            QCOMPARE(result.keys(), QStringList{u"error"_s});
            QVERIFY(alone.isEmpty());
            QCOMPARE(u"ケースファイル「%1」："_s.arg(QDir::toNativeSeparators(path(u"single.json"_s)))
                    + result.value(u"error"_s).toString() + u'\n',
                singleErr);
        } else {
            QCOMPARE(result, object(alone));
        }
    }
}

void TestBatchCases::eachResultBeforeTheNextLine()
{
    // A feeder that waits for each result before it writes the next case
    // would wait forever if results waited for more input.
    QByteArray output;
    QBuffer out(&output);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QTextStream outText(&out);
    QString errText;
    QTextStream err(&errText);
    FeedingInput in({kWall, kDaylight, "{", kJoint}, output);
    QCOMPARE(Sk1CheckRun({u"-"_s}, outText, err, PdfMaker(), &in), 1);
    QCOMPARE(output.count('\n'), 4);
    QVERIFY(!in.askedAhead);
}

void TestBatchCases::everyCaseStartsFresh()
{
    const QByteArray openingChange = changeEverything(u"opening"_s);
    const QByteArray timberChange = changeEverything(u"timber"_s);
    QVERIFY(writeFile(path(u"change-opening.json"_s), openingChange));
    QVERIFY(writeFile(path(u"change-timber.json"_s), timberChange));
    const QString files[] = {path(u"change-opening.json"_s), path(u"daylight.json"_s), path(u"wall.json"_s),
        path(u"change-timber.json"_s), path(u"daylight.json"_s), path(u"wall.json"_s), path(u"joint.json"_s),
        path(u"change-opening.json"_s), path(u"change-timber.json"_s)};
    const QByteArray expected[] = {openingChange, kDaylight, kWall, timberChange, kDaylight, kWall, kJoint,
        openingChange, timberChange};
    const Run r = sk1check(QStringList{u"run"_s} + QStringList(std::begin(files), std::end(files)));
    const QList<QByteArray> lines = r.lines();
    QCOMPARE(lines.size(), 9);
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject line = object(lines.at(i));
        line.remove(u"case"_s);
        QCOMPARE(line, object(single(expected[i])));
    }

    // The changing cases did change what the others show.
    for (const QByteArray &change : {openingChange, timberChange}) {
        const QJsonObject changed = object(single(change)).value(u"controls"_s).toObject();
        const QString frame = QJsonDocument::fromJson(change).object().value(u"frame"_s).toString();
        const QJsonObject fresh = object(single(R"({"frame": ")" + frame.toUtf8() + R"(", "steps": []})"))
                                      .value(u"controls"_s)
                                      .toObject();
        // Each control the case sets ends other than it starts.
        QStringList same;
        const Json parsed = Json::parse(change.toStdString());
        for (const auto &step : parsed["steps"]) {
            if (!step.contains("set"))
                continue;
            const QString name = QString::fromStdString(step["set"].begin().key());
            if (changed.value(name) == fresh.value(name))
                same.append(name);
        }
        QVERIFY2(same.isEmpty(), qPrintable(same.join(u' ')));
    }
}

void TestBatchCases::exportsToFolders()
{
    const QString folder = path(u"exports"_s);
    QVERIFY(QDir().mkpath(folder));
    const Run r = sk1check({u"run"_s, path(u"daylight.json"_s), path(u"wall.json"_s), u"--text"_s, folder,
        u"--dxf"_s, folder, u"--stock"_s, folder});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    // Named as the window names an export (check, room), after the case.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
        (QStringList{u"daylight_採光_居間.dxf"_s, u"daylight_採光_居間.stk"_s, u"daylight_採光_居間.txt"_s,
            u"wall_必要壁量.dxf"_s, u"wall_必要壁量.stk"_s, u"wall_必要壁量.txt"_s}));
    // Each file is what a single run writes.
    for (const auto &[name, exported] : {std::pair{u"daylight"_s, u"daylight_採光_居間"_s}, {u"wall"_s, u"wall_必要壁量"_s}}) {
        const QString one = path(u"one"_s);
        Run alone = sk1check({u"run"_s, path(name + u".json"_s), u"--text"_s, one + u".txt"_s, u"--dxf"_s,
            one + u".dxf"_s, u"--stock"_s, one + u".stk"_s});
        QCOMPARE(alone.code, 0);
        for (const QString &ext : {u"txt"_s, u"dxf"_s, u"stk"_s})
            QCOMPARE(readFile(folder + u'/' + exported + u'.' + ext), readFile(one + u'.' + ext));
    }

    // A stream names them by line; a case that sends no stock writes none
    // and says so.
    const QString lines = path(u"lines"_s);
    QVERIFY(QDir().mkpath(lines));
    const Run s = sk1check({u"run"_s, u"-"_s, u"--stock"_s, lines},
        kWall + "\n\n" + R"({"frame": "timber", "steps": []})" + '\n');
    QCOMPARE(s.code, 1);
    QCOMPARE(s.lines().size(), 2);
    QCOMPARE(QDir(lines).entryList(QDir::Files), QStringList{u"1_必要壁量.stk"_s});
    QVERIFY2(s.err.startsWith(u"3 行目：ストックが一度も送られなかったため"_s), qPrintable(s.err));
}

void TestBatchCases::refusedBeforeAnyCase_data()
{
    QTest::addColumn<QStringList>("args"); // "DIR/" stands for the temporary folder
    QTest::addColumn<QString>("message");

    const QStringList two{u"run"_s, u"DIR/daylight.json"_s, u"DIR/wall.json"_s};
    QTest::newRow("a file name for --pdf")
        << two + QStringList{u"--pdf"_s, u"DIR/out.pdf"_s}
        << u"複数のケースでは --pdf に書き出し先のフォルダーを指定してください（「DIR/out.pdf」はフォルダーではありません）。"_s;
    QTest::newRow("an existing file for --text") << two + QStringList{u"--text"_s, u"DIR/wall.json"_s}
                                                 << u"--text に書き出し先のフォルダー"_s;
    QTest::newRow("a file name for a stream")
        << QStringList{u"run"_s, u"-"_s, u"--dxf"_s, u"DIR/out.dxf"_s} << u"標準入力のケースでは --dxf"_s;
    QTest::newRow("two cases of one name") << QStringList{u"run"_s, u"DIR/wall.json"_s, u"DIR/sub/wall.json"_s,
        u"--stock"_s, u"DIR/"_s} << u"書き出しファイルが同じ名前になります"_s;
    QTest::newRow("a stream and a file") << QStringList{u"run"_s, u"-"_s, u"DIR/wall.json"_s} << u"「-」"_s;
}

void TestBatchCases::refusedBeforeAnyCase()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    for (QString &a : args)
        a.replace(u"DIR/"_s, m_dir.path() + u'/');
    message.replace(u"DIR/"_s, QDir::toNativeSeparators(m_dir.path() + u'/'));
    const Run r = sk1check(args, kWall + '\n');
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFileInfo::exists(path(u"out.pdf"_s)));
    QVERIFY(!QFileInfo::exists(path(u"out.dxf"_s)));
    QCOMPARE(readFile(path(u"wall.json"_s)), kWall);
}

void TestBatchCases::readerGoneEndsQuietly()
{
    // Room for the first line only: the run stops at the second, silently.
    CaseCommand::Options options;
    options.inputs = {path(u"joint.json"_s), path(u"wall.json"_s), path(u"daylight.json"_s)};
    options.input = options.inputs.first();
    Run whole = sk1check(QStringList{u"run"_s} + options.inputs);
    const qint64 room = whole.lines().at(0).size() + 1;

    ClosingPipe pipe(room);
    QTextStream out(&pipe);
    QString errText;
    QTextStream err(&errText);
    QCOMPARE(RunCaseLines(options, PdfMaker(), out, err, nullptr), 1);
    QCOMPARE(pipe.written, whole.lines().at(0) + '\n');
    QVERIFY2(errText.isEmpty(), qPrintable(errText));
}

QTEST_GUILESS_MAIN(TestBatchCases)
#include "tst_batch_cases.moc"
