// The rich text reader over arbitrary bytes: it must end, and give valid UTF-16 text.
#include "FuzzReach.h"
#include "text/RtfReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    bool ok = false;
    const QString text = RtfToPlainText(bytes, &ok);
    if (!QStringView(text).isValidUtf16() || (!ok && !text.isEmpty()))
        std::abort();
    if (ok)
        FuzzInputTaken();
    return 0;
}
