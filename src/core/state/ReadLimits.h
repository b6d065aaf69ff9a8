#pragma once
// The limits of the readers that take outside input: a web page and a workbook.

#include <QtGlobal>
#include <functional>

// Bounds of one web request. The page is outside input: a server that never answers,
// trickles, redirects forever or sends without end must not hold or fill the program.
struct WebFetchLimits {
    int transferTimeoutMs = 20000; // no byte for this long ends the request
    int totalTimeoutMs = 60000;    // the whole request, however slowly it trickles in
    qint64 maxBytes = 20LL * 1024 * 1024;
    int maxRedirects = 5;
    // Asked a few times a second while the request waits: true ends it at once (Cancel). A
    // fetch that can be cancelled lets the window's input in while it waits, so the window
    // stays usable and its Cancel can be pressed.
    std::function<bool()> cancelled;
};

// Bounds for reading untrusted files.
struct SheetLimits {
    // Uncompressed bytes of any one part of an .xlsx package (the worksheet, the shared
    // strings, ...); a larger part is refused before it is all inflated.
    qint64 maxPartBytes = 200LL * 1024 * 1024;
    // Non-blank cells of the worksheet.
    qsizetype maxCells = 5'000'000;
};
