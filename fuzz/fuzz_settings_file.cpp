// The settings file on disk, as the program reads and saves it: any bytes
// load without harm; what was read, saved and read again is the same
// (numbers as the file writes them), and saving twice changes nothing more.
// A file per input (in memory where the system has it): fuzz_settings
// fuzzes the same readers from the bytes, much faster.
#include "FuzzSupport.h"

#include "form/IniFile.h"
#include "form/Settings.h"
#include "input/Number.h"

#include <QFile>

namespace {

QStringList values(const AppState &s)
{
    auto d = [](double v) { return Number::general(v); };
    const OpeningOutputSettings &h = s.openingOutput;
    const SiteSettings &k = s.site;
    const TimberOutputSettings &z = s.timberOutput;
    const PrintSettings &p = s.print;
    return {QString::number(h.styleNumber), d(h.lineSpacing), d(h.yDistance), d(h.xDistance), d(h.scale),
        QString::number(k.coordinateUnit), QString::number(k.drawCircle), d(k.circleRadius), QString::number(k.linePen),
        QString::number(k.lineType), QString::number(k.circlePen), QString::number(k.circleType),
        d(k.scale), QString::number(z.styleNumber), QString::number(z.calculationType), d(z.lineSpacing),
        d(z.yDistance), d(z.xDistance), d(z.scale), p.projectName, QString::number(p.DxfVersion),
        QString::number(p.DxfScale)};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 8192)
        return 0;
    const QByteArray bytes = fuzz::bytes(data, size);
    const QString path = fuzz::scratch() + u"/sk1.ini"_s;
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }

    AppState first;
    LoadSettings(path, first);
    QString error;
    FUZZ_CHECK(SaveSettings(path, first, &error));
    const QByteArray once = readAll(path);
    AppState second;
    LoadSettings(path, second);
    FUZZ_CHECK(values(second) == values(first));
    FUZZ_CHECK(SaveSettings(path, second, &error));
    FUZZ_CHECK(readAll(path) == once);

    // The ini layer alone: a rewrite of a rewrite is the rewrite.
    IniFile ini;
    ini.parse(bytes);
    const QByteArray rewritten = ini.toBytes();
    IniFile again;
    again.parse(rewritten);
    FUZZ_CHECK(again.toBytes() == rewritten);
    return 0;
}
