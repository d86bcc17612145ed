// The settings file on disk, as the program reads and saves it: any bytes
// load without harm; what was read, saved and read again is the same
// (numbers as the file writes them), and saving twice changes nothing more.
// A file per input (in memory where the system has it): fuzz_settings
// fuzzes the same readers from the bytes, much faster.
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "app/Settings.h"
#include "input/Number.h"

#include <QFile>

namespace {

QStringList values(const AppState &s)
{
    auto d = [](double v) { return Number::general(v); };
    const Thoucheck &h = s.Myhoucheck;
    const TSikichi &k = s.MySikichi;
    const TSuzikai &z = s.MySuzikai;
    const TPrintData &p = s.MyPrint;
    return {QString::number(h.Moziout_No), d(h.mozi_pitch), d(h.Mozix_aki), d(h.Moziy_aki), d(h.Scale_out),
        QString::number(k.ZA_tani), QString::number(k.En_Draw), d(k.En_r), QString::number(k.SenPen_No),
        QString::number(k.SenTyp_No), QString::number(k.EnPen_No), QString::number(k.EnTyp_No),
        d(k.Scale_out), QString::number(z.Moziout_No), QString::number(z.Keisan_Typ), d(z.mozi_pitch),
        d(z.Mozix_aki), d(z.Moziy_aki), d(z.Scale_out), p.Bukkenmei, QString::number(p.DxfVersion),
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
