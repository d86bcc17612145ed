#include "form/Settings.h"
#include "input/Number.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallFile.h"
#include "timber/WallTab.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace Qt::StringLiterals;

namespace {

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
    QString text(const QString &name) const { return model.control(name).text; }
};

// The 38 fields in file order.
QStringList fileFields()
{
    QStringList out{u"SaEdit1"_s, u"SaEdit2"_s};
    for (int n = 6; n <= 41; ++n)
        out << u"SaEdit%1"_s.arg(n);
    return out;
}

// A record written independently of the program: ints, then doubles.
QByteArray record(const QList<qint32> &ints, const QList<double> &numbers)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (qint32 v : ints)
        s << v;
    for (double v : numbers)
        s << v;
    return out;
}

QList<double> numbers(double first, double step)
{
    QList<double> out;
    for (int i = 0; i < 38; ++i)
        out << first + step * i;
    return out;
}

// The building data of a new tab, in file order.
const QList<qint32> kDefaultChoices{1, 2, 0, 0, 0, 0};
const QList<double> kDefaultData{0, 100, 70, 3, 3, 0.5, 0.5, 4, 1, 0, 30, 0, 0, 0, 0};

// The grown layout: marker 16, the 336-byte record's content, then the
// method, the six choices and the fifteen numbers of the building data.
QByteArray grownRecord(qint32 method, const QList<qint32> &choices, const QList<double> &data)
{
    return record({16, 1, 0, 1}, numbers(2, 0.25) + QList<double>{1, 1})
        + record(QList<qint32>{method} + choices, data);
}

double doubleAt(const QByteArray &bytes, int offset)
{
    QDataStream s(bytes.mid(offset, 8));
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    double v = 0;
    s >> v;
    return v;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every control's whole state, to prove that nothing changed.
QStringList snapshot(const FormModel &model)
{
    QStringList out;
    for (const QString &name : model.names()) {
        const Control &c = model.control(name);
        out << u"%1|%2|%3|%4|%5%6%7%8|%9"_s.arg(name, c.text)
                   .arg(c.index)
                   .arg(c.items.join(u'/'))
                   .arg(int(c.enabled))
                   .arg(int(c.visible))
                   .arg(int(c.readOnly))
                   .arg(int(c.tabStop))
                   .arg(c.color);
    }
    return out;
}

} // namespace

class TestTimberWallFile : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void savedInitialTab();
    void savedValues_data();
    void savedValues();
    void reopenRestoresTheTab();
    void olderLayout();
    void markerWithOneStorey();
    void refusedFiles_data();
    void refusedFiles();
    void formulaRoundTrip();
    void layoutFollowsTheContent_data();
    void layoutFollowsTheContent();
    void tableFileResetsTheData();
    void damagedNumberNamedByCaption();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void saveDialogName();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString dir() const { return m_dir->path(); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTimberWallFile::savedInitialTab()
{
    Frame f;
    const QString file = path(u"initial.sk1"_s);
    const ActionResult r = f.model.press(u"Button4"_s, file);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.message, QString());

    QList<double> values(38, 0.0);
    values[1] = 0.21; // SaEdit2
    values[4] = 0.33; // SaEdit8
    for (int i : {7, 10, 13, 16}) // SaEdit11, 14, 17, 20
        values[i] = 0.5;
    const QByteArray expected = record({15, 1, 0, 1}, values + QList<double>{1, 1});
    QCOMPARE(expected.size(), 336);
    QCOMPARE(readAll(file), expected);
}

void TestTimberWallFile::savedValues_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("reopened");

    QTest::newRow("area") << u"SaEdit7"_s << u"100"_s << 16 + 8 * 3 << 100.0 << u"100.00"_s;
    QTest::newRow("more decimals than shown")
        << u"SaEdit41"_s << u"3.14159"_s << 16 + 8 * 37 << 3.14159 << u"3.14"_s;
    QTest::newRow("empty field") << u"SaEdit22"_s << QString() << 16 + 8 * 18 << 0.0 << u"0.00"_s;
    QTest::newRow("not a number") << u"SaEdit30"_s << u"1.2.3"_s << 16 + 8 * 26 << 0.0 << u"0.00"_s;
    QTest::newRow("result as shown") << u"SaEdit9"_s << u"14.50"_s << 16 + 8 * 5 << 14.5 << u"14.50"_s;
    QTest::newRow("multiplier follows the choices")
        << u"SaEdit2"_s << u"0.6"_s << 16 + 8 * 1 << 0.6 << u"0.21"_s;
    QTest::newRow("quake factor") << u"ComboCalc2"_s << u"1.25"_s << 320 << 1.25 << u"1.25"_s;
    QTest::newRow("storm factor") << u"ComboCalc3"_s << u"1.1"_s << 328 << 1.1 << u"1.1"_s;
    QTest::newRow("unevaluated factor") << u"ComboCalc2"_s << u"1*1.2"_s << 320 << 1.0 << u"1"_s;
    QTest::newRow("empty factor") << u"ComboCalc3"_s << QString() << 328 << 1.0 << u"1"_s;
}

void TestTimberWallFile::savedValues()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(double, stored);
    QFETCH(QString, reopened);

    const QString file = path(u"values.sk1"_s);
    Frame f;
    f.model.setText(field, typed);
    QCOMPARE(f.model.press(u"Button4"_s, file).error, QString());
    const QByteArray bytes = readAll(file);
    QCOMPARE(bytes.size(), 336);
    QCOMPARE(doubleAt(bytes, offset), stored);

    Frame g;
    QCOMPARE(g.model.press(u"Button5"_s, file).error, QString());
    QCOMPARE(g.text(field), reopened);
}

void TestTimberWallFile::reopenRestoresTheTab()
{
    const QStringList fields = fileFields();
    const QString file = path(u"house.sk1"_s);
    Frame f;
    f.model.setIndex(u"ComboBox24"_s, 1);
    f.model.setIndex(u"ComboBox25"_s, 0);
    for (int i = 0; i < fields.size(); ++i)
        f.model.setText(fields.at(i), Number::format("%2.2f", 1.25 + 2.5 * i));
    // The designated zone's multipliers within the authority's range.
    for (const QString &name : {u"SaEdit11"_s, u"SaEdit14"_s, u"SaEdit17"_s, u"SaEdit20"_s})
        f.model.setText(name, u"0.60"_s);
    f.model.setText(u"ComboCalc2"_s, u"1.3"_s);
    f.model.setText(u"ComboCalc3"_s, u"1.5"_s);
    QCOMPARE(f.model.press(u"Button3"_s).error, QString());
    QVERIFY(f.model.press(u"Button4"_s, file).error.isEmpty());

    Frame g;
    const QString verdictBefore = g.text(u"Label100"_s);
    const ActionResult r = g.model.press(u"Button5"_s, file);
    QCOMPARE(r.error, QString());
    QVERIFY(!r.sent);
    QCOMPARE(g.model.control(u"ComboBox23"_s).index, 1);
    QCOMPARE(g.model.control(u"ComboBox24"_s).index, 1);
    QCOMPARE(g.model.control(u"ComboBox25"_s).index, 0);
    QCOMPARE(g.model.control(u"ComboBox24"_s).text, u"屋根の軽い建築物（軽い材料で葺いたもの）"_s);
    const QStringList multipliers{
        u"SaEdit2"_s, u"SaEdit8"_s, u"SaEdit11"_s, u"SaEdit14"_s, u"SaEdit17"_s, u"SaEdit20"_s};
    for (const QString &name : fields) {
        if (!multipliers.contains(name))
            QCOMPARE(g.text(name), f.text(name));
    }
    QCOMPARE(g.text(u"SaEdit2"_s), u"0.15"_s);
    QCOMPARE(g.text(u"SaEdit8"_s), u"0.29"_s);
    QCOMPARE(g.text(u"SaEdit14"_s), u"0.75"_s);
    QVERIFY(!g.model.control(u"SaEdit14"_s).readOnly);
    QCOMPARE(g.text(u"ComboCalc2"_s), u"1.3"_s);
    QCOMPARE(g.text(u"ComboCalc3"_s), u"1.5"_s);
    // Opening shows the stored results but judges nothing.
    QCOMPARE(g.text(u"Label100"_s), verdictBefore);
}

void TestTimberWallFile::olderLayout()
{
    const QString file = path(u"older.sk1"_s);
    QVERIFY(writeAll(file, record({1, 1, 0}, numbers(0.5, 1))));
    QCOMPARE(QFileInfo(file).size(), 316);

    Frame f;
    f.model.setText(u"ComboCalc2"_s, u"1.5"_s);
    const ActionResult r = f.model.press(u"Button5"_s, file);
    QCOMPARE(r.error, QString());
    QCOMPARE(f.model.control(u"ComboBox23"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox24"_s).index, 1);
    QCOMPARE(f.model.control(u"ComboBox25"_s).index, 0);
    QCOMPARE(f.text(u"SaEdit1"_s), u"0.50"_s);
    QCOMPARE(f.text(u"SaEdit7"_s), u"3.50"_s);
    QCOMPARE(f.text(u"SaEdit41"_s), u"37.50"_s);
    QCOMPARE(f.text(u"ComboCalc2"_s), u"1"_s);
    QCOMPARE(f.text(u"ComboCalc3"_s), u"1"_s);
    QCOMPARE(f.text(u"SaEdit11"_s), u"0.75"_s);
}

void TestTimberWallFile::markerWithOneStorey()
{
    const QString file = path(u"flat.sk1"_s);
    QVERIFY(writeAll(file, record({15, 0, 0, 1}, numbers(1, 0) + QList<double>{1.1, 1})));

    Frame f;
    QCOMPARE(f.model.press(u"Button5"_s, file).error, QString());
    QCOMPARE(f.model.control(u"ComboBox23"_s).index, 0);
    QVERIFY(!f.model.control(u"SaEdit1"_s).enabled);
    QVERIFY(!f.model.control(u"SaEdit34"_s).enabled);
    QCOMPARE(f.text(u"SaEdit2"_s), QString());
    QCOMPARE(f.text(u"SaEdit11"_s), QString());
    QCOMPARE(f.text(u"SaEdit8"_s), u"0.15"_s);
    QCOMPARE(f.text(u"SaEdit1"_s), u"1.00"_s);
    QCOMPARE(f.text(u"ComboCalc2"_s), u"1.1"_s);
}

void TestTimberWallFile::refusedFiles_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");

    const QList<double> ok = numbers(2, 0.25);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QList<double> withNan = ok;
    withNan[20] = nan;

    QTest::newRow("no such file") << false << QByteArray();
    QTest::newRow("empty file") << true << QByteArray("");
    QTest::newRow("three bytes") << true << QByteArray("\x01\x00\x00", 3);
    QTest::newRow("current layout one byte short")
        << true << record({15, 1, 0, 1}, ok + QList<double>{1, 1}).chopped(1);
    QTest::newRow("older layout one byte short") << true << record({1, 0, 1}, ok).chopped(1);
    QTest::newRow("current layout without factors") << true << record({15, 1, 0, 1}, ok);
    QTest::newRow("storey 2") << true << record({15, 2, 0, 1}, ok + QList<double>{1, 1});
    QTest::newRow("negative roof") << true << record({15, 1, -1, 1}, ok + QList<double>{1, 1});
    QTest::newRow("wind 7") << true << record({15, 1, 0, 7}, ok + QList<double>{1, 1});
    QTest::newRow("older negative storey") << true << record({-1, 0, 1}, ok);
    QTest::newRow("older roof 5") << true << record({0, 5, 1}, ok);
    QTest::newRow("NaN number") << true << record({15, 1, 0, 1}, withNan + QList<double>{1, 1});
    QTest::newRow("older NaN number") << true << record({1, 0, 1}, withNan);
    QTest::newRow("infinite factor") << true << record({15, 1, 0, 1}, ok + QList<double>{1, inf});
    QTest::newRow("text file") << true << QByteArray(400, 'a');

    QList<double> dataNan = kDefaultData;
    dataNan[6] = nan;
    QTest::newRow("unknown marker 17") << true << record({17, 1, 0, 1}, ok + QList<double>{1, 1});
    QTest::newRow("grown layout one byte short")
        << true << grownRecord(0, kDefaultChoices, kDefaultData).chopped(1);
    QTest::newRow("grown layout marker on a 336-byte record")
        << true << record({16, 1, 0, 1}, ok + QList<double>{1, 1});
    QTest::newRow("method 2") << true << grownRecord(2, kDefaultChoices, kDefaultData);
    QTest::newRow("wall finish 5") << true << grownRecord(0, {1, 5, 0, 0, 0, 0}, kDefaultData);
    QTest::newRow("negative grade") << true << grownRecord(0, {1, 2, 0, 0, 0, -1}, kDefaultData);
    QTest::newRow("NaN eaves") << true << grownRecord(0, kDefaultChoices, dataNan);

    // A damaged marker never passes for another layout: flipping bit 4 of
    // 16 gives 0, the older layout's first storey index.
    const QByteArray table = record({15, 1, 0, 1}, ok + QList<double>{1, 1});
    const QByteArray grown = grownRecord(0, kDefaultChoices, kDefaultData);
    for (const QByteArray &good : {table, grown}) {
        for (int bit = 0; bit < 32; ++bit) {
            QByteArray bad = good;
            bad[bit / 8] = char(bad.at(bit / 8) ^ (1 << (bit % 8)));
            QTest::addRow("marker %d with bit %d flipped", int(good.at(0)), bit) << true << bad;
        }
    }
}

void TestTimberWallFile::refusedFiles()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);

    const QString file = path(u"refused.sk1"_s);
    if (exists)
        QVERIFY(writeAll(file, bytes));

    Frame f;
    f.model.setText(u"SaEdit7"_s, u"12.5"_s);
    f.model.setIndex(u"ComboBox23"_s, 0);
    f.model.takeChanged();
    const QStringList before = snapshot(f.model);
    const ActionResult r = f.model.press(u"Button5"_s, file);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.error.contains(QDir::toNativeSeparators(file)));
    QVERIFY(!r.sent);
    QCOMPARE(snapshot(f.model), before);
    QVERIFY(f.model.takeChanged().isEmpty());
    QCOMPARE(f.model.wall().saveFileName(), u"無題"_s);
}

// Every input of the formula comes back, and a file written now opens.
void TestTimberWallFile::formulaRoundTrip()
{
    const QString file = path(u"formula.sk1"_s);
    Frame f(false);
    const QList<std::pair<QString, int>> choices{{u"ComboBox27"_s, 2}, {u"ComboBox28"_s, 4},
        {u"ComboBox29"_s, 2}, {u"ComboBox30"_s, 1}, {u"ComboBox31"_s, 1}, {u"ComboBox32"_s, 2}};
    for (const auto &[name, index] : choices)
        f.model.setIndex(name, index);
    QStringList data;
    for (int n = 44; n <= 58; ++n) {
        data << Number::format("%2.2f", 0.7 + 0.05 * n);
        f.model.setText(u"SaEdit%1"_s.arg(n), data.last());
    }
    data[8] = u"0.85"_s; // Z within its range, so that the formula gives Lw
    f.model.setText(u"SaEdit52"_s, data[8]);
    f.model.setText(u"SaEdit1"_s, u"49.69"_s);
    f.model.setText(u"SaEdit7"_s, u"66.25"_s);
    QCOMPARE(f.model.press(u"Button4"_s, file).error, QString());
    const QByteArray bytes = readAll(file);
    QCOMPARE(bytes.size(), 484);
    QCOMPARE(bytes.left(4), record({16}, {}));
    QCOMPARE(bytes.mid(336, 4 + 24), record({0, 2, 4, 2, 1, 1, 2}, {}));
    QCOMPARE(doubleAt(bytes, 364 + 8 * 3), 3.05); // SaEdit47, the ground storey's height

    Frame g; // under the table, with a new tab's data
    QCOMPARE(g.model.press(u"Button5"_s, file).error, QString());
    QCOMPARE(g.model.control(u"ComboBox26"_s).index, 0);
    for (const auto &[name, index] : choices)
        QCOMPARE(g.model.control(name).index, index);
    for (int n = 44; n <= 58; ++n)
        QCOMPARE(g.text(u"SaEdit%1"_s.arg(n)), data.at(n - 44));
    QCOMPARE(g.model.control(u"ComboBox24"_s).enabled, false);
    QCOMPARE(g.text(u"SaEdit8"_s), f.text(u"SaEdit8"_s));
    QVERIFY(!g.text(u"SaEdit8"_s).isEmpty());
}

// The table with a new tab's data writes the record as before; anything the
// 336 bytes cannot hold takes the grown layout.
void TestTimberWallFile::layoutFollowsTheContent_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("step"); // "Name=text" or "Name#index"
    QTest::addColumn<int>("size");

    QTest::newRow("table, new data") << 1 << QString() << 336;
    QTest::newRow("table, data typed as shown") << 1 << u"SaEdit47=3"_s << 336;
    QTest::newRow("table, a height changed") << 1 << u"SaEdit47=2.9"_s << 484;
    QTest::newRow("table, a quasi-bearing wall") << 1 << u"SaEdit58=2"_s << 484;
    QTest::newRow("table, roof chosen") << 1 << u"ComboBox27#0"_s << 484;
    QTest::newRow("formula, new data") << 0 << QString() << 484;
}

void TestTimberWallFile::layoutFollowsTheContent()
{
    QFETCH(int, method);
    QFETCH(QString, step);
    QFETCH(int, size);
    const QString file = path(u"layout.sk1"_s);
    Frame f(false);
    f.model.setIndex(u"ComboBox26"_s, method);
    if (step.contains(u'='))
        f.model.setText(step.section(u'=', 0, 0), step.section(u'=', 1));
    else if (step.contains(u'#'))
        f.model.setIndex(step.section(u'#', 0, 0), step.section(u'#', 1).toInt());
    QCOMPARE(f.model.press(u"Button4"_s, file).error, QString());
    QCOMPARE(readAll(file).size(), size);

    Frame g(false);
    QCOMPARE(g.model.press(u"Button5"_s, file).error, QString());
    QCOMPARE(g.model.control(u"ComboBox26"_s).index, method);
    const QStringList keep = {u"ComboBox27"_s, u"SaEdit47"_s, u"SaEdit58"_s};
    for (const QString &name : keep)
        QCOMPARE(g.text(name),
            f.model.control(name).kind == Control::Kind::List
                ? f.text(name)
                : Number::format("%2.2f", Number::toDouble(f.text(name))));
}

// A file of the 336- or 316-byte layout opens under the table, and the
// building data of whatever was on the tab gives way to a new tab's.
void TestTimberWallFile::tableFileResetsTheData()
{
    const QString older = path(u"older.sk1"_s);
    QVERIFY(writeAll(older, record({1, 0, 1}, numbers(0.5, 1))));
    const QString table = path(u"table.sk1"_s);
    QVERIFY(writeAll(table, record({15, 1, 0, 1}, numbers(0.5, 1) + QList<double>{1, 1})));
    for (const QString &file : {older, table}) {
        Frame f(false);
        f.model.setIndex(u"ComboBox27"_s, 0);
        f.model.setText(u"SaEdit50"_s, u"0.9"_s);
        QCOMPARE(f.model.press(u"Button5"_s, file).error, QString());
        QCOMPARE(f.model.control(u"ComboBox26"_s).index, 1);
        QCOMPARE(f.model.control(u"ComboBox27"_s).index, 1);
        QCOMPARE(f.text(u"SaEdit50"_s), u"0.50"_s);
        QVERIFY(!f.model.control(u"SaEdit50"_s).enabled);
        QCOMPARE(f.text(u"SaEdit8"_s), u"0.33"_s);
    }
}

// The message names the value as a person reads it beside its field, never
// the field's internal name, and names the file.
void TestTimberWallFile::damagedNumberNamedByCaption()
{
    QList<double> values = numbers(2, 0.25);
    values[20] = std::numeric_limits<double>::quiet_NaN(); // SaEdit24
    const QString file = path(u"damaged.sk1"_s);
    QVERIFY(writeAll(file, record({15, 1, 0, 1}, values + QList<double>{1, 1})));
    Frame f;
    QCOMPARE(f.model.press(u"Button5"_s, file).error,
        u"ファイル「%1」は壁量ファイルとして読めません。\n「2階 Y方向 左側の存在壁量」の値が数値ではありません（有限の数値が必要です）。"_s
            .arg(QDir::toNativeSeparators(file)));

    QVERIFY(writeAll(file,
        record({15, 1, 0, 1}, numbers(2, 0.25) + QList<double>{1, std::numeric_limits<double>::infinity()})));
    const QString error = f.model.press(u"Button5"_s, file).error;
    QVERIFY2(error.endsWith(u"「暴風時割増率」の値が数値ではありません（有限の数値が必要です）。"_s),
        qPrintable(error));
}

void TestTimberWallFile::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("missing folder") << u"missing"_s;
    QTest::newRow("folder in the way") << u"folder"_s;
    QTest::newRow("disk full") << u"full"_s;
}

void TestTimberWallFile::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, how);

    QString file = path(u"old.sk1"_s);
    const QByteArray old = record({15, 1, 0, 1}, numbers(9, 1) + QList<double>{1, 1});
    QVERIFY(writeAll(file, old));
    if (how == u"missing")
        file = path(u"no/such/folder/new.sk1"_s);
    else if (how == u"folder")
        file = dir();

    Frame f;
    f.model.setText(u"SaEdit7"_s, u"55"_s);
    ActionResult r;
    if (how == u"full") {
#ifdef Q_OS_LINUX
        // Files may not grow past 100 bytes while saving, as on a full disk.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 100;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        r = f.model.press(u"Button4"_s, file);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
#else
        QSKIP("needs a file size limit");
#endif
    } else {
        r = f.model.press(u"Button4"_s, file);
    }
    QVERIFY2(r.error.contains(u"保存できませんでした"_s), qPrintable(r.error));
    QCOMPARE(readAll(path(u"old.sk1"_s)), old);
    QCOMPARE(QDir(dir()).entryList(QDir::Files), QStringList{u"old.sk1"_s});
    QCOMPARE(f.text(u"SaEdit7"_s), u"55"_s);
}

void TestTimberWallFile::saveDialogName()
{
    Frame f;
    WallTab &wall = f.model.wall();
    QCOMPARE(wall.saveFileName(), u"無題"_s);

    // Cancelled dialogs change nothing.
    const QStringList before = snapshot(f.model);
    QCOMPARE(f.model.press(u"Button4"_s).error, QString());
    QCOMPARE(f.model.press(u"Button5"_s).error, QString());
    QCOMPARE(snapshot(f.model), before);
    QCOMPARE(wall.saveFileName(), u"無題"_s);
    QVERIFY(QDir(dir()).isEmpty());

    const QString saved = path(u"a.sk1"_s);
    f.model.press(u"Button4"_s, saved);
    QCOMPARE(wall.saveFileName(), saved);

    const QString opened = path(u"b.sk1"_s);
    QVERIFY(QFile::copy(saved, opened));
    Frame g;
    g.model.press(u"Button5"_s, opened);
    QCOMPARE(g.model.wall().saveFileName(), opened);
}

QTEST_GUILESS_MAIN(TestTimberWallFile)
#include "tst_timber_wallfile.moc"
