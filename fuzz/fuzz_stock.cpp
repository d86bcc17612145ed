// The stock reader, both as the dump reads a whole stock and as a frame
// reads one from the clipboard: a refusal carries a message and takes
// nothing over; an accepted stock holds the records it announces.
#include "FuzzSupport.h"

#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "stock/StockCodec.h"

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
    StockCodec reader;
    const double angle = reader.angle;
    const ScaleTable scales = reader.scales;
    QString readError;
    if (!reader.readFromClipboard(styles, 1, clipboard, &readError)) {
        FUZZ_CHECK(!readError.isEmpty());
        FUZZ_CHECK(std::memcmp(&angle, &reader.angle, sizeof angle) == 0);
        FUZZ_CHECK(std::memcmp(scales.data(), reader.scales.data(), sizeof scales) == 0);
    }
    return 0;
}
