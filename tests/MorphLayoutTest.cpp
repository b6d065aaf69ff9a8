// Laying out a morph: the automatic font size, the swapping range, the rectangle start points
// and the grid points that fill a mask.
#include "MorphSupport.h"

#include "engine/FontSizes.h"
#include "masks/MaskList.h"

#include <QFontMetrics>
#include <set>

// Checks where a morph puts its characters and how large they are. Most tests add two texts, let
// InitializePoems lay them out and compare the morph state with positions worked out again here
// from the font's metrics and the canvas size. MorphPositions row 0 holds the first text's places
// and row 2 the start points on a frame edge or in a mask. The swapping range, the dragged bar and
// the grid search are called directly, without a layout. Masks must be listed and selected before
// the layout, which reads them.
TEST(MorphLayout, AutomaticFontSizeTakesTheLargestEntryThatFits)
{
    MorphSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::CBAutoFontSize, true);
    t.add("a.txt", "Roses are red\nviolets are blue");
    t.add("b.txt", "sugar is sweet");
    ASSERT_TRUE(InitializePoems(s));
    const MorphState& m = s.morph;
    // The layout writes the size it chose back to the box, so the index is read after
    // InitializePoems. An index above 1 shows that the search moved up the list and did not fall
    // back to its start.
    const int index = s.form.value(Ctl::FontSizeBox);
    ASSERT_GT(index, 1);
    EXPECT_EQ(m.FontSize, FontSizeEntry(index));
    EXPECT_EQ(s.gen.StartFontSize, m.FontSize);
    // the chosen size fits both texts; the next entry does not
    auto fits = [&](int size) {
        // The widest line of both texts and the taller text, with two lines, decide the fit;
        // "sugar is sweet" is narrower and needs one line.
        const QFontMetrics fm(MorphFont(s.morph, s.canvas, size));
        return fm.horizontalAdvance("violets are blue") < s.canvas.CanvasWidth && 2 * fm.height() < s.canvas.CanvasHeight;
    };
    EXPECT_TRUE(fits(FontSizeEntry(index)));
    EXPECT_FALSE(fits(FontSizeEntry(index + 1)));
}

TEST(MorphLayout, AutomaticFontSizeStepsBackToTheFirstEntry)
{
    MorphSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::CBAutoFontSize, true);
    // a line too wide for the canvas already at 14 pt
    t.add("a.txt", QString(100, 'W') + ' ' + QString(100, 'W') + ' ' + QString(100, 'W') + ' ' + QString(100, 'W'));
    t.add("b.txt", "short");
    ASSERT_TRUE(InitializePoems(s));
    // Nothing fits, yet the layout still succeeds and uses entry 0, which is 12 pt.
    EXPECT_EQ(s.form.value(Ctl::FontSizeBox), 0);
    EXPECT_EQ(s.morph.FontSize, 12);
}

TEST(MorphLayout, LinesAreCentredCharacterByCharacter)
{
    MorphSession t;
    Session& s = t.s();
    t.add("a.txt", "ab\n\ncd e\n");
    t.add("b.txt", "xyz");
    ASSERT_TRUE(InitializePoems(s));
    const MorphState& m = s.morph;
    // Line breaks and the empty line give no characters, but the space in "cd e" does: 2 + 4 = 6.
    EXPECT_EQ(m.FromCharCount, 6);
    EXPECT_EQ(m.ToCharCount, 3);
    // The larger of the two counts, so the shorter text runs out of characters first; its
    // remaining places hold empty strings, as index 4 of row 2 shows below.
    EXPECT_EQ(m.MorphCharCount, 6);
    const QStringList row0{"a", "b", "c", "d", " ", "e"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.MorphChars[0][size_t(i)], row0[i]);
    const QFontMetrics fm(m.Font);
    const int h = fm.height();
    // Three lines count, the empty one included but not the break at the end. With a canvas height
    // of 300 and a line height of 20 the top is (300 - 60) / 2 = 120, and "cd e" stands at 160.
    const int top = (s.canvas.CanvasHeight - 3 * h) / 2;
    EXPECT_EQ(m.MorphPositions[0][0], QPoint((s.canvas.CanvasWidth - fm.horizontalAdvance("ab")) / 2, top));
    EXPECT_EQ(m.MorphPositions[0][1].x(), m.MorphPositions[0][0].x() + fm.horizontalAdvance("a"));
    EXPECT_EQ(m.MorphPositions[0][2].y(), top + 2 * h); // the empty line keeps its height
    // row 2 carries the second text's characters
    EXPECT_EQ(m.MorphChars[2][1], "y");
    EXPECT_EQ(m.MorphChars[2][4], "");
}

TEST(MorphLayout, SwappingRange)
{
    struct Case {
        bool manual;
        // A position in pixels, unlike the right bar's value: 98 gives (98 - 8) * 110 / 330 = 30.
        // The automatic cases ignore it.
        int thinBarLeft;
        int rightBar;
        int mask;        // 0: none
        bool longerSecond;
        int start, end;
    };
    // RangeBarLeft 8, RangeBarWidth 330: a = (left - 8) * 110 / 330
    const Case cases[] = {
        {false, 298, 80, 0, true, 25, 75},
        {false, 298, 80, 1, true, 10, 45},
        {false, 298, 80, 1, false, 55, 90},
        {true, 98, 80, 0, true, 30, 80},   // a = 30
        {true, 104, 83, 0, true, 30, 80},  // a = 32 -> 30; 83 -> 80
        {true, 20, 80, 0, true, 10, 80},   // a = 4: a div 5 is 0, so 10
        {true, 318, 80, 0, true, 80, 90},  // a = 103 -> at most 90; ends are sorted
        {true, 158, 50, 0, true, 50, 50},  // a = 50: both ends at 50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thinBarLeft << " " << c.rightBar << " " << c.mask);
        MorphSession t;
        Session& s = t.s();
        s.form.setChecked(c.manual ? Ctl::RBManualSwap : Ctl::RBAutoSwap, true);
        s.form.setValue(Ctl::LeftRangeBar, c.thinBarLeft);
        s.form.setValue(Ctl::RightRangeBar, c.rightBar);
        s.morph.set.Mask = c.mask;
        // Compared with 7 below: 5 makes the second text the longer one, 9 the first. The expected
        // range depends on this in the automatic cases with a mask, 10 to 45 or 55 to 90.
        s.morph.CleanFromLength = c.longerSecond ? 5 : 9;
        s.morph.CleanToLength = 7;
        GetSwapValues(s);
        EXPECT_EQ(s.morph.SwapStart, c.start);
        EXPECT_EQ(s.morph.SwapEnd, c.end);
    }
}

TEST(MorphLayout, TheThinBarIsDraggedInsideTheRangeBar)
{
    MorphSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::LeftRangeBar, 100);
    RangeMouseMove(s, 50); // no button down: nothing moves
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), 100);
    // The press need not be on the thin bar at 100, as the distance moved is what counts: 530 -
    // 500 = 30 takes it to 130.
    RangeMouseDown(s, 500);
    RangeMouseMove(s, 530);
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), 130);
    RangeMouseMove(s, 5000); // stops short of the right end
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), 8 + 330 - 13);
    RangeMouseMove(s, -5000);
    // The left stop is 9, one pixel inside the range bar, which starts at 8.
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), 9);
    RangeMouseUp(s);
    RangeMouseMove(s, 600);
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), 9);
}

// Every variant puts the characters on the edge of the frame (or at (0, 0) when none of its
// quadrant pairs takes the direction).
TEST(MorphLayout, RectangleVariantsStartOnTheFrameEdge)
{
    for (int variant = 1; variant <= 7; ++variant) {
        SCOPED_TRACE(variant);
        MorphSession t;
        Session& s = t.s();
        // Combo entries 66 to 72 are the seven variants of path kind 10.
        s.form.setValue(Ctl::MorphPathCombo, 65 + variant);
        t.add("a.txt", Repeat("The quick brown fox jumps over the lazy dog", 8));
        t.add("b.txt", "Pack my box\nwith five dozen liquor jugs");
        ASSERT_TRUE(InitializePoems(s));
        const MorphState& m = s.morph;
        EXPECT_EQ(m.PathKind, 10);
        EXPECT_EQ(m.Variant, variant);
        const QFontMetrics fm(m.Font);
        const int a = fm.horizontalAdvance("W");
        const int c = fm.height();
        const int W = s.canvas.CanvasWidth;
        const int H = s.canvas.CanvasHeight;
        // The frame lies half a character inside the canvas on the left and top, and one and a
        // half on the right and bottom. With a = 10, c = 20, W = 400 and H = 300 the edges are 5,
        // 385, 10 and 270.
        const double left = a / 2.0, right = W - 2 * a + a / 2.0, top = c / 2.0, bottom = H - 2 * c + c / 2.0;
        int onEdge = 0;
        for (int i = 0; i < m.MorphCharCount; ++i) {
            const QPoint p = m.MorphPositions[2][size_t(i)];
            if (p == QPoint(0, 0))
                continue;
            // One pixel of tolerance across the edge allows for rounding; along the edge a point
            // may pass the corner by one character.
            const bool vertical = (std::abs(p.x() - left) <= 1 || std::abs(p.x() - right) <= 1) && p.y() >= top - c && p.y() <= bottom + c;
            const bool horizontal = (std::abs(p.y() - top) <= 1 || std::abs(p.y() - bottom) <= 1) && p.x() >= left - a && p.x() <= right + a;
            EXPECT_TRUE(vertical || horizontal) << i << ": " << p.x() << "," << p.y();
            ++onEdge;
        }
        // Points at (0, 0) were skipped above, so without this a variant that placed nothing would
        // pass.
        EXPECT_GT(onEdge, m.MorphCharCount / 5);
    }
}

namespace {

// The cell under the point, or the one before it (points are rounded to whole pixels).
bool FreeAt(const Session& s, QPoint p)
{
    const QImage& map = s.canvas.ProbabilityMap;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            // Scales from canvas to map pixels, rounding down. With a map 200 wide and a canvas
            // 800 wide, x = 400 falls in cell 100, but 399 in cell 99, so a point rounded up from
            // 399.6 still finds its own cell.
            const int x = (p.x() - dx) * map.width() / s.canvas.CanvasWidth;
            const int y = (p.y() - dy) * map.height() / s.canvas.CanvasHeight;
            // Opaque black marks cells outside the shape; valid() comes first, as a point on the
            // far border can scale to a cell beyond the map.
            if (map.valid(x, y) && map.pixel(x, y) != 0xFF000000u)
                return true;
        }
    return false;
}

} // namespace

TEST(MorphLayout, MaskPointsFillTheShape)
{
    MorphSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    ASSERT_TRUE(SelectMaskByName(s, "Heart"));
    t.add("a.txt", "small text");
    const QString longer = Repeat("all that glitters is not gold, often have you heard that told", 5);
    t.add("b.txt", longer);
    ASSERT_TRUE(InitializePoems(s));
    const MorphState& m = s.morph;
    EXPECT_EQ(m.CleanToLength, CleanMorphText(longer.split('\n')).size());
    EXPECT_EQ(m.SwapStart, 10); // the second text is the longer one
    std::set<std::pair<int, int>> used;
    QRect spread;
    for (int i = 0; i < m.MorphCharCount; ++i) {
        const QString& ch = m.MorphChars[1][size_t(i)];
        // Excluded characters are not counted in CleanToLength and so are left out of the
        // comparison below.
        if (IsExcludedCharacter(ch))
            continue;
        const QPoint p = m.MorphPositions[2][size_t(i)];
        // A letter is centred in its grid step, so its position is moved back to the grid point
        // before the check: a step of 20 and a width of 10 give a shift of 5.
        const int shift = RoundHalfEven((m.MaskStep - QFontMetrics(m.Font).horizontalAdvance(ch)) / 2);
        const QPoint gridPoint(p.x() - shift, p.y());
        EXPECT_TRUE(FreeAt(s, gridPoint)) << i;
        used.insert({gridPoint.x(), gridPoint.y()});
        spread |= QRect(gridPoint, QSize(1, 1));
    }
    // each letter has a grid point of its own, and together they reach across the heart
    EXPECT_EQ(int(used.size()), m.CleanToLength);
    QRect shape;
    const QImage& map = s.canvas.ProbabilityMap;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.pixel(x, y) != 0xFF000000u)
                shape |= QRect(x * s.canvas.CanvasWidth / map.width(), y * s.canvas.CanvasHeight / map.height(), 1, 1);
    // Being distinct is not enough, as the points could crowd into one corner; they must span over
    // 80% of the shape's bounding box, both in canvas pixels.
    EXPECT_GT(spread.width(), shape.width() * 8 / 10);
    EXPECT_GT(spread.height(), shape.height() * 8 / 10);
}

// A long text in a shape whose first grid is already too coarse: the step is refined until
// every letter has a point of its own.
TEST(MorphLayout, ALongTextStillGetsAPointPerLetter)
{
    MorphSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    ASSERT_TRUE(SelectMaskByName(s, "Star"));
    t.add("a.txt", "x");
    // 30 lines of 60 letters make 1800 characters. All are the same letter and so are shifted
    // alike in their grid step, which lets the positions be compared without undoing the shift.
    t.add("b.txt", Repeat(QString(60, 'm'), 30));
    ASSERT_TRUE(InitializePoems(s));
    const MorphState& m = s.morph;
    std::set<std::pair<int, int>> used;
    for (int i = 0; i < m.MorphCharCount; ++i)
        used.insert({m.MorphPositions[2][size_t(i)].x(), m.MorphPositions[2][size_t(i)].y()});
    EXPECT_EQ(int(used.size()), 1800);
}

TEST(MorphLayout, GridStepSearchEndsOneStepBeforeTooFewPoints)
{
    QImage map(200, 100, QImage::Format_ARGB32);
    map.fill(0xFFFFFFFFu);
    const int need = 300;
    // Starts with a fine step, 20000 / 300 / 25 = 2.67, which gives far more points than needed;
    // the loop then widens it by 2% at a time.
    double f = 200.0 * 100 / need / 25;
    while (CountMaskGrid(map, f) > need)
        f *= 1.02;
    // The loop ends on the first step with 300 points or fewer, so going back one step gives the
    // last one with more than 300.
    f /= 1.02;
    EXPECT_GT(CountMaskGrid(map, f), need);
    EXPECT_LE(CountMaskGrid(map, f * 1.02), need);
    // The factor 2.0 scales the points from the 200 x 100 map to a 400 x 200 canvas.
    const auto points = SampleMaskGrid(map, f, 2.0);
    EXPECT_EQ(int(points.size()), CountMaskGrid(map, f));
    for (const QPoint& p : points)
        EXPECT_TRUE(p.x() >= 0 && p.x() < 400 && p.y() >= 0 && p.y() < 200);
    map.fill(0xFF000000u);
    EXPECT_EQ(CountMaskGrid(map, 0.5), 0);
}
