/*
 * Checks the size a word gets from its rank or frequency, and the start size those sizes are
 * scaled from. RanksWithFrequencies first fills the session with a made-up word list, and SizeFor
 * then reads it for one method and rank. Methods 0 to 3 go by rank, 4 to 7 by frequency, and 8
 * draws at random. The last test needs no words: it sets the size box and the paper and reads back
 * the start size.
 */
#include "TestSupport.h"

#include "engine/FontSizes.h"

#include <gtest/gtest.h>

namespace {

// Ranks count from 1, so the arrays get one entry more than there are words and slot 0 is not set
// here. Each call rewrites all the ranks in use, so a test can call it again with another list.
void RanksWithFrequencies(Session& s, int words, const std::function<int(int)>& freq)
{
    s.gen.WordAmount = words;
    s.gen.LastWordIndex = words - 1;
    s.gen.resizeWordArrays(words + 1);
    for (int i = 1; i <= words; ++i)
        s.gen.RankedFreqs[static_cast<size_t>(i)] = freq(i);
}

TEST(FontSizes, RankAndFrequencyMethodsForStartSize60)
{
    TestSession t;
    Session& s = t.s();
    RanksWithFrequencies(s, 100, [](int) { return 1; });
    struct Case { int method; int rank; double size; };
    // Equal frequencies leave the rank as the only difference. All four methods run from 60 at
    // rank 1 to 10 at rank 100 and differ in between. Method 3 is linear: rank 20 gets 60 - 50 *
    // 19 / 99 = 50.40.
    const Case byRank[] = {
        {0, 1, 60}, {0, 2, 45.82}, {0, 20, 18.70}, {0, 100, 10},
        {1, 1, 60}, {1, 2, 52.47}, {1, 20, 27.47}, {1, 100, 10},
        {2, 1, 60}, {2, 2, 58.92}, {2, 20, 42.54}, {2, 100, 10},
        {3, 1, 60}, {3, 2, 59.49}, {3, 20, 50.40}, {3, 100, 10},
    };
    for (const Case& c : byRank)
        EXPECT_NEAR(SizeFor(s.gen, s.rng, 60, 3, c.method, c.rank), c.size, 0.01) << "method " << c.method << " rank " << c.rank;

    RanksWithFrequencies(s, 100, [](int i) { return i == 1 ? 80 : i == 2 ? 40 : i == 100 ? 2 : 4; });
    // The frequencies run from 80 down to 2. Method 4 is linear in them: rank 2, with 40, gets 10
    // + 50 * (40 - 2) / (80 - 2) = 34.36.
    const Case byFrequency[] = {
        {4, 1, 60}, {4, 2, 34.36}, {4, 3, 11.28}, {4, 100, 10},
        {5, 1, 60}, {5, 2, 23.94}, {5, 3, 10.47}, {5, 100, 10},
        {6, 1, 60}, {6, 2, 50.60}, {6, 3, 19.40}, {6, 100, 10},
        {7, 1, 60}, {7, 2, 42.85}, {7, 3, 14.00}, {7, 100, 10},
    };
    for (const Case& c : byFrequency)
        EXPECT_NEAR(SizeFor(s.gen, s.rng, 60, 3, c.method, c.rank), c.size, 0.01) << "method " << c.method << " rank " << c.rank;
}

TEST(FontSizes, EdgesOfTheSizeFunction)
{
    TestSession t;
    Session& s = t.s();
    // one word, or equal frequencies: N = 2 and rank 1 gets the start size
    RanksWithFrequencies(s, 1, [](int) { return 5; });
    // Method 8 is left out, as its random size cannot be held to a fixed value.
    for (int method = 0; method < 8; ++method)
        EXPECT_NEAR(SizeFor(s.gen, s.rng, 40, 3, method, 1), 40, 1e-3) << method;
    // "At random" with S = 12 draws 8..11
    RanksWithFrequencies(s, 50, [](int) { return 3; });
    for (int k = 0; k < 200; ++k) {
        const double v = SizeFor(s.gen, s.rng, 12, 3, 8, 1);
        EXPECT_GE(v, 8);
        EXPECT_LE(v, 11);
    }
    // a data file of zero frequencies, or a zero at the tail, gives finite sizes
    RanksWithFrequencies(s, 10, [](int) { return 0; });
    // Only these methods use the frequencies. With all of them equal the spread is zero, and
    // dividing by it would give no finite size.
    for (int method = 4; method < 8; ++method)
        EXPECT_TRUE(std::isfinite(SizeFor(s.gen, s.rng, 40, 3, method, 5)));
    // Ranks 1 to 9 get 19 down to 11, and rank 10 drops to 0.
    RanksWithFrequencies(s, 10, [](int i) { return i < 10 ? 20 - i : 0; });
    for (int method = 4; method < 8; ++method) {
        const double v = SizeFor(s.gen, s.rng, 40, 3, method, 10);
        EXPECT_TRUE(std::isfinite(v)) << method;
        EXPECT_GT(v, 0) << method;
    }
}

TEST(FontSizes, StartSizeFromTheBoxAndThePaper)
{
    TestSession t;
    Session& s = t.s();
    s.StartupFinished = true;
    s.form.setValue(Ctl::FontSizeBox, 12); // "40"
    struct Case { int paper; int size; };
    // The sizes fit a factor of the square root of 2 for each paper step: two steps double 40 to
    // 80, and seven give 452.5, rounded to 453.
    for (const Case& c : {Case{1, 40}, Case{3, 80}, Case{8, 453}}) {
        s.form.setValue(Ctl::CanvasSizeBar, c.paper);
        SetFontSize(s);
        EXPECT_EQ(s.gen.StartFontSize, c.size) << c.paper;
    }
    s.form.setValue(Ctl::FontSizeBox, 63);
    SetNewFontSize(s, 5); // left part: next larger, but "1000" is the last
    EXPECT_EQ(s.form.value(Ctl::FontSizeBox), 63);
    // A click at 25 falls in the other part and steps to the next smaller entry.
    SetNewFontSize(s, 25);
    EXPECT_EQ(s.form.value(Ctl::FontSizeBox), 62);
    s.form.setChecked(Ctl::CBBold, true);
    SetFontSize(s, FontSizeSender::CBBold);
    EXPECT_EQ(s.canvas.BoldFlag, 1);
}

} // namespace
