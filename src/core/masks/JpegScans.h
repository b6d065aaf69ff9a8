#pragma once
// The number of scans of a JPEG stream. A progressive JPEG is decoded scan by scan over the
// whole picture, so a file of a few megabytes with hundreds of scans costs seconds and
// hundreds of megabytes; counting the scans first lets such a file be refused before it is
// decoded. Counting walks the marker structure (segments by their lengths, entropy-coded data
// to the next marker) and reads the stream once, without holding it.

#include <QtGlobal>

class QIODevice;

// Ordinary progressive encoders write about ten scans; a baseline JPEG has one per component
// group. More than this is refused as too complex.
inline constexpr int kJpegMaxScans = 100;

// The scans (start-of-scan markers) from the device's current position to the end of the
// image, counting stops once `stopAbove` is exceeded. The position is restored afterwards.
// A stream that is not JPEG counts 0.
int CountJpegScans(QIODevice& device, int stopAbove = kJpegMaxScans);
