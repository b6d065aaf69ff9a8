/*
 * Turns two texts into the data a morph cycle draws from: a common font, a home place for the
 * characters, their start points and the range in which they switch. FindBestFontsize sets the
 * font that the other steps measure with, so it runs first. AnalyzePoem then fills rows 0 and 1,
 * and either DefineMorphLocations or RandomizeMaskLocations fills StartPoints and row 2.
 * GetSwapValues follows, since with a mask it compares the character counts that
 * RandomizeMaskLocations stores. The mouse handlers move the bar that GetSwapValues reads for a
 * manual range.
 */
#include "MorphLayout.h"

#include "animation/Effects.h"
#include "engine/FontSizes.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "morph/MorphTexts.h"
#include "session/Session.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr double kPi = 3.141592653589793;
// Opaque black blocks a cell. The whole ARGB value is compared, so black with any other alpha
// counts as free.
constexpr QRgb kBlockedCell = 0xFF000000u;
// The quadrant pairs (first, second, third, fourth) of the rectangle variants 1..6.
constexpr int kVariantQuadrants[6][8] = {
    {0, 1, 2, 3, 1, 2, 0, 3}, {2, 3, 0, 1, 3, 0, 2, 1}, {3, 0, 2, 1, 0, 2, 3, 1},
    {2, 1, 0, 3, 1, 0, 2, 3}, {2, 3, 0, 1, 3, 1, 0, 2}, {0, 1, 2, 3, 2, 0, 1, 3},
};
// The paths of the mask path list (PathKind + 1; 0 for a random one of the first six paths).
// The last entry of the list, "Globe", takes the Globe path.
constexpr int kMaskPaths[7] = {0, 1, 3, 4, 6, 9, 9};

QPoint HomeOf(const MorphState& m, int i)
{
    // Indices from FromCharCount on have no place in the first text, so they take their place from
    // the second.
    const size_t k = size_t(i);
    return i < m.FromCharCount ? m.MorphPositions[0][k] : m.MorphPositions[1][k];
}

// Four random keys 0..39; the indices in the order of their keys.
std::array<int, 4> RandomQuadrantOrder(RandomSource& rng)
{
    std::array<std::pair<int, int>, 4> keyed;
    for (int i = 0; i < 4; ++i)
        keyed[size_t(i)] = {rng.next(40), i};
    // The stable sort keeps equal keys in index order: keys 7, 3, 7, 0 give the order 3, 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return {keyed[0].second, keyed[1].second, keyed[2].second, keyed[3].second};
}

bool InPair(int q, const int* pair) { return q == pair[0] || q == pair[1]; }

} // namespace

QFont MorphFont(const MorphState& m, const CanvasState& canvas, int size)
{
    QFont font = WordFont(m.Font.family(), std::max(1, size), canvas.BoldFlag != 0, canvas.ItalicFlag != 0);
    return font;
}

void FindBestFontsize(Session& s)
{
    MorphState& m = s.morph;
    int index = std::clamp(m.set.FontSizeIndex, 0, FontSizeEntryCount() - 1);
    if (m.set.AutoFontSize) {
        // One size must serve both texts, so the longer line count is tested together with the
        // widest line of either text.
        const int lineCount = int(std::max(m.Lines[0].size(), m.Lines[1].size()));
        const int last = FontSizeEntryCount() - 1;
        int k = 1;
        for (;; ++k) {
            const QFont font = MorphFont(m, s.canvas, FontSizeEntry(k));
            const QFontMetrics fm(font);
            const int h = fm.height();
            int widest = 0;
            for (const QStringList& lines : m.Lines)
                for (const QString& line : lines)
                    widest = std::max(widest, fm.horizontalAdvance(line));
            // Both tests are strict: a line exactly as wide as the canvas does not fit. The
            // product is taken in 64 bits so that many lines cannot overflow it.
            const bool fits = widest < s.canvas.CanvasWidth && qint64(lineCount) * h < s.canvas.CanvasHeight;
            if (!fits || k >= last)
                break;
        }
        // The loop stops one entry past the choice. If entry 1 is already too large, entry 0 is
        // taken without being measured.
        index = k - 1;
        s.form.setValue(Ctl::FontSizeBox, index);
        s.gen.StartFontSize = FontSizeEntry(index);
    }
    m.FontSize = FontSizeEntry(index);
    m.Font = MorphFont(m, s.canvas, m.FontSize);
}

// Fills the rows of text idx from m.Font, so the font must be chosen and the rows sized
// beforehand. The bitmap is made anew on each call and ends up showing only the text laid out
// last.
void AnalyzePoem(Session& s, int idx)
{
    MorphState& m = s.morph;
    const int W = s.canvas.CanvasWidth;
    const int H = s.canvas.CanvasHeight;
    const QFontMetrics fm(m.Font);
    const int h = fm.height();
    m.MorphBitmap = QImage(std::max(1, W), std::max(1, H), QImage::Format_RGB32);
    m.MorphBitmap.fill(ColourOf(s.canvas.BackColour));
    const QStringList& lines = m.Lines[size_t(idx)];
    // Centres the block of lines: with H = 600, h = 40 and 5 lines the top is (600 - 200) / 2 =
    // 200. A block taller than the canvas gets a negative top.
    const int top = (H - h * int(lines.size())) / 2;
    auto& chars = m.MorphChars[size_t(idx)];
    auto& places = m.MorphPositions[size_t(idx)];
    QPainter p(&m.MorphBitmap);
    p.setFont(m.Font);
    p.setPen(Qt::yellow);
    int k = 0;
    for (int a = 0; a < lines.size(); ++a) {
        const QStringList line = SplitCharacters(lines[a]);
        // An empty line adds no characters but keeps its height, because the y position is
        // computed from the line index a.
        if (line.isEmpty())
            continue;
        int x = (W - fm.horizontalAdvance(lines[a])) / 2;
        for (int j = 0; j < line.size(); ++j) {
            try {
                // x grows by the width of the previous character, so the places are sums of single
                // advances, while the start of the line comes from the advance of the whole line.
                if (j > 0)
                    x += fm.horizontalAdvance(line[j - 1]);
                // The rows are never enlarged here. A surplus character is logged and skipped, k
                // stays where it is, and the loop goes on with the next one.
                if (size_t(k) >= chars.size())
                    throw std::out_of_range("more characters than counted");
                chars[size_t(k)] = line[j];
                // The stored place is the top left corner of the character; drawText wants the
                // baseline, hence the ascent added below.
                places[size_t(k)] = QPoint(x, top + h * a);
                p.drawText(QPoint(x, top + h * a + fm.ascent()), line[j]);
                ++k;
            } catch (const std::exception& e) {
                s.LogActivity(QString::asprintf("Analyze text i=%d j=%d k=%d idx=%d lmx=%d strg=%s: %s", a, j, k, idx,
                                                int(chars.size()), qPrintable(line[j]), e.what()));
            }
        }
    }
}

// Any idx is clamped to 0 or 1. On an exception the result is an empty string, which
// RandomizeMaskLocations counts as a length of 0.
QString GetCleanPoemChars(Session& s, int idx)
{
    try {
        return CleanMorphText(s.morph.Lines[size_t(std::clamp(idx, 0, 1))]);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Get clean text length: ") + QString::fromLocal8Bit(e.what()));
        return QString();
    }
}

void DefineMorphLocations(Session& s)
{
    MorphState& m = s.morph;
    int n = m.EffectNumber;
    if (n == 0)
        n = 1 + s.random(55);
    // The number drawn for 0 is stored, so m.EffectNumber holds the effect really used from here
    // on.
    m.EffectNumber = n;
    // Numbers above 63 have no entry of their own in this lookup: they borrow that of 63, and the
    // lines below replace both its path and its motion.
    const EffectKinds kinds = EffectKindsOf(std::min(n, 63));
    m.PathKind = kinds.pathKind;
    m.MotionKind = n <= 63 ? kinds.motionKind : 10;
    m.Variant = 0;
    if (n == 64)
        m.PathKind = 11;
    else if (n == 65)
        m.PathKind = 12;
    else if (n >= 66) {
        m.PathKind = 10;
        // 66 gives variant 1, 71 gives variant 6, and 72 or more gives variant 7, the one with
        // random quadrants.
        m.Variant = std::min(n - 65, 7);
    }
    const int item = s.form.value(Ctl::MorphListBox);
    const QStringList items = s.form.items(Ctl::MorphListBox);
    s.setStatus(s.mtext(Msg::Animation) + QStringLiteral(": ") + (item >= 0 && item < items.size() ? items[item] : m.MorphFromFile));
    for (int i = 0; i < m.MorphCharCount; ++i) {
        TPlaced& sp = m.StartPoints[size_t(i)];
        sp.Rand = quint16(s.random(360));
        TPlaced home;
        home.X = HomeOf(m, i).x();
        home.Y = HomeOf(m, i).y();
        // Path kinds above 8 are passed as 0. For kind 10 the resulting X and Y are then replaced
        // by a point on the rectangle.
        EffectStartPoint(s.rng, StartAreaOf(s.anim, s.canvas), sp, home, m.PathKind <= 8 ? m.PathKind : 0, m.MotionKind, m.set.Explosion, m.set.Depth);
        if (m.PathKind == 10) {
            const QPoint at = GetInterSectionPoint(m, s.rng, i, s.canvas.CanvasWidth, s.canvas.CanvasHeight);
            sp.X = at.x();
            sp.Y = at.y();
        }
        // P and Q keep a copy of the start point, so they must be set after the rectangle has had
        // its say.
        sp.P = sp.X;
        sp.Q = sp.Y;
        m.MorphChars[2][size_t(i)] = m.MorphChars[1][size_t(i)];
        m.MorphPositions[2][size_t(i)] = QPoint(sp.X, sp.Y);
    }
}

// Lays a line through the centre of the frame at an angle taken from the character's home, then
// picks one of its crossings with the four edges. The quadrant of the angle and the variant's
// pairs decide which. The edges lie in a frame reduced by two character widths and heights, with
// coordinates counted from its centre.
QPoint GetInterSectionPoint(MorphState& m, RandomSource& rng, int idx, int w, int h)
{
    const QFontMetrics fm(m.Font);
    const int a = fm.horizontalAdvance(QStringLiteral("W"));
    const int c = fm.height();
    const double b = w - 2 * a;
    const double d = h - 2 * c;
    const double e = b / 2;
    const double f = d / 2;
    const QPoint home = HomeOf(m, idx);
    const double theta = std::atan2(home.y() - d / 2, home.x() - b / 2);
    // D runs from 0 to 360 degrees: a home straight left of the centre gives 0 and quadrant 0, one
    // straight below gives 90 and quadrant 1. The modulo brings 360 back to quadrant 0.
    const double D = kPi - theta;
    const int degrees = RoundHalfEven(D * 180 / kPi);
    const int q = (degrees / 90) % 4;
    // Near a vertical or horizontal line the tangent or its inverse grows without bound. A large
    // finite slope replaces it, which puts that crossing far outside the edge so that the range
    // test rejects it.
    const double G = degrees == 90 || degrees == 270 ? b * 100 : std::tan(D);
    const double H = degrees == 0 || degrees == 360 ? d * 100 : 1 / std::tan(D);
    // The random pairs are drawn once, at character 0, and kept in m for the rest. Characters must
    // therefore be processed from index 0 upwards, or they would use the pairs of an earlier run.
    if (m.Variant == 7 && idx == 0) {
        const auto p = RandomQuadrantOrder(rng);
        const auto r = RandomQuadrantOrder(rng);
        m.VariantQuadrants = {p[0], p[1], p[2], p[3], r[1], r[2], r[0], r[3]};
    }
    // The pairs belong to the bottom, top, left and right edge, at offsets 0, 2, 4 and 6. In each
    // row the first two pairs share out all four quadrants, and so do the last two; a new row must
    // keep this, or some homes would find no edge.
    const int* pairs = m.Variant >= 1 && m.Variant <= 6 ? kVariantQuadrants[m.Variant - 1] : m.VariantQuadrants.data();
    QPointF at(0, 0);
    const double x1 = f * H;
    if (-e <= x1 && x1 <= e && InPair(q, pairs)) {
        const int sign = RandomSign(rng);
        // Moves the point back from centre coordinates and shifts it by less than half a character
        // along the edge, so that characters with similar angles do not coincide.
        at = {x1 + b / 2 + a / 2.0 + sign * rng.next(a / 2), f + d / 2 + c / 2.0};
    }
    const double y2 = e * G;
    if (-f <= y2 && y2 <= f && InPair(q, pairs + 6)) {
        const int sign = RandomSign(rng);
        at = {e + b / 2 + a / 2.0, y2 + d / 2 + c / 2.0 + sign * rng.next(c / 2)};
    }
    const double x3 = -f * H;
    if (-e <= x3 && x3 <= e && InPair(q, pairs + 2)) {
        const int sign = RandomSign(rng);
        at = {x3 + b / 2 + a / 2.0 + sign * rng.next(a / 2), -f + d / 2 + c / 2.0};
    }
    const double y4 = -e * G;
    // The tests are not exclusive: where the line meets a corner two of them can hold, and the
    // later one wins.
    if (-f <= y4 && y4 <= f && InPair(q, pairs + 4)) {
        const int sign = RandomSign(rng);
        at = {-e + b / 2 + a / 2.0, y4 + d / 2 + c / 2.0 + sign * rng.next(c / 2)};
    }
    return {RoundHalfEven(at.x()), RoundHalfEven(at.y())};
}

int CountMaskGrid(const QImage& map, double f)
{
    // Positions are whole numbers in 1/256 cells, so no rounding error builds up and
    // SampleMaskGrid visits the same points. With f = 2.5 the step is 640, and a map 10 cells wide
    // is read at cells 0, 2, 5 and 7. The minimum of 1 keeps the loops moving.
    const qint64 step = std::max<qint64>(1, std::llround(f * 256));
    const qint64 w = qint64(map.width()) << 8;
    const qint64 h = qint64(map.height()) << 8;
    int n = 0;
    for (qint64 y = 0; y < h; y += step) {
        const auto* line = reinterpret_cast<const QRgb*>(map.constScanLine(int(y >> 8)));
        for (qint64 x = 0; x < w; x += step)
            if (line[x >> 8] != kBlockedCell)
                ++n;
    }
    return n;
}

std::vector<QPoint> SampleMaskGrid(const QImage& map, double f, double scale)
{
    const qint64 step = std::max<qint64>(1, std::llround(f * 256));
    const qint64 w = qint64(map.width()) << 8;
    const qint64 h = qint64(map.height()) << 8;
    std::vector<QPoint> points;
    for (qint64 y = 0; y < h; y += step) {
        const auto* line = reinterpret_cast<const QRgb*>(map.constScanLine(int(y >> 8)));
        // The point keeps its fraction of a cell: x = 640 at scale 4 becomes 2.5 * 4 = 10 pixels,
        // not 8.
        for (qint64 x = 0; x < w; x += step)
            if (line[x >> 8] != kBlockedCell)
                points.emplace_back(RoundHalfEven(x / 256.0 * scale), RoundHalfEven(y / 256.0 * scale));
    }
    return points;
}

void RandomizeMaskLocations(Session& s)
{
    MorphState& m = s.morph;
    // Both grid functions read the scan lines as QRgb, which needs a format of 32 bits per pixel.
    const QImage map = s.canvas.ProbabilityMap.convertToFormat(QImage::Format_ARGB32);
    std::vector<QPoint> points;
    double f = 1;
    const double scale = map.isNull() ? 1.0 : double(s.canvas.CanvasWidth) / map.width();
    try {
        m.CleanFromLength = int(SplitCharacters(GetCleanPoemChars(s, 0)).size());
        m.CleanToLength = int(SplitCharacters(GetCleanPoemChars(s, 1)).size());
        // Excluded characters take no grid point, so only the clean lengths count; the longer text
        // sets the demand.
        const int need = std::max(m.CleanFromLength, m.CleanToLength);
        const int freeCells = map.isNull() ? 0 : CountMaskGrid(map, 1);
        if (s.prefs.ImAnAdmin)
            s.LogActivity(QString::asprintf("mask imove=%d f=%6.5f area=%d nch=%d len1=%d len2=%d idx=%d", m.MotionKind, f,
                                            freeCells, m.MorphCharCount, m.CleanFromLength, m.CleanToLength, m.set.Mask));
        if (need > 0 && freeCells > 0) {
            // The finest step: 1/256 of a cell, and no more than about four million samples.
            const double finest = std::max(1 / 256.0, std::sqrt(double(map.width()) * map.height() / 4e6));
            // A first guess: 50000 free cells and 80 characters give 50000 / 80 / 25 = 25, and a
            // grid of that step holds roughly 50000 / 625 = 80 points.
            f = std::max(double(freeCells) / need / 25, finest);
            int n = CountMaskGrid(map, f);
            if (n < need) {
                // Too coarse from the start: refine until every character has a point of its own.
                for (int k = 1; n < need && f > finest; ++k) {
                    // Each round refines by 2 percent and stops at the finest step, so the loop
                    // ends even if the shape is too small for all characters.
                    f = std::max(finest, f / 1.02);
                    n = CountMaskGrid(map, f);
                    if (s.prefs.ImAnAdmin)
                        s.LogActivity(QString::asprintf("mask k=%d f=%6.5f,%d,%f", k, f, n, f * scale));
                }
            } else {
                // Enlarge the step until the grid holds no more points than characters; the
                // step before that one is the final one.
                for (int k = 0; k < 4000; ++k) {
                    if (s.prefs.ImAnAdmin)
                        s.LogActivity(QString::asprintf("mask k=%d f=%6.5f,%d,%f", k, f, n, f * scale));
                    // A step wider than the map leaves at most the point at its corner, and need
                    // is at least 1, so this is reached well before the limit of rounds.
                    if (n <= need)
                        break;
                    f *= 1.02;
                    n = CountMaskGrid(map, f);
                }
                f /= 1.02;
            }
            points = SampleMaskGrid(map, f, scale);
            if (s.prefs.ImAnAdmin)
                s.LogActivity(QString::asprintf("final mask k=%d f=%6.5f,%d,%f", 0, f, int(points.size()), f * scale));
        }
        // The grid lists its points row by row; without the swaps the characters would fill the
        // shape in reading order.
        const int count = int(points.size());
        for (int t = 1; t < count; ++t)
            std::swap(points[size_t(s.random(count - 1))], points[size_t(s.random(count - 1))]);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Randomize characters (mask) 1: ") + QString::fromLocal8Bit(e.what()));
    }
    const int e = kMaskPaths[std::clamp(m.set.MaskPath, 0, 6)];
    // Entry 2 of the list holds 3 and gives PathKind 2; entry 0 draws one of 0 to 5.
    m.PathKind = e > 0 ? e - 1 : s.random(6);
    m.MotionKind = 0;
    m.MaskStep = f * scale;
    try {
        // The text with more clean characters decides which indices take a grid point, matching
        // the demand the grid was sized for.
        const int source = m.CleanToLength >= m.CleanFromLength ? 1 : 0;
        const QFontMetrics fm(m.Font);
        // Without any grid points the characters gather around the middle of the canvas.
        QPoint current = points.empty() ? QPoint(s.canvas.CanvasWidth / 2, s.canvas.CanvasHeight / 2) : points.front();
        size_t next = 0;
        for (int i = 0; i < m.MorphCharCount; ++i) {
            m.MorphChars[2][size_t(i)] = m.MorphChars[1][size_t(i)];
            const QString& ch = m.MorphChars[size_t(source)][size_t(i)];
            const int w = ch.isEmpty() ? 0 : fm.horizontalAdvance(ch);
            // Centres the character in its grid step: a step of 30 and a width of 12 give 9. The
            // shift is negative for a character wider than the step.
            const int shift = RoundHalfEven((m.MaskStep - w) / 2);
            QPoint start;
            if (ch.isEmpty() || IsExcludedCharacter(ch)) {
                // An excluded character stays beside the last point used, moved by the smaller of
                // its width and the shift.
                start = current + QPoint(w >= shift ? shift : w, 0);
            } else {
                // Characters beyond the last grid point take the points again from the first.
                if (!points.empty())
                    current = points[next++ % points.size()];
                start = QPoint(shift + current.x(), current.y());
            }
            TPlaced& sp = m.StartPoints[size_t(i)];
            sp.X = sp.P = start.x();
            sp.Y = sp.Q = start.y();
            m.MorphPositions[2][size_t(i)] = start;
        }
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Randomize characters (mask) 2: ") + QString::fromLocal8Bit(e.what()));
    }
}

void GetSwapValues(Session& s)
{
    MorphState& m = s.morph;
    if (s.form.checked(Ctl::RBManualSwap)) {
        const int a = RoundHalfEven(double(s.form.value(Ctl::LeftRangeBar) - m.RangeBarLeft) * 110 / std::max(1, m.RangeBarWidth));
        // The bar is read on a scale of 0 to 110, rounded down to fives and held within 10 to 90.
        // With the bar at 100 and 220 wide, a value of 197 gives 48 and then 45.
        const int left = std::min(a / 5 > 1 ? a / 5 * 5 : 10, 90);
        const int right = s.form.value(Ctl::RightRangeBar) / 5 * 5;
        // The two bars may stand in either order, so the smaller value becomes the start.
        m.SwapStart = std::min(left, right);
        m.SwapEnd = std::max(left, right);
    } else if (m.set.Mask != 0) {
        // A mask cycle switches early, 10 to 45, when the second text has more clean characters,
        // otherwise late, 55 to 90.
        m.SwapStart = m.CleanFromLength < m.CleanToLength ? 10 : 55;
        m.SwapEnd = m.CleanFromLength < m.CleanToLength ? 45 : 90;
    } else {
        m.SwapStart = 25;
        m.SwapEnd = 75;
    }
}

// RangeDragX also serves as the drag flag: RangeMouseUp sets it to -1, and moves are ignored while
// it is negative.
void RangeMouseDown(Session& s, int x) { s.morph.RangeDragX = x; }

void RangeMouseMove(Session& s, int x)
{
    MorphState& m = s.morph;
    if (m.RangeDragX < 0)
        return;
    const int low = m.RangeBarLeft + 1;
    const int high = m.RangeBarLeft + m.RangeBarWidth - 13;
    const int moved = s.form.value(Ctl::LeftRangeBar) + x - m.RangeDragX;
    // std::clamp requires low <= high, which a very narrow bar would break; the value then stays
    // as it is.
    if (high >= low)
        s.form.setValue(Ctl::LeftRangeBar, std::clamp(moved, low, high));
    // Updated on every move, so the next one adds only the distance since this event.
    m.RangeDragX = x;
}

void RangeMouseUp(Session& s) { s.morph.RangeDragX = -1; }
