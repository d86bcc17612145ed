// The case runner from the case's bytes: a refused case names what is
// wrong, an accepted one gives an output document that is JSON, and the
// same case gives the same outcome twice. Steps that name a file are left
// out: the fuzzer would read and write files anywhere.
#include "FuzzSupport.h"

#include "cases/CaseRunner.h"
#include "cases/FrameFactory.h"

#include <nlohmann/json.hpp>

namespace {

bool namesFile(const nlohmann::json &v)
{
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "file" || namesFile(it.value()))
                return true;
        }
    } else if (v.is_array()) {
        for (const auto &e : v) {
            if (namesFile(e))
                return true;
        }
    }
    return false;
}

// Without an escape "file" can only be spelled as itself.
bool mayNameFile(const QByteArray &bytes)
{
    if (bytes.contains("file"))
        return true;
    if (!bytes.contains("\\u"))
        return false;
    const nlohmann::json v = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    return v.is_discarded() || namesFile(v);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 16384)
        return 0;
    const QByteArray bytes = fuzz::bytes(data, size);
    if (mayNameFile(bytes))
        return 0;
    const CaseRunner runner(createFrameModel, {u"opening"_s, u"timber"_s});
    const CaseOutcome outcome = runner.run(bytes, fuzz::scratch());
    if (!outcome.ok) {
        FUZZ_CHECK(!outcome.error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(outcome.error.isEmpty());
    FUZZ_CHECK(!outcome.json.endsWith('\n'));
    const nlohmann::ordered_json out
        = nlohmann::ordered_json::parse(outcome.json.constBegin(), outcome.json.constEnd(), nullptr, false);
    FUZZ_CHECK(!out.is_discarded() && out.is_object());
    const CaseOutcome again = runner.run(bytes, fuzz::scratch());
    FUZZ_CHECK(again.ok && again.json == outcome.json && again.lastStock == outcome.lastStock);
    return 0;
}
