// The palette reader on arbitrary bytes: a colour table or a refusal, and the usable colours
// never more than the active list holds.
#include "FuzzReach.h"
#include "colours/PaletteFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto table = ReadGifColourTable(bytes, &error);
    if (!table && error.isEmpty())
        std::abort();
    if (table)
        FuzzInputTaken();
    if (table && UsablePaletteColours(*table, ColourState::MaxColours).size() > static_cast<size_t>(ColourState::MaxColours))
        std::abort();
    return 0;
}
