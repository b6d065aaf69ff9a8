/*
 * Encodes a 32-bit QImage as a PNG through libpng, with a QIODevice as the sink. WriteOpaquePng
 * checks the pixel format and owns the libpng structures, while WriteRows makes the calls that
 * write under one setjmp. A short write in the device callback therefore jumps back into
 * WriteRows, becomes false, and the structures are still freed.
 */
#include "PngWriter.h"

#include <QIODevice>
#include <csetjmp>
#include <png.h>

namespace {

// png_error does not return: it jumps to the setjmp in WriteRows, so the remaining rows are
// skipped.
void WriteToDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "write failed");
}

// An empty function rather than null, because libpng would otherwise use its default flush, which
// treats the io pointer as a FILE.
void FlushDevice(png_structp) {}

void QuietWarning(png_structp, png_const_charp) {}

// Only plain C data lives in this frame: libpng leaves it by longjmp on an error.
bool WriteRows(png_structp png, png_infop info, const QImage& picture, const PngSettings& settings)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const png_uint_32 w = static_cast<png_uint_32>(picture.width());
    const png_uint_32 h = static_cast<png_uint_32>(picture.height());
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const int dpmX = settings.dotsPerMeter > 0 ? settings.dotsPerMeter : picture.dotsPerMeterX();
    const int dpmY = settings.dotsPerMeter > 0 ? settings.dotsPerMeter : picture.dotsPerMeterY();
    if (dpmX > 0 && dpmY > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(dpmX), static_cast<png_uint_32>(dpmY), PNG_RESOLUTION_METER);
    png_set_compression_level(png, settings.zlibLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_write_info(png, info);
    // QRgb is 0xAARRGGBB: in memory (little-endian) B, G, R, A; the A (or unused) byte is dropped.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // These calls follow png_write_info because libpng checks the filler against the RGB
        // header it has just written.
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (png_uint_32 y = 0; y < h; ++y)
        png_write_row(png, picture.constScanLine(static_cast<int>(y)));
    png_write_end(png, info);
    return true;
}

} // namespace

bool WriteOpaquePng(QIODevice& device, const QImage& picture, const PngSettings& settings)
{
    // WriteRows hands over raw scan lines of four bytes a pixel, so other layouts are refused,
    // premultiplied alpha included.
    if (picture.isNull() || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    png_set_write_fn(png, &device, WriteToDevice, FlushDevice);
    const bool ok = WriteRows(png, info, picture, settings);
    png_destroy_write_struct(&png, &info);
    return ok;
}
