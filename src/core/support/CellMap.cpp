/*
 * Builds one-byte cell maps and converts ordinary pictures into them. The colour table does two
 * jobs: it gives each code its colour, and together with the format it tells IsCellMap that the
 * bytes are codes already.
 */
#include "CellMap.h"

#include "support/LargeImage.h"

namespace {

const QList<QRgb>& CellColours()
{
    // The order must follow CellCode, as the code is the index into this table.
    static const QList<QRgb> colours{0xFF000000u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00000000u};
    return colours;
}

CellCode CodeOf(QRgb v)
{
    if (v == 0xFF000000u)
        return kCellBlocked;
    // Must come before the colour test below, which would call transparent white free. That test
    // ignores alpha: 0x80FF0000 is free, 0x80000000 empty.
    if (v == 0x00FFFFFFu)
        return kCellFreed;
    return (v & 0xFFFFFFu) != 0 ? kCellFree : kCellEmpty;
}

} // namespace

QImage NewCellMap(int width, int height, CellCode code)
{
    QImage map = NewLargeImage(width, height, QImage::Format_Indexed8);
    if (map.isNull())
        return map;
    map.setColorTable(CellColours());
    map.fill(static_cast<uint>(code));
    return map;
}

bool IsCellMap(const QImage& map)
{
    return map.format() == QImage::Format_Indexed8 && map.colorTable() == CellColours();
}

QImage ToCellMap(const QImage& map)
{
    if (map.isNull() || IsCellMap(map))
        return map;
    const QImage in = map.convertToFormat(QImage::Format_ARGB32);
    QImage out = NewCellMap(in.width(), in.height(), kCellEmpty);
    for (int y = 0; y < in.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        uchar* cells = out.scanLine(y);
        for (int x = 0; x < in.width(); ++x)
            cells[x] = CodeOf(line[x]);
    }
    return out;
}
