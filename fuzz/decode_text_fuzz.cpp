// Text decoding and the word analysis of arbitrary bytes.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include <cstdint>

VERBOLITH_FUZZ_SHARED_SESSION

namespace {
// The text of one input and the words found in it are freed when the input is done, so that
// each input gives back what it took (see FuzzInputScope).
template <typename T> void Free(T& container) { T().swap(container); }

struct TextScope {
    Session& s;
    ~TextScope()
    {
        Free(s.text.TextLines);
        Free(s.text.SourceLines);
        Free(s.text.RankedList);
        Free(s.gen.RankedWords);
        Free(s.gen.RankedFreqs);
        Free(s.gen.RankedSizes);
        Free(s.gen.WordSources);
        Free(s.gen.EduSizes);
        s.form.StringGrid.setRows(2);
        s.form.FreqGrid.setRows(2);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    const TextScope text{s};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = SplitTextLines(DecodeText(bytes));
    if (lines.size() >= 2) {
        FuzzInputTaken();
        TakeLoadedText(s, lines, QStringLiteral("fuzz.txt"), true);
    }
    return 0;
}
