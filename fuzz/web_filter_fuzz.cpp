// A web page's body through decoding and the word filter. The first line of the input is
// taken as the Content-Type header, the rest as the body. The filter's promises are checked:
// no Latin-1 character but ASCII letters and single spaces, no leading space, no line of one
// character.
#include "FuzzReach.h"
#include "text/TextHelpers.h"
#include "text/WebPage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray contentType = newline < 0 ? QByteArray() : input.left(newline);
    const QByteArray body = newline < 0 ? input : input.mid(newline + 1);

    const QStringList lines = FilterWebLines(SplitTextLines(DecodeWebBody(body, contentType)));
    if (!lines.isEmpty())
        FuzzInputTaken();
    for (const QString& line : lines) {
        if (line.size() < 2 || line.startsWith(QLatin1Char(' ')) || line.contains(QLatin1String("  ")))
            std::abort();
        for (const QChar c : line) {
            const char16_t u = c.unicode();
            const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
            if (u <= 255 && !letter && u != u' ')
                std::abort();
        }
    }
    return 0;
}
