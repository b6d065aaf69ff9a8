/*
 * Packs a map and a word's cells into rows of 64-bit words and tests them for overlap.
 * CellMask::build and OccupancyMap::build use the same layout, column x in bit x & 63 of word x >>
 * 6, so collides() only has to shift mask words to the map's alignment and AND them. block() adds
 * cells to the map later, while the free box stays as build() found it.
 */
#include "OccupancyMap.h"

#include "support/CellMap.h"

#include <algorithm>

void CellMask::build(const std::vector<QPoint>& cells)
{
    columns_ = 0;
    rows_ = 0;
    // The sizes come first, as they fix the row stride used for every bit below. Cells must not
    // have negative coordinates, which would index outside the bits.
    for (const QPoint& c : cells) {
        columns_ = std::max(columns_, c.x() + 1);
        rows_ = std::max(rows_, c.y() + 1);
    }
    wordsPerRow_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<size_t>(wordsPerRow_) * rows_, 0);
    firstRow_ = -1;
    lastRow_ = -1;
    for (const QPoint& c : cells) {
        // Column 70 goes to word 1, bit 6.
        bits_[static_cast<size_t>(c.y()) * wordsPerRow_ + (c.x() >> 6)] |= std::uint64_t(1) << (c.x() & 63);
        firstRow_ = firstRow_ < 0 ? c.y() : std::min(firstRow_, c.y());
        lastRow_ = std::max(lastRow_, c.y());
    }
}

void OccupancyMap::build(const QImage& probabilityMap)
{
    const QImage map = ToCellMap(probabilityMap);
    width_ = map.width();
    height_ = map.height();
    wordsPerRow_ = (width_ + 63) / 64;
    bits_.assign(static_cast<size_t>(wordsPerRow_) * height_, 0);
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
        const uchar* line = map.constScanLine(y);
        std::uint64_t* row = bits_.data() + static_cast<size_t>(y) * wordsPerRow_;
        int first = -1, last = -1;
        for (int x = 0; x < width_; ++x) {
            if (line[x] == kCellBlocked) {
                row[x >> 6] |= std::uint64_t(1) << (x & 63);
            } else {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first >= 0) {
            x0 = std::min(x0, first), x1 = std::max(x1, last);
            y0 = std::min(y0, y), y1 = y;
        }
    }
    // Without a free cell x1 is still -1 and the box is empty.
    freeBox_ = x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

bool OccupancyMap::blocked(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    return (bits_[static_cast<size_t>(y) * wordsPerRow_ + (x >> 6)] >> (x & 63)) & 1;
}

void OccupancyMap::block(int x, int y)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    bits_[static_cast<size_t>(y) * wordsPerRow_ + (x >> 6)] |= std::uint64_t(1) << (x & 63);
}

bool OccupancyMap::collides(const CellMask& mask, int ox, int oy) const
{
    if (mask.firstRow() < 0)
        return false;
    // Clamping the rows keeps oy + v inside the map: with oy = -3 the test starts at mask row 3 or
    // later.
    const int v0 = std::max(mask.firstRow(), -oy);
    const int v1 = std::min(mask.lastRow(), height_ - 1 - oy);
    const int n = mask.wordsPerRow();
    for (int v = v0; v <= v1; ++v) {
        const std::uint64_t* wordRow = mask.row(v);
        const std::uint64_t* mapRow = bits_.data() + static_cast<size_t>(oy + v) * wordsPerRow_;
        for (int k = 0; k < n; ++k) {
            const std::uint64_t chunk = wordRow[k];
            if (!chunk)
                continue;
            const int b = ox + 64 * k; // map column of the chunk's bit 0
            if (b <= -64 || b >= width_)
                continue;
            // The chunk hangs over the left edge: for b = -10 its bits 0 to 9 drop out and bit 10
            // lands on column 0.
            if (b < 0) {
                if (mapRow[0] & (chunk >> -b))
                    return true;
                continue;
            }
            // With b = 70 the chunk starts at bit 6 of map word 1: its low 58 bits are tested
            // there, its top 6 in word 2.
            const int q = b >> 6;
            const int s = b & 63;
            if (mapRow[q] & (chunk << s))
                return true;
            // For s = 0 the chunk fits one word, and a shift by 64 would be undefined. In the last
            // word, bits past the width are never set, so cells beyond the right edge hit nothing.
            if (s && q + 1 < wordsPerRow_ && (mapRow[q + 1] & (chunk >> (64 - s))))
                return true;
        }
    }
    return false;
}
