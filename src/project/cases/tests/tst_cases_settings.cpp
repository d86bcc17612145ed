#include "form/IniFile.h"
#include "form/Settings.h"
#include "opening/OpeningFrameModel.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every field by "Section/key", as the file names them.
double field(const AppState &s, const QString &name)
{
    const OpeningOutputSettings &h = s.openingOutput;
    const SiteSettings &k = s.site;
    const TimberOutputSettings &z = s.timberOutput;
    const QHash<QString, double> all{
        {u"HouCheckData/h1"_s, h.styleNumber},
        {u"HouCheckData/h2"_s, h.lineSpacing},
        {u"HouCheckData/h3"_s, h.yDistance},
        {u"HouCheckData/h4"_s, h.xDistance},
        {u"HouCheckData/h5"_s, h.scale},
        {u"SikichiData/s1"_s, k.coordinateUnit},
        {u"SikichiData/s2"_s, k.drawCircle},
        {u"SikichiData/s3"_s, k.linePen},
        {u"SikichiData/s4"_s, k.lineType},
        {u"SikichiData/s5"_s, k.circlePen},
        {u"SikichiData/s6"_s, k.circleType},
        {u"SikichiData/s7"_s, k.circleRadius},
        {u"SikichiData/s8"_s, k.scale},
        {u"SuzikaiData/h1"_s, z.styleNumber},
        {u"SuzikaiData/h2"_s, z.lineSpacing},
        {u"SuzikaiData/h3"_s, z.yDistance},
        {u"SuzikaiData/h4"_s, z.xDistance},
        {u"SuzikaiData/h5"_s, z.scale},
        {u"SuzikaiData/h6"_s, z.calculationType},
    };
    return all.value(name, -12345);
}

const QByteArray kFirstRun
    = "[HouCheckData]\r\nh1=2\r\nh2=6\r\nh3=1\r\nh4=2\r\nh5=100\r\n"
      "[SikichiData]\r\ns1=1\r\ns2=0\r\ns3=1\r\ns4=1\r\ns5=1\r\ns6=1\r\ns7=16\r\ns8=100\r\n"
      "[SuzikaiData]\r\nh1=2\r\nh2=6\r\nh3=1\r\nh4=2\r\nh5=100\r\nh6=0\r\n";

// Permission bits do not bind root; Windows has no such user.
bool superUser()
{
#ifdef Q_OS_WIN
    return false;
#else
    return geteuid() == 0;
#endif
}

#ifndef Q_OS_WIN
// Lowers the process's file size limit for one scope, so that writes fail
// as on a full disk; root is bound by it too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};
#endif

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithoutFile();
    void readsValue_data();
    void readsValue();
    void everyKeyReachesItsField();
    void firstRunFileBytes();
    void handEditedSiteSettingsWrittenBack();
    void keepsOtherContent();
    void encodings_data();
    void encodings();
    void utf16OddByteStaysLast();
    void integerLimits_data();
    void integerLimits();
    void printDataRoundTrip();
    void largestNumbersRoundTrip();
    void bytesAsFile_data();
    void bytesAsFile();
    void iniEdits_data();
    void iniEdits();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void settingsPath_data();
    void settingsPath();

private:
    QTemporaryDir m_dir;
};

void TestSettings::defaultsWithoutFile()
{
    AppState state;
    state.openingOutput.scale = 50;
    state.site.circleRadius = 3;
    state.timberOutput.calculationType = 1;
    LoadSettings(m_dir.filePath(u"missing.ini"_s), state);
    QCOMPARE(state.openingOutput.styleNumber, 2);
    QCOMPARE(state.openingOutput.lineSpacing, 6.0);
    QCOMPARE(state.openingOutput.yDistance, 1.0);
    QCOMPARE(state.openingOutput.xDistance, 2.0);
    QCOMPARE(state.openingOutput.scale, 100.0);
    QCOMPARE(state.site.circleRadius, 16.0);
    QCOMPARE(state.timberOutput.calculationType, 0);

    // A folder where the file should be reads as no file.
    AppState other;
    other.timberOutput.scale = 7;
    LoadSettings(m_dir.path(), other);
    QCOMPARE(other.timberOutput.scale, 100.0);
}

void TestSettings::readsValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("expected");

    QTest::newRow("h3 7.5") << QByteArray("[HouCheckData]\r\nh3=7.5\r\n") << u"HouCheckData/h3"_s << 7.5;
    QTest::newRow("LF, blanks, case, BOM")
        << QByteArray("\xEF\xBB\xBF  [ houcheckDATA ]\n\t H3 =  7.5 \n") << u"HouCheckData/h3"_s << 7.5;
    QTest::newRow("no final line end") << QByteArray("[SuzikaiData]\r\nh6=1") << u"SuzikaiData/h6"_s << 1.0;
    QTest::newRow("quoted") << QByteArray("[HouCheckData]\r\nh5=\"50\"\r\n") << u"HouCheckData/h5"_s << 50.0;
    QTest::newRow("exponent") << QByteArray("[SikichiData]\r\ns7=1.5e1\r\n") << u"SikichiData/s7"_s << 15.0;
    QTest::newRow("negative int") << QByteArray("[SikichiData]\r\ns2=-3\r\n") << u"SikichiData/s2"_s << -3.0;
    QTest::newRow("style out of range kept")
        << QByteArray("[HouCheckData]\r\nh1=99\r\n") << u"HouCheckData/h1"_s << 99.0;
    QTest::newRow("first duplicate wins")
        << QByteArray("[HouCheckData]\r\nh2=8\r\nh2=9\r\n[HouCheckData]\r\nh2=10\r\n") << u"HouCheckData/h2"_s
        << 8.0;
    QTest::newRow("commented out") << QByteArray("[HouCheckData]\r\n;h2=8\r\n") << u"HouCheckData/h2"_s
                                   << 6.0;
    QTest::newRow("other section's key")
        << QByteArray("[SuzikaiData]\r\nh3=9\r\n") << u"HouCheckData/h3"_s << 1.0;
    QTest::newRow("key before any section")
        << QByteArray("h3=9\r\n[HouCheckData]\r\n") << u"HouCheckData/h3"_s << 1.0;
    QTest::newRow("empty value") << QByteArray("[HouCheckData]\r\nh2=\r\n") << u"HouCheckData/h2"_s << 6.0;
    QTest::newRow("text") << QByteArray("[HouCheckData]\r\nh2=abc\r\n") << u"HouCheckData/h2"_s << 6.0;
    QTest::newRow("comma decimal") << QByteArray("[HouCheckData]\r\nh2=1,5\r\n") << u"HouCheckData/h2"_s
                                   << 6.0;
    QTest::newRow("trailing comment")
        << QByteArray("[HouCheckData]\r\nh2=7 ; x\r\n") << u"HouCheckData/h2"_s << 6.0;
    QTest::newRow("overflow") << QByteArray("[HouCheckData]\r\nh5=1e999\r\n") << u"HouCheckData/h5"_s
                              << 100.0;
    QTest::newRow("integer with point")
        << QByteArray("[HouCheckData]\r\nh1=3.0\r\n") << u"HouCheckData/h1"_s << 2.0;
    QTest::newRow("integer too big") << QByteArray("[SuzikaiData]\r\nh6=99999999999\r\n")
                                     << u"SuzikaiData/h6"_s << 0.0;
}

void TestSettings::readsValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(double, expected);
    const QString path = m_dir.filePath(u"read.ini"_s);
    QVERIFY(writeAll(path, file));
    AppState state;
    LoadSettings(path, state);
    QCOMPARE(field(state, key), expected);
}

void TestSettings::everyKeyReachesItsField()
{
    // Distinct values, so that a swapped key shows.
    const QString path = m_dir.filePath(u"all.ini"_s);
    QVERIFY(writeAll(path,
        "[SuzikaiData]\nh1=31\nh2=32.5\nh3=33.5\nh4=34.5\nh5=35.5\nh6=36\n"
        "[SikichiData]\ns1=21\ns2=22\ns3=23\ns4=24\ns5=25\ns6=26\ns7=27.5\ns8=28.5\n"
        "[HouCheckData]\nh1=11\nh2=12.5\nh3=13.5\nh4=14.5\nh5=15.5\n"));
    AppState state;
    LoadSettings(path, state);
    const QStringList sections{u"HouCheckData"_s, u"SikichiData"_s, u"SuzikaiData"_s};
    const QList<QStringList> keys{{u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"h5"_s},
        {u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s, u"s5"_s, u"s6"_s, u"s7"_s, u"s8"_s},
        {u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"h5"_s, u"h6"_s}};
    const QList<QList<double>> expected{
        {11, 12.5, 13.5, 14.5, 15.5}, {21, 22, 23, 24, 25, 26, 27.5, 28.5}, {31, 32.5, 33.5, 34.5, 35.5, 36}};
    for (int s = 0; s < sections.size(); ++s) {
        for (int k = 0; k < keys[s].size(); ++k) {
            const QString name = sections[s] + u'/' + keys[s][k];
            QVERIFY2(field(state, name) == expected[s][k], qPrintable(name));
        }
    }
}

void TestSettings::firstRunFileBytes()
{
    const QString path = m_dir.filePath(u"sub/first.ini"_s);
    AppState state;
    LoadSettings(path, state);
    QString error;
    QVERIFY(SaveSettings(path, state, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(readAll(path), kFirstRun);

    // Saving again what was read changes nothing.
    AppState again;
    LoadSettings(path, again);
    QVERIFY(SaveSettings(path, again));
    QCOMPARE(readAll(path), kFirstRun);
}

void TestSettings::handEditedSiteSettingsWrittenBack()
{
    const QString path = m_dir.filePath(u"site.ini"_s);
    QVERIFY(writeAll(
        path, "[SikichiData]\r\ns1=3\r\ns2=x\r\ns3=4\r\ns4=5\r\ns5=6\r\ns6=7\r\ns7=12.25\r\ns8=0.1\r\n"));
    AppState state;
    LoadSettings(path, state);
    state.openingOutput.scale = 50;
    state.timberOutput.lineSpacing = 5.0 / 6.0;
    QVERIFY(SaveSettings(path, state));
    QCOMPARE(readAll(path),
        QByteArray("[SikichiData]\r\ns1=3\r\ns2=0\r\ns3=4\r\ns4=5\r\ns5=6\r\ns6=7\r\ns7=12.25\r\ns8=0.1\r\n"
                   "[HouCheckData]\r\nh1=2\r\nh2=6\r\nh3=1\r\nh4=2\r\nh5=50\r\n"
                   "[SuzikaiData]\r\nh1=2\r\nh2=0.833333333333333\r\nh3=1\r\nh4=2\r\nh5=100\r\nh6=0\r\n"));
}

void TestSettings::keepsOtherContent()
{
    // Another program's section in Shift-JIS, comments, blank lines, a key
    // spelt in other case and a missing key: updated in place, the rest kept.
    const QString path = m_dir.filePath(u"mixed.ini"_s);
    QVERIFY(writeAll(path,
        "; settings\n[Other]\nname=\x93\xfa\x96\x7b\n\n"
        "[houcheckdata]\n H2 = 8 \nh1=3\nextra=yes\n\n"
        "[SikichiData]\ns1=1\ns2=0\ns3=1\ns4=1\ns5=1\ns6=1\ns7=16\ns8=100\n"
        "[SuzikaiData]\nh1=2\nh2=6\nh3=1\nh4=2\nh5=100\nh6=1\n[Tail]\nk=v"));
    AppState state;
    LoadSettings(path, state);
    QCOMPARE(state.openingOutput.lineSpacing, 8.0);
    QCOMPARE(state.timberOutput.calculationType, 1);
    state.openingOutput.lineSpacing = 7.5;
    QVERIFY(SaveSettings(path, state));
    // The file's LF line ends stay, new keys take them too, and the last
    // line stays without one.
    QCOMPARE(readAll(path),
        QByteArray("; settings\n[Other]\nname=\x93\xfa\x96\x7b\n\n"
                   "[houcheckdata]\nH2=7.5\nh1=3\nextra=yes\nh3=1\nh4=2\nh5=100\n\n"
                   "[SikichiData]\ns1=1\ns2=0\ns3=1\ns4=1\ns5=1\ns6=1\ns7=16\ns8=100\n"
                   "[SuzikaiData]\nh1=2\nh2=6\nh3=1\nh4=2\nh5=100\nh6=1\n[Tail]\nk=v"));

    // A BOM stays.
    QVERIFY(writeAll(path, "\xEF\xBB\xBF[HouCheckData]\r\nh1=2\r\n"));
    QVERIFY(SaveSettings(path, AppState{}));
    QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBF") + kFirstRun);
}

namespace {

QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar ch : text) {
        const char lo = char(ch.unicode() & 0xFF);
        const char hi = char(ch.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

} // namespace

// A file as a Windows editor saves it is read, and written back in its own
// encoding with nothing else changed: a character whose code unit holds the
// byte 0x0A (U+0A0A, U+4E0A 上) gets no CR put before it.
void TestSettings::encodings_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8") << u"utf8"_s;
    QTest::newRow("UTF-8 with BOM") << u"utf8bom"_s;
    QTest::newRow("UTF-16 LE") << u"le"_s;
    QTest::newRow("UTF-16 BE") << u"be"_s;
}

void TestSettings::encodings()
{
    QFETCH(QString, encoding);
    const auto encode = [&](const QString &text) {
        if (encoding == u"le" || encoding == u"be")
            return utf16(text, encoding == u"le");
        return (encoding == u"utf8bom" ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    };
    const QString before = u"; 上書き注意 \u0A0A\r\n[Other]\nname=上野\r\n"
                           "[HouCheckData]\r\nh3=7.5\r\nh5=200\r\n[PrintData]\r\nBukkenmei=\"上田邸\"\r\n"_s;
    const QString path = m_dir.filePath(u"encoded.ini"_s);
    QVERIFY(writeAll(path, encode(before)));

    AppState state;
    LoadSettings(path, state);
    QCOMPARE(state.openingOutput.yDistance, 7.5);
    QCOMPARE(state.openingOutput.scale, 200.0);
    QCOMPARE(state.print.projectName, u"上田邸"_s);

    state.openingOutput.scale = 50;
    QVERIFY(SaveSettings(path, state));
    const QString after
        = u"; 上書き注意 \u0A0A\r\n[Other]\nname=上野\r\n"
          "[HouCheckData]\r\nh3=7.5\r\nh5=50\r\nh1=2\r\nh2=6\r\nh4=2\r\n"
          "[PrintData]\r\nBukkenmei=\"上田邸\"\r\nDxfVersion=0\r\nDxfScale=0\r\n"
          "[SikichiData]\r\ns1=1\r\ns2=0\r\ns3=1\r\ns4=1\r\ns5=1\r\ns6=1\r\ns7=16\r\ns8=100\r\n"
          "[SuzikaiData]\r\nh1=2\r\nh2=6\r\nh3=1\r\nh4=2\r\nh5=100\r\nh6=0\r\n"_s;
    QCOMPARE(readAll(path), encode(after));
}

// Integers at the limits pass through both frames' start and tab change
// and are saved back as read; a style number outside 1..60 leaves the
// hidden style list without a selection, which writes nothing back.
// A UTF-16 file whose last byte is half a unit: lines added on save go
// before that byte, so the file still reads the same and a second save
// changes nothing.
void TestSettings::utf16OddByteStaysLast()
{
    for (const bool le : {true, false}) {
        const QByteArray file = utf16(u"[HouCheckData]\r\nh3=7.5"_s, le) + 'x';
        const QString path = m_dir.filePath(u"odd.ini"_s);
        QVERIFY(writeAll(path, file));
        AppState first;
        LoadSettings(path, first);
        QVERIFY(SaveSettings(path, first));
        const QByteArray once = readAll(path);
        QVERIFY(once.endsWith('x'));
        QCOMPARE(once.size() % 2, 1);
        AppState second;
        LoadSettings(path, second);
        QCOMPARE(second.openingOutput.yDistance, 7.5);
        QVERIFY(SaveSettings(path, second));
        QCOMPARE(readAll(path), once);
    }
}

void TestSettings::integerLimits_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("lowest") << QByteArray("-2147483648") << QByteArray("-2147483648");
    QTest::newRow("highest") << QByteArray("2147483647") << QByteArray("2147483647");
    QTest::newRow("zero") << QByteArray("0") << QByteArray("0");
    QTest::newRow("61") << QByteArray("61") << QByteArray("61");
    QTest::newRow("beyond: the default") << QByteArray("2147483648") << QByteArray();
}

void TestSettings::integerLimits()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, saved);
    const QString path = m_dir.filePath(u"limits.ini"_s);
    QByteArray file = "[HouCheckData]\r\nh1=" + value + "\r\n[SikichiData]\r\n";
    for (char k = '1'; k <= '6'; ++k)
        file += QByteArray("s") + k + '=' + value + "\r\n";
    file += "[SuzikaiData]\r\nh1=" + value + "\r\nh6=" + value + "\r\n";
    QVERIFY(writeAll(path, file));

    AppState state;
    LoadSettings(path, state);
    MemoryClipboard clipboard;
    {
        OpeningFrameModel opening(state, clipboard);
        QCOMPARE(opening.start().error, QString());
        QCOMPARE(opening.changeTab(u"TabSheet4"_s).error, QString());
    }
    {
        TimberFrameModel timber(state, clipboard);
        QCOMPARE(timber.start().error, QString());
        QCOMPARE(timber.changeTab(u"TabSheet3"_s).error, QString());
    }
    QVERIFY(SaveSettings(path, state));
    const QByteArray written = readAll(path);
    const QList<QByteArray> keys{
        "[HouCheckData]\r\nh1=", "s1=", "s2=", "s3=", "s4=", "s5=", "s6=", "[SuzikaiData]\r\nh1=", "h6="};
    const QList<QByteArray> defaults{"2", "1", "0", "1", "1", "1", "1", "2", "0"};
    for (int i = 0; i < keys.size(); ++i) {
        const QByteArray expected = keys[i] + (saved.isEmpty() ? defaults[i] : saved) + "\r\n";
        QVERIFY2(written.contains(expected), expected.constData());
    }
}

void TestSettings::printDataRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sk1.ini"_s);
    AppState state;
    state.print.projectName = u"山田邸 \"新築\""_s;
    state.print.DxfVersion = 1;
    state.print.DxfScale = 1;
    QVERIFY(SaveSettings(path, state));
    QVERIFY(readAll(path).contains(
        "[PrintData]\r\nBukkenmei=\"山田邸 \"新築\"\"\r\nDxfVersion=1\r\nDxfScale=1\r\n"));
    AppState back;
    LoadSettings(path, back);
    QCOMPARE(back.print.projectName, state.print.projectName);
    QCOMPARE(back.print.DxfVersion, 1);
    QCOMPARE(back.print.DxfScale, 1);

    // Values the menus cannot give fall back to the defaults.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[PrintData]\r\nDxfVersion=7\r\nDxfScale=-1\r\n");
    f.close();
    LoadSettings(path, back);
    QCOMPARE(back.print.DxfVersion, 0);
    QCOMPARE(back.print.DxfScale, 0);
    QVERIFY(back.print.projectName.isEmpty());
}

// Written with 15 digits the largest doubles would read back as too large
// and fall back to their defaults.
void TestSettings::largestNumbersRoundTrip()
{
    const QString path = m_dir.filePath(u"large.ini"_s);
    const double max = std::numeric_limits<double>::max();
    AppState state;
    state.openingOutput.lineSpacing = max;
    state.site.circleRadius = -max;
    state.timberOutput.scale = 1.7976931348623e308; // 15 digits that read back: written as before
    QVERIFY(SaveSettings(path, state));
    AppState back;
    LoadSettings(path, back);
    QCOMPARE(back.openingOutput.lineSpacing, max);
    QCOMPARE(back.site.circleRadius, -max);
    QCOMPARE(back.timberOutput.scale, 1.7976931348623e308);
    QVERIFY(readAll(path).contains("\r\nh5=1.7976931348623e+308\r\n"));
}

// Fed a file already read (as the fuzz target feeds them bytes), the
// records read and write exactly what the file functions do with a file
// holding the same bytes.
void TestSettings::bytesAsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("first run") << kFirstRun;
    QTest::newRow("values, other content, no last line end")
        << QByteArray("; c\n[Other]\nname=\x93\xfa\n[houcheckdata]\n H2 = 8 \nh1=3\n[SikichiData]\ns7=1.5e1\n"
                      "[PrintData]\nBukkenmei=\" a \"\nDxfVersion=1\n[SuzikaiData]\nh6=1");
    QTest::newRow("BOM, CRLF") << QByteArray("\xEF\xBB\xBF[HouCheckData]\r\nh5=50\r\n");
    QTest::newRow("UTF-16 LE, odd byte") << utf16(u"[SuzikaiData]\r\nh3=9\r\n"_s, true) + 'x';
    QTest::newRow("UTF-16 BE") << utf16(u"[SikichiData]\nS2=4\n"_s, false);
}

void TestSettings::bytesAsFile()
{
    QFETCH(QByteArray, file);
    const QString path = m_dir.filePath(u"bytes.ini"_s);
    QVERIFY(writeAll(path, file));
    AppState fromFile;
    LoadSettings(path, fromFile);
    IniFile ini;
    ini.parse(file);
    AppState fromBytes;
    fromBytes.site.circleRadius = -1; // every field is set, not only those in the file
    LoadSettings(ini, fromBytes);
    for (const QString &name : {u"HouCheckData/h1"_s, u"HouCheckData/h2"_s, u"HouCheckData/h3"_s,
             u"HouCheckData/h4"_s, u"HouCheckData/h5"_s, u"SikichiData/s1"_s, u"SikichiData/s2"_s,
             u"SikichiData/s3"_s, u"SikichiData/s4"_s, u"SikichiData/s5"_s, u"SikichiData/s6"_s,
             u"SikichiData/s7"_s, u"SikichiData/s8"_s, u"SuzikaiData/h1"_s, u"SuzikaiData/h2"_s,
             u"SuzikaiData/h3"_s, u"SuzikaiData/h4"_s, u"SuzikaiData/h5"_s, u"SuzikaiData/h6"_s})
        QVERIFY2(field(fromBytes, name) == field(fromFile, name), qPrintable(name));
    QCOMPARE(fromBytes.print.projectName, fromFile.print.projectName);
    QCOMPARE(fromBytes.print.DxfVersion, fromFile.print.DxfVersion);
    QCOMPARE(fromBytes.print.DxfScale, fromFile.print.DxfScale);

    // A changed value and the print section written over the same content.
    fromFile.timberOutput.lineSpacing = 5.0 / 6.0;
    fromFile.print.projectName = u"上田邸"_s;
    QVERIFY(SaveSettings(path, fromFile));
    WriteSettings(ini, fromFile);
    QCOMPARE(ini.toBytes(), readAll(path));
}

// Edits one after another land in the right section however the lines
// before them moved: keys added above later headers, a new section at the
// end, duplicate sections (the first is the one), keys in another case.
void TestSettings::iniEdits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("edits"); // "Section/key=value"
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("keys above later headers")
        << QByteArray("[A]\nx=1\n\n[B]\ny=2\n[a]\nz=3\n")
        << QStringList{u"A/z=9"_s, u"B/w=5"_s, u"A/v=8"_s, u"b/Y=6"_s}
        << QByteArray("[A]\nx=1\nz=9\nv=8\n\n[B]\ny=6\nw=5\n[a]\nz=3\n");
    QTest::newRow("new section, then an older one")
        << QByteArray("; c\r\n[B]\r\ny=2") << QStringList{u"C/k=1"_s, u"B/q=3"_s, u"C/k=2"_s, u"C/m=4"_s}
        << QByteArray("; c\r\n[B]\r\ny=2\r\nq=3\r\n[C]\r\nk=2\r\nm=4\r\n");
    QTest::newRow("keys before any section stay out")
        << QByteArray("k=0\n[S]\n") << QStringList{u"S/k=1"_s, u"T/k=2"_s, u"S/j=3"_s}
        << QByteArray("k=0\n[S]\nk=1\nj=3\n[T]\nk=2\n");
}

void TestSettings::iniEdits()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, edits);
    QFETCH(QByteArray, expected);
    IniFile ini;
    ini.parse(file);
    for (const QString &edit : edits) {
        const qsizetype slash = edit.indexOf(u'/');
        const qsizetype eq = edit.indexOf(u'=');
        ini.setValue(edit.left(slash), edit.mid(slash + 1, eq - slash - 1), edit.mid(eq + 1));
        QString back;
        QVERIFY2(ini.value(edit.left(slash), edit.mid(slash + 1, eq - slash - 1), &back), qPrintable(edit));
        QCOMPARE(back, edit.mid(eq + 1));
    }
    QCOMPARE(ini.toBytes(), expected);
}

void TestSettings::failedSaveKeepsOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read-only folder") << u"readonly"_s;
    QTest::newRow("folder is a file") << u"notfolder"_s;
    QTest::newRow("write fails midway") << u"limit"_s;
    QTest::newRow("old file unreadable") << u"unreadable"_s;
    QTest::newRow("folder refuses new files") << u"proc"_s;
}

void TestSettings::failedSaveKeepsOldFile()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QByteArray old = "[HouCheckData]\r\nh1=5\r\n[Mine]\r\nkeep=1\r\n";
    QString path = dir.filePath(u"sk1.ini"_s);
    AppState state;
    state.openingOutput.scale = 30;
    QString error;
    bool saved = true;

#ifdef Q_OS_WIN
    // Windows ignores the read-only attribute of a folder, has no write-only
    // files, no per-process file size limit and no /proc.
    if (how != u"notfolder")
        QSKIP("no such permission or limit on Windows");
#endif
    if (how == u"readonly") {
        if (superUser())
            QSKIP("root writes into read-only folders");
        QVERIFY(writeAll(path, old));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        saved = SaveSettings(path, state, &error);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else if (how == u"notfolder") {
        QVERIFY(writeAll(dir.filePath(u"plain"_s), old));
        path = dir.filePath(u"plain/sk1.ini"_s);
        saved = SaveSettings(path, state, &error);
        QCOMPARE(readAll(dir.filePath(u"plain"_s)), old);
    } else if (how == u"limit") {
        QVERIFY(writeAll(path, old));
#ifndef Q_OS_WIN
        FileSizeLimit limit(64);
        saved = SaveSettings(path, state, &error);
#endif
    } else if (how == u"proc") {
        path = u"/proc/sk1-settings-test.ini"_s;
        saved = SaveSettings(path, state, &error);
    } else {
        QVERIFY(writeAll(path, old));
        if (superUser())
            QSKIP("root reads unreadable files");
        QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        saved = SaveSettings(path, state, &error);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    QVERIFY(!saved);
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY2(error.contains(u"設定"_s), qPrintable(error));
    // The system's reason, never Qt's placeholder.
    QVERIFY2(!error.contains(u"Unknown error"_s), qPrintable(error));
    if (how == u"limit")
        QVERIFY2(error.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(error));
    if (how == u"proc")
        return;
    if (how != u"notfolder")
        QCOMPARE(readAll(path), old);
    // No temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettings::settingsPath_data()
{
    QTest::addColumn<QString>("exeName");
    QTest::addColumn<QString>("folderState"); // writable, missing, readonly, readonlyfile
    QTest::addColumn<bool>("beside");
    QTest::addColumn<QString>("iniName");

    QTest::newRow("windows exe") << u"sk1.exe"_s << u"writable"_s << true << u"sk1.ini"_s;
    QTest::newRow("no extension") << u"sk1"_s << u"writable"_s << true << u"sk1.ini"_s;
    QTest::newRow("dots in name") << u"sk1.v2.exe"_s << u"writable"_s << true << u"sk1.v2.ini"_s;
    QTest::newRow("folder missing") << u"sk1"_s << u"missing"_s << false << u"sk1.ini"_s;
    QTest::newRow("read-only folder") << u"sk1.exe"_s << u"readonly"_s << false << u"sk1.ini"_s;
    QTest::newRow("read-only file") << u"sk1"_s << u"readonlyfile"_s << false << u"sk1.ini"_s;
}

void TestSettings::settingsPath()
{
    QFETCH(QString, exeName);
    QFETCH(QString, folderState);
    QFETCH(bool, beside);
    QFETCH(QString, iniName);

    QTemporaryDir dir;
    const QString exeFolder = dir.filePath(u"bin"_s);
    const QString fallback = dir.filePath(u"config/SK1"_s);
    if (folderState != u"missing")
        QVERIFY(QDir().mkpath(exeFolder));
    if (folderState.startsWith(u"readonly") && superUser())
        QSKIP("root writes anywhere");
#ifdef Q_OS_WIN
    if (folderState == u"readonly")
        QSKIP("Windows ignores the read-only attribute of a folder");
#endif
    if (folderState == u"readonlyfile") {
        QVERIFY(writeAll(exeFolder + u'/' + iniName, "x"));
        QVERIFY(QFile::setPermissions(exeFolder + u'/' + iniName, QFile::ReadOwner));
    }
    if (folderState == u"readonly")
        QVERIFY(QFile::setPermissions(exeFolder, QFile::ReadOwner | QFile::ExeOwner));

    const QString chosen = ChooseSettingsPath(exeFolder + u'/' + exeName, fallback);
    QFile::setPermissions(exeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(chosen, (beside ? exeFolder : fallback) + u'/' + iniName);
    // The choice leaves nothing behind.
    if (folderState == u"writable")
        QCOMPARE(
            QDir(exeFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_cases_settings.moc"
