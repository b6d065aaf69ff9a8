#include "FillShape.h"

#include "engine/BentText.h"
#include "support/CellMap.h"
#include "engine/EventPacer.h"
#include "engine/FontSizes.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/PlacementPass.h"
#include "engine/WordRendering.h"
#include "engine/EngineRun.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QRect>
#include <climits>
#include <cmath>
#include <optional>

namespace {

constexpr int kMaxPasses = 12;
// The search ends when the largest start size known to place every word and the smallest known
// not to lie this close together.
constexpr double kClose = 1.025;
// No search goes below the smallest start size "Force 100%" goes to.
constexpr double kSmallestStart = 12;
// The share of the free area the words' text boxes take in a full placement (a first guess),
// and the share of the free cells their ink takes.
constexpr double kTextShare = 0.5;
constexpr double kCellShare = 0.5;

// What a placement pass changes: the maps, the placed words and the colour order.
struct PassState {
    QImage map;
    QImage index;
    OccupancyMap occupancy;
    std::vector<TPlaced> words;
    std::vector<int> ranks;
    int placedCount = 0;
    int colourCursor = 1;
};

PassState TakeState(const EngineRun& s)
{
    return {s.canvas.ProbabilityMap, s.canvas.IndexMap, s.placement.Occupancy, s.placement.PlacedWords,
            s.placement.WordRanks, s.gen.PlacedCount, s.gen.ColorCursor};
}

void PutState(EngineRun& s, const PassState& p)
{
    s.canvas.ProbabilityMap = p.map;
    s.canvas.IndexMap = p.index;
    s.placement.Occupancy = p.occupancy;
    s.placement.PlacedWords = p.words;
    s.placement.WordRanks = p.ranks;
    s.gen.PlacedCount = p.placedCount;
    s.gen.ColorCursor = p.colourCursor;
}

long long FreeCells(const QImage& map)
{
    const QImage m = ToCellMap(map);
    long long n = 0;
    for (int y = 0; y < m.height(); ++y) {
        const uchar* line = m.constScanLine(y);
        for (int x = 0; x < m.width(); ++x)
            n += line[x] == kCellFree || line[x] == kCellFreed;
    }
    return n;
}

int GridSize(const EngineRun& s, const std::vector<double>& sizes, int r)
{
    if (s.rc.CBEdit && r < static_cast<int>(s.gen.RankedSizes.size()))
        return s.gen.RankedSizes[static_cast<size_t>(r)];
    if (s.rc.CBUseEduText && r < static_cast<int>(s.gen.EduSizes.size()))
        return s.gen.EduSizes[static_cast<size_t>(r)];
    return r < static_cast<int>(sizes.size()) ? RoundHalfEven(sizes[static_cast<size_t>(r)] * s.canvas.SizeMultiplier) : 0;
}

// Draws the words of the chosen placement from `first` on, in the order they were placed, as
// the ordinary pass draws each word when it finds its spot, and fills the grid's columns.
void DrawChosenPlacement(EngineRun& s, const PassOptions& o, size_t first, const std::vector<double>& sizes)
{
    CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;
    const int m = std::min(s.gen.WordAmount, s.gen.LastWordIndex + 1);
    for (int r = 1; r <= m && r < s.wordGrid.rows() && r < static_cast<int>(sizes.size()); ++r)
        s.wordGrid.setCell(r, 3, QString::number(GridSize(s, sizes, r)));
    pl.BentCharCount = 0;
    OpaquePaintTarget target(c.ResultBitmap);
    for (size_t i = first; i < pl.PlacedWords.size(); ++i) {
        TPlaced& t = pl.PlacedWords[i];
        const QFont font = WordFont(FontFamily(s.families, t.FontID), std::max(t.FontSize, 1), o.bold, o.italic);
        t.Index = pl.BentCharCount + 1;
        pl.RecordBentChars = true;
        if (o.bend)
            DrawBentText(s.placement, c.ResultBitmap, CurrentBendStyle(s.rc, s.gen.StartFontSize), t.Angle, t.X, t.Y, t.FontID, font, t.FontSize,
                         ColourOf(t.Color), t.Tekst);
        else
            DrawRotatedText(c.ResultBitmap, font, ColourOf(t.Color), t.Angle * 10.0, t.X, t.Y, t.Tekst);
        pl.RecordBentChars = false;
        const QSize box = TextSize(font, t.Tekst);
        t.Width = box.width();
        t.Height = box.height();
        const int r = i < pl.WordRanks.size() ? pl.WordRanks[i] : 0;
        if (r >= 1 && r < s.wordGrid.rows()) {
            s.wordGrid.setCell(r, 3, QString::number(t.FontSize));
            s.wordGrid.setCell(r, 4, o.multiple && r < static_cast<int>(s.gen.WordSources.size())
                                           ? QString::number(s.gen.WordSources[static_cast<size_t>(r)])
                                           : QStringLiteral("x"));
        }
        if ((i & 15u) == 0)
            s.host.processEvents();
    }
}

// The box of the map cells coded with a word number, and of those of the shape (every cell
// not blocked by the mask: free or taken by a word). A word number `except` does not count.
struct CellBoxes {
    QRect words;
    QRect shape;
};

CellBoxes BoxesOf(const QImage& index, int except)
{
    int wx0 = index.width(), wy0 = index.height(), wx1 = -1, wy1 = -1;
    int sx0 = wx0, sy0 = wy0, sx1 = -1, sy1 = -1;
    for (int y = 0; y < index.height(); ++y) {
        const auto* line = reinterpret_cast<const quint16*>(index.constScanLine(y));
        for (int x = 0; x < index.width(); ++x) {
            const int code = line[x];
            if (code == 0)
                continue;
            sx0 = std::min(sx0, x), sx1 = std::max(sx1, x), sy0 = std::min(sy0, y), sy1 = std::max(sy1, y);
            if (code != 0xFFFF && code != except)
                wx0 = std::min(wx0, x), wx1 = std::max(wx1, x), wy0 = std::min(wy0, y), wy1 = std::max(wy1, y);
        }
    }
    return {wx1 < 0 ? QRect() : QRect(QPoint(wx0, wy0), QPoint(wx1, wy1)),
            sx1 < 0 ? QRect() : QRect(QPoint(sx0, sy0), QPoint(sx1, sy1))};
}

// Frees the cells of word `number` (its cells are found by their code in IndexMap).
void FreeWordCells(EngineRun& s, int number)
{
    CanvasState& c = s.canvas;
    c.ProbabilityMap = ToCellMap(c.ProbabilityMap);
    for (int y = 0; y < c.IndexMap.height() && y < c.ProbabilityMap.height(); ++y) {
        auto* index = reinterpret_cast<quint16*>(c.IndexMap.scanLine(y));
        uchar* map = c.ProbabilityMap.scanLine(y);
        for (int x = 0; x < c.IndexMap.width() && x < c.ProbabilityMap.width(); ++x)
            if (index[x] == number) {
                index[x] = 0xFFFF;
                map[x] = kCellFree;
            }
    }
    s.placement.Occupancy.build(c.ProbabilityMap);
}

enum class Side { Bottom, Top, Left, Right };

// How far toward a side of the shape's box the words reach (1: to its edge).
double Reach(const CellBoxes& b, Side side)
{
    if (b.words.isNull() || b.shape.isNull())
        return 1;
    switch (side) {
    case Side::Bottom: return double(b.words.bottom() - b.shape.top() + 1) / b.shape.height();
    case Side::Top: return double(b.shape.bottom() - b.words.top() + 1) / b.shape.height();
    case Side::Left: return double(b.shape.right() - b.words.left() + 1) / b.shape.width();
    default: return double(b.words.right() - b.shape.left() + 1) / b.shape.width();
    }
}

// The free spot for the current word cells that lies furthest toward `side`: its map cell
// (the one FindFreeSpot would give), or nothing.
std::optional<QPoint> SpotTowards(EngineRun& s, Side side)
{
    const CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;
    pl.WordMask.build(pl.WordCells);
    const int cs = std::max(1, c.CellSize);
    const int offX = RoundHalfEven(double(c.WordBox.width()) / cs / 2);
    const int offY = RoundHalfEven(double(c.WordBox.height()) / cs / 2);
    const int maxX = (c.CanvasWidth - c.WordBox.width()) / cs;
    const int maxY = (c.CanvasHeight - c.WordBox.height()) / cs;
    if (maxX < 0 || maxY < 0)
        return std::nullopt;
    const bool rows = side == Side::Bottom || side == Side::Top;
    const int outer = rows ? maxY : maxX;
    const int inner = rows ? maxX : maxY;
    for (int i = 0; i <= outer; ++i) {
        const int along = side == Side::Bottom || side == Side::Right ? outer - i : i;
        for (int k = 0; k <= inner; ++k) {
            const int ox = rows ? k : along;
            const int oy = rows ? along : k;
            if (!pl.Occupancy.collides(pl.WordMask, ox, oy))
                return QPoint(ox + offX, oy + offY);
        }
    }
    return std::nullopt;
}

// Where the words stop short of a side of the shape (the narrow tip of a heart, the ends of an
// ellipse), the smallest words that fit nearer to that side are moved there: no size changes.
void ReachTheEdges(EngineRun& s, const PassOptions& o, size_t first, WordSpriteCache& sprites)
{
    CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;
    const int cs = std::max(1, c.CellSize);
    constexpr double kReached = 0.95;
    constexpr int kTries = 6;
    for (Side side : {Side::Bottom, Side::Top, Side::Left, Side::Right}) {
        int tries = 0;
        for (size_t i = pl.PlacedWords.size() - 1; i >= first && i < pl.PlacedWords.size() && tries < kTries; --i) {
            const int number = static_cast<int>(i);
            if (number > 65534 || Reach(BoxesOf(c.IndexMap, 0), side) >= kReached)
                break;
            ++tries;
            TPlaced& t = pl.PlacedWords[i];
            const QFont font = WordFont(FontFamily(s.families, t.FontID), std::max(t.FontSize, 1), o.bold, o.italic);
            const CellBoxes without = BoxesOf(c.IndexMap, number);
            // the word's cells where it is now, to go back to
            sprites.prepare(s, t.Tekst, t.Angle, font, t.FontID, t.FontSize);
            QPoint at((t.X - c.WordAnchor.x()) / cs + RoundHalfEven(double(c.WordBox.width()) / cs / 2),
                      (t.Y - c.WordAnchor.y()) / cs + RoundHalfEven(double(c.WordBox.height()) / cs / 2));
            double angle = t.Angle;
            FreeWordCells(s, number);
            // the furthest spot at the word's angle or at the other angle a placement tries
            int best = side == Side::Bottom || side == Side::Right ? (side == Side::Bottom ? without.words.bottom() : without.words.right())
                                                                   : -(side == Side::Top ? without.words.top() : without.words.left());
            if (without.words.isNull())
                best = INT_MIN;
            for (double a : {double(t.Angle), o.wordAngle == 0 ? t.Angle - 90.0 : -double(t.Angle)}) {
                sprites.prepare(s, t.Tekst, a, font, t.FontID, t.FontSize);
                const std::optional<QPoint> spot = SpotTowards(s, side);
                if (!spot)
                    continue;
                const int ox = spot->x() - RoundHalfEven(double(c.WordBox.width()) / cs / 2);
                const int oy = spot->y() - RoundHalfEven(double(c.WordBox.height()) / cs / 2);
                int u0 = INT_MAX, u1 = INT_MIN;
                for (const QPoint& cell : pl.WordCells)
                    u0 = std::min(u0, cell.x()), u1 = std::max(u1, cell.x());
                const int reach = side == Side::Bottom ? oy + pl.WordMask.lastRow()
                                  : side == Side::Top  ? -(oy + pl.WordMask.firstRow())
                                  : side == Side::Left ? -(ox + u0)
                                                       : ox + u1;
                if (reach > best) {
                    best = reach;
                    at = *spot;
                    angle = a;
                }
            }
            sprites.prepare(s, t.Tekst, angle, font, t.FontID, t.FontSize);
            t.Angle = static_cast<float>(angle);
            MarkWordCells(s.canvas, s.placement, at, number);
            const QPoint draw = WordDrawPoint(s.canvas, at);
            t.X = draw.x();
            t.Y = draw.y();
        }
    }
}

} // namespace

double FillStartEstimate(double startSize, FillEstimate e)
{
    if (e.textArea <= 0 || e.freePixels <= 0)
        return startSize;
    return startSize * std::sqrt(kTextShare * e.freePixels / static_cast<double>(e.textArea));
}

std::vector<double> FillSizes(const GenerationState& g, RandomSource& rng, double start, int range, int method)
{
    const int m = std::min(g.WordAmount, g.LastWordIndex + 1);
    std::vector<double> sizes(static_cast<size_t>(std::max(m, 0)) + 1, 0.0);
    for (int r = 1; r <= m; ++r)
        sizes[static_cast<size_t>(r)] = SizeFor(g, rng, start, range, method, r);
    if (method > 3)
        return sizes; // by frequency: equal counts have equal sizes already
    auto freq = [&](int r) { return r < static_cast<int>(g.RankedFreqs.size()) ? g.RankedFreqs[static_cast<size_t>(r)] : 0; };
    for (int r = 1; r <= m;) {
        int end = r;
        double sum = 0;
        while (end <= m && freq(end) == freq(r))
            sum += sizes[static_cast<size_t>(end++)];
        const double mean = sum / (end - r);
        for (int k = r; k < end; ++k)
            sizes[static_cast<size_t>(k)] = mean;
        r = end;
    }
    return sizes;
}

int FillTheShape(EngineRun& s, const PassOptions& o, ProgressState& progress, EventPacer& pacer, FillEstimate estimate)
{
    GenerationState& g = s.gen;
    PlacementState& pl = s.placement;
    // sizes that do not follow the start size leave nothing to search
    if (s.rc.CBEdit || s.rc.CBUseEduText)
        return RunPlacementPass(s, o, PassMode{}, progress, pacer).placed;

    const PassState start = TakeState(s);
    const size_t first = g.PassNumber == 1 ? 1 : pl.PlacedWords.size();
    const double freeCells = std::max<long long>(1, FreeCells(start.map));
    const bool random = o.method == 8;
    double size = std::max(kSmallestStart, FillStartEstimate(g.StartFontSize, estimate));
    WordSpriteCache sprites;
    PassMode mode;
    mode.draw = false;
    mode.stopAtFailure = true;
    mode.sprites = &sprites;
    mode.closeSearch = true;
    double fits = 0;    // the largest start size that placed every word
    double fails = 0;   // the smallest that did not
    std::optional<PassState> chosen;
    std::vector<double> chosenSizes;
    int passes = 0;
    auto place = [&](double at) {
        PutState(s, start);
        std::vector<double> sizes = random ? std::vector<double>() : FillSizes(s.gen, s.rng, at, o.range, o.method);
        // StartFontSize stays the user's: bent words keep the curves it gives them (their
        // radius grows with the word), and a redraw of the layout draws the same curves
        mode.startSize = at;
        mode.sizes = random ? nullptr : &sizes;
        const PassResult pass = RunPlacementPass(s, o, mode, progress, pacer);
        ++passes;
        return std::make_pair(pass, std::move(sizes));
    };
    while (passes < kMaxPasses && g.RunActive) {
        auto [pass, sizes] = place(size);
        if (!g.RunActive)
            break;
        if (!pass.failed) {
            fits = size;
            chosen = TakeState(s);
            chosenSizes = std::move(sizes);
        } else {
            fails = size;
        }
        if (fails == 0) {
            // every word found room: grow by what the room left suggests
            const double used = std::max(0.01, double(pass.cells) / freeCells);
            size *= std::clamp(std::sqrt(kCellShare / used), 1.06, 1.6);
        } else if (fits == 0) {
            if (size <= kSmallestStart)
                break;
            size = std::max(kSmallestStart, size * (pass.placed > 0.85 * g.WordAmount ? 0.85 : 0.7));
        } else {
            if (fails / fits <= kClose || fails - fits < 1)
                break;
            size = std::sqrt(fits * fails);
        }
    }
    if (!chosen && g.RunActive) {
        // not every word fits even at the smallest start: as many as a placement there takes
        mode.stopAtFailure = false;
        auto [pass, sizes] = place(kSmallestStart);
        Q_UNUSED(pass);
        chosen = TakeState(s);
        chosenSizes = std::move(sizes);
        fits = kSmallestStart;
    }
    if (chosen) {
        PutState(s, *chosen);
        chosen.reset();
    } else {
        // cancelled before any placement was done: the words the last one placed stay
        chosenSizes.clear();
    }
    s.report.log(QStringLiteral("Start size = %1 (%2 placements, %3 words drawn, %4 taken again)")
                      .arg(RoundHalfEven(fits))
                      .arg(passes)
                      .arg(sprites.rendered())
                      .arg(sprites.reused()));
    pacer.due();
    if (g.RunActive)
        ReachTheEdges(s, o, first, sprites);
    DrawChosenPlacement(s, o, first, chosenSizes);
    return static_cast<int>(pl.PlacedWords.size() - first);
}
