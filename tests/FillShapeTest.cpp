// "Fill the shape": the start size is searched over whole placements until the words, all of
// them placed and each at the size its rank gives, reach the edges of the shape.
#include "TestSupport.h"

#include "support/CellMap.h"
#include "engine/FillShape.h"
#include "engine/FontSizes.h"
#include "engine/PlacedWords.h"
#include "shell/ProjectApply.h"
#include "masks/MaskList.h"

#include <QRect>
#include <gtest/gtest.h>
#include <map>

namespace {

// 70 words; word i occurs about 90 / i times, so the later words share their counts.
QString FixtureText()
{
    const char* syllables[] = {"ka", "lo", "mi", "ru", "ten", "sa", "vor", "pel", "di", "nu"};
    QString text;
    for (int i = 1; i <= 70; ++i) {
        const QString word = QString::fromLatin1(syllables[i % 10]) + QString::fromLatin1(syllables[(i / 10 + 3) % 10])
                             + QString::fromLatin1(syllables[(i * 7) % 10]);
        text += (word + QLatin1Char(' ')).repeated(std::max(1, 90 / i)) + QLatin1Char('\n');
    }
    return text;
}

// The box of the pixels that differ from the background.
QRect InkBox(const Session& s)
{
    const QImage& picture = s.canvas.ResultBitmap;
    const QRgb ground = 0xFF000000u | ColourOf(s.canvas.BackColour).rgb();
    int x0 = picture.width(), y0 = picture.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] | 0xFF000000u) != ground) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

// The box of the mask's free cells, in canvas pixels.
QRect ShapeBox(const Session& s)
{
    const QImage map = ToCellMap(s.canvas.ProbabilityMap);
    int x0 = map.width(), y0 = map.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < map.height(); ++y)
        for (int x = 0; x < map.width(); ++x)
            if (map.constScanLine(y)[x] != kCellBlocked || s.canvas.IndexMap.isNull()
                || reinterpret_cast<const quint16*>(s.canvas.IndexMap.constScanLine(y))[x] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const int cs = s.canvas.CellSize;
    return QRect(QPoint(x0 * cs, y0 * cs), QPoint((x1 + 1) * cs - 1, (y1 + 1) * cs - 1)) & QRect(0, 0, s.canvas.CanvasWidth, s.canvas.CanvasHeight);
}

struct FillCase {
    const char* name;
    const char* mask; // none: the whole canvas
    // the share of the shape's height the words reach: a heart's tip is narrower than its
    // smallest words at this paper size
    double height = 0.92;
    std::vector<std::pair<Ctl, int>> settings;
    int startSize = 0; // the start size, where not the one of the paper
};

void RunFill(TestSession& t, const FillCase& c)
{
    Session& s = t.s();
    ASSERT_TRUE(OpenTextSource(s, t.writeText("words.txt", FixtureText())));
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    if (c.mask) {
        ASSERT_TRUE(SelectMaskByName(s, QString::fromLatin1(c.mask)));
    }
    std::vector<std::pair<Ctl, int>> settings = {{Ctl::CanvasSizeBar, 1}, {Ctl::AmountBar, 70}, {Ctl::WordCutBar, 1},
                                                 {Ctl::OptimCombo, 3}};
    settings.insert(settings.end(), c.settings.begin(), c.settings.end());
    for (auto [id, v] : settings) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    if (c.startSize)
        s.gen.StartFontSize = c.startSize;
    s.seed(7);
    StartLexait(s);
    ASSERT_TRUE(s.gen.HasLexait) << t.host.messages.join("|").toStdString();
}

} // namespace

TEST(FillShape, EveryWordIsPlacedInRankOrderOfSizesAndTheShapeIsReached)
{
    const FillCase cases[] = {
        {"rectangle", nullptr, 0.92, {}},
        {"ellipse", "m_Ellipse", 0.92, {}},
        {"heart", "m_Heart", 0.85, {}},
        {"heart, size by frequency", "m_Heart", 0.85, {{Ctl::SizeEngineCombo, 4}}},
        {"ellipse, random angles", "m_Ellipse", 0.92, {{Ctl::RandomAngleBox, 1}, {Ctl::WordAngleBar, 60}}},
        {"rectangle, bent words", nullptr, 0.92, {{Ctl::SWBend, 1}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSession t;
        Session& s = t.s();
        RunFill(t, c);
        EXPECT_TRUE(s.log.lines().filter(QStringLiteral("Optimization = Fill the shape")).size() == 1);
        // every word, once
        ASSERT_EQ(s.gen.WordAmount, 70);
        EXPECT_EQ(s.gen.PlacedCount, 70);
        std::map<int, int> sizeOfRank;
        for (size_t i = 1; i < s.placement.PlacedWords.size(); ++i)
            sizeOfRank[s.placement.WordRanks[i]] = s.placement.PlacedWords[i].FontSize;
        EXPECT_EQ(sizeOfRank.size(), 70u);
        // no word larger than a more frequent one; equal counts, equal sizes
        for (auto it = sizeOfRank.begin(); std::next(it) != sizeOfRank.end(); ++it) {
            const auto next = std::next(it);
            const int f = s.gen.RankedFreqs[size_t(it->first)];
            const int g = s.gen.RankedFreqs[size_t(next->first)];
            if (f == g)
                EXPECT_EQ(it->second, next->second) << "ranks " << it->first << " and " << next->first;
            else
                EXPECT_GE(it->second, next->second) << "ranks " << it->first << " and " << next->first;
        }
        // the words reach the shape's edges
        const QRect ink = InkBox(s);
        const QRect shape = ShapeBox(s);
        EXPECT_GE(ink.width(), 0.92 * shape.width()) << ink.width() << " of " << shape.width();
        EXPECT_GE(ink.height(), c.height * shape.height()) << ink.height() << " of " << shape.height();
    }
}

TEST(FillShape, TheSearchGrowsSmallStartSizesAndShrinksLargeOnes)
{
    // from the smallest and from the largest entry of the start size the search ends at about
    // the same start, where "Word area only" leaves the first cloud small and the second
    // incomplete
    int found[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        TestSession t;
        Session& s = t.s();
        RunFill(t, {"", "m_Ellipse", 0.92, {{Ctl::SWSyncFont, 0}}, FontSizeEntry(k == 0 ? 0 : 63)});
        EXPECT_EQ(s.gen.PlacedCount, 70);
        const QStringList line = s.log.lines().filter(QStringLiteral("Start size = "));
        ASSERT_EQ(line.size(), 1);
        found[k] = line[0].section(QStringLiteral("Start size = "), 1).section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_EQ(s.gen.StartFontSize, FontSizeEntry(k == 0 ? 0 : 63)) << "the user's start size is kept";
    }
    EXPECT_GT(found[0], 3 * FontSizeEntry(0));
    EXPECT_LT(found[1], FontSizeEntry(63) / 3);
    EXPECT_NEAR(found[0], found[1], 0.2 * found[0]);
}

TEST(FillShape, EqualCountsShareTheMeanOfTheirRankSizes)
{
    TestSession t;
    Session& s = t.s();
    s.gen.WordAmount = 6;
    s.gen.LastWordIndex = 5;
    s.gen.RankedFreqs = {0, 9, 5, 5, 5, 2, 1};
    const std::vector<double> sizes = FillSizes(s.gen, s.rng, 60, 3, 3); // rank, linear: 60 down to 10
    ASSERT_EQ(sizes.size(), 7u);
    EXPECT_NEAR(sizes[1], 60, 1e-4);
    EXPECT_NEAR(sizes[2], 40, 1e-4); // ranks 2..4: 50, 40, 30
    EXPECT_NEAR(sizes[3], 40, 1e-4);
    EXPECT_NEAR(sizes[4], 40, 1e-4);
    EXPECT_NEAR(sizes[5], 20, 1e-4);
    EXPECT_NEAR(sizes[6], 10, 1e-4);
    // by frequency the sizes are the method's own
    const std::vector<double> byFrequency = FillSizes(s.gen, s.rng, 60, 3, 4);
    for (int r = 1; r <= 6; ++r)
        EXPECT_NEAR(byFrequency[size_t(r)], SizeFor(s.gen, s.rng, 60, 3, 4, r), 1e-4);
}

TEST(FillShape, ProjectsKeepTheOptimisation)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::OptimCombo, 3);
    const QString path = t.dir.path() + QStringLiteral("/fill");
    ASSERT_TRUE(SaveProject(s, path));
    EXPECT_TRUE(ReadAll(path + QStringLiteral(".mpr")).contains("Data077=3"));
    TestSession u;
    ASSERT_TRUE(LoadProject(u.s(), path + QStringLiteral(".mpr")));
    EXPECT_EQ(u.s().form.value(Ctl::OptimCombo), 3);
    EXPECT_EQ(u.s().form.items(Ctl::OptimCombo).value(3), QStringLiteral("Fill the shape"));
}
