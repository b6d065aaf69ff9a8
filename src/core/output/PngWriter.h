#pragma once
// Fast lossless PNG writing of opaque pictures: no row filter and a fast zlib level, which
// take a fraction of the time of the default settings for a file of about the same size.

#include <QImage>

class QIODevice;

struct PngSettings {
    int zlibLevel = 1;
    // No row filter: the flat grounds of a word cloud pack better unfiltered than with the
    // filters, and it costs nothing.
    int filters = 0x08; // PNG_FILTER_NONE
};

// Writes an opaque picture (Format_RGB32) as an 8-bit RGB PNG carrying the picture's dots per
// metre; false for other formats or a failed write.
bool WriteOpaquePng(QIODevice& device, const QImage& picture, const PngSettings& settings = {});
