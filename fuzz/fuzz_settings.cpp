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
#include <cstring>

namespace {

std::array<int, 11> ints(const AppState &s)
{
    const Thoucheck &h = s.Myhoucheck;
    const TSikichi &k = s.MySikichi;
    const TSuzikai &z = s.MySuzikai;
    return {h.Moziout_No, k.ZA_tani, k.En_Draw, k.SenPen_No, k.SenTyp_No, k.EnPen_No, k.EnTyp_No, z.Moziout_No,
        z.Keisan_Typ, s.MyPrint.DxfVersion, s.MyPrint.DxfScale};
}

std::array<double, 10> doubles(const AppState &s)
{
    const Thoucheck &h = s.Myhoucheck;
    const TSikichi &k = s.MySikichi;
    const TSuzikai &z = s.MySuzikai;
    return {h.mozi_pitch, h.Mozix_aki, h.Moziy_aki, h.Scale_out, k.En_r, k.Scale_out, z.mozi_pitch, z.Mozix_aki,
        z.Moziy_aki, z.Scale_out};
}

// The same values as the file writes them: a value read may carry more
// digits than are written. Formatted only when the bits differ.
bool sameValues(const AppState &a, const AppState &b)
{
    const std::array<double, 10> x = doubles(a);
    const std::array<double, 10> y = doubles(b);
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::memcmp(&x[i], &y[i], sizeof x[i]) != 0 && Number::general(x[i]) != Number::general(y[i]))
            return false;
    }
    return ints(a) == ints(b) && a.MyPrint.Bukkenmei == b.MyPrint.Bukkenmei;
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
    FUZZ_CHECK(sameValues(second, first));
    WriteSettings(reread, second);
    FUZZ_CHECK(reread.toBytes() == once);
    return 0;
}
