#include "JpegScans.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Reads a device a chunk at a time, byte by byte for the caller. The chunks go through one
// buffer of its own: a count allocates nothing, however many chunks the stream takes.
class ByteSource {
public:
    explicit ByteSource(QIODevice& device) : device_(device) {}
    // The next byte, or -1 at the end.
    int next()
    {
        if (at_ == size_ && !refill())
            return -1;
        return static_cast<unsigned char>(chunk_[static_cast<size_t>(at_++)]);
    }
    // Skips n bytes; false when the stream ends first.
    bool skip(qint64 n)
    {
        while (n > 0) {
            if (at_ == size_ && !refill())
                return false;
            const qint64 step = std::min<qint64>(n, size_ - at_);
            at_ += step;
            n -= step;
        }
        return true;
    }
    // Skips to just after the next 0xFF byte; false when the stream ends first.
    bool skipPastFF()
    {
        for (;;) {
            if (at_ == size_ && !refill())
                return false;
            const void* ff = std::memchr(chunk_.data() + at_, 0xFF, static_cast<size_t>(size_ - at_));
            if (ff) {
                at_ = static_cast<const char*>(ff) - chunk_.data() + 1;
                return true;
            }
            at_ = size_;
        }
    }

private:
    bool refill()
    {
        at_ = 0;
        size_ = std::max<qint64>(0, device_.read(chunk_.data(), static_cast<qint64>(chunk_.size())));
        return size_ > 0;
    }
    QIODevice& device_;
    std::array<char, 16 * 1024> chunk_;
    qint64 size_ = 0;
    qint64 at_ = 0;
};

bool StandsAlone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9); // TEM, RSTn, SOI, EOI
}

int Count(ByteSource& in, int stopAbove)
{
    if (in.next() != 0xFF || in.next() != 0xD8)
        return 0;
    int scans = 0;
    bool inScan = false; // entropy-coded data follows the last header
    for (;;) {
        if (inScan && !in.skipPastFF())
            return scans;
        if (!inScan && in.next() != 0xFF)
            return scans; // not a marker where one must be: the rest is not read
        int marker = in.next();
        while (marker == 0xFF) // fill bytes
            marker = in.next();
        if (marker < 0)
            return scans;
        if (inScan && (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7)))
            continue; // a stuffed 0xFF or a restart marker inside the scan
        if (marker == 0xD9) // end of image
            return scans;
        inScan = false;
        if (StandsAlone(marker))
            continue;
        const int hi = in.next();
        const int lo = in.next();
        if (lo < 0 || !in.skip(((hi << 8) | lo) - 2))
            return scans;
        if (marker == 0xDA) {
            if (++scans > stopAbove)
                return scans;
            inScan = true;
        }
    }
}

} // namespace

int CountJpegScans(QIODevice& device, int stopAbove)
{
    const qint64 start = device.pos();
    ByteSource in(device);
    const int scans = Count(in, stopAbove);
    device.seek(start);
    return scans;
}
