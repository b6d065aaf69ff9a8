/*
 * Backs big images with memory aligned to and sized in huge pages, owned by the QImage it returns;
 * empty or smaller ones go through QImage's own allocation.
 */
#include "LargeImage.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// below this the ordinary allocation is as good
constexpr std::size_t kLargeBytes = std::size_t(16) << 20;

void FreeBuffer(void* buffer) { std::free(buffer); }

} // namespace

QImage NewLargeImage(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0)
        return QImage(width, height, format);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits make 72 bits, so 3 words or 12
    // bytes.
    const std::size_t bytesPerLine = ((static_cast<std::size_t>(width) * depth + 31) / 32) * 4;
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(height);
    if (bytes < kLargeBytes || bytesPerLine > static_cast<std::size_t>(INT32_MAX))
        return QImage(width, height, format);
    // aligned_alloc wants a multiple of the alignment, so 17 MiB becomes 18 MiB.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* buffer = std::aligned_alloc(kHugePage, rounded);
    if (!buffer)
        return QImage();
    madvise(buffer, rounded, MADV_HUGEPAGE); // a request only: without huge pages it still works
    // FreeBuffer runs when the last copy sharing the buffer goes.
    return QImage(static_cast<uchar*>(buffer), width, height, static_cast<qsizetype>(bytesPerLine), format,
                  FreeBuffer, buffer);
}
