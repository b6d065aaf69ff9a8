/*
 * Checks how a word picture is built, from canvas and grid figures through masks, word bitmaps and
 * spiral positions to complete runs. Tests that need state build their own TestSession, set form
 * values and engine fields, then call one step and look at what it left in the session's canvas,
 * placement or labels. The smaller steps receive the form through ReadRunControls, called anew for
 * each step, so a control has to be set before that call. The last tests let StartLexait drive a
 * whole run and examine the placed words, the index map and the picture carried into a second
 * pass.
 */
#include "TestSupport.h"

#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "masks/MaskImaging.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Canvas, PaperSizesAndGridFigures)
{
    // The longer side comes first in all four sizes, and the second argument chooses between two
    // families of paper. With false, 1650 x 1275 has the ratio 11 : 8.5, and paper 1 is half of
    // that: 637.5 rows become 638.
    EXPECT_EQ(PaperCanvasSize(3, true), QSize(1754, 1236));
    EXPECT_EQ(PaperCanvasSize(3, false), QSize(1650, 1275));
    EXPECT_EQ(PaperCanvasSize(8, true), QSize(9930, 7024));
    EXPECT_EQ(PaperCanvasSize(1, false), QSize(825, 638));

    struct Case { int paper; int density; int start; int grid; };
    // The grid follows the canvas: paper 3 has twice the width of paper 1 and the step goes from 5
    // to 10 at the same density and start size.
    const Case cases[] = {{1, 50, 40, 5}, {3, 50, 40, 10}, {1, 100, 8, 2}};
    for (const Case& c : cases) {
        TestSession t;
        Session& s = t.s();
        s.form.setValue(Ctl::CanvasSizeBar, c.paper);
        s.form.setValue(Ctl::DensityBar, c.density);
        s.form.setValue(Ctl::SizeRangeBar, 3);
        s.gen.StartFontSize = c.start;
        SetUpCanvas(s);
        EXPECT_EQ(s.canvas.GridStepX, c.grid) << c.paper << "/" << c.density << "/" << c.start;
    }
    // A fresh session leaves the paper bar at its starting position, which gives 877 x 618, half
    // of the 1754 x 1236 expected above for paper 3. Comparing the ends of the log lines leaves
    // room for a prefix.
    TestSession t;
    Session& s = t.s();
    s.gen.StartFontSize = 40;
    s.form.setValue(Ctl::SizeRangeBar, 3);
    SetUpCanvas(s);
    const QStringList log = t.host.logLines;
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0].endsWith("Paper factor: 9.05"));
    EXPECT_TRUE(log[1].endsWith("Dimensions: 877 x 618"));
    EXPECT_TRUE(log[2].endsWith("Grid: 5 x 5"));
}

// Resampling against the plain nearest-pixel formula, for every pixel: smaller, larger, the
// same width (rows copied whole) and the same size, from a picture with no two pixels alike.
TEST(Canvas, ResamplingPicksTheNearestSourcePixel)
{
    // The factors keep each channel below 256 (36 * 6 = 216, 22 * 11 = 242), so red alone tells
    // the column and green the row. A wrongly chosen source pixel therefore cannot match by
    // chance.
    QImage src(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            src.setPixel(x, y, qRgb(x * 6, y * 11, (x * 7 + y * 13) % 256));
    const QSize sizes[] = {{37, 23}, {37, 50}, {37, 5}, {12, 23}, {80, 61}, {1, 1}, {5, 90}};
    for (const QSize& size : sizes) {
        const QImage out = ResampleBitmap(src, size.width(), size.height());
        ASSERT_EQ(out.size(), size);
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        // Integer division picks the source pixel. At width 12 the last column reads 11 * 37 / 12
        // = 33; at width 80 it reads 79 * 37 / 80 = 36, the last source column. ASSERT stops at
        // the first difference instead of reporting thousands.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), src.pixel(std::min(x * 37 / size.width(), 36), std::min(y * 23 / size.height(), 22)))
                    << size.width() << "x" << size.height() << " at " << x << "," << y;
    }
}

TEST(Canvas, CellSizeAndMaskThresholds)
{
    TestSession t;
    Session& s = t.s();
    struct Case { int quality; int start; int cell; };
    // With quality 0 the start size decides, 40 giving cell size 1 and 96 giving 4. Quality 5
    // stays at 1 even for a start size of 200.
    for (const Case& c : {Case{0, 40, 1}, Case{0, 96, 4}, Case{1, 40, 5}, Case{4, 40, 2}, Case{5, 200, 1}}) {
        s.form.setValue(Ctl::QualityCombo, c.quality);
        s.gen.StartFontSize = c.start;
        ChooseCellSize(ReadRunControls(s.form), s.gen, s.canvas);
        EXPECT_EQ(s.canvas.CellSize, c.cell);
    }
    // Three pixels in one row are enough to test the grey limits, and cell size 1 makes each mask
    // pixel one pixel of the probability map.
    s.canvas.CanvasWidth = 3;
    s.canvas.CanvasHeight = 1;
    s.canvas.CellSize = 1;
    s.canvas.MaskBitmap = QImage(3, 1, QImage::Format_ARGB32);
    s.canvas.MaskBitmap.setPixel(0, 0, qRgb(185, 185, 185));
    s.canvas.MaskBitmap.setPixel(1, 0, qRgb(175, 175, 175));
    s.canvas.MaskBitmap.setPixel(2, 0, qRgb(128, 128, 128));
    s.form.setMaximum(Ctl::MaskCombo, 2);
    s.form.setValue(Ctl::MaskCombo, 1);
    BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
    EXPECT_EQ(s.canvas.ProbabilityMap.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(s.canvas.ProbabilityMap.pixel(2, 0), 0xFF000000u);
    s.form.setChecked(Ctl::RBMask2, true);
    BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
    // "Mask 2" fills only the middle grey band 76..174
    EXPECT_EQ(s.canvas.ProbabilityMap.pixel(0, 0), 0xFF000000u);
    // 175 lies one step above the band and must stay black, while 128 lies inside it and turns
    // white.
    EXPECT_EQ(s.canvas.ProbabilityMap.pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(s.canvas.ProbabilityMap.pixel(2, 0), 0xFFFFFFFFu);
    // One white pixel out of three is 33.3 per cent, reported as 33.
    EXPECT_EQ(FreeAreaPercent(s.canvas), 33);
    // Selection 0 frees the whole canvas although MaskBitmap still holds the three grey pixels.
    s.form.setValue(Ctl::MaskCombo, 0);
    BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
    EXPECT_EQ(FreeAreaPercent(s.canvas), 100);
}

TEST(Canvas, RotatedPaperMaskAndVideoLetterbox)
{
    TestSession t;
    Session& s = t.s();
    // After turning, the white sheet is 618 columns wide on a canvas that is still 877 wide. The
    // 259 spare columns split into 130 black ones on the left (0..129) and 129 on the right
    // (748..876), and the four pixels below test both edges from both sides.
    s.canvas.MaskBitmap = QImage(877, 618, QImage::Format_ARGB32);
    s.canvas.MaskBitmap.fill(0xFFFFFFFFu);
    RotatePaperMask(s.canvas);
    EXPECT_EQ(s.canvas.MaskBitmap.size(), QSize(877, 618));
    EXPECT_EQ(s.canvas.MaskBitmap.pixel(129, 300), 0xFF000000u);
    EXPECT_EQ(s.canvas.MaskBitmap.pixel(130, 300), 0xFFFFFFFFu);
    EXPECT_EQ(s.canvas.MaskBitmap.pixel(747, 300), 0xFFFFFFFFu);
    EXPECT_EQ(s.canvas.MaskBitmap.pixel(748, 300), 0xFF000000u);

    s.canvas.CanvasWidth = 1920;
    s.canvas.CanvasHeight = 1080;
    QImage mask(725, 513, QImage::Format_ARGB32);
    mask.fill(0xFFFFFFFFu);
    // The mask keeps its height and is widened to the canvas ratio: 513 * 1920 / 1080 = 912. The
    // 187 added columns are shared between the sides, so the left bar covers columns 0..93 and the
    // old picture starts at 94.
    FitMaskToCanvasAspect(s.canvas, mask);
    EXPECT_EQ(mask.size(), QSize(912, 513));
    EXPECT_EQ(mask.pixel(93, 10), 0xFF000000u);
    EXPECT_EQ(mask.pixel(94, 10), 0xFFFFFFFFu);
}

TEST(Canvas, VideoSizeAsCanvas)
{
    TestSession t;
    Session& s = t.s();
    EXPECT_EQ(s.VideoWidth, 1600); // 16:9, item 17
    EXPECT_EQ(s.VideoHeight, 900);
    struct Case { int type; QSize selected; int count; };
    // Changing the type refills the size list and also selects a size from it, so the session's
    // video size is valid before the user touches the second combo.
    for (const Case& c : {Case{0, {800, 600}, 30}, Case{1, {1600, 900}, 21}, Case{2, {2560, 1600}, 5}, Case{3, {2560, 1440}, 5}}) {
        s.form.setValue(Ctl::VideoTypeCombo, c.type);
        RunControlHandler(s, Ctl::VideoTypeCombo);
        EXPECT_EQ(QSize(s.VideoWidth, s.VideoHeight), c.selected);
        EXPECT_EQ(s.form.items(Ctl::VideoSizesCombo).size(), c.count);
    }
    // Item 3 refers to the list left by the last case, type 3. The order matters, since another
    // type would put other sizes behind the same item number.
    s.form.setValue(Ctl::VideoSizesCombo, 3);
    RunControlHandler(s, Ctl::VideoSizesCombo);
    s.form.setChecked(Ctl::CBUseVidSize, true);
    SetUpCanvas(s);
    EXPECT_EQ(QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight), QSize(1920, 1080));
}

TEST(Canvas, ShapeLabels)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::CanvasSizeBar, 3);
    s.form.setValue(Ctl::WordAngleBar, 5);
    SizeShapeChange(s);
    EXPECT_EQ(s.form.text(Ctl::SizeLbl), "Print size: 21 x 29.7 cm (A4)");
    EXPECT_EQ(s.form.text(Ctl::CanvasSizeLbl), "Canvas size: A4");
    EXPECT_EQ(s.form.text(Ctl::SizeRangeLbl), "Size range: Normal");
    EXPECT_EQ(s.form.text(Ctl::FontSizeLbl), "Font size: 50%");
    EXPECT_FALSE(s.form.enabled(Ctl::RandomAngleBox));
    // The paper position is still 3; switching the data type changes the family of paper sizes,
    // and the label follows when SizeShapeChange runs again.
    s.form.setChecked(Ctl::SWDataType, false);
    SizeShapeChange(s);
    EXPECT_EQ(s.form.text(Ctl::SizeLbl), "Print size: 8.5 x 11 inch (ANSI A)");
}

TEST(Placement, SpiralIndexColourAndOrientation)
{
    // The state must live across the calls, because each call continues from the point before it.
    // Offsets are counted from the centre (100, 50), and the horizontal step is 20 rather than 10
    // because the canvas is twice as wide as high. The walk does not begin at the centre, and it
    // gives some points twice, such as (-1, -1) where it turns; the list fixes those repeats as
    // well. The final (1, -2) is the first point of the next ring.
    SpiralState st;
    const QPoint expected[] = {{0, -1}, {0, -1}, {-1, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {-1, 1},
                               {0, 1},  {1, 1},  {1, 1},   {1, 0},   {1, -1}, {1, -2}};
    for (const QPoint& e : expected) {
        const QPoint p = NextSpiralPoint(st, 200, 100, 10, 10);
        EXPECT_EQ(p, QPoint(100 + e.x() * 20, 50 + e.y() * 10));
    }
    // A word number is stored with its low byte in red and the next byte in green: 300 = 1 * 256 +
    // 44.
    EXPECT_EQ(IndexColour(300), qRgb(44, 1, 0));

    TestSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::CBRandAngle, true);
    s.form.setValue(Ctl::ProbabilityBar, 30);
    int vertical = 0;
    // The step number is an argument beside the random generator, and the sum adds 1 for each
    // vertical answer. The exact count means that a change in how either is used can show up here.
    for (int step = 0; step < 10; ++step)
        vertical += ChooseVertical(ReadRunControls(s.form), s.rng, step);
    EXPECT_EQ(vertical, 4);
    s.form.setValue(Ctl::ProbabilityBar, 100);
    EXPECT_FALSE(ChooseVertical(ReadRunControls(s.form), s.rng, 3));
}

// The cells of a word against the plain way of finding them: the ink spread pixel by pixel
// into a copy of the bitmap, then every block searched. Bitmaps of every shape, ink from a
// single pixel at an edge to solid, semi-transparent pixels, cell sizes 1 to 6.
TEST(Placement, WordCellsAgreeWithThePlainSpreadOfTheInk)
{
    // The slow reference: it marks the ink in a byte array first and collects cells afterwards.
    // Cells come out row by row, and since the vectors are compared element by element,
    // BuildWordCells has to produce the same order.
    const auto plainCells = [](const QImage& word, int cs) {
        std::vector<QPoint> cells;
        const int w = word.width(), h = word.height();
        std::vector<std::uint8_t> ink(size_t(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((word.pixel(x, y) | 0xFF000000u) != 0xFFFFFFFFu)
                    for (int dy = std::max(0, y - 1); dy <= std::min(h - 1, y + 1); ++dy)
                        for (int dx = std::max(0, x - 1); dx <= std::min(w - 1, x + 1); ++dx)
                            ink[size_t(dy) * w + dx] = 1;
        // Block counts are rounded up so that a partial block at the end is searched too. For 9
        // rows and cell size 4 this gives 12 / 4 = 3 blocks, the last holding just row 8, and the
        // min below stops the scan there.
        for (int v = 0; v < (h + cs - 1) / cs; ++v)
            for (int u = 0; u < (w + cs - 1) / cs; ++u) {
                bool any = false;
                for (int y = v * cs; y < std::min(h, (v + 1) * cs); ++y)
                    for (int x = u * cs; x < std::min(w, (u + 1) * cs); ++x)
                        any = any || ink[size_t(y) * w + x];
                if (any)
                    cells.emplace_back(u, v);
            }
        return cells;
    };
    TestSession t;
    Session& s = t.s();
    std::uint32_t seed = 12345;
    // The fixed seed makes every run of the test use the same bitmaps, so a failure can be
    // repeated. Unsigned arithmetic wraps, so the multiplication may overflow without harm.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const QSize sizes[] = {{1, 1}, {1, 9}, {9, 1}, {7, 7}, {13, 5}, {31, 17}, {64, 40}};
    const int densities[] = {0, 1, 5, 40, 100}; // per cent of the pixels inked
    int compared = 0;
    for (const QSize& size : sizes)
        for (int density : densities)
            for (int cs = 1; cs <= 6; ++cs) {
                QImage word(size, QImage::Format_ARGB32);
                word.fill(0xFFFFFFFFu);
                for (int y = 0; y < size.height(); ++y)
                    for (int x = 0; x < size.width(); ++x)
                        if (int(next() % 100) < density)
                            word.setPixel(x, y, next() % 2 ? 0xFF000000u : 0x40FFFFFEu);
                if (density == 1) // one pixel in the last corner, where the partial blocks are
                    word.setPixel(size.width() - 1, size.height() - 1, 0xFF000000u);
                // BuildWordCells takes both the bitmap and the cell size from the canvas, so both
                // must be set before the call.
                s.canvas.WordBitmap = word;
                s.canvas.CellSize = cs;
                BuildWordCells(s.canvas, s.placement);
                ASSERT_EQ(s.placement.WordCells, plainCells(word, cs)) << size.width() << "x" << size.height() << " ink "
                                                                       << density << "% cell " << cs;
                ++compared;
            }
    // Proves that the loops really ran through all 210 combinations.
    EXPECT_EQ(compared, 7 * 5 * 6);
}

TEST(WordRendering, BoxesAndTheNudgeOfVectorAngles)
{
    // Angles are in tenths of a degree, so 900 is upright and swaps the sides. The tolerance
    // absorbs rounding, as the cosine of 90 degrees is not exactly zero in floating point.
    const RotatedBox flat = RotatedTextBox(108, 28, 0);
    EXPECT_NEAR(flat.width, 108, 1e-9);
    const RotatedBox upright = RotatedTextBox(108, 28, 900);
    EXPECT_NEAR(upright.width, 28, 1e-9);
    EXPECT_NEAR(upright.height, 108, 1e-9);
    // Angles along an axis are moved by a tenth of a degree, while a slanted one such as 45
    // degrees is left alone.
    EXPECT_EQ(NudgeVectorAngle10(0, true), 1);
    EXPECT_EQ(NudgeVectorAngle10(900, true), 901);
    EXPECT_EQ(NudgeVectorAngle10(450, true), 450);

    TestSession t;
    Session& s = t.s();
    const QFont font = WordFont("Liberation Sans", 40, false, false);
    const QSize text = TextSize(font, "R&D");
    // The bitmap is 8 pixels larger than the measured text in both directions. Unlike the box test
    // above, RenderWord takes whole degrees, and at 90 the text's width and height change places
    // before the 8 is added.
    RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, "R&D", 0, font);
    EXPECT_EQ(s.canvas.WordBitmap.size(), QSize(text.width() + 8, text.height() + 8));
    RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, "R&D", 90, font);
    EXPECT_EQ(s.canvas.WordBitmap.size(), QSize(text.height() + 8, text.width() + 8));
    // the ampersand is drawn: "R&D" has more ink than "RD"
    auto ink = [&](const QString& w) {
        // Each call renders into the same WordBitmap and replaces the previous word, so the count
        // has to be taken before the next call.
        RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, w, 0, font);
        int n = 0;
        for (int y = 0; y < s.canvas.WordBitmap.height(); ++y)
            for (int x = 0; x < s.canvas.WordBitmap.width(); ++x)
                n += qGray(s.canvas.WordBitmap.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(ink("R&D"), ink("RD") + 50);
}

TEST(Placement, PlacedWordsDoNotOverlapAndStayOnTheCanvas)
{
    TestSession t;
    Session& s = t.s();
    OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
    s.form.setValue(Ctl::AmountBar, 80);
    s.form.setValue(Ctl::WordAngleBar, 30);
    StartLexait(s);
    const auto& placed = s.placement.PlacedWords;
    ASSERT_GT(s.gen.PlacedCount, 40);
    // Entry 0 belongs to no placed word: words are numbered from 1, and the same number is their
    // code in the index map. The loops below rely on this when they index the vector.
    ASSERT_EQ(static_cast<int>(placed.size()), s.gen.PlacedCount + 1);
    // every placed word owns its own cells in the index map
    const QImage& index = s.canvas.IndexMap;
    QSet<int> codes;
    for (int y = 0; y < index.height(); ++y)
        for (int x = 0; x < index.width(); ++x)
            codes.insert(IndexAt(index, x, y));
    // A word drawn over another would overwrite its codes in the map, so a number that has
    // vanished means that word was completely covered.
    for (int n = 1; n <= s.gen.PlacedCount; ++n)
        EXPECT_TRUE(codes.contains(n)) << "word " << n << " lost all its cells to another word";
    for (size_t i = 1; i < placed.size(); ++i) {
        EXPECT_GT(placed[i].X, 0);
        EXPECT_LT(placed[i].X, s.canvas.CanvasWidth);
        // The bar's 30 degrees allows both signs, and the words set across it are a right angle
        // away: 30 - 90 = -60 and -30 + 90 = 60.
        EXPECT_TRUE(placed[i].Angle == 30 || placed[i].Angle == -30 || placed[i].Angle == -60 || placed[i].Angle == 60)
            << placed[i].Angle;
    }
    EXPECT_TRUE(t.host.logLines.join('\n').contains("Ratio of placed words: "));
    EXPECT_EQ(s.form.StringGrid.cell(0, 4), "x");
}

TEST(Placement, AWordLargerThanTheCanvasIsLeftOut)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"Incomprehensibilities Incomprehensibilities tiny", "word"}, "x.txt", true);
    s.form.setValue(Ctl::FontSizeBox, 63); // 1000 points
    s.form.setValue(Ctl::FontSizeBar, 30);
    s.StartupFinished = true;
    SetFontSize(s);
    StartLexait(s);
    // The run must come to an end and clear its busy flag even though a word in the text finds no
    // room.
    EXPECT_FALSE(s.gen.StartBusy);
    for (size_t i = 1; i < s.placement.PlacedWords.size(); ++i)
        EXPECT_NE(s.placement.PlacedWords[i].Tekst, "Incomprehensibilities");
}

} // namespace

namespace {

// "As mask" with "Mask 2": the first pass fills the outline band, the second pass starts from
// the saved picture and adds words inside, keeping every word of the first pass.
TEST(Placement, AsMaskSecondPassAddsToTheFirst)
{
    TestSession t;
    Session& s = t.s();
    OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
    QImage outline(725, 513, QImage::Format_ARGB32);
    outline.fill(0xFF808080u); // with "Mask 2" the grey band takes words
    // The copy is taken before the hole is cut, so the middle of inner is already grey; the second
    // loop blackens everything around it. The two masks then complement each other exactly, with
    // the middle covering columns 150..574 and rows 100..412.
    QImage inner = outline;
    for (int y = 100; y < 413; ++y)
        for (int x = 150; x < 575; ++x) {
            outline.setPixel(x, y, 0xFF000000u); // the band is the frame around the middle
            inner.setPixel(x, y, 0xFF808080u);   // the second mask is the middle
        }
    for (int y = 0; y < 513; ++y)
        for (int x = 0; x < 725; ++x)
            if (x < 150 || x >= 575 || y < 100 || y >= 413)
                inner.setPixel(x, y, 0xFF000000u);
    s.canvas.OutlineMask = outline;
    s.canvas.InnerMask = inner;
    // The run begins with the outline as its current mask; the single StartLexait below carries
    // out both passes.
    s.canvas.MaskImg32 = outline;
    s.form.setMaximum(Ctl::MaskCombo, 2);
    s.form.setValue(Ctl::MaskCombo, 1);
    s.form.setChecked(Ctl::CBAsMask, true);
    s.form.setChecked(Ctl::RBMask2, true);
    s.form.setValue(Ctl::AmountBar, 40);
    s.form.setValue(Ctl::CanvasSizeBar, 3);
    StartLexait(s);
    EXPECT_EQ(s.gen.PassNumber, 2);
    // the second pass started from the first pass's picture, kept in memory
    EXPECT_FALSE(s.canvas.NextPassPicture.isNull());
    EXPECT_FALSE(QFile::exists(s.folders.TempFolder + "/veru32~.bmp"));
    EXPECT_FALSE(QFile::exists(s.folders.TempFolder + "/prob32~.bmp"));
    const auto& placed = s.placement.PlacedWords;
    ASSERT_GT(s.gen.PlacedCount, 45); // both passes' words
    ASSERT_EQ(static_cast<int>(placed.size()), s.gen.PlacedCount + 1);
    int inside = 0;
    for (size_t i = 1; i < placed.size(); ++i) {
        // Word positions are scaled back from canvas to mask pixels before they are compared with
        // the hole. On a canvas 1754 wide, X = 877 becomes 362.5 and counts as inside.
        const double fx = placed[i].X * 725.0 / s.canvas.CanvasWidth;
        const double fy = placed[i].Y * 513.0 / s.canvas.CanvasHeight;
        inside += fx > 150 && fx < 575 && fy > 100 && fy < 413;
    }
    EXPECT_GT(inside, 20);
    // The vector has one entry more than there are words, so this limit demands at least 20 words
    // outside the middle. Together with the line above, it shows that both passes placed words.
    EXPECT_LT(inside, static_cast<int>(placed.size()) - 20);
}

// The picture a pass starts from is the one a 24-bit bitmap file would give back: the same
// colour channels, every pixel opaque, whatever the alpha was.
TEST(Placement, KeptPictureMatchesItsBitmapFileRoundTrip)
{
    TestSession t;
    // A width of 37 gives rows of 111 bytes at 24 bits, which a bitmap file pads to 112, so the
    // row padding is exercised too. Alpha varies from pixel to pixel to show that it has no effect
    // on the kept colours.
    QImage picture(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 7) & 255, (y * 11) & 255, (x * y) & 255, (x * 29 + y * 3) & 255));
    const QString file = t.dir.path() + "/round.bmp";
    ASSERT_TRUE(picture.save(file, "BMP"));
    const QImage fromFile = QImage(file).convertToFormat(QImage::Format_ARGB32);
    const QImage kept = OpaquePicture(picture);
    EXPECT_EQ(kept.format(), QImage::Format_ARGB32);
    EXPECT_EQ(kept, fromFile);
    // Values for x = 3, y = 4: 3 * 7 = 21, 4 * 11 = 44, 3 * 4 = 12 and alpha 87 + 12 = 99.
    // OpaquePicture must work on its own copy, leaving the caller's alpha intact.
    EXPECT_EQ(picture.pixel(3, 4), qRgba(21, 44, 12, 99)); // the source stays as it was
}

} // namespace
