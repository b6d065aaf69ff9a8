// The probability map in its byte form must hold exactly what the 32-bit map of the plain
// steps holds: the mask resampled to the map, then thresholded cell by cell.
#include "TestSupport.h"

#include "engine/CanvasSetup.h"
#include "support/CellMap.h"
#include "controls/RunControls.h"
#include "masks/MaskImaging.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// About one pixel in five gets red 0, either pure black or a blue of 9. The blue one matters
// because the first pass tests red alone and takes it as black, while the second pass tests the
// whole colour and takes it as shown.
QImage RandomMask(std::mt19937& rng, int w, int h)
{
    QImage m(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int r = static_cast<int>(rng() % 256);
            m.setPixel(x, y, rng() % 5 == 0 ? qRgb(0, 0, static_cast<int>(rng() % 2) * 9) : qRgb(r, r, r));
        }
    return m;
}

// The reference threshold, on red only. Red 100 gives black with mask2 off and white with it on;
// red 200 gives the reverse; red 180 is black in both.
QRgb PlainCell(QRgb maskPixel, bool mask2)
{
    const int r = qRed(maskPixel);
    return (mask2 ? (r < 76 || r > 174) : r < 186) ? 0xFF000000u : 0xFFFFFFFFu;
}

TEST(CellMap, ProbabilityMapAndSecondPassEqualThePlainResampledMask)
{
    // One generator with a fixed seed serves all cases, so a failure repeats, but adding or
    // reordering a case changes the masks of those after it.
    std::mt19937 rng(7);
    struct Case { int maskW, maskH, canvasW, canvasH, cell; };
    const Case cases[] = {{40, 30, 877, 618, 1}, {40, 30, 877, 618, 3}, {300, 200, 120, 90, 1},
                          {17, 11, 1236, 877, 5}, {1, 1, 50, 20, 2}, {64, 3, 640, 480, 4}};
    for (const Case& c : cases) {
        for (int mask2 = 0; mask2 < 2; ++mask2) {
            SCOPED_TRACE(testing::Message() << c.maskW << "x" << c.maskH << " cell " << c.cell << " mask2 " << mask2);
            TestSession t;
            Session& s = t.s();
            CanvasState& cs = s.canvas;
            cs.CanvasWidth = c.canvasW;
            cs.CanvasHeight = c.canvasH;
            cs.CellSize = c.cell;
            cs.MaskBitmap = RandomMask(rng, c.maskW, c.maskH);
            s.form.setMaximum(Ctl::MaskCombo, 2);
            s.form.setValue(Ctl::MaskCombo, 1);
            s.form.setChecked(Ctl::RBMask2, mask2 == 1);
            BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
            const QImage& map = cs.ProbabilityMap;
            // This takes its size from the map under test, so only the size assertion below can
            // notice a map of the wrong size. For 877 and cell 5 that is 175.4, rounded to 175.
            const QImage plain = ResampleBitmap(cs.MaskBitmap, map.width(), map.height());
            ASSERT_EQ(map.size(), QSize(std::max(1, RoundHalfEven(double(c.canvasW) / c.cell)),
                                        std::max(1, RoundHalfEven(double(c.canvasH) / c.cell))));
            long long free = 0;
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x) {
                    const QRgb want = PlainCell(plain.pixel(x, y), mask2 == 1);
                    ASSERT_EQ(map.pixel(x, y), want) << x << "," << y;
                    free += want != 0xFF000000u;
                }
            EXPECT_EQ(FreeAreaPercent(s.canvas), RoundHalfEven(free * 100.0 / map.width() / map.height()));

            // the second pass frees what the second mask shows, except the first pass's words
            const QImage before = map.convertToFormat(QImage::Format_ARGB32);
            // Index values as the second pass expects them: 0xFFFF where the first pass left the
            // cell free, 0 for a black cell without a word, and 1 to 50 for the third or so of the
            // black cells that hold one.
            cs.IndexMap = QImage(map.size(), QImage::Format_Grayscale16);
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x)
                    reinterpret_cast<quint16*>(cs.IndexMap.scanLine(y))[x] =
                        before.pixel(x, y) == 0xFF000000u ? (rng() % 3 == 0 ? quint16(1 + rng() % 50) : 0) : 0xFFFF;
            cs.MaskBitmap = RandomMask(rng, c.maskW, c.maskH);
            const QImage second = ResampleBitmap(cs.MaskBitmap, map.width(), map.height());
            FreeSecondPassCells(ReadRunControls(s.form), s.canvas);
            for (int y = 0; y < map.height(); ++y)
                for (int x = 0; x < map.width(); ++x) {
                    const quint16 word = reinterpret_cast<const quint16*>(cs.IndexMap.constScanLine(y))[x];
                    // Alpha is masked off, so a grey of 100, black in the first pass without
                    // mask2, is enough to free a cell here. Cells numbered 1 to 50 keep their old
                    // value whatever the mask shows.
                    const bool freed = (second.pixel(x, y) & 0xFFFFFF) != 0 && (word == 0 || word == 0xFFFF);
                    ASSERT_EQ(cs.ProbabilityMap.pixel(x, y), freed ? 0x00FFFFFFu : before.pixel(x, y)) << x << "," << y;
                }
        }
    }
}

// A 32-bit map handed in (a saved map, a test's map) is read with the same meaning.
TEST(CellMap, ThirtyTwoBitMapsKeepTheirMeaning)
{
    // Opaque black stays black and any other opaque colour becomes opaque white. Below full alpha,
    // black becomes 0x00000000, even at alpha 0xFE.
    const QRgb values[] = {0xFF000000u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00000000u, 0xFF102030u, 0x80000000u, 0xFE000000u};
    const QRgb meaning[] = {0xFF000000u, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00000000u, 0xFFFFFFFFu, 0x00000000u, 0x00000000u};
    QImage map(7, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 7; ++x)
        map.setPixel(x, 0, values[x]);
    const QImage cells = ToCellMap(map);
    ASSERT_TRUE(IsCellMap(cells));
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(cells.pixel(x, 0), meaning[x]) << x;
    EXPECT_EQ(ToCellMap(cells).constBits(), cells.constBits()); // already in byte form: no copy
}

} // namespace
