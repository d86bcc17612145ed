// The wall-file reader alone, from memory: refused bytes get a reason and
// leave the content untouched; accepted ones encode to one of the two
// layouts this program writes, which decodes to the same content and
// encodes to the same bytes again. Only the first bytes the tab reads from
// a file decide (a longer file is cut there).
#include "FuzzSupport.h"

#include "timber/WallFile.h"

#include <cstring>

namespace {

bool sameContent(const WallFile::Content &a, const WallFile::Content &b)
{
    // Bytes, not ==, so that a NaN or -0 that slipped through shows.
    return a.storey == b.storey && a.roof == b.roof && a.wind == b.wind
        && std::memcmp(a.numbers.data(), b.numbers.data(), sizeof a.numbers) == 0
        && std::memcmp(&a.factor2, &b.factor2, sizeof a.factor2) == 0
        && std::memcmp(&a.factor3, &b.factor3, sizeof a.factor3) == 0 && a.method == b.method
        && a.lwChoices == b.lwChoices
        && std::memcmp(a.lwNumbers.data(), b.lwNumbers.data(), sizeof a.lwNumbers) == 0;
}

WallFile::Content sentinel()
{
    WallFile::Content c;
    c.storey = 7;
    c.numbers[3] = -123.5;
    c.older = true;
    c.method = 9;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes = fuzz::bytes(data, size);

    WallFile::Content content = sentinel();
    QString error;
    const bool accepted = WallFile::decode(bytes, &content, &error);

    // What WallFile::load reads of a file holding these bytes.
    WallFile::Content cut = sentinel();
    QString cutError;
    FUZZ_CHECK(WallFile::decode(bytes.left(WallFile::kSize + 1), &cut, &cutError) == accepted);
    FUZZ_CHECK(sameContent(cut, content) && cut.older == content.older);

    if (!accepted) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(sameContent(content, sentinel()) && content.older);
        return 0;
    }
    FUZZ_CHECK(error.isEmpty());
    const QByteArray encoded = WallFile::encode(content);
    FUZZ_CHECK(encoded.size() == WallFile::kTableSize || encoded.size() == WallFile::kSize);
    WallFile::Content again = sentinel();
    QString againError;
    FUZZ_CHECK(WallFile::decode(encoded, &again, &againError));
    FUZZ_CHECK(sameContent(again, content) && !again.older);
    FUZZ_CHECK(WallFile::encode(again) == encoded);
    return 0;
}
