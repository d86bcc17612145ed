#include "form/Settings.h"

#include "form/IniFile.h"
#include "input/Number.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kOpeningSection = u"HouCheckData"_s;
const QString kSiteSection = u"SikichiData"_s;
const QString kTimberSection = u"SuzikaiData"_s;
const QString kPrint = u"PrintData"_s;

void readInt(const IniFile &ini, const QString &section, const QString &key, int &field)
{
    QString text;
    int v = 0;
    if (ini.value(section, key, &text) && Number::tryInt(text, &v))
        field = v;
}

void readDouble(const IniFile &ini, const QString &section, const QString &key, double &field)
{
    QString text;
    double v = 0;
    if (ini.value(section, key, &text) && Number::tryDouble(text, &v) && std::isfinite(v))
        field = v;
}

void writeInt(IniFile &ini, const QString &section, const QString &key, int v)
{
    ini.setValue(section, key, QString::number(v));
}

void writeDouble(IniFile &ini, const QString &section, const QString &key, double v)
{
    // 15 digits round the largest doubles up past the largest one, which
    // would read back as nothing; those get the digits that read back.
    QString text = Number::general(v);
    double back = 0;
    if (!Number::tryDouble(text, &back) || !std::isfinite(back))
        text = Number::roundTrip(v);
    ini.setValue(section, key, text);
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// A folder where a new file can be created and renamed: tried rather than
// guessed from permission bits, which say nothing of read-only media or ACLs.
bool folderWritable(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + u"/.sk1-probe-XXXXXX"_s);
    return probe.open();
}

} // namespace

void LoadSettings(const IniFile &ini, AppState &state)
{
    state.openingOutput = OpeningOutputSettings{};
    state.site = SiteSettings{};
    state.timberOutput = TimberOutputSettings{};
    state.print = PrintSettings{};

    OpeningOutputSettings &h = state.openingOutput;
    readInt(ini, kOpeningSection, u"h1"_s, h.styleNumber);
    readDouble(ini, kOpeningSection, u"h2"_s, h.lineSpacing);
    readDouble(ini, kOpeningSection, u"h3"_s, h.yDistance);
    readDouble(ini, kOpeningSection, u"h4"_s, h.xDistance);
    readDouble(ini, kOpeningSection, u"h5"_s, h.scale);

    SiteSettings &s = state.site;
    readInt(ini, kSiteSection, u"s1"_s, s.coordinateUnit);
    readInt(ini, kSiteSection, u"s2"_s, s.drawCircle);
    readInt(ini, kSiteSection, u"s3"_s, s.linePen);
    readInt(ini, kSiteSection, u"s4"_s, s.lineType);
    readInt(ini, kSiteSection, u"s5"_s, s.circlePen);
    readInt(ini, kSiteSection, u"s6"_s, s.circleType);
    readDouble(ini, kSiteSection, u"s7"_s, s.circleRadius);
    readDouble(ini, kSiteSection, u"s8"_s, s.scale);

    TimberOutputSettings &z = state.timberOutput;
    readInt(ini, kTimberSection, u"h1"_s, z.styleNumber);
    readDouble(ini, kTimberSection, u"h2"_s, z.lineSpacing);
    readDouble(ini, kTimberSection, u"h3"_s, z.yDistance);
    readDouble(ini, kTimberSection, u"h4"_s, z.xDistance);
    readDouble(ini, kTimberSection, u"h5"_s, z.scale);
    readInt(ini, kTimberSection, u"h6"_s, z.calculationType);

    PrintSettings &p = state.print;
    ini.value(kPrint, u"Bukkenmei"_s, &p.projectName);
    readInt(ini, kPrint, u"DxfVersion"_s, p.DxfVersion);
    readInt(ini, kPrint, u"DxfScale"_s, p.DxfScale);
    if (p.DxfVersion != 0 && p.DxfVersion != 1)
        p.DxfVersion = 0;
    if (p.DxfScale != 0 && p.DxfScale != 1)
        p.DxfScale = 0;
}

void WriteSettings(IniFile &ini, const AppState &state)
{
    const OpeningOutputSettings &h = state.openingOutput;
    writeInt(ini, kOpeningSection, u"h1"_s, h.styleNumber);
    writeDouble(ini, kOpeningSection, u"h2"_s, h.lineSpacing);
    writeDouble(ini, kOpeningSection, u"h3"_s, h.yDistance);
    writeDouble(ini, kOpeningSection, u"h4"_s, h.xDistance);
    writeDouble(ini, kOpeningSection, u"h5"_s, h.scale);

    const SiteSettings &s = state.site;
    writeInt(ini, kSiteSection, u"s1"_s, s.coordinateUnit);
    writeInt(ini, kSiteSection, u"s2"_s, s.drawCircle);
    writeInt(ini, kSiteSection, u"s3"_s, s.linePen);
    writeInt(ini, kSiteSection, u"s4"_s, s.lineType);
    writeInt(ini, kSiteSection, u"s5"_s, s.circlePen);
    writeInt(ini, kSiteSection, u"s6"_s, s.circleType);
    writeDouble(ini, kSiteSection, u"s7"_s, s.circleRadius);
    writeDouble(ini, kSiteSection, u"s8"_s, s.scale);

    const TimberOutputSettings &z = state.timberOutput;
    writeInt(ini, kTimberSection, u"h1"_s, z.styleNumber);
    writeDouble(ini, kTimberSection, u"h2"_s, z.lineSpacing);
    writeDouble(ini, kTimberSection, u"h3"_s, z.yDistance);
    writeDouble(ini, kTimberSection, u"h4"_s, z.xDistance);
    writeDouble(ini, kTimberSection, u"h5"_s, z.scale);
    writeInt(ini, kTimberSection, u"h6"_s, z.calculationType);

    // The output section appears once something in it was chosen, so a
    // first run still writes exactly the three records.
    const PrintSettings &p = state.print;
    const bool present = ini.value(kPrint, u"Bukkenmei"_s, nullptr)
        || ini.value(kPrint, u"DxfVersion"_s, nullptr) || ini.value(kPrint, u"DxfScale"_s, nullptr);
    if (present || !p.projectName.isEmpty() || p.DxfVersion != 0 || p.DxfScale != 0) {
        // Quoted, so blanks at either end survive the reader's trimming.
        ini.setValue(kPrint, u"Bukkenmei"_s, u'"' + p.projectName + u'"');
        writeInt(ini, kPrint, u"DxfVersion"_s, p.DxfVersion);
        writeInt(ini, kPrint, u"DxfScale"_s, p.DxfScale);
    }
}

void LoadSettings(const QString &path, AppState &state)
{
    IniFile ini;
    // A file that fails half-way is not half read.
    if (!ini.load(path))
        ini = IniFile();
    LoadSettings(ini, state);
}

bool SaveSettings(const QString &path, const AppState &state, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    IniFile ini;
    // Other sections of an existing file are kept; one that cannot be read
    // is not replaced by a file without them.
    if (QFileInfo::exists(path) && !ini.load(path))
        return fail(
            error, u"設定ファイル「%1」を読み込めないため、設定を保存できませんでした。"_s.arg(shown));
    WriteSettings(ini, state);

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(error,
            u"設定ファイル「%1」を保存できませんでした。フォルダ「%2」を作れません。"_s.arg(
                shown, QDir::toNativeSeparators(folder)));

    // Written beside the old file and renamed over it, so a failed write
    // leaves the old file as it was. Unbuffered: a buffered QSaveFile may
    // commit a short file when only the final flush fails (a full disk).
    QSaveFile file(path);
    const QByteArray bytes = ini.toBytes();
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // A write cut short (a full disk) returns what it wrote without an
    // error; writing on makes the system name the reason.
    qint64 written = 0;
    while (ok && written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        ok = n > 0;
        written += qMax<qint64>(n, 0);
    }
    if (!ok || !file.commit()) {
        QString reason = file.errorString();
        if (file.error() == QFileDevice::NoError || reason.isEmpty())
            reason = u"%1 バイト中 %2 バイトしか書き込めませんでした"_s.arg(bytes.size()).arg(written);
        file.cancelWriting();
        return fail(error, u"設定ファイル「%1」を保存できませんでした。（%2）"_s.arg(shown, reason));
    }
    return true;
}

QString SettingsPathBesideExecutable(const QString &exePath)
{
    const QFileInfo exe(exePath);
    if (exe.suffix().isEmpty())
        return exe.absoluteFilePath() + u".ini"_s;
    return exe.absolutePath() + u'/' + exe.completeBaseName() + u".ini"_s;
}

QString ChooseSettingsPath(const QString &exePath, const QString &fallbackFolder)
{
    const QString beside = SettingsPathBesideExecutable(exePath);
    const QFileInfo file(beside);
    if (folderWritable(file.absolutePath()) && (!file.exists() || file.isWritable()))
        return beside;
    return QDir(fallbackFolder).absoluteFilePath(file.fileName());
}

QString UserSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/SK1"_s;
}
