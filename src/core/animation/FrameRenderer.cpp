/*
 * Draws one animation frame into the shared FrameBitmap and passes it on. For flat effects
 * FlatWordPose derives each word's pose from Amplitude and FrameCounter, which the caller sets
 * beforehand. RenderDepthFrame instead keeps a progress value per word in StartPoints, advances it
 * on every call and returns the sum, by which the caller knows when to end. Both clear the bitmap
 * first, draw through the sprite cache and finish in ShowFrame, which serves either the view or
 * the recording.
 */
#include "FrameRenderer.h"

#include "animation/Effects.h"
#include "animation/PathFormulas.h"
#include "engine/BentText.h"
#include "engine/PlacedWords.h"
#include "session/Session.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr double kPi = 3.141592653589793;

int WordCount(const Session& s)
{
    // Entry 0 of both lists is a placeholder, hence the minus 1. Taking the shorter list keeps the
    // index valid in both.
    return std::clamp(s.gen.PlacedCount, 0,
                      std::min(int(s.placement.PlacedWords.size()), int(s.anim.StartPoints.size())) - 1);
}

// The pulsing size of a word with size dynamics on.
int PulsedSize(const Session& s, int base, int i, int count, double x)
{
    if (!s.form.checked(Ctl::CBVidSize))
        return base;
    // Without synchronised sizes each word gets its own factor above 1 and up to 2, so the words
    // pulse at different rates.
    const double k = s.form.checked(Ctl::CBSyncSize) ? 1.0 : double(i) / count + 1;
    const int cycles = s.form.value(Ctl::CycleSpin);
    // The bar is divided by 3 as an integer: 60 gives 20 / 40, a swing between half and one and a
    // half times the base size, while 1 or 2 gives no pulse. With synchronised sizes the sine is 0
    // at x = 0 and x = 1, so the word has its base size at both ends.
    return RoundHalfEven(base * (std::sin((1 - x) * 2 * cycles * kPi * k) * (s.form.value(Ctl::SizeVarBar) / 3) / 40.0 + 1));
}

PathWord PathOf(const Session& s, int i)
{
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    const TPlaced& sp = s.anim.StartPoints[size_t(i)];
    return {QPoint(w.X, w.Y), QPoint(sp.X, sp.Y), w.Rand, sp.Rand, sp.Angle};
}

void DrawWord(Session& s, QPainter& p, int i, const WordPose& pose, const BendStyle* bend)
{
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    // The pose angle is in degrees, the sprite look takes tenths of a degree.
    const WordLook look{w.FontID, pose.size, RoundHalfEven(pose.angle * 10), pose.colour};
    s.anim.Sprites.draw(s, p, i, look, w.Tekst, pose.pos, bend);
    if (pose.pos2 != pose.pos)
        s.anim.Sprites.draw(s, p, i, look, w.Tekst, pose.pos2, bend);
}

void ClearFrame(Session& s)
{
    AnimationState& a = s.anim;
    if (a.FrameBitmap.width() != a.W || a.FrameBitmap.height() != a.H || a.FrameBitmap.format() != QImage::Format_RGB32)
        a.FrameBitmap = QImage(std::max(1, a.W), std::max(1, a.H), QImage::Format_RGB32);
    // The bitmap is reused from frame to frame, so without the fill the words of the previous
    // frame would remain.
    a.FrameBitmap.fill(ColourOf(s.canvas.BackColour));
}

} // namespace

std::uint32_t DynamicWordColor(const Session& s, int i, double weight)
{
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    // Weight 0 gives the word's own colour and 1 its blend colour. A weight of 0.5 gives k = 128,
    // so channel values 200 (blend) and 100 (own) mix to 150.
    const int k = std::min(255, RoundHalfEven(std::abs(weight * 255)));
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int b = int((w.Blend >> shift) & 0xFF);
        const int c = int((w.Color >> shift) & 0xFF);
        out |= std::uint32_t(RoundHalfEven((b * k + c * (255 - k)) / 255.0)) << shift;
    }
    return out;
}

WordPose FlatWordPose(const Session& s, int i)
{
    const AnimationState& a = s.anim;
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    const TPlaced& sp = a.StartPoints[size_t(i)];
    const double x = a.Amplitude;
    const PathWord path = PathOf(s, i);
    const PathFrame frame{a.W, a.H, a.VibrationSpeed};
    WordPose pose;
    pose.pos = PathPosition(a.PathKind, x, path, frame);
    if (a.EffectNumber == 54)
        pose.pos = ShreddedPosition(x, path, frame);
    if (IsRoundaboutEffect(a.EffectNumber)) {
        pose.pos = PathPosition(Linear, x, path, frame);
        // After the turning frame the word travels between its place and the second target instead
        // of the start point, so it comes back from the opposite side.
        if (a.FrameCounter > a.HalfCycle) {
            if (a.MotionKind == 8 || a.MotionKind == 9)
                pose.pos.setX(RoundHalfEven(w.X + x * (sp.P - w.X)));
            if (a.MotionKind == 6 || a.MotionKind == 7)
                pose.pos.setY(RoundHalfEven(w.Y + x * (sp.Q - w.Y)));
        }
    }
    pose.pos2 = pose.pos;
    if (IsPatternEffect(a.EffectNumber)) {
        // Once the word has left the frame, a copy is drawn shifted back by the whole way from S
        // to the word's place. With place 100, start 900 and height 600, a word at y = 700 has its
        // copy at -100, and at 900 the copy stands exactly at 100.
        if (pose.pos.x() < -w.Width || pose.pos.x() > a.W)
            pose.pos2.setX(pose.pos.x() + w.X - sp.X);
        if (pose.pos.y() < -w.Height || pose.pos.y() > a.H)
            pose.pos2.setY(pose.pos.y() + w.Y - sp.Y);
    }
    if (a.FrameCounter >= a.HalfCycle) {
        const QPoint P(w.X, w.Y);
        const QPoint S(sp.X, sp.Y);
        // This must be tested before pos is mirrored, or the two positions would differ even
        // without a copy.
        const bool twice = pose.pos2 != pose.pos;
        // On the way back the path is reflected across the line from place to start, so a curved
        // path returns on its other side while points on the line stay put.
        pose.pos = MirrorAcrossLine(pose.pos, P, S);
        pose.pos2 = twice ? MirrorAcrossLine(pose.pos2, P, S) : pose.pos;
    }
    const int count = WordCount(s);
    pose.colour = s.form.checked(Ctl::CBVidCol) ? DynamicWordColor(s, i, x) : w.Color;
    pose.size = PulsedSize(s, w.FontSize, i, count, x);
    // Rand maps to a factor from -1 to just under 1: Rand 270 gives 0.5, so with the bar at 9 (90
    // degrees) the word is turned by 45 degrees at x = 1.
    pose.angle = s.form.checked(Ctl::CBVidRot)
                     ? RoundHalfEven(w.Angle + x * (sp.Rand * 2 / 360.0 - 1) * s.form.value(Ctl::RotVarBar) * 10)
                     : w.Angle;
    return pose;
}

void RenderFlatFrame(Session& s)
{
    ClearFrame(s);
    const int count = WordCount(s);
    std::optional<BendStyle> bend;
    if (s.form.checked(Ctl::SWBend))
        bend = CurrentBendStyle(s);
    {
        // The painter's scope ends before ShowFrame, so painting is finished when the bitmap is
        // passed on.
        QPainter p(&s.anim.FrameBitmap);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        for (int i = 1; i <= count; ++i)
            DrawWord(s, p, i, FlatWordPose(s, i), bend ? &*bend : nullptr);
    }
    ShowFrame(s);
}

double RenderDepthFrame(Session& s, int f)
{
    AnimationState& a = s.anim;
    ClearFrame(s);
    const int count = WordCount(s);
    if (count == 0) {
        ShowFrame(s);
        return 0;
    }
    const int T = std::max(1, a.FrameRate * s.form.value(Ctl::VidBar) / 2);
    // Starts are spread over the first nine tenths of T frames, and one word's trip takes 0.09 T.
    // With rate 15, bar 8 and 54 words, T is 60, one word starts per frame and each needs 6
    // frames, as the step is about 0.185.
    const double starts = count / (0.9 * T);
    const double step = starts / (0.1 * count);
    const int depth = s.form.value(Ctl::DepthSpin);
    const PathFrame frame{a.W, a.H, a.VibrationSpeed};
    std::optional<BendStyle> bend;
    if (s.form.checked(Ctl::SWBend))
        bend = CurrentBendStyle(s);
    double sum = 0;
    QPainter p(&a.FrameBitmap);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int j = 1; j <= count && j < int(a.AnimationOrder.size()); ++j) {
        const int i = a.AnimationOrder[size_t(j)];
        const TPlaced& w = s.placement.PlacedWords[size_t(i)];
        TPlaced& sp = a.StartPoints[size_t(i)];
        const double u = sp.Percentage;
        sum += u;
        const bool started = starts * f > j;
        // Inward effects hide a word until its turn; outward ones keep drawing it at its place,
        // since its progress is still 0.
        if (a.Is3DIn && !started)
            continue;
        const double D = a.Is3DIn ? 1 - u : u;
        // With D = 1 and depth 4 a word is three times its normal size; at D = 0 it has its placed
        // size.
        sp.FontSize = RoundHalfEven((D * depth / 2 + 1) * w.FontSize);
        WordPose pose;
        pose.colour = s.form.checked(Ctl::CBVidCol) ? DynamicWordColor(s, i, u) : w.Color;
        pose.size = PulsedSize(s, sp.FontSize, i, count, u);
        if (s.form.checked(Ctl::CBVidRot)) {
            const double r = sp.Rand * 2 / 360.0 - 1;
            pose.angle = RoundHalfEven(w.Angle + (a.Is3DIn ? 1 - u : u) * r * s.form.value(Ctl::RotVarBar) * 10);
        } else {
            pose.angle = w.Angle;
        }
        const PathWord path = PathOf(s, i);
        switch ((a.EffectNumber - 64) % 4) {
        case 1: pose.pos = CircleSpiralPosition(D, path, frame); break;
        case 2: pose.pos = PathPosition(Wave, D, path, frame); break;
        case 3: pose.pos = PathPosition(Curve, D, path, frame); break;
        default: pose.pos = PathPosition(Linear, D, path, frame); break;
        }
        pose.pos2 = pose.pos;
        DrawWord(s, p, i, pose, bend ? &*bend : nullptr);
        // Progress moves on only after drawing, and the cap at 1 lets the sum reach exactly the
        // word count.
        if (started)
            sp.Percentage = float(std::min(1.0, u + step));
    }
    p.end();
    ShowFrame(s);
    return sum;
}

void ShowFrame(Session& s)
{
    AnimationState& a = s.anim;
    // While recording, the view is not updated; the frame is converted to 24 bits and left in
    // VideoFrame.
    if (a.Recording)
        a.VideoFrame = a.FrameBitmap.convertToFormat(QImage::Format_BGR888);
    else
        s.form.setImage(Ctl::AnimView32, a.FrameBitmap);
}
