// The stock reader, both as the dump reads a whole stock and as a frame
// reads one from the clipboard: a refusal carries a message and takes
// nothing over; an accepted stock holds the records it announces.
#include "FuzzSupport.h"

#include "stock/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "stock/TDDGObject.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray stock = fuzz::bytes(data, size);

    ParsedStock parsed;
    parsed.recordCount = -7;
    QString error;
    const bool ok = ParseStock(stock, &parsed, &error);
    if (!ok) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(parsed.recordCount == -7 && parsed.records.isEmpty() && parsed.lines.isEmpty());
    } else {
        FUZZ_CHECK(error.isEmpty());
        if (parsed.hasHeader)
            FUZZ_CHECK(parsed.records.size() == parsed.recordCount);
        ParsedStock again;
        FUZZ_CHECK(ParseStock(stock, &again, nullptr));
        FUZZ_CHECK(again.records.size() == parsed.records.size() && again.lines == parsed.lines);
    }

    StyleTable styles{};
    InitialTextStyles(styles);
    MemoryClipboard clipboard;
    clipboard.setData(stockFormatName(1), stock);
    TDDGObject reader;
    const double kakudo = reader.kakudo;
    const ScaleTable scales = reader.MaeGrupe_Scale;
    QString readError;
    if (!reader.DataOutput(styles, 1, clipboard, &readError)) {
        FUZZ_CHECK(!readError.isEmpty());
        FUZZ_CHECK(std::memcmp(&kakudo, &reader.kakudo, sizeof kakudo) == 0);
        FUZZ_CHECK(std::memcmp(scales.data(), reader.MaeGrupe_Scale.data(), sizeof scales) == 0);
    }
    return 0;
}
