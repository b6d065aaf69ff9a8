// The packed collision test must find exactly what the cell-by-cell test finds.
#include "TestSupport.h"

#include "engine/CanvasSetup.h"
#include "engine/GenerationRun.h"
#include "support/OccupancyMap.h"
#include "engine/Placement.h"
#include "text/TextSources.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Random maps, masks and offsets go through OccupancyMap, and the answer is checked against a
// plain loop over the same cells written out here.
TEST(OccupancyMap, CollidesAgreesWithACellByCellTestEverywhere)
{
    // The fixed seed repeats the same rounds on every run, so the round and offset in a failure
    // message lead back to the same case.
    std::mt19937 rng(2024);
    for (int round = 0; round < 60; ++round) {
        const int w = 1 + static_cast<int>(rng() % 200);
        const int h = 1 + static_cast<int>(rng() % 40);
        QImage map(w, h, QImage::Format_ARGB32);
        // The percentage of blocked cells, 0 to 99, so the maps run from wholly free to nearly
        // full. The other cells are opaque or transparent white, and both must count as free.
        const int density = static_cast<int>(rng() % 100);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                map.setPixel(x, y, static_cast<int>(rng() % 100) < density ? 0xFF000000u : (rng() % 2 ? 0xFFFFFFFFu : 0x00FFFFFFu));
        OccupancyMap occ;
        occ.build(map);
        std::vector<QPoint> cells;
        // The mask is drawn independently of the map's size, so it can be wider or higher than the
        // map.
        const int cw = 1 + static_cast<int>(rng() % 150);
        const int ch = 1 + static_cast<int>(rng() % 12);
        for (int v = 0; v < ch; ++v)
            for (int u = 0; u < cw; ++u)
                if (rng() % 3 == 0)
                    cells.emplace_back(u, v);
        CellMask mask;
        mask.build(cells);
        for (int t = 0; t < 200; ++t) {
            // Offsets run from -cw - 1 to w + cw, so the mask also lands partly or wholly outside.
            // With w = 10 and cw = 3 that is -4 to 13: at -4 it covers columns -4 to -2. The cast
            // comes before the subtraction because rng() is unsigned.
            const int ox = static_cast<int>(rng() % (w + 2 * cw + 2)) - cw - 1;
            const int oy = static_cast<int>(rng() % (h + 2 * ch + 2)) - ch - 1;
            bool expected = false;
            for (const QPoint& c : cells) {
                const int mx = ox + c.x();
                const int my = oy + c.y();
                // Cells outside the map never collide, and only opaque black blocks.
                if (mx >= 0 && my >= 0 && mx < w && my < h && map.pixel(mx, my) == 0xFF000000u) {
                    expected = true;
                    break;
                }
            }
            ASSERT_EQ(occ.collides(mask, ox, oy), expected) << "round " << round << " at " << ox << "," << oy;
        }
    }
}

// Whole runs with the packed and with the cell-by-cell test give the same layout.
TEST(OccupancyMap, PlacementIsTheSameWithEitherTest)
{
    struct Case { int quality; int angle; int optimisation; bool mask; };
    const Case cases[] = {{4, 0, 1, false}, {5, 30, 1, true}, {2, 90, 2, false}, {0, 60, 0, true}};
    for (const Case& c : cases) {
        std::vector<TPlaced> layouts[2];
        // Pass 0 uses the packed test, pass 1 the cell-by-cell one, each in a fresh session so
        // that nothing carries over.
        for (int plain = 0; plain < 2; ++plain) {
            TestSession t;
            Session& s = t.s();
            OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
            s.form.setValue(Ctl::AmountBar, 120);
            s.form.setValue(Ctl::QualityCombo, c.quality);
            s.form.setValue(Ctl::WordAngleBar, c.angle);
            s.form.setValue(Ctl::OptimCombo, c.optimisation);
            s.form.setChecked(Ctl::RandomAngleBox, c.angle >= 10);
            if (c.mask) { // an ellipse drawn as the on-the-fly mask
                QImage m(725, 513, QImage::Format_ARGB32);
                m.fill(0xFF000000u);
                for (int y = 0; y < 513; ++y)
                    for (int x = 0; x < 725; ++x) {
                        // The comparison below is strict, so the ellipse's extreme points stay
                        // black: at x = 0, y = 256 the sum is exactly 1.
                        const double dx = (x - 362.0) / 362.0, dy = (y - 256.0) / 256.0;
                        if (dx * dx + dy * dy < 1)
                            m.setPixel(x, y, 0xFFFFFFFFu);
                    }
                s.canvas.MaskImgView = m;
                s.canvas.MaskImg32 = m;
                s.form.setMaximum(Ctl::MaskCombo, 1);
                s.form.setValue(Ctl::MaskCombo, 1);
            }
            s.placement.PlainCellTest = plain == 1;
            // Both passes need the same seed, set before the run, or their layouts could differ
            // for reasons other than the collision test.
            s.seed(99);
            StartLexait(s);
            layouts[plain] = s.placement.PlacedWords;
        }
        ASSERT_EQ(layouts[0].size(), layouts[1].size());
        // Guards against two empty or tiny layouts agreeing trivially.
        ASSERT_GT(layouts[0].size(), 20u);
        // Placed words are counted from 1, so entry 0 is not compared.
        for (size_t i = 1; i < layouts[0].size(); ++i) {
            EXPECT_EQ(layouts[0][i].X, layouts[1][i].X);
            EXPECT_EQ(layouts[0][i].Y, layouts[1][i].Y);
            EXPECT_EQ(layouts[0][i].Tekst, layouts[1][i].Tekst);
            EXPECT_EQ(layouts[0][i].Angle, layouts[1][i].Angle);
        }
    }
}

} // namespace

namespace {

// A canvas whose free cells are a box in its middle with a blocked cell in the box's centre.
struct BoxedCanvas {
    CanvasState c;
    PlacementState pl;
    BoxedCanvas()
    {
        // In cells of 4 pixels the canvas is 300 x 225, the size of the map below.
        c.CanvasWidth = 1200;
        c.CanvasHeight = 900;
        c.CellSize = 4;
        c.GridStepX = c.GridStepY = 4;
        QImage map(300, 225, QImage::Format_ARGB32);
        map.fill(0xFF000000u);
        for (int y = 100; y < 130; ++y)
            for (int x = 130; x < 170; ++x)
                map.setPixel(x, y, 0xFFFFFFFFu);
        // Leaves 20 free columns to the left and 19 to the right, 15 free rows above and 14 below.
        map.setPixel(150, 115, 0xFF000000u);
        c.ProbabilityMap = map;
        pl.Occupancy.build(map);
    }
    SpotResult find(int w, int h, bool plain, SpiralState& spiral)
    {
        pl.WordCells.clear();
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
                pl.WordCells.emplace_back(u, v);
        // The box is in canvas pixels while WordCells counts cells: 6 x 4 cells give 24 x 16.
        c.WordBox = QSize(w * c.CellSize, h * c.CellSize);
        pl.PlainCellTest = plain;
        return FindFreeSpot(c, pl, spiral);
    }
};

} // namespace

// The search finds the spot a cell-by-cell walk of the whole spiral finds; a word that fits
// nowhere gives up once the spiral has left the free cells' box, not at the canvas's edge.
TEST(OccupancyMap, ASearchEndsWhereNoFreeCellIsLeft)
{
    struct Case { int w, h; bool fits; };
    // The free box is 40 x 30 cells. 40 x 14 fits above or below the blocked cell; 22 x 22 would
    // fit the box but covers that cell wherever it lies; 41 x 3 and 5 x 31 are one cell too wide
    // or too high.
    const Case cases[] = {{6, 4, true}, {18, 12, true}, {40, 14, true}, {22, 22, false}, {41, 3, false}, {5, 31, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
        BoxedCanvas canvas;
        // Each search has its own spiral state, so the second starts afresh and both extents can
        // be read afterwards.
        SpiralState walked, bounded;
        const SpotResult whole = canvas.find(k.w, k.h, true, walked);
        const SpotResult spot = canvas.find(k.w, k.h, false, bounded);
        EXPECT_EQ(spot.found, k.fits);
        EXPECT_EQ(whole.found, spot.found);
        EXPECT_EQ(whole.cell, spot.cell);
        EXPECT_EQ(whole.at, spot.at);
        // Only a failed search shows where the walk stops. Without the early end, the bounded
        // spiral would run as far as the walked one and break the second limit.
        if (!k.fits) {
            EXPECT_GE(walked.ymax, 90); // the whole walk runs to the canvas's edge (112 cells)
            EXPECT_LE(bounded.ymax, 25); // the box is 30 cells high
        }
    }
}
