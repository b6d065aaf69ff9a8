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
    // Resolution written into the file; 0 takes the picture's own.
    int dotsPerMeter = 0;
};

// Writes a picture of Format_RGB32 or Format_ARGB32 as an opaque 8-bit RGB PNG: the colour
// channels as they are, any alpha left out (what a conversion to Format_RGB32 would keep), and
// the resolution of the settings or else the picture's dots per metre; false for other formats
// or a failed write.
bool WriteOpaquePng(QIODevice& device, const QImage& picture, const PngSettings& settings = {});
