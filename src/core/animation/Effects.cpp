/*
 * Turns an effect number into a path kind and a motion kind, and works out for each placed word
 * the point its way leads to. ChooseEffect drives this: it settles the effect, shuffles the word
 * order, then has EffectStartPoint handle one word at a time, with SecondTarget added for the
 * pattern and roundabout effects. The results go into AnimationState, where the frame drawing
 * reads them. Its frame size must be set beforehand, and words are counted from 1.
 */
#include "Effects.h"

#include "controls/RunControls.h"
#include "state/AnimationState.h"
#include "state/CanvasState.h"
#include "state/PlacementState.h"
#include "state/RandomSource.h"
#include "session/Session.h" // RoundHalfEven

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
}

// Numbers up to 50 split by tens: 37 gives path 3 and motion 6. For 51 to 55 the switch settles
// the path alone, so 54 keeps motion 3 from the division but takes path 6.
EffectKinds EffectKindsOf(int n)
{
    EffectKinds k;
    k.pathKind = (n - 1) / 10;
    k.motionKind = n - 10 * k.pathKind - 1;
    switch (n) {
    case 51: k.pathKind = 5; break;
    case 52: k.pathKind = 6; break;
    case 53: k.pathKind = 7; break;
    case 54: k.pathKind = 6; break;
    case 55: k.pathKind = 8; break;
    default: break;
    }
    // Both groups of four land on motions 6 to 9 (down, up, left, right): 57 and 61 each give 7.
    if (n >= 56 && n <= 59)
        k.motionKind = n - 50;
    if (n >= 60 && n <= 63)
        k.motionKind = n - 54;
    // Without this reset the division above would leave 5, 6 or 7 as the path.
    if (n >= 56 && n <= 72)
        k.pathKind = 0;
    if (n >= 64 && n <= 72)
        k.motionKind = 10;
    return k;
}

bool IsPatternEffect(int n) { return n >= 56 && n <= 59; }
bool IsRoundaboutEffect(int n) { return n >= 60 && n <= 63; }
bool IsDepthEffect(int n) { return n >= 64 && n <= 72; }
bool IsDepthInEffect(int n) { return n >= 64 && n <= 67; }

int RandomSign(RandomSource& rng) { return rng.next(100) <= 50 ? 1 : -1; }

// Gives each number a random key and sorts by it. The sort is stable, so equal keys keep rising
// order and the result depends on the draws alone.
std::vector<int> ShuffleOrder(RandomSource& rng, int count)
{
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(size_t(std::max(count, 0)));
    for (int i = 1; i <= count; ++i)
        keyed.emplace_back(rng.next(1000), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Slot 0 is a filler that keeps the order counted from 1 like the words; a count of 0 returns
    // just this slot.
    std::vector<int> order(1, 0);
    for (const auto& k : keyed)
        order.push_back(k.second);
    return order;
}

// List entry 0 clears both flags, which suits the random choice: ChooseEffect draws below the 3D
// numbers and leaves the flags alone.
void Set3DAnimationFlag(AnimationState& a, int index)
{
    a.EffectNumber = index;
    a.Is3DAnimation = IsDepthEffect(index);
    a.Is3DIn = IsDepthInEffect(index);
}

StartArea StartAreaOf(const AnimationState& a, const CanvasState& c) { return {a.W, a.H, c.CanvasWidth, c.CanvasHeight}; }

namespace {

// The random rule: a jump of up to `rangeX` x `rangeY` in a random direction, scaled by E.
void RandomStart(RandomSource& rng, TPlaced& sp, const TPlaced& w, int rangeX, int rangeY, int E)
{
    // With w.X 200, a draw of 80, sign -1 and E 150 the start lies at 200 - 120 = 80.
    const int rx = rng.next(rangeX);
    const int sx = RandomSign(rng);
    sp.X = w.X + RoundHalfEven(rx * sx * E / 100.0);
    const int ry = rng.next(rangeY);
    const int sy = RandomSign(rng);
    sp.Y = w.Y + RoundHalfEven(ry * sy * E / 100.0);
}

} // namespace

// The satellites start outside the frame, on the ray from the centre through the word.
void DepthStartPoint(RandomSource& rng, const StartArea& area, TPlaced& sp, const TPlaced& w, int E, int depth)
{
    const int W = area.W;
    const int H = area.H;
    // RenderDepthFrame moves this progress on frame by frame, so a new run has to begin at 0.
    sp.Percentage = 0;
    double theta = std::atan2(w.Y - H / 2.0, w.X - W / 2.0);
    double dist = std::hypot(w.X - W / 2.0, w.Y - H / 2.0);
    if (dist < 1) {
        // A word at the very centre has no ray of its own: it leaves in a random direction.
        theta = rng.next(360) * kPi / 180;
        // The loop below grows the distance by multiplying, so from 0 it would never end.
        dist = 1;
    }
    const double halfW = area.canvasWidth / 2.0;
    const double halfH = area.canvasHeight / 2.0;
    do
        dist *= 1.05;
    while (std::abs(dist * std::cos(theta)) <= halfW && std::abs(dist * std::sin(theta)) <= halfH);
    // E 50 keeps the distance found, E 150 triples it.
    const double D = dist * E / 50;
    double dx = D * std::cos(theta);
    // X and Y are the word's left and top edges, and the word grows with depth on its way. Going
    // left or up it needs extra room to clear the frame; going right or down its near edge leads.
    if (dx < 0)
        dx -= depth * w.Width;
    double dy = D * std::sin(theta);
    if (dy < 0)
        dy -= depth * w.Height;
    sp.X = RoundHalfEven(W / 2.0 + dx);
    sp.Y = RoundHalfEven(H / 2.0 + dy);
}

namespace {

// Writes only X and Y of the start point. E is the explosion in percent and e the same as a
// factor; an unlisted motion leaves the point as it was.
void StartPoint(RandomSource& rng, const StartArea& area, TPlaced& sp, const TPlaced& w, int motion, int E, double e, int depth)
{
    const int W = area.W;
    const int H = area.H;
    const int X = w.X;
    const int Y = w.Y;
    switch (motion) {
    case 0:
        RandomStart(rng, sp, w, W, H, E);
        break;
    case 1: {
        // The arguments are x before y, so the angle counts from the vertical: sine belongs to X
        // and cosine to Y below.
        const double theta = std::atan2(X - W / 2.0, Y - H / 2.0) + rng.next(15) * kPi / 180;
        const double m = std::min(W / 2.0, H / 2.0);
        sp.X = X + RoundHalfEven(e * (m + rng.next(std::max(W, H))) * std::sin(theta));
        sp.Y = Y + RoundHalfEven(e * (m + rng.next(std::max(W, H))) * std::cos(theta));
        break;
    }
    case 2:
    case 3: {
        const double theta = std::atan2(X - W / 2.0, Y - H / 2.0) + rng.next(15) * kPi / 180;
        // With both factors at 1 the point lies on an ellipse about the centre, which touches the
        // frame edges at e = 1. Motion 3 shrinks each axis at random and so fills the inside.
        double a = 1, b = 1;
        if (motion == 3) {
            a = rng.next(100) / 100.0;
            b = rng.next(100) / 100.0;
        }
        sp.X = RoundHalfEven(W / 2.0 + e * W / 2.0 * a * std::sin(theta));
        sp.Y = RoundHalfEven(H / 2.0 + e * H / 2.0 * b * std::cos(theta));
        break;
    }
    case 4:
    case 5: {
        // Half the room to the right of the word. With W 800 and X 200 it is 300, so at e = 1 the
        // word shifts sideways by 300 to about 600.
        const int k = (W - X) / 2;
        const int sign = motion == 4 ? -1 : 1;
        sp.X = X + RoundHalfEven(e * sign * (rng.next(k) + k));
        sp.Y = Y - RoundHalfEven(e * rng.next(area.canvasHeight - Y));
        break;
    }
    // Motions 6 to 9 keep one coordinate and move the other by at least a whole frame side at E
    // 100, so the word ends beyond the edge.
    case 6:
        sp.X = X;
        sp.Y = Y + RoundHalfEven(E * (H + rng.next(H - Y)) / 100.0);
        break;
    case 7:
        sp.X = X;
        sp.Y = Y - RoundHalfEven(E * (H + rng.next(Y)) / 100.0);
        break;
    case 8:
        sp.X = X - RoundHalfEven(E * (W + rng.next(X)) / 100.0);
        sp.Y = Y;
        break;
    case 9:
        sp.X = X + RoundHalfEven(E * (W + rng.next(W - X)) / 100.0);
        sp.Y = Y;
        break;
    case 10:
        DepthStartPoint(rng, area, sp, w, E, depth);
        break;
    default:
        break;
    }
}

// The second target of the pattern and roundabout effects: the other way.
void SecondTarget(RandomSource& rng, const StartArea& area, TPlaced& sp, const TPlaced& w, int motion, int E)
{
    const int W = area.W;
    const int H = area.H;
    // The axis that does not move keeps the word's own place.
    sp.P = w.X;
    sp.Q = w.Y;
    switch (motion) {
    case 6: sp.Q = w.Y - RoundHalfEven(E * (H + rng.next(w.Y)) / 100.0); break;
    case 7: sp.Q = w.Y + RoundHalfEven(E * (H + rng.next(H - w.Y)) / 100.0); break;
    case 8: sp.P = w.X + RoundHalfEven(E * (W + rng.next(W - w.X)) / 100.0); break;
    case 9: sp.P = w.X - RoundHalfEven(E * (W + rng.next(w.X)) / 100.0); break;
    default: break;
    }
}

} // namespace

void EffectStartPoint(RandomSource& rng, const StartArea& area, TPlaced& sp, const TPlaced& w, int pathKind, int motionKind, int E, int depth)
{
    const int W = area.W;
    const int H = area.H;
    // Runs for every path; the three path kinds below then overwrite X and Y with their own
    // choice.
    StartPoint(rng, area, sp, w, motionKind, E, E / 100.0, depth);
    if (pathKind == 5) {
        RandomStart(rng, sp, w, RoundHalfEven(W / 75.0), RoundHalfEven(H / 75.0), E);
    } else if (pathKind == 7) {
        RandomStart(rng, sp, w, RoundHalfEven(W / 50.0), RoundHalfEven(H / 50.0), E);
    } else if (pathKind == 8) {
        int pa = 0, pb = 0;
        // Redraws until the pair lies within a circle of radius 10: 6 and 7 pass with 85, 8 and 6
        // fail with 100.
        do {
            pa = rng.next(100) * RandomSign(rng);
            pb = rng.next(100) * RandomSign(rng);
        } while (pa * pa + pb * pb >= 100);
        // With pa 6, E 100 and a shorter side of 600 the point lies 72 to the right of the centre.
        // The offset stays below a fifth of that side at E 100.
        sp.X = RoundHalfEven(W / 2.0 + E / 100.0 * pa / 50.0 * std::min(W, H));
        sp.Y = RoundHalfEven(H / 2.0 + E / 100.0 * pb / 50.0 * std::min(W, H));
    }
}

void ChooseEffect(AnimationState& a, const RunControls& rc, const CanvasState& canvas, const PlacementState& placement,
                  int placedCount, RandomSource& rng)
{
    a.EffectNumber = rc.DynamicCombo;
    if (a.EffectNumber == 0)
        a.EffectNumber = 1 + rng.next(55);
    const EffectKinds kinds = EffectKindsOf(a.EffectNumber);
    a.PathKind = kinds.pathKind;
    a.MotionKind = kinds.motionKind;
    const int E = RoundHalfEven(rc.VidExplBar * 1.5);
    const int depth = rc.DepthSpin;
    // Slot 0 of PlacedWords is not a word here, so the last usable index is the size less one.
    const int count = std::clamp(placedCount, 0, int(placement.PlacedWords.size()) - 1);
    const StartArea area = StartAreaOf(a, canvas);
    a.AnimationOrder = ShuffleOrder(rng, count);
    // Resizing keeps entries that already exist, so fields not written below hold their earlier
    // values.
    a.StartPoints.resize(size_t(count) + 1);
    for (int i = 1; i <= count; ++i) {
        const TPlaced& w = placement.PlacedWords[size_t(i)];
        TPlaced& sp = a.StartPoints[size_t(i)];
        sp.Rand = quint16(rng.next(360));
        EffectStartPoint(rng, area, sp, w, a.PathKind, a.MotionKind, E, depth);
        // FlatWordPose reads this second target on the way back of the roundabout effects.
        if (a.EffectNumber >= 56 && a.EffectNumber <= 63)
            SecondTarget(rng, area, sp, w, a.MotionKind, E);
    }
}
