#pragma once
// The probability map keeps one byte per cell (an 8-bit indexed picture), a quarter of a 32-bit
// map: 70 MB instead of 280 MB on a 2A0 canvas at one-pixel cells. The colour table gives every
// cell the colour it stands for, so pixel() reads the map's colours.

#include <QImage>
#include <cstdint>

enum CellCode : std::uint8_t {
    kCellBlocked = 0, // opaque black: blocked
    kCellFree = 1,    // opaque white: free
    kCellFreed = 2,   // transparent white: freed by the second mask of a two-pass cloud
    kCellEmpty = 3,   // transparent black: neither blocked nor counted as free area
};

// A map of the given size with every cell set to `code`.
QImage NewCellMap(int width, int height, CellCode code);
// True when `map` is in the byte form of NewCellMap.
bool IsCellMap(const QImage& map);
// `map` in the byte form: exactly opaque black blocks, colours with red, green or blue free
// (transparent white stays "freed"), anything else is empty. A map in the byte form is returned
// as it is.
QImage ToCellMap(const QImage& map);
