#include "FrameRenderer.h"

#include "animation/Effects.h"
#include "animation/PathFormulas.h"
#include "animation/VideoRates.h"
#include "engine/BentText.h"
#include "engine/PlacedWords.h"
#include "session/Session.h"
#include "controls/RunControls.h"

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

PathWord PathOf(const Session& s, int i)
{
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    const TPlaced& sp = s.anim.StartPoints[size_t(i)];
    return {QPoint(w.X, w.Y), QPoint(sp.X, sp.Y), w.Rand, sp.Rand, sp.Angle};
}

// The pulsing size of a word with size dynamics on: `phase` runs from 0 at the word's place
// (where it has its own size) to 1 at the far end of its way; `sign` chooses the direction of
// the first pulse. Words that pulse in step (k = 1) swell and shrink as the length and cycle
// controls say; the others pulse a little faster the later they come in the list.
int PulsedSize(const Session& s, int base, int i, int count, double phase, int sign)
{
    if (!s.form.checked(Ctl::CBVidSize))
        return base;
    const double k = s.form.checked(Ctl::CBSyncSize) ? 1.0 : double(i) / count + 1;
    const int cycles = s.form.value(Ctl::CycleSpin);
    return RoundHalfEven(base * (sign * std::sin(phase * 2 * cycles * kPi * k) * (s.form.value(Ctl::SizeVarBar) / 3) / 40.0 + 1));
}

// The flat position of word i at amplitude x on its way out (before the return is mirrored).
QPoint OutwardPosition(const Session& s, int i, double x)
{
    const AnimationState& a = s.anim;
    const PathWord path = PathOf(s, i);
    const PathFrame frame{a.W, a.H, a.VibrationSpeed};
    if (a.EffectNumber == 54)
        return ShreddedPosition(x, path, frame);
    if (IsRoundaboutEffect(a.EffectNumber))
        return PathPosition(Linear, x, path, frame);
    QPoint pos = PathPosition(a.PathKind, x, path, frame);
    if (a.PathKind == Vibrate) {
        // The vibration sets in over the first stretch, so that the word leaves its place and
        // comes home to it exactly.
        const double onset = std::min(1.0, x / 0.05);
        pos = QPoint(RoundHalfEven(path.P.x() + onset * (pos.x() - path.P.x())), RoundHalfEven(path.P.y() + onset * (pos.y() - path.P.y())));
    }
    return pos;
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

std::uint32_t DynamicWordColor(const TPlaced& w, double weight)
{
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
    WordPose pose;
    pose.pos = OutwardPosition(s, i, x);
    if (IsRoundaboutEffect(a.EffectNumber) && a.FrameCounter > a.HalfCycle) {
        if (a.MotionKind == 8 || a.MotionKind == 9)
            pose.pos.setX(RoundHalfEven(w.X + x * (sp.P - w.X)));
        if (a.MotionKind == 6 || a.MotionKind == 7)
            pose.pos.setY(RoundHalfEven(w.Y + x * (sp.Q - w.Y)));
    }
    pose.pos2 = pose.pos;
    if (IsPatternEffect(a.EffectNumber)) {
        if (pose.pos.x() < -w.Width || pose.pos.x() > a.W)
            pose.pos2.setX(pose.pos.x() + w.X - sp.X);
        if (pose.pos.y() < -w.Height || pose.pos.y() > a.H)
            pose.pos2.setY(pose.pos.y() + w.Y - sp.Y);
    }
    if (a.FrameCounter >= a.HalfCycle) {
        // The way back is the way out reflected across the line from the word's place to its
        // turning point: straight paths return the same way, curved ones on the other side.
        // The turning point is the start point, or where the path really turns when it turns
        // beside it (Wave, Shredded, Vibrate), so that the word never jumps there.
        const QPoint P(w.X, w.Y);
        const QPoint T = OutwardPosition(s, i, 1);
        const bool twice = pose.pos2 != pose.pos;
        pose.pos = MirrorAcrossLine(pose.pos, P, T);
        pose.pos2 = twice ? MirrorAcrossLine(pose.pos2, P, T) : pose.pos;
    }
    const int count = WordCount(s);
    pose.colour = s.form.checked(Ctl::CBVidCol) ? DynamicWordColor(w, x) : w.Color;
    pose.size = PulsedSize(s, w.FontSize, i, count, x, -1);
    pose.angle = s.form.checked(Ctl::CBVidRot)
                     ? RoundHalfEven(w.Angle + x * (sp.Rand * 2 / 360.0 - 1) * s.form.value(Ctl::RotVarBar) * 10)
                     : w.Angle;
    return pose;
}

WordPose DepthWordPose(const Session& s, int i, double u)
{
    const AnimationState& a = s.anim;
    const TPlaced& w = s.placement.PlacedWords[size_t(i)];
    const TPlaced& sp = a.StartPoints[size_t(i)];
    const int count = WordCount(s);
    const double D = a.Is3DIn ? 1 - u : u;
    const int depth = s.form.value(Ctl::DepthSpin);
    const int base = RoundHalfEven((D * depth / 2 + 1) * w.FontSize);
    // D runs from 0 at the word's place to 1 at its start point outside the frame: the word
    // has its own colour, size and angle at its place.
    WordPose pose;
    pose.colour = s.form.checked(Ctl::CBVidCol) ? DynamicWordColor(w, D) : w.Color;
    pose.size = PulsedSize(s, base, i, count, D, a.Is3DIn ? 1 : -1);
    if (s.form.checked(Ctl::CBVidRot)) {
        const double r = sp.Rand * 2 / 360.0 - 1;
        pose.angle = RoundHalfEven(w.Angle + D * r * s.form.value(Ctl::RotVarBar) * 10);
    } else {
        pose.angle = w.Angle;
    }
    const PathWord path = PathOf(s, i);
    const PathFrame frame{a.W, a.H, a.VibrationSpeed};
    switch ((a.EffectNumber - 64) % 4) {
    case 1: pose.pos = DepthSpiralPosition(D, path); break;
    case 2: pose.pos = DepthWavePosition(D, path, frame); break;
    case 3: pose.pos = PathPosition(Curve, D, path, frame); break;
    default: pose.pos = PathPosition(Linear, D, path, frame); break;
    }
    pose.pos2 = pose.pos;
    return pose;
}

void RenderFlatFrame(Session& s)
{
    ClearFrame(s);
    const int count = WordCount(s);
    std::optional<BendStyle> bend;
    if (s.form.checked(Ctl::SWBend))
        bend = CurrentBendStyle(ReadRunControls(s.form), s.gen.StartFontSize);
    {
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
    const int T = DepthCycleFrames(a.FrameRate, s.form.value(Ctl::VidBar));
    const double starts = count / (0.9 * T);
    const double step = starts / (0.1 * count);
    const int depth = s.form.value(Ctl::DepthSpin);
    std::optional<BendStyle> bend;
    if (s.form.checked(Ctl::SWBend))
        bend = CurrentBendStyle(ReadRunControls(s.form), s.gen.StartFontSize);
    double sum = 0;
    QPainter p(&a.FrameBitmap);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The words set off in the shuffled order but are drawn in the order of the Lexait, so
    // that the frame in which all have arrived is the Lexait itself.
    std::vector<int> turn(size_t(count) + 1, 0);
    for (int j = 1; j <= count && j < int(a.AnimationOrder.size()); ++j)
        turn[size_t(std::clamp(a.AnimationOrder[size_t(j)], 0, count))] = j;
    for (int i = 1; i <= count; ++i) {
        const int j = turn[size_t(i)];
        if (j == 0)
            continue;
        const TPlaced& w = s.placement.PlacedWords[size_t(i)];
        TPlaced& sp = a.StartPoints[size_t(i)];
        const double u = sp.Percentage;
        sum += u;
        const bool started = starts * f > j;
        if (a.Is3DIn && !started)
            continue;
        sp.FontSize = RoundHalfEven(((a.Is3DIn ? 1 - u : u) * depth / 2 + 1) * w.FontSize);
        const WordPose pose = DepthWordPose(s, i, u);
        DrawWord(s, p, i, pose, bend ? &*bend : nullptr);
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
