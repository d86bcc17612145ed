// The settings readers alone, from memory: the ini layer gives back what
// it read byte for byte; the records read, written into the same file and
// read again are the same (numbers as the file writes them), and writing
// them again changes nothing more. Each input is parsed twice at most:
// the readers are fast, the ASan allocations around them are not.
#include "FuzzSupport.h"

#include "app/IniFile.h"
#include "app/Settings.h"
#include "input/Number.h"

#include <array>

namespace {

struct Values
{
    std::array<int, 11> ints;
    QStringList doubles; // as written: a read value may carry more digits
    QString name;

    bool operator==(const Values &) const = default;
};

Values values(const AppState &s)
{
    auto d = [](double v) { return Number::general(v); };
    const Thoucheck &h = s.Myhoucheck;
    const TSikichi &k = s.MySikichi;
    const TSuzikai &z = s.MySuzikai;
    const TPrintData &p = s.MyPrint;
    return {{h.Moziout_No, k.ZA_tani, k.En_Draw, k.SenPen_No, k.SenTyp_No, k.EnPen_No, k.EnTyp_No, z.Moziout_No,
                z.Keisan_Typ, p.DxfVersion, p.DxfScale},
        {d(h.mozi_pitch), d(h.Mozix_aki), d(h.Moziy_aki), d(h.Scale_out), d(k.En_r), d(k.Scale_out),
            d(z.mozi_pitch), d(z.Mozix_aki), d(z.Moziy_aki), d(z.Scale_out)},
        p.Bukkenmei};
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

    IniFile ini;
    ini.parse(bytes);
    FUZZ_CHECK(ini.toBytes() == bytes);

    AppState first;
    LoadSettings(ini, first);
    WriteSettings(ini, first);
    const QByteArray once = ini.toBytes();

    IniFile reread;
    reread.parse(once);
    AppState second;
    LoadSettings(reread, second);
    FUZZ_CHECK(values(second) == values(first));
    WriteSettings(reread, second);
    FUZZ_CHECK(reread.toBytes() == once);
    return 0;
}
