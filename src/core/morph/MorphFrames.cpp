/*
 * Builds the characters of a pair and draws the morph frame by frame. StartMorphing turns the
 * layout made by InitializePoems into one PlacedWords entry for each character, with its place and
 * colour in both texts; NextMorphFrame then steps through fade in, wait, flight out and back, wait
 * and fade out, drawing one frame a call and returning how long to hold it. Drawing also moves the
 * state on: Morph, from 0 for the first text to 255 for the second, grows as a colour is asked
 * for. Each frame must therefore be drawn exactly once and in order, and FinishMorphCycle must
 * follow.
 */
#include "MorphFrames.h"

#include "animation/Effects.h"
#include "animation/PathFormulas.h"
#include "animation/VideoRates.h"
#include "engine/EngineSteps.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// At least 1, because DrawFadeFrame divides by it.
int LeadFrames(const MorphState& m) { return std::max(1, m.set.LeadFrames); }

// The frame buffer is used again from frame to frame and made anew only when its size or format no
// longer fits the canvas.
void ClearFrame(Session& s)
{
    QImage& frame = s.anim.FrameBitmap;
    const int W = std::max(1, s.canvas.CanvasWidth);
    const int H = std::max(1, s.canvas.CanvasHeight);
    if (frame.width() != W || frame.height() != H || frame.format() != QImage::Format_RGB32)
        frame = QImage(W, H, QImage::Format_RGB32);
    frame.fill(ColourOf(s.canvas.BackColour));
}

void DrawGlyph(Session& s, int i, bool second, QPoint corner, double angle, std::uint32_t colour)
{
    MorphState& m = s.morph;
    // Recorded before the test for an empty glyph, so Drawn also covers characters that leave no
    // ink.
    if (size_t(i) < m.Drawn.size())
        m.Drawn[size_t(i)] = {corner, colour, second};
    const QString& glyph = m.MorphChars[second ? 1 : 0][size_t(i)];
    if (glyph.isEmpty())
        return;
    // The callers here pass 0 or a rounded angle, so the text is drawn directly only when
    // PlainDrawing asks for it.
    if (!m.PlainDrawing && angle == std::floor(angle))
        m.Glyphs.stamp(s.anim.FrameBitmap, glyph, corner, colour, int(angle));
    else
        DrawRotatedTextAt(s.anim.FrameBitmap, m.Font, ColourOf(colour), angle * 10, corner.x(), corner.y(), glyph);
}

void Label(Session& s, const char* text)
{
    if (!s.prefs.ImAnAdmin)
        return;
    QPainter p(&s.anim.FrameBitmap);
    p.setPen(Qt::red);
    p.drawText(QPoint(10, 20), QString::fromLatin1(text));
}

// A frame of the text at rest: fading in (the first text in its colours) or out (the second).
void DrawFadeFrame(Session& s, bool fadeIn, int b)
{
    MorphState& m = s.morph;
    const int lead = LeadFrames(m);
    // With 50 lead frames, frame 10 gives 51: a weight of 51 when fading in and 204 when fading
    // out. Frame 50 of a fade in and frame 0 of a fade out both give 255, the full colour, which
    // the two waits use for the text at rest.
    const double t = double(b) * 255 / lead;
    const int weight = std::clamp(RoundHalfEven(fadeIn ? t : 255 - t), 0, 255);
    ClearFrame(s);
    for (int i = 0; i < m.MorphCharCount; ++i) {
        const TPlaced& w = m.PlacedWords[size_t(i)];
        const std::uint32_t c = MergeColour(fadeIn ? w.Color : w.Blend, s.canvas.BackColour, weight);
        DrawGlyph(s, i, !fadeIn, QPoint(w.X, w.Y), 0, c); // row 2 is a copy of row 1
    }
    Label(s, fadeIn ? "FADE IN" : "FADE OUT");
}

// The swing reaches up to 5 percent of the coordinate times perc: at X 400 and perc 0.5 that is 10
// pixels, before the sine factors. At perc 0 it vanishes, so the character starts and ends at
// home.
QPoint VibratePosition(const TPlaced& P, const TPlaced& S, double perc)
{
    const double theta = 250 * perc + P.Rand * kPi / 360;
    const double phi = S.Angle * kPi / 180;
    // A damping factor close to 1 for most of the way; it falls to about 0.88 at perc 0.95 and
    // 0.12 at perc 1.
    const double o = 1 - 1 / (1 + std::exp(-(((perc - 0.95) / 0.05) * 4 - 2)));
    return {RoundHalfEven(P.X + o * 0.05 * P.X * perc * std::sin(theta) * std::sin(phi)),
            RoundHalfEven(P.Y + o * 0.05 * P.Y * perc * std::cos(theta) * std::cos(phi))};
}

// The frames of the whole flight (out and back), and the number of the last one.
int LastFlightFrame(const MorphState& m) { return 2 * (m.np + 1) - 1; }

// Character i on its path at amplitude perc, going out from `home` and back to it; in the
// second half reflected across the line through home and start point.
QPoint PathPoint(const MorphState& m, int i, QPoint home, double perc, const PathFrame& frame)
{
    // A copy, so that putting in another home does not move the character itself.
    TPlaced w = m.PlacedWords[size_t(i)];
    const TPlaced& sp = m.StartPoints[size_t(i)];
    w.X = home.x();
    w.Y = home.y();
    QPoint pos = m.PathKind == Vibrate ? VibratePosition(w, sp, perc)
                                       : PathPosition(m.PathKind, perc, PathWord{home, QPoint(sp.X, sp.Y), w.Rand, sp.Rand, sp.Angle}, frame);
    if (m.Half == 2)
        pos = MirrorAcrossLine(pos, home, QPoint(sp.X, sp.Y));
    return pos;
}

void DrawFlightFrame(Session& s)
{
    MorphState& m = s.morph;
    // Rises from 0 to 1 in the first half and falls back in the second. Both halves include perc
    // 1, the last frame of the one and the first of the other.
    const double perc = m.Half == 1 ? double(m.Frame) / m.np : 1 - double(m.Frame) / m.np;
    const PathFrame frame{s.canvas.CanvasWidth, s.canvas.CanvasHeight, 0};
    ClearFrame(s);
    for (int i = 0; i < m.MorphCharCount; ++i) {
        TPlaced& w = m.PlacedWords[size_t(i)];
        QPoint pos;
        std::uint32_t colour = 0;
        bool swept = false;
        switch (m.PathKind) {
        case 10: pos = Edge(m, perc, i); break;
        case 11: colour = Radar(m, s.canvas, perc, i, m.Half, 2, &pos); swept = true; break;
        case 12: colour = Radar(m, s.canvas, perc, i, m.Half, 1, &pos); swept = true; break;
        // Works from the current home. Once SwitchCharacters has exchanged the homes, the path
        // from the former one is worked out as well, and the two positions are mixed.
        default: {
            const QPoint home(w.X, w.Y);
            pos = PathPoint(m, i, home, perc, frame);
            // -1 means not switched yet. Characters whose two homes are the same need no mixing.
            const int since = size_t(i) < m.SwitchFrame.size() ? m.SwitchFrame[size_t(i)] : -1;
            if (since >= 0 && m.FormerHome[size_t(i)] != home) {
                // Switched on the way: it leaves the way to its first home gradually, so that
                // it arrives at its new home with the last frame of the flight and never jumps.
                const QPoint before = PathPoint(m, i, m.FormerHome[size_t(i)], perc, frame);
                const int span = LastFlightFrame(m) - since;
                // If the last frame is 201 and the switch came at 101, frame 126 gives u = 0.25
                // and g = 0.156. SwitchFrame is the number of the first frame after the switch, so
                // u starts at 0, still on the old way, and reaches 1 with frame 201.
                const double u = span > 0 ? std::clamp(double(m.FramesShown - since) / span, 0.0, 1.0) : 1.0;
                const double g = u * u * (3 - 2 * u); // eases in and out
                pos = QPoint(RoundHalfEven(before.x() + g * (pos.x() - before.x())), RoundHalfEven(before.y() + g * (pos.y() - before.y())));
            }
            break;
        }
        }
        double angle = 0;
        // Turns from 0 to w.Angle on the way out, then on to w.Rotation, which is a whole number
        // of turns, so the character arrives upright.
        if (m.set.Angle)
            angle = m.Half == 1 ? RoundHalfEven(perc * w.Angle) : RoundHalfEven(w.Angle + (1 - perc) * (w.Rotation - w.Angle));
        // GetFontColor advances Morph, so it is called once for each character in a frame, and
        // before Morph is read below to choose the glyph. Radar returns its own colour and keeps
        // Morph itself.
        if (!swept)
            colour = GetFontColor(m, s.canvas, i, pos.x(), pos.y());
        // (0, 0) is the rectangle path's "no point"; a character merely crossing an edge of
        // the canvas stays drawn
        if (pos != QPoint(0, 0))
            DrawGlyph(s, i, w.Morph > 129, pos, angle, colour);
    }
    Label(s, "BLEND");
}

// After a frame of the flight: the next characters of the switch order turn to the second text.
void SwitchCharacters(Session& s)
{
    MorphState& m = s.morph;
    // Paths from 10 up exchange the texts in Edge and Radar. For the others SwapStart is a
    // percentage of the flight: 25 with np 100 starts the switching once more than 50 frames have
    // been shown.
    if (m.PathKind >= 10 || m.FramesShown <= m.SwapStart / 100.0 * 2 * m.np)
        return;
    for (int n = 0; n < m.CharsPerFrame + 1 && m.SwitchCursor < int(m.SwitchOrder.size()); ++n) {
        // The cursor passes each character once, so none has its homes exchanged twice.
        const int i = m.SwitchOrder[size_t(m.SwitchCursor++)];
        TPlaced& w = m.PlacedWords[size_t(i)];
        // One that left the canvas has its glyph and colour already; it still takes its new home.
        if (w.Morph == 0)
            w.Morph = 1;
        // Has to be kept before X and Y are overwritten: DrawFlightFrame needs the old home to
        // leave it gradually.
        m.FormerHome[size_t(i)] = QPoint(w.X, w.Y);
        m.SwitchFrame[size_t(i)] = m.FramesShown;
        w.X = w.P;
        w.Y = w.Q;
    }
}

// The flight is over: every character stands in the second text (one switched in the last
// frames has not finished its change of glyph and colour yet).
void SettleSecondText(Session& s)
{
    MorphState& m = s.morph;
    for (int i = 0; i < m.MorphCharCount; ++i) {
        TPlaced& w = m.PlacedWords[size_t(i)];
        w.X = w.P;
        w.Y = w.Q;
        w.Morph = 255;
        w.Tekst = m.MorphChars[1][size_t(i)];
    }
}

} // namespace

void SaveMorphDiagnostic(const SettingsState& prefs, const Folders& folders, const QString& name, const QImage& image)
{
    // Writes for administrators only. A folder that cannot be made or a failed save is passed
    // over, so the morph goes on without the picture.
    if (!prefs.ImAnAdmin || image.isNull() || folders.Desktop.isEmpty())
        return;
    QDir desktop(folders.Desktop);
    if (desktop.mkpath(QStringLiteral("temp")))
        image.save(desktop.filePath(QStringLiteral("temp/") + name), "BMP");
}

// Mixes the three colour bytes one by one; weight 255 gives `over` and 0 gives `under`. A byte of
// 200 over 100 at weight 51 gives (200 * 51 + 100 * 204) / 255 = 120. The top byte of the result
// is 0.
std::uint32_t MergeColour(std::uint32_t over, std::uint32_t under, int weight)
{
    const int k = std::clamp(weight, 0, 255);
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((over >> shift) & 0xFF);
        const int b = int((under >> shift) & 0xFF);
        out |= std::uint32_t(RoundHalfEven((a * k + b * (255 - k)) / 255.0)) << shift;
    }
    return out;
}

// Needs the characters, positions and start points InitializePoems has filled, all MorphCharCount
// long. It returns false without changing anything while another run is active.
bool StartMorphing(Session& s)
{
    MorphState& m = s.morph;
    if (s.gen.RunActive)
        return false;
    s.gen.RunActive = true;
    const int count = m.MorphCharCount;
    m.PlacedWords.assign(size_t(count), TPlaced{});
    for (int i = 0; i < count; ++i) {
        const size_t k = size_t(i);
        TPlaced& w = m.PlacedWords[k];
        TPlaced& sp = m.StartPoints[k];
        // A character that only the longer second text has starts at its place there. With 3 and 5
        // characters, 3 and 4 wait at their final places in the background colour until they blend
        // in.
        const QPoint home = i >= m.FromCharCount && m.FromCharCount < m.ToCharCount ? m.MorphPositions[1][k] : m.MorphPositions[0][k];
        w.X = home.x();
        w.Y = home.y();
        w.P = m.MorphPositions[1][k].x();
        w.Q = m.MorphPositions[1][k].y();
        // The reverse case: a character that only the first text has keeps its own place as its
        // goal and fades into the background.
        if (m.ToCharCount < m.FromCharCount && i >= m.ToCharCount) {
            w.P = w.X;
            w.Q = w.Y;
        }
        sp.X = sp.P = m.MorphPositions[2][k].x();
        sp.Y = sp.Q = m.MorphPositions[2][k].y();
        w.Tekst = m.MorphChars[0][k];
        w.Morph = 0;
        w.Angle = float(m.set.SyncRotation ? m.set.RotBar * 10 : RandomSign(s.rng) * 10 * s.random(m.set.RotBar));
        // The integer division cuts twice the angle down to whole turns: 200 gives 400 / 360 = 1,
        // so 360, and 100 gives 0.
        w.Rotation = float(RoundHalfEven(2 * w.Angle) / 360 * 360);
        w.Rand = quint16(s.random(360));
        if (m.set.ColourMode == 4) {
            w.Color = w.Blend = m.set.FixedColour;
        } else {
            w.Color = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, i);
            w.Blend = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, i);
            if (m.set.ColourMode == 5)
                w.Blend = w.Color;
        }
        // Comes after the choice of colours, so a character missing from one text is invisible
        // there in every colour mode.
        if (i >= m.FromCharCount)
            w.Color = s.canvas.BackColour;
        if (i >= m.ToCharCount)
            w.Blend = s.canvas.BackColour;
    }
    std::vector<std::pair<int, int>> keyed;
    keyed.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        keyed.emplace_back(s.random(count), i);
    // Sorting by random keys shuffles the characters; equal keys keep their order. Keys 2, 0, 2
    // for characters 0, 1, 2 give the order 1, 0, 2.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    m.SwitchOrder.clear();
    for (const auto& k : keyed)
        m.SwitchOrder.push_back(k.second);
    m.SwitchCursor = 0;
    m.FormerHome.assign(size_t(count), QPoint());
    m.SwitchFrame.assign(size_t(count), -1);
    m.Drawn.assign(size_t(count), MorphState::DrawnGlyph{});

    s.anim.FrameRate = kFlightFrameRate;
    // At least 1, because perc is worked out by dividing by np.
    m.np = std::max(1, FlightFrames(m.set.Speed, kFlightFrameRate));
    // A swapping range of no width switches everything at once.
    const int range = std::max(1, m.SwapEnd - m.SwapStart);
    // 200 characters over a range of 50 percent with np 100 have 100 frames, so 2 a frame, and 1
    // more makes 3. SwitchCharacters adds another, so the order is used up before the range ends.
    m.CharsPerFrame = RoundHalfEven(double(count) / range * 100 / (2.0 * m.np) + 1);
    s.anim.FrameBitmap = m.MorphBitmap.convertToFormat(QImage::Format_RGB32);
    m.Glyphs.setFont(m.Font);
    m.FontMargin = std::max(255, QFontMetrics(m.Font).horizontalAdvance(QLatin1Char('M')));
    m.Phase = MorphPhase::FadeIn;
    m.Half = 1;
    m.Frame = 0;
    m.FramesShown = 0;
    if (s.prefs.ImAnAdmin)
        s.LogActivity(QString::asprintf("np=%d dt=%d ndif=%d imove=%d", m.np, kFlightFrameMs, m.CharsPerFrame, m.MotionKind));
    return true;
}

// Returns the hold in milliseconds, or -1 when the cycle is over. The phase is moved on before
// returning, so the next call takes up the next step; a phase that is switched off goes straight
// round the loop without giving a frame.
int NextMorphFrame(Session& s)
{
    MorphState& m = s.morph;
    for (;;) {
        switch (m.Phase) {
        case MorphPhase::FadeIn:
            if (!m.set.Lead) {
                m.Phase = MorphPhase::WaitBefore;
                continue;
            }
            DrawFadeFrame(s, true, m.Frame);
            // Frame runs from 0 to LeadFrames inclusive, so 50 lead frames give 51 pictures, from
            // the background to the full colour.
            if (++m.Frame > RoundHalfEven(double(m.set.LeadFrames))) {
                m.Frame = 0;
                m.Phase = MorphPhase::WaitBefore;
            }
            return kFlightFrameMs;
        case MorphPhase::WaitBefore:
            m.Phase = MorphPhase::Flight;
            m.Half = 1;
            m.Frame = 0;
            if (!m.set.Static)
                continue;
            DrawFadeFrame(s, true, LeadFrames(m)); // the first text as it stands
            return m.set.StaticMs;
        case MorphPhase::Flight: {
            DrawFlightFrame(s);
            ++m.FramesShown;
            // Runs after the drawing and the count, so a switch made here first shows in the next
            // frame, the one SwitchFrame records.
            SwitchCharacters(s);
            int hold = kFlightFrameMs;
            // Each half shows frames 0 to np, that is np + 1 of them, which is what
            // LastFlightFrame counts on.
            if (++m.Frame > m.np) {
                m.Frame = 0;
                if (m.Half == 1) {
                    m.Half = 2;
                    if (m.set.Mask != 0)
                        SaveMorphDiagnostic(s.prefs, s.folders, QString::asprintf("freeze_%3.3d.bmp", m.MorphPairPosition), s.anim.FrameBitmap);
                    // The pause is added to the last frame of the first half, where the characters
                    // are at the far end of their paths.
                    if (m.set.Mask != 0 && m.set.ShowShape)
                        hold += m.set.ShapeMs;
                } else {
                    m.Phase = MorphPhase::WaitAfter;
                }
            }
            return hold;
        }
        case MorphPhase::WaitAfter:
            // Has to come before the fade out, which draws at X and Y and in Blend and would
            // otherwise show unfinished characters at rest.
            SettleSecondText(s);
            m.Phase = MorphPhase::FadeOut;
            m.Frame = 0;
            if (!m.set.Static)
                continue;
            DrawFadeFrame(s, false, 0); // the second text as it stands
            return m.set.StaticMs;
        case MorphPhase::FadeOut:
            if (!m.set.Lead) {
                m.Phase = MorphPhase::Done;
                continue;
            }
            DrawFadeFrame(s, false, m.Frame);
            if (++m.Frame > RoundHalfEven(double(m.set.LeadFrames)))
                m.Phase = MorphPhase::Done;
            return kFlightFrameMs;
        case MorphPhase::ShapePause:
        case MorphPhase::Idle:
        case MorphPhase::Done:
            return -1;
        }
    }
}

// Called after a finished cycle and after an exception, so it must also cope with a half-built
// state; clearing empty lists does no harm. Releasing RunActive lets the next StartMorphing go
// ahead.
void FinishMorphCycle(Session& s)
{
    MorphState& m = s.morph;
    for (auto& row : m.MorphChars)
        row.clear();
    for (auto& row : m.MorphPositions)
        row.clear();
    m.PlacedWords.clear();
    m.StartPoints.clear();
    m.SwitchOrder.clear();
    m.FormerHome.clear();
    m.SwitchFrame.clear();
    m.Drawn.clear();
    m.Phase = MorphPhase::Idle;
    s.gen.RunActive = false;
}

// Returns the colour for this frame and moves a change that has begun one step on, so a second
// call in the same frame would hurry it. Morph 0 and 255 are the resting states and stay as they
// are.
std::uint32_t GetFontColor(MorphState& m, const CanvasState& canvas, int idx, int xp, int yp)
{
    TPlaced& w = m.PlacedWords[size_t(idx)];
    const int g = m.FontMargin;
    // The position is the top-left corner of the text box, so the margin is needed on the left and
    // top only: a character beyond those edges may still reach into view.
    if (-g <= xp && xp <= canvas.CanvasWidth && -g <= yp && yp <= canvas.CanvasHeight) {
        if (w.Morph == 0)
            return w.Color;
        if (w.Morph == 255)
            return w.Blend;
        // Eight steps a frame, faster where that would not finish by the end of the flight.
        const int framesLeft = std::max(1, LastFlightFrame(m) - m.FramesShown + 1);
        // Rounded up so that the change is complete in time: with Morph at 1 and 10 frames left,
        // 254 / 10 becomes 26. With plenty of frames left, 8 applies.
        const int step = std::max(8, (255 - w.Morph + framesLeft - 1) / framesLeft);
        w.Morph = quint8(std::min(255, w.Morph + step));
        return MergeColour(w.Blend, w.Color, w.Morph);
    }
    // Out of sight the change is made at once, even before the character's turn in the switch
    // order; SwitchCharacters still gives it its new home later.
    w.Morph = 255;
    w.Tekst = m.MorphChars[1][size_t(idx)];
    return w.Blend;
}

// Moves in a straight line between home and start point: from X 100 towards 300, perc 0.25 gives
// 150.
QPoint Edge(MorphState& m, double perc, int idx)
{
    TPlaced& w = m.PlacedWords[size_t(idx)];
    const TPlaced& sp = m.StartPoints[size_t(idx)];
    const QPoint at(RoundHalfEven((1 - perc) * w.X + perc * sp.X), RoundHalfEven((1 - perc) * w.Y + perc * sp.Y));
    // np / np is exactly 1, so the comparison holds at the turning point. The position was worked
    // out before the homes are exchanged, so the character is still drawn at its start point and
    // then travels back to its new home.
    if (perc == 1) {
        w.X = w.P;
        w.Y = w.Q;
        w.Morph = 255;
    }
    return at;
}

// The characters stand still while a sweep round the canvas centre hides the first text and then
// reveals the second. Hidden means drawn in the background colour.
std::uint32_t Radar(MorphState& m, const CanvasState& canvas, double perc, int idx, int half, int kind, QPoint* at)
{
    TPlaced& w = m.PlacedWords[size_t(idx)];
    const double cx = canvas.CanvasWidth / 2.0;
    const double cy = canvas.CanvasHeight / 2.0;
    auto alpha = [&](int x, int y) {
        double a = std::atan2(cy - y, cx - x);
        // Kind 2 spreads the angles over a full turn, while kind 1 folds them into half a turn, so
        // opposite sides are swept together. A point straight below the centre has -pi/2: kind 2
        // makes it 3/2 pi, passed after perc 0.75, and kind 1 makes it pi/2, passed after 0.25.
        if (a < 0)
            a += kind * kPi;
        return a;
    };
    if (half == 1) {
        *at = QPoint(w.X, w.Y);
        return perc * 2 * kPi > alpha(w.X, w.Y) ? canvas.BackColour : w.Color;
    }
    *at = QPoint(w.P, w.Q);
    // In the second half perc falls, so 1 - perc drives the sweep. A character it has passed is
    // marked with 255 and stays visible for the rest of the flight.
    if ((1 - perc) * 2 * kPi > alpha(w.P, w.Q) && w.Morph != 255) {
        w.X = w.P;
        w.Y = w.Q;
        w.Morph = 255;
    }
    return w.Morph == 255 ? w.Blend : canvas.BackColour;
}
