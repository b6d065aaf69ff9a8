#pragma once
// The blocked cells of the probability map packed 64 to a machine word, kept in step with the
// map by the placement. A word's cells are packed the same way, so testing a spot ANDs a few
// shifted words per row instead of reading every cell.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

// A word's cells as rows of bits (bit u of row v set: cell (u, v) is covered).
class CellMask {
public:
    void build(const std::vector<QPoint>& cells);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int wordsPerRow() const { return wordsPerRow_; }
    const std::uint64_t* row(int v) const { return bits_.data() + static_cast<size_t>(v) * wordsPerRow_; }
    // first and last row holding a cell (-1 when empty)
    int firstRow() const { return firstRow_; }
    int lastRow() const { return lastRow_; }

private:
    int columns_ = 0;
    int rows_ = 0;
    int wordsPerRow_ = 0;
    int firstRow_ = -1;
    int lastRow_ = -1;
    std::vector<std::uint64_t> bits_;
};

class OccupancyMap {
public:
    // Packs the cells of `map` whose value is exactly opaque black (blocked).
    void build(const QImage& map);
    int width() const { return width_; }
    int height() const { return height_; }
    bool blocked(int x, int y) const;
    void block(int x, int y);
    // The box of the cells that were free when the map was built (empty when none were): every
    // free cell lies in it, as blocking only takes cells away.
    QRect freeBox() const { return freeBox_; }
    // True when a cell of `mask` placed with its cell (0, 0) on map cell (ox, oy) covers a
    // blocked cell; cells that fall outside the map count as free.
    bool collides(const CellMask& mask, int ox, int oy) const;

private:
    int width_ = 0;
    int height_ = 0;
    int wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
    QRect freeBox_;
};
