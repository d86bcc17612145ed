// The settings readers alone, from memory: the ini layer gives back what
// it read byte for byte; the records read, written into the same file and
// read again are the same (numbers as the file writes them), and writing
// them again changes nothing more. Each input is parsed twice at most:
// the readers are fast, the ASan allocations around them are not.
#include "FuzzSupport.h"

#include "form/IniFile.h"
#include "form/Settings.h"
#include "input/Number.h"

#include <array>
#include <cstring>

namespace {

std::array<int, 11> ints(const AppState &s)
{
    const OpeningOutputSettings &h = s.openingOutput;
    const SiteSettings &k = s.site;
    const TimberOutputSettings &z = s.timberOutput;
    return {h.styleNumber, k.coordinateUnit, k.drawCircle, k.linePen, k.lineType, k.circlePen, k.circleType, z.styleNumber,
        z.calculationType, s.print.DxfVersion, s.print.DxfScale};
}

std::array<double, 10> doubles(const AppState &s)
{
    const OpeningOutputSettings &h = s.openingOutput;
    const SiteSettings &k = s.site;
    const TimberOutputSettings &z = s.timberOutput;
    return {h.lineSpacing, h.yDistance, h.xDistance, h.scale, k.circleRadius, k.scale, z.lineSpacing, z.yDistance,
        z.xDistance, z.scale};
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
    return ints(a) == ints(b) && a.print.projectName == b.print.projectName;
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
