/*
 * Pixel operations that turn pictures into masks: scaling, padding, flattening, edge finding,
 * thresholding and growing dark areas. Each takes its source by const reference and returns a new
 * image, so the steps can be chained freely. MakePictureMaskImages is such a chain and yields
 * three related masks from one picture. Rows are accessed as QRgb, which is why sources are first
 * brought to ARGB32.
 */
#include "MaskImaging.h"

#include "support/LargeImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Round(double x) { return static_cast<int>(std::nearbyint(x)); }

QImage Argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// Grey levels of a picture, one byte per pixel.
std::vector<int> Greys(const QImage& img)
{
    // Levels lie row after row, pixel (x, y) at y * width + x, the layout SobelEdges relies on.
    std::vector<int> grey(static_cast<size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            grey[static_cast<size_t>(y) * img.width() + x] = GreyLevel(line[x]);
    }
    return grey;
}

// For each position i of a row of n flags, whether a set flag lies in [i - b + 1, i + b]:
// a flag at x covers x - b .. x + b - 1.
void Spread(const std::vector<unsigned char>& in, std::vector<unsigned char>& out, int n, int b)
{
    // prefix[i] counts the flags before position i, so a window's count is one subtraction and the
    // cost does not depend on b. With n = 5, b = 1 and a flag at 2, prefix is 0 0 0 1 1 1;
    // position 1 gets prefix[3] - prefix[1] = 1, position 3 gets prefix[5] - prefix[3] = 0, and
    // positions 1 and 2 end up set.
    std::vector<int> prefix(static_cast<size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        prefix[static_cast<size_t>(i) + 1] = prefix[static_cast<size_t>(i)] + in[static_cast<size_t>(i)];
    for (int i = 0; i < n; ++i) {
        // Near the ends the window is cut to the row, which keeps both indexes within prefix's n +
        // 1 entries.
        const int lo = std::clamp(i - b + 1, 0, n);
        const int hi = std::clamp(i + b + 1, 0, n);
        out[static_cast<size_t>(i)] = prefix[static_cast<size_t>(hi)] - prefix[static_cast<size_t>(lo)] > 0;
    }
}

} // namespace

QImage ResampleBitmap(const QImage& bitmap, int width, int height)
{
    // A size of zero or less becomes 1, which also keeps the divisions below defined.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const QImage src = bitmap.convertToFormat(QImage::Format_ARGB32);
    QImage out = NewLargeImage(width, height, QImage::Format_ARGB32);
    if (src.isNull()) {
        out.fill(kMaskBlack);
        return out;
    }
    // The source column of each column is worked out once; at the source's own width it is
    // the column itself, and a row is copied whole.
    std::vector<int> columns(static_cast<size_t>(width));
    // Takes the nearest source column rounding down, in 64 bits so the product cannot overflow.
    // From 4 columns to 8 this gives 0 0 1 1 2 2 3 3. No colours are mixed, so a black and white
    // mask stays black and white.
    for (int x = 0; x < width; ++x)
        columns[static_cast<size_t>(x)] = std::min(static_cast<int>(static_cast<long long>(x) * src.width() / width), src.width() - 1);
    const bool sameWidth = width == src.width();
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(static_cast<int>(static_cast<long long>(y) * src.height() / height), src.height() - 1);
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (sameWidth) {
            std::memcpy(line, in, static_cast<size_t>(width) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < width; ++x)
            line[x] = in[columns[static_cast<size_t>(x)]];
    }
    return out;
}

// The weights add up to 1000 and the 500 rounds to nearest: white gives 255500 / 1000 = 255, pure
// red 76745 / 1000 = 76. Alpha is ignored.
int GreyLevel(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000; }

QImage NormaliseMask(const QImage& image, QRgb padColour)
{
    const int w = image.width();
    const int h = image.height();
    if (w <= 0 || h <= 0) {
        QImage empty(kMaskWidth, kMaskHeight, QImage::Format_ARGB32);
        empty.fill(padColour);
        return empty;
    }
    // The ratio is 1 when the width is the square root of 2 times the height. Within 2 percent of
    // that the picture is stretched to the full mask size, and the slight distortion saves thin
    // padding bars.
    const double ratio = h * std::sqrt(2.0) / w;
    if (ratio >= 0.98 && ratio <= 1.02)
        return ResampleBitmap(image, kMaskWidth, kMaskHeight);
    // One side keeps the full mask size and the other shrinks to preserve the proportions. A 1000
    // x 1000 picture has ratio 1.41, so it keeps the full height and gets bars left and right; the
    // clamp keeps very thin pictures at least one pixel wide or high.
    int nw = kMaskWidth;
    int nh = kMaskHeight;
    if (std::sqrt(2.0) * h > w)
        nw = std::clamp(Round(double(w) / h * kMaskHeight), 1, kMaskWidth);
    else
        nh = std::clamp(Round(double(h) / w * kMaskWidth), 1, kMaskHeight);
    const QImage scaled = ResampleBitmap(image, nw, nh);
    QImage out(kMaskWidth, kMaskHeight, QImage::Format_ARGB32);
    out.fill(padColour);
    QPainter painter(&out);
    // Source mode copies pixels with their alpha; the default mode would blend transparent ones
    // with the padding.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(Round((kMaskWidth - nw) / 2.0), Round((kMaskHeight - nh) / 2.0), scaled);
    return out;
}

QImage FlattenOnto(const QImage& image, QRgb ground)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return out;
    out.fill(ground);
    QPainter painter(&out);
    // Here the default blending is wanted: the ground shows through wherever the picture is
    // transparent.
    painter.drawImage(0, 0, image);
    return out;
}

QImage AlphaToMask(const QImage& image)
{
    const QImage src = Argb(image);
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Opacity becomes brightness: alpha 0 gives black, 128 a mid grey and 255 white,
            // whatever the pixel's colour.
            const int a = qAlpha(in[x]);
            line[x] = qRgb(a, a, a);
        }
    }
    return out;
}

QImage ChangeCanvasCentred(const QImage& image, int width, int height, QRgb fill)
{
    QImage out(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    out.fill(fill);
    QPainter painter(&out);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // A picture larger than the canvas gets a negative offset and is cropped evenly: 100 pixels on
    // a width of 60 start at -20 and lose 20 on each side.
    painter.drawImage(Round((out.width() - image.width()) / 2.0), Round((out.height() - image.height()) / 2.0), image);
    return out;
}

QImage SobelEdges(const QImage& image)
{
    const QImage src = Argb(image);
    const int w = src.width();
    const int h = src.height();
    QImage out(src.size(), QImage::Format_ARGB32);
    if (src.isNull())
        return out;
    const std::vector<int> g = Greys(src);
    // Coordinates outside the picture repeat its border pixels, so the frame itself never shows up
    // as an edge.
    auto at = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return g[static_cast<size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x - 1, y) - at(x - 1, y + 1);
            const int gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) - 2 * at(x, y - 1) - at(x + 1, y - 1);
            // A sharp vertical step from black to white gives gx = 4 * 255 = 1020 and gy = 0, so
            // the strength has to be capped at 255.
            const int v = std::min(255, Round(std::sqrt(double(gx) * gx + double(gy) * gy)));
            line[x] = qRgb(v, v, v);
        }
    }
    return out;
}

QImage Negative(const QImage& image)
{
    QImage out = Argb(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The colour bits are flipped and alpha is forced to opaque, so level 100 becomes 155 and
        // transparency is lost.
        for (int x = 0; x < out.width(); ++x)
            line[x] = (~line[x] & 0x00FFFFFFu) | 0xFF000000u;
    }
    return out;
}

QImage BlackAndWhite(const QImage& image, int threshold)
{
    QImage out = Argb(image);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The threshold itself still counts as dark: with 220, level 220 turns black and 221
        // white.
        for (int x = 0; x < out.width(); ++x)
            line[x] = GreyLevel(line[x]) > threshold ? kMaskWhite : kMaskBlack;
    }
    return out;
}

QImage GrowDarkPixels(const QImage& image, int b)
{
    QImage out = Argb(image);
    const int w = out.width();
    const int h = out.height();
    if (out.isNull() || b <= 0)
        return out;
    // Separable: a pixel is reached when a dark pixel lies within the band along its row,
    // then within the band along its column.
    std::vector<unsigned char> rows(static_cast<size_t>(w) * h);
    // The same two buffers serve rows and columns, so they have the length of the longer side.
    std::vector<unsigned char> in(static_cast<size_t>(std::max(w, h)));
    std::vector<unsigned char> spread(in.size());
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(out.constScanLine(y));
        // A pixel counts as dark only if none of its channels is 255; pure red is therefore not
        // grown, while mid grey is.
        for (int x = 0; x < w; ++x)
            in[static_cast<size_t>(x)] = qRed(line[x]) != 255 && qGreen(line[x]) != 255 && qBlue(line[x]) != 255;
        Spread(in, spread, w, b);
        std::copy_n(spread.begin(), w, rows.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    // The columns read the flags in rows, not the picture being painted, so new black pixels do
    // not spread further. A single dark pixel at (10, 10) with b = 4 blackens x and y from 6 to
    // 13.
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            in[static_cast<size_t>(y)] = rows[static_cast<size_t>(y) * w + x];
        Spread(in, spread, h, b);
        for (int y = 0; y < h; ++y)
            if (spread[static_cast<size_t>(y)])
                reinterpret_cast<QRgb*>(out.scanLine(y))[x] = kMaskBlack;
    }
    return out;
}

// Edge strength is turned over before the threshold of 220, so strengths of 35 and more become
// black lines: 255 - 35 = 220 is not above it. These lines grow into the band, which is then cut
// out of the grey-point mask to leave the inner one.
PictureMaskSet MakePictureMaskImages(const QImage& picture, int grayPoint, bool invert)
{
    PictureMaskSet set;
    const QImage source = FlattenOnto(picture, kMaskWhite);

    // The outline band: the edges, dark on white, grown into a band after normalising, so the
    // band has the same width whatever the size of the picture.
    QImage edges = NormaliseMask(BlackAndWhite(Negative(SobelEdges(source)), 220), kMaskWhite);
    // After the swap the lines are white, and growing works on the surroundings instead.
    if (invert)
        edges = Negative(edges);
    // The band is a 75th of the shorter side but at least 4: a side of 600 gives 8, one of 150
    // gives 4.
    set.band = std::max(4, Round(std::min(edges.width(), edges.height()) / 75.0));
    const QImage band = GrowDarkPixels(edges, set.band);

    // The grey-point mask and the inside without the band.
    QImage grey = NormaliseMask(BlackAndWhite(source, grayPoint), kMaskWhite);
    if (invert)
        grey = Negative(grey);
    QImage inner = grey;
    // Both images come from NormaliseMask and so have equal size, which lets one pair of indexes
    // serve both. Writing to inner detaches it from grey, which is still needed unchanged for
    // set.picture.
    for (int y = 0; y < inner.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(inner.scanLine(y));
        for (int x = 0; x < inner.width(); ++x)
            if ((b[x] & 0xFFFFFF) == 0)
                line[x] = kMaskWhite;
    }

    // Turned over at the end: the dark parts take words, the band is white on black.
    set.picture = Negative(grey);
    set.outline = Negative(band);
    // The band was painted white in inner, so turning it over makes the band black, like the other
    // parts outside the mask.
    set.inner = Negative(inner);
    return set;
}
