// Text decoding and the word analysis of arbitrary bytes.
#include "FuzzSession.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include <cstdint>

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitTextLines(DecodeText(bytes));
    if (lines.size() >= 2)
        TakeLoadedText(s, lines, QStringLiteral("fuzz.txt"), true);
    return 0;
}
