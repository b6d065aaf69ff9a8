// Text decoding and the word analysis of arbitrary bytes.
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"

#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ScriptedHost host;
    Session s(host, Folders::under(dir.path()));
    const QStringList lines = SplitTextLines(DecodeText(bytes));
    if (lines.size() >= 2)
        TakeLoadedText(s, lines, QStringLiteral("fuzz.txt"), true);
    return 0;
}
