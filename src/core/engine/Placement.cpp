#include "Placement.h"

#include "engine/ProgramFonts.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "support/CellMap.h"
#include "engine/PlacedWords.h"
#include "engine/EngineSteps.h"
#include "engine/EventPacer.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "engine/FillShape.h"
#include "support/LargeImage.h"
#include "engine/PlacementPass.h"
#include "engine/ShellSort.h"
#include "engine/WordRendering.h"
#include "engine/EngineRun.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <climits>
#include <cmath>

namespace {

// Rows of "Don't randomize word orientation": row r has r + 1 vertical words in ten.
constexpr bool kVerticalPattern[11][10] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, 1, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 1, 1, 0, 0, 1}, {1, 0, 1, 0, 1, 0, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 0, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    // ratio 100: every word horizontal, as in the random mode
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

int WordSize(EngineRun& s, int rank, double start, int range, int method)
{
    if (s.rc.CBEdit && rank < static_cast<int>(s.gen.RankedSizes.size()))
        return s.gen.RankedSizes[rank];
    if (s.rc.CBUseEduText && rank < static_cast<int>(s.gen.EduSizes.size()))
        return s.gen.EduSizes[rank];
    return RoundHalfEven(SizeFor(s.gen, s.rng, start, range, method, rank) * s.canvas.SizeMultiplier);
}

} // namespace

namespace {
// The spiral's point for column i and row k of its lattice.
int SpiralX(int i, int canvasWidth, int canvasHeight, int gridStepX)
{
    return RoundHalfEven(canvasWidth / 2.0 + double(i) * gridStepX * canvasWidth / canvasHeight);
}
int SpiralY(int k, int canvasHeight, int gridStepY) { return RoundHalfEven(canvasHeight / 2.0 + double(k) * gridStepY); }
} // namespace

QPoint NextSpiralPoint(SpiralState& st, int canvasWidth, int canvasHeight, int gridStepX, int gridStepY)
{
    switch (st.direction) {
    case 1:
        if (st.k > st.ymin) --st.k; else { st.direction = 2; --st.ymin; }
        break;
    case 2:
        if (st.i > st.xmin) --st.i; else { st.direction = 3; --st.xmin; }
        break;
    case 3:
        if (st.k < st.ymax) ++st.k; else { st.direction = 4; ++st.ymax; }
        break;
    default:
        if (st.i < st.xmax) ++st.i; else { st.direction = 1; ++st.xmax; }
        break;
    }
    return {SpiralX(st.i, canvasWidth, canvasHeight, gridStepX), SpiralY(st.k, canvasHeight, gridStepY)};
}

bool ChooseVertical(const RunControls& rc, RandomSource& rng, int step)
{
    const int ratio = rc.ProbabilityBar;
    if (rc.CBRandAngle)
        return kVerticalPattern[std::clamp(ratio / 10, 0, 10)][step % 10];
    return rng.next(100) >= ratio;
}

int IndexAt(const QImage& indexMap, int x, int y)
{
    // A cell outside the map reads like one that is blocked by no word; a null map has no size, so
    // it gives 0 everywhere.
    if (x < 0 || y < 0 || x >= indexMap.width() || y >= indexMap.height())
        return 0;
    return reinterpret_cast<const quint16*>(indexMap.constScanLine(y))[x];
}

QImage MakeIndexMap(const QImage& probabilityMap)
{
    const QImage map = ToCellMap(probabilityMap);
    QImage index = NewLargeImage(map.width(), map.height(), QImage::Format_Grayscale16);
    for (int y = 0; y < map.height(); ++y) {
        const uchar* in = map.constScanLine(y);
        auto* out = reinterpret_cast<quint16*>(index.scanLine(y));
        for (int x = 0; x < map.width(); ++x)
            out[x] = in[x] == kCellBlocked ? 0 : 0xFFFF;
    }
    return index;
}

// Puts the low byte of the number into red and the next byte into green, fully opaque: 300 = 1 *
// 256 + 44 becomes 0xFF2C0100. Numbers from 0 to 65535 get distinct colours; after that they
// repeat.
std::uint32_t IndexColour(int n) { return 0xFF000000u | (static_cast<std::uint32_t>(n % 256) << 16) | (static_cast<std::uint32_t>((n / 256) % 256) << 8); }

void RecordBentChar(PlacementState& p, int x, int y, float angle, int fontIndex, std::uint32_t colour, int size, const QString& text)
{
    if (!p.RecordBentChars)
        return;
    ++p.BentCharCount;
    TPlaced t;
    t.X = x;
    t.Y = y;
    t.Tekst = text;
    t.Angle = angle;
    t.FontID = fontIndex;
    t.Color = colour;
    t.FontSize = size;
    p.BentChars.resize(static_cast<size_t>(p.BentCharCount));
    p.BentChars.push_back(t);
}

long long PlanWordOrder(EngineRun& s)
{
    GenerationState& g = s.gen;
    PlacementState& p = s.placement;
    p.WordOrder.assign(static_cast<size_t>(g.WordAmount + 1), 0);
    for (int i = 0; i <= g.WordAmount; ++i)
        p.WordOrder[static_cast<size_t>(i)] = i;
    if (s.rc.OptimCombo == 0)
        return 0;
    const int m = std::min(g.WordAmount, g.LastWordIndex + 1);
    const int range = s.rc.SizeRangeBar;
    const int method = s.rc.SizeEngineCombo;
    const QString family = FontFamily(s.families, s.fontIndex);
    struct Item { long long area; int rank; };
    std::vector<Item> items;
    long long total = 0;
    for (int i = 1; i <= m; ++i) {
        if (p.Pacer)
            p.Pacer->due();
        const int size = WordSize(s, i, g.StartFontSize, range, method);
        const QSize box = TextSize(WordFont(family, std::max(size, 1), false, false), g.RankedWords[static_cast<size_t>(i)]);
        const long long area = static_cast<long long>(box.width()) * box.height();
        total += area;
        items.push_back({area, i});
    }
    ShellSortAscending(items, [](const Item& it) { return it.area; });
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i)
        p.WordOrder[i + 1] = items[n - 1 - i].rank;
    return total;
}

void BuildWordCells(const CanvasState& c, PlacementState& pl)
{
    const QImage& word = c.WordBitmap;
    std::vector<QPoint>& cells = pl.WordCells;
    cells.clear();
    const int w = word.width();
    const int h = word.height();
    const int cs = std::max(1, c.CellSize);
    if (w <= 0 || h <= 0)
        return;
    // A cell takes the ink of the word spread by one pixel in every direction (the one-pixel
    // blur): it holds ink when the word has ink in its block widened by one pixel on each side.
    // Every block that holds a pixel of the bitmap counts, the last partial ones too: ink there
    // would otherwise have no cell and could be covered by the next word. Each row is counted
    // once for the (widened) columns of the blocks, then each block looks down its rows.
    const int columns = (w + cs - 1) / cs;
    const int rows = (h + cs - 1) / cs;
    std::vector<std::uint8_t> rowInk(static_cast<size_t>(h) * columns, 0);
    std::vector<int> prefix(static_cast<size_t>(w) + 1, 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(word.constScanLine(y));
        for (int x = 0; x < w; ++x)
            prefix[static_cast<size_t>(x) + 1] = prefix[static_cast<size_t>(x)] + ((line[x] | 0xFF000000u) != 0xFFFFFFFFu);
        if (prefix[static_cast<size_t>(w)] == 0)
            continue;
        std::uint8_t* ink = rowInk.data() + static_cast<size_t>(y) * columns;
        for (int u = 0; u < columns; ++u) {
            const int lo = std::max(0, u * cs - 1);
            const int hi = std::min(w - 1, (u + 1) * cs);
            ink[u] = prefix[static_cast<size_t>(hi) + 1] > prefix[static_cast<size_t>(lo)];
        }
    }
    for (int v = 0; v < rows; ++v) {
        const int top = std::max(0, v * cs - 1);
        const int bottom = std::min(h - 1, (v + 1) * cs);
        for (int u = 0; u < columns; ++u)
            for (int y = top; y <= bottom; ++y)
                if (rowInk[static_cast<size_t>(y) * columns + u]) {
                    cells.emplace_back(u, v);
                    break;
                }
    }
}

SpotResult FindFreeSpot(CanvasState& c, PlacementState& pl, SpiralState& spiral)
{
    const int cs = std::max(1, c.CellSize);
    const int ww = c.WordBox.width();
    const int wh = c.WordBox.height();
    const int cw = RoundHalfEven(double(ww) / cs);
    const int ch = RoundHalfEven(double(wh) / cs);
    const int offX = RoundHalfEven(double(ww) / cs / 2);
    const int offY = RoundHalfEven(double(wh) / cs / 2);
    c.ProbabilityMap = ToCellMap(c.ProbabilityMap);
    const int mapW = c.ProbabilityMap.width();
    const int mapH = c.ProbabilityMap.height();
    const uchar* map = c.ProbabilityMap.constBits();
    const qsizetype stride = c.ProbabilityMap.bytesPerLine();
    // A spot the spiral accepts keeps every cell of the word on the map, so each of them must
    // lie among the free cells: the word's offset (ox, oy) lies in [lo, hi]. Where the spiral
    // has only points outside that range left, the word fits nowhere and the search ends; a word
    // wider or taller than the free cells' box does not search at all.
    const bool bounded = !pl.PlainCellTest && pl.Occupancy.width() == mapW && pl.Occupancy.height() == mapH
                         && !pl.WordCells.empty();
    QPoint lo, hi;
    if (bounded) {
        pl.WordMask.build(pl.WordCells);
        const QRect free = pl.Occupancy.freeBox();
        if (free.isEmpty())
            return {};
        int u0 = INT_MAX, u1 = INT_MIN, v0 = INT_MAX, v1 = INT_MIN;
        for (const QPoint& cell : pl.WordCells)
            u0 = std::min(u0, cell.x()), u1 = std::max(u1, cell.x()), v0 = std::min(v0, cell.y()), v1 = std::max(v1, cell.y());
        lo = QPoint(free.left() - u0, free.top() - v0);
        hi = QPoint(free.right() - u1, free.bottom() - v1);
        if (lo.x() > hi.x() || lo.y() > hi.y())
            return {};
    } else if (!pl.PlainCellTest) {
        pl.WordMask.build(pl.WordCells);
    }
    const auto columnOffset = [&](int i) { return RoundHalfEven(double(SpiralX(i, c.CanvasWidth, c.CanvasHeight, c.GridStepX)) / cs) - offX; };
    const auto rowOffset = [&](int k) { return RoundHalfEven(double(SpiralY(k, c.CanvasHeight, c.GridStepY)) / cs) - offY; };
    // a search that runs to the edge of a large canvas can take a while: the window's events
    // are let through now and then (the search reads only the maps)
    unsigned points = 0;
    int lastDirection = 0;
    for (;;) {
        if (pl.Pacer && (++points & 511u) == 0)
            pl.Pacer->due();
        // every later point of the spiral lies outside its lattice box shrunk by two on each
        // side; once that box holds every offset in range, no later point is in range
        if (bounded && spiral.direction != lastDirection) { // (the box changes with the direction)
            lastDirection = spiral.direction;
            if (columnOffset(spiral.xmin + 1) < lo.x() && columnOffset(spiral.xmax - 1) > hi.x()
                && rowOffset(spiral.ymin + 1) < lo.y() && rowOffset(spiral.ymax - 1) > hi.y())
                return {};
        }
        const QPoint pt = NextSpiralPoint(spiral, c.CanvasWidth, c.CanvasHeight, c.GridStepX, c.GridStepY);
        if (!(pt.x() > ww / 2.0 && pt.y() > wh / 2.0 && pt.x() + ww / 2.0 < c.CanvasWidth && pt.y() + wh / 2.0 < c.CanvasHeight))
            return {};
        const int cx = RoundHalfEven(double(pt.x()) / cs);
        const int cy = RoundHalfEven(double(pt.y()) / cs);
        if (cx < 0 || cy < 0 || cx + cw / 2.0 > mapW - 1 || cy + ch / 2.0 > mapH - 1)
            continue;
        if (bounded && (cx - offX < lo.x() || cx - offX > hi.x() || cy - offY < lo.y() || cy - offY > hi.y()))
            continue;
        bool blocked = false;
        if (pl.PlainCellTest) {
            for (const QPoint& cell : pl.WordCells) {
                const int mx = cx + cell.x() - offX;
                const int my = cy + cell.y() - offY;
                if (mx >= 0 && my >= 0 && mx < mapW && my < mapH && map[my * stride + mx] == kCellBlocked) {
                    blocked = true;
                    break;
                }
            }
        } else {
            blocked = pl.Occupancy.collides(pl.WordMask, cx - offX, cy - offY);
        }
        if (!blocked)
            return {true, pt, QPoint(cx, cy)};
    }
}

QPoint WordDrawPoint(const CanvasState& c, QPoint cell)
{
    const int cs = std::max(1, c.CellSize);
    const int offX = RoundHalfEven(double(c.WordBox.width()) / cs / 2);
    const int offY = RoundHalfEven(double(c.WordBox.height()) / cs / 2);
    return QPoint((cell.x() - offX) * cs, (cell.y() - offY) * cs) + c.WordAnchor;
}

void MarkWordCells(CanvasState& c, PlacementState& pl, QPoint cell, int wordNumber)
{
    const int cs = std::max(1, c.CellSize);
    const int offX = RoundHalfEven(double(c.WordBox.width()) / cs / 2);
    const int offY = RoundHalfEven(double(c.WordBox.height()) / cs / 2);
    c.ProbabilityMap = ToCellMap(c.ProbabilityMap);
    const int mapW = c.ProbabilityMap.width();
    const int mapH = c.ProbabilityMap.height();
    uchar* map = c.ProbabilityMap.bits();
    quint16* index = reinterpret_cast<quint16*>(c.IndexMap.bits());
    const qsizetype stride = c.ProbabilityMap.bytesPerLine();
    const qsizetype indexStride = c.IndexMap.bytesPerLine() / 2;
    const bool indexFits = c.IndexMap.size() == c.ProbabilityMap.size();
    // word numbers beyond 65534 (only with "Override 'Amount'") keep the last code
    const quint16 code = static_cast<quint16>(std::clamp(wordNumber, 0, 65534));
    for (const QPoint& wc : pl.WordCells) {
        const int mx = cell.x() + wc.x() - offX;
        const int my = cell.y() + wc.y() - offY;
        if (mx >= 0 && my >= 0 && mx < mapW && my < mapH) {
            map[my * stride + mx] = kCellBlocked;
            if (indexFits)
                index[my * indexStride + mx] = code;
            pl.Occupancy.block(mx, my);
        }
    }
}

QImage OpaquePicture(const QImage& picture)
{
    // The colour channels stay as they are and every pixel becomes fully opaque, the picture
    // a 24-bit bitmap file would give back.
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        // scanLine detaches the image first, so the caller's picture stays unchanged even if the
        // conversion returned a copy sharing its pixels.
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    return out;
}

void PlaceWords(EngineRun& s)
{
    GenerationState& g = s.gen;
    CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;

    s.rng.seedForPlacement();
    EventPacer pacer(s.host);
    struct PacerInUse {
        PlacementState& pl;
        ~PacerInUse() { pl.Pacer = nullptr; }
    } pacerInUse{pl};
    pl.Pacer = &pacer;
    ProgressState progress{true, s.lang.interaction(Msg::PressCancelToStopVerbolith), s.lang.interaction(Msg::DeterminingTheUniqueWordPositions) + QStringLiteral("..."), g.WordAmount, 0};
    if (!g.KeepLayout)
        s.report.progress(progress);

    if (((g.MaskOneDone && s.rc.RBMask2) || g.PassNumber == 2) && !c.NextPassPicture.isNull()) {
        c.ResultBitmap = OpaquePicture(c.NextPassPicture);
        if (c.ResultBitmap.size() != QSize(c.CanvasWidth, c.CanvasHeight))
            FillBack(s.canvas);
    } else {
        FillBack(s.canvas);
    }
    pacer.due();

    PassOptions o;
    o.minLength = s.rc.WordCutBar;
    o.randomAngle = s.rc.RandomAngleBox;
    o.bend = s.rc.SWBend;
    o.blackOutline = s.rc.CBAsMask && s.rc.CBBlackOutline;
    o.multiple = s.rc.CBDual;
    o.range = s.rc.SizeRangeBar;
    o.method = s.rc.SizeEngineCombo;
    o.density = s.rc.DensityBar;
    o.wordAngle = s.rc.WordAngleBar;
    o.optimisation = s.rc.OptimCombo;
    o.bold = c.BoldFlag != 0;
    o.italic = c.ItalicFlag != 0;
    const int optimisation = o.optimisation;

    if (s.rc.SWOverride)
        g.WordAmount = s.rc.AmountBar;
    progress.maximum = g.WordAmount;
    if (s.rc.RandomFontBox)
        s.fontIndex = s.rng.next(std::min(18, s.fontsMaximum + 1));
    s.report.log(QStringLiteral("Engine = %1").arg(s.sizeEngines.value(o.method)));
    s.report.log(QStringLiteral("Optimization = %1").arg(s.optimisations.value(optimisation)));

    ChooseCellSize(s.rc, s.gen, s.canvas);
    if (s.rc.CBRotate)
        RotatePaperMask(s.canvas);
    pacer.due();
    if (g.PassNumber == 2)
        FreeSecondPassCells(s.rc, s.canvas);
    else
        BuildProbabilityMap(s.rc, s.canvas);
    TraceRunShape(c, {s.rc.MaskCombo != 0, s.rc.RBMask2 != 0, g.PassNumber == 2, s.rc.CBRotate != 0});
    pacer.due();
    c.IndexMap = MakeIndexMap(c.ProbabilityMap);
    pacer.due();
    s.wordGrid.setCell(0, 4, o.multiple ? QStringLiteral("#") : QStringLiteral("x"));

    const long long area = PlanWordOrder(s);
    const double freePixels = FreeAreaPercent(s.canvas) * double(c.ResultBitmap.width()) * c.ResultBitmap.height() / 100.0;
    g.PlacementStart = s.report.elapsed();
    pl.RecordBentChars = false;
    const int startSize0 = g.StartFontSize;
    if (optimisation == 2 && area > freePixels && area > 0)
        g.StartFontSize = RoundHalfEven(g.StartFontSize * 1.4 * freePixels / static_cast<double>(area));

    pacer.due();
    pl.Occupancy.build(c.ProbabilityMap);
    int placed = 0;
    if (optimisation == 3) {
        placed = FillTheShape(s, o, progress, pacer, FillEstimate{area, freePixels});
    } else {
        int passCounter = 0;
        // Force 100% places the same words again and again: a word met again at a size and angle
        // it had takes its cells from the cache instead of being drawn once more.
        PassMode mode;
        WordSpriteCache sprites;
        if (optimisation == 2)
            mode.sprites = &sprites;
        for (;;) {
            const PassResult pass = RunPlacementPass(s, o, mode, progress, pacer);
            placed = pass.placed;
            if (pass.failed && optimisation == 2 && g.RunActive) {
                ++passCounter;
                const double q = std::min(0.975, placed / ((g.WordAmount + placed) / 2.0));
                const int v = RoundHalfEven(g.StartFontSize * q);
                g.StartFontSize = v < 12 ? 12 : v;
                if (passCounter < 15)
                    FillBack(s.canvas);
                BuildProbabilityMap(s.rc, s.canvas);
                pl.Occupancy.build(c.ProbabilityMap);
                if (passCounter < 15)
                    continue;
            }
            break;
        }
    }
    StatusPlaced(s, placed);
    g.StartFontSize = startSize0;
    pl.BentCharTotal = pl.BentCharCount;
    FinishRun(s);
}
