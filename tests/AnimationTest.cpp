// The animation engine: the effect table, start points, paths, the flat and 3D frames, the
// player's start, stop and clean-up.
#include "TestSupport.h"

#include "animation/AnimationPlayer.h"
#include "animation/Effects.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"
#include "controls/RunControls.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Prepares effect `effect` on the test Lexait, as Play does before its first frame.
void Prepare(Session& s, int effect, int vidBar = 10)
{
    s.form.setValue(Ctl::DynamicCombo, effect);
    RunControlHandler(s, Ctl::DynamicCombo);
    s.form.setValue(Ctl::VidBar, vidBar);
    RunControlHandler(s, Ctl::VidBar);
    // An ASSERT in a helper returns from the helper only, so after a failed preparation the
    // calling test still runs on, with the failure recorded.
    ASSERT_TRUE(PrepareAnimation(s));
}

// FlatWordPose and RenderFlatFrame take no frame number: they work on the session's animation
// state. The counter and the amplitude derived from it are therefore set together, and HalfCycle
// must already come from Prepare.
void AtFrame(Session& s, int frame)
{
    s.anim.FrameCounter = frame;
    s.anim.Amplitude = FlatAmplitude(frame, s.anim.HalfCycle);
}

} // namespace

TEST(AnimationEffects, TableOfPathAndMotionKinds)
{
    // Up to 50 the expected kinds are the two digits of n - 1: effect 25 gives 24, so path 2 and
    // motion 4. From 51 to 55 the motion still counts up from 0, but the path no longer follows
    // the digits. 56 to 59 and 60 to 63 both run through motions 6 to 9 on path 0.
    const struct {
        int n, path, motion;
    } cases[] = {{1, 0, 0},  {7, 0, 6},  {10, 0, 9},  {11, 1, 0},  {25, 2, 4},  {40, 3, 9},  {50, 4, 9},  {51, 5, 0},
                 {52, 6, 1}, {53, 7, 2}, {54, 6, 3},  {55, 8, 4},  {56, 0, 6},  {59, 0, 9},  {60, 0, 6},  {63, 0, 9},
                 {64, 0, 10}, {67, 0, 10}, {68, 0, 10}, {71, 0, 10}};
    for (const auto& c : cases) {
        const EffectKinds k = EffectKindsOf(c.n);
        EXPECT_EQ(k.pathKind, c.path) << c.n;
        EXPECT_EQ(k.motionKind, c.motion) << c.n;
    }
    // Each border is tested from both sides: 67 is the last effect that arrives and 68 the first
    // that does not, while 63 is still flat.
    EXPECT_TRUE(IsDepthInEffect(64) && IsDepthInEffect(67) && !IsDepthInEffect(68));
    EXPECT_TRUE(IsDepthEffect(71) && !IsDepthEffect(63));
}

TEST(AnimationEffects, RandomEffectNeverPicksPatternsRoundaboutsOrSatellites)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    Prepare(s, 0);
    std::set<int> seen;
    // Read after Prepare has set the combo to 0, the value that leaves the choice to ChooseEffect.
    // The snapshot serves all the draws.
    const RunControls rc = ReadRunControls(s.form);
    // Enough draws to expect every number: if all 55 are equally likely, each comes up about 55
    // times, and the chance that one is missing is far below one in a billion.
    for (int i = 0; i < 3000; ++i) {
        ChooseEffect(s.anim, rc, s.canvas, s.placement, s.gen.PlacedCount, s.rng);
        ASSERT_GE(s.anim.EffectNumber, 1);
        ASSERT_LE(s.anim.EffectNumber, 55);
        seen.insert(s.anim.EffectNumber);
    }
    EXPECT_EQ(seen.size(), 55u);
    EXPECT_FALSE(s.anim.Is3DAnimation);
}

TEST(AnimationEffects, HalfCycleAndShuffledOrder)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    Prepare(s, 1, 10);
    EXPECT_EQ(s.anim.HalfCycle, 88); // 87.5 rounds to the even 88
    Prepare(s, 1, 4);
    // Both cases come to 8.75 frames per step of the bar: 10 steps make 87.5, which needs
    // rounding, and 4 steps make exactly 35.
    EXPECT_EQ(s.anim.HalfCycle, 35);
    std::vector<int> order = ShuffleOrder(s.rng, 50);
    ASSERT_EQ(order.size(), 51u);
    // Entry 0 is unused, as words count from 1, so sorting starts behind it. A proper shuffle then
    // has each number at its own index; with 7 twice and 8 missing, entry 8 would hold 7 and fail.
    std::sort(order.begin() + 1, order.end());
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(order[size_t(i)], i);
}

TEST(AnimationPaths, StraightPathsTurnAtTheirStartPointsAndComeHome)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // Linear paths of every motion kind, and the roundabouts (straight there and back)
    for (int effect : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 60, 61, 62, 63}) {
        // Start points belong to one effect, so each effect is prepared anew before its N and its
        // start points are read.
        Prepare(s, effect);
        const int N = s.anim.HalfCycle;
        for (int i = 1; i <= s.gen.PlacedCount; ++i) {
            const TPlaced& w = s.placement.PlacedWords[size_t(i)];
            const TPlaced& sp = s.anim.StartPoints[size_t(i)];
            AtFrame(s, 0);
            EXPECT_EQ(FlatWordPose(s, i).pos, QPoint(w.X, w.Y)) << effect;
            AtFrame(s, N);
            EXPECT_EQ(FlatWordPose(s, i).pos, QPoint(sp.X, sp.Y)) << effect;
            // The player draws frames 0 to 2N - 1 only. Frame 2N is where the cycle closes, and it
            // must be home to the pixel, or the next loop would begin with a jump.
            AtFrame(s, 2 * N);
            EXPECT_EQ(FlatWordPose(s, i).pos, QPoint(w.X, w.Y)) << effect;
        }
    }
}

TEST(AnimationPaths, MirrorAcrossTheLineThroughPlaceAndStart)
{
    // A point and its image share the same foot on the line through P and S: (5, 3) has its foot
    // at (5, 0) on the horizontal line and lands as far on the other side, at (5, -3).
    const struct {
        QPoint pos, P, S, image;
    } cases[] = {
        {{5, 3}, {0, 0}, {10, 0}, {5, -3}},   // across a horizontal line
        {{3, 7}, {0, 0}, {0, 10}, {-3, 7}},   // across a vertical line
        {{4, 4}, {0, 0}, {10, 10}, {4, 4}},   // a point on the line stays
        {{2, 0}, {0, 0}, {10, 10}, {0, 2}},   // across the diagonal
        {{7, 9}, {3, 3}, {3, 3}, {7, 9}},     // no line at all (P = S): the point stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(MirrorAcrossLine(c.pos, c.P, c.S), c.image) << c.pos.x() << "," << c.pos.y();
}

TEST(AnimationPaths, CurvedPathsReachTheirTurningPoints)
{
    const PathWord w{{100, 100}, {300, 160}, 40, 200, 0};
    const PathFrame f{800, 600, 7};
    // Curve, Rain, Pendulum and Globe end their way out on S, also when S is far away
    const PathWord far{{100, 40}, {2900, 1900}, 40, 200, 0};
    for (const PathWord& word : {w, far}) {
        EXPECT_EQ(PathPosition(Curve, 1, word, f), word.S);
        EXPECT_EQ(PathPosition(Pendulum, 1, word, f), word.S);
        EXPECT_EQ(PathPosition(Globe, 1, word, f), word.S);
        EXPECT_EQ(PathPosition(Rain, 1, word, f), word.S);
        // every path but the vibration starts at home (that one sets in, see AnimationJumps)
        for (int kind = Linear; kind <= Globe; ++kind) {
            if (kind != Vibrate) {
                EXPECT_EQ(PathPosition(kind, 0, word, f), word.P) << kind;
            }
        }
    }
    EXPECT_EQ(CircleSpiralPosition(0, w, f), w.P);
    // A point of the straight path lies on the mirror line itself, so mirroring must leave it
    // where it is.
    EXPECT_EQ(MirrorAcrossLine(PathPosition(Linear, 0.5, w, f), w.P, w.S), PathPosition(Linear, 0.5, w, f));
}

TEST(AnimationPaths, RainKeepsAWordFarOffTheCanvasOnItsWay)
{
    // A morph text longer than the canvas puts its first lines far above it and its last
    // far below: the rain still takes each of them from home to start point and back.
    const PathFrame f{1600, 900, 0};
    for (const int homeY : {-5279, -1500, -100000, 2500, 30000, 100000}) {
        SCOPED_TRACE(homeY);
        const PathWord w{{630, homeY}, {736, 182}, 119, 144, 0};
        EXPECT_EQ(PathPosition(Rain, 0, w, f), w.P);
        EXPECT_EQ(PathPosition(Rain, 1, w, f), w.S);
        double before = 0;
        for (int k = 1; k < 20; ++k) {
            const QPoint at = PathPosition(Rain, k / 20.0, w, f);
            // on the straight line from P to S, never back
            const double g = double(at.y() - w.P.y()) / (w.S.y() - w.P.y());
            // Positions are whole pixels, so g may slip back a little. On the shortest way here,
            // from -1500 to 182, one pixel is 1/1682, about 0.0006 of the way, which the tolerance
            // of 0.001 lets through.
            EXPECT_GE(g, before - 1e-3) << k;
            EXPECT_LE(g, 1.0) << k;
            // x is checked against the progress measured in y, not against k / 20: the word may
            // fall at an uneven pace as long as it stays on the line.
            EXPECT_NEAR(at.x(), w.P.x() + g * (w.S.x() - w.P.x()), 1.0) << k;
            before = g;
        }
    }
}

TEST(AnimationFrames, DynamicColourRunsFromOwnColourToBlend)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    TPlaced& w = s.placement.PlacedWords[1];
    w.Color = 0x0000FF;
    w.Blend = 0xFF0000;
    EXPECT_EQ(DynamicWordColor(w, 0), 0x0000FFu);
    EXPECT_EQ(DynamicWordColor(w, 1), 0xFF0000u);
    EXPECT_EQ(DynamicWordColor(w, -1), 0xFF0000u); // the weight's size counts
    // 0.5 * 255 is 127.5, rounded to 128. The channel that rises to 255 gets 128 (0x80), and the
    // one that falls from 255 keeps 127 (0x7F).
    EXPECT_EQ(DynamicWordColor(w, 0.5), 0x80007Fu); // weight 128 of 255
}

TEST(AnimationFrames, FrameAtHomeShowsTheWordsWhereTheLexaitHasThem)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t, {{Ctl::BackPanel, 0xFFFFFF}});
    Prepare(s, 1);
    AtFrame(s, 0);
    RenderFlatFrame(s);
    const QImage frame = s.form.image(Ctl::AnimView32);
    const QImage result = s.canvas.ResultBitmap.convertToFormat(QImage::Format_RGB32);
    // The loop below reads both pictures within the bounds of the first, so the sizes must agree
    // before it starts.
    ASSERT_EQ(frame.size(), result.size());
    // the same ink, give or take the anti-aliased edges
    long long differing = 0, ink = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb a = frame.pixel(x, y), b = result.pixel(x, y);
            // Anything but pure white in the result picture counts as ink, which works because the
            // background was set to white above. Only grey differences above 96 of 255 count as
            // differing, so softer edge pixels pass.
            ink += b != 0xFFFFFFFFu;
            differing += std::abs(qGray(a) - qGray(b)) > 96;
        }
    // Saved before the expectations, so the pictures are there to look at when the comparison
    // fails.
    if (qEnvironmentVariableIsSet("VERBOLITH_DUMP")) {
        frame.save("/tmp/anim-frame.png");
        result.save("/tmp/anim-result.png");
    }
    EXPECT_GT(ink, 500);
    // Less than 2 percent of the ink may differ: with 1000 ink pixels, at most 19.
    EXPECT_LT(differing, ink / 50);
}

TEST(AnimationFrames, SatellitesArriveOneByOneInTheFirstNinetyPercent)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    Prepare(s, 64, 10);
    const int count = s.gen.PlacedCount;
    const int T = s.anim.FrameRate * 10 / 2;
    std::vector<int> started(size_t(count) + 1, -1), arrived(size_t(count) + 1, -1);
    double sum = 0;
    int f = 0;
    // The limit of 3 * T ends the loop even if some word never arrives; the checks below then
    // report it.
    for (; f < 3 * T && sum < count; ++f) {
        sum = RenderDepthFrame(s, f);
        for (int j = 1; j <= count; ++j) {
            // j is the place in the starting order, and AnimationOrder turns it into the word's
            // index. The shares are read after RenderDepthFrame, which advances them for frame f.
            const TPlaced& sp = s.anim.StartPoints[size_t(s.anim.AnimationOrder[size_t(j)])];
            if (started[size_t(j)] < 0 && sp.Percentage > 0)
                started[size_t(j)] = f;
            if (arrived[size_t(j)] < 0 && sp.Percentage >= 1)
                arrived[size_t(j)] = f;
        }
    }
    // The sum can only equal the count if each word's share stops at exactly 1; overshooting would
    // also end the loop but fail here.
    EXPECT_EQ(sum, count);
    for (int j = 1; j <= count; ++j) {
        ASSERT_GE(started[size_t(j)], 0);
        if (j > 1) {
            EXPECT_GE(started[size_t(j)], started[size_t(j - 1)]);
        }
        // Place j sets off after about 0.9 * T * j / count frames: with T = 200 and 10 words, the
        // fifth leaves after frame 90 and the last after frame 180.
        EXPECT_LE(started[size_t(j)], int(0.9 * T) + 1);
        // The flight takes 0.09 * T, so the last word, leaving at 0.9 * T, arrives at about 0.99 *
        // T. That is why the whole run fits into T + 2 frames.
        EXPECT_NEAR(arrived[size_t(j)] - started[size_t(j)], 0.09 * T, 1.5);
    }
    EXPECT_LE(f, T + 2);
}

TEST(AnimationFrames, SatelliteStartsLeaveTheFrameEvenFromTheCentre)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // The centre is the place farthest from the edges. The word has to be moved before Prepare,
    // which computes the start points from the words' places.
    TPlaced& w = s.placement.PlacedWords[1];
    w.X = s.canvas.ResultBitmap.width() / 2;
    w.Y = s.canvas.ResultBitmap.height() / 2;
    Prepare(s, 68);
    for (int i = 1; i <= s.gen.PlacedCount; ++i) {
        const TPlaced& sp = s.anim.StartPoints[size_t(i)];
        const bool outside = sp.X < 0 || sp.X > s.anim.W || sp.Y < 0 || sp.Y > s.anim.H;
        EXPECT_TRUE(outside) << i << ": " << sp.X << "," << sp.Y;
    }
}

TEST(AnimationPlayer, NothingToAnimateWithoutALexait)
{
    TestSession t;
    Session& s = t.s();
    PlayAnimation(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages[0].startsWith(s.mtext(Msg::ThereIsNothingToAnimate)));
    EXPECT_FALSE(s.anim.Playing);
}

TEST(AnimationPlayer, PlaysEveryFrameThenRestoresTheWindow)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    s.form.setValue(Ctl::VidBar, 4);
    RunControlHandler(s, Ctl::VidBar);
    s.form.setValue(Ctl::DynamicCombo, 31);
    RunControlHandler(s, Ctl::DynamicCombo);
    int frames = 0;
    bool controlsRested = true;
    // The handler runs inside the playback, so it sees the window as it is during each frame.
    // Changes of the view made while Playing is off are not counted.
    QObject::connect(&s.form, &FormModel::changed, [&](int id) {
        if (Ctl(id) == Ctl::AnimView32 && s.anim.Playing) {
            ++frames;
            controlsRested = controlsRested && !s.form.enabled(Ctl::VidBar) && !s.form.enabled(Ctl::DynamicCombo);
            EXPECT_TRUE(s.form.visible(Ctl::AnimView32));
            EXPECT_FALSE(s.form.visible(Ctl::Viewer));
            EXPECT_EQ(s.form.text(Ctl::DynaBtn), s.itext(Ui::StopAnimation));
        }
    });
    // The click returns only when the animation has ended, so the checks below see the window
    // after its clean-up.
    DynaBtnClick(s);
    EXPECT_EQ(frames, 2 * 35); // frames 0..2N-1 are drawn; 2N ends the cycle
    EXPECT_TRUE(controlsRested);
    EXPECT_GT(t.host.waitedMs, 0);
    EXPECT_FALSE(s.anim.Playing);
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_EQ(s.anim.FrameCounter, 0);
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
    EXPECT_TRUE(s.form.visible(Ctl::Viewer));
    EXPECT_FALSE(s.form.visible(Ctl::AnimView32));
    EXPECT_EQ(s.form.text(Ctl::DynaBtn), s.itext(Ui::PlayAnimation));
}

TEST(AnimationPlayer, StopEndsEveryLoopAtOnce)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    s.form.setChecked(Ctl::CBAnimLoop, true);
    s.form.setValue(Ctl::LoopSpin, 5);
    int frames = 0;
    QObject::connect(&s.form, &FormModel::changed, [&](int id) { frames += Ctl(id) == Ctl::AnimView32 && s.anim.Playing; });
    // the stop button is pressed while the first loop plays
    t.host.onProcessEvents = [&] {
        // This runs nested inside the outer click, which is still playing. The check of Playing
        // matters because the same button also starts: a click after the stop would begin a new
        // animation.
        if (frames >= 25 && s.anim.Playing)
            DynaBtnClick(s);
    };
    DynaBtnClick(s);
    // The click comes at 25 frames or soon after; the margin leaves room for frames drawn between
    // two rounds of event handling, but not for another loop.
    EXPECT_LE(frames, 31);
    EXPECT_FALSE(s.anim.Playing);
    EXPECT_TRUE(s.form.visible(Ctl::Viewer));
}

TEST(AnimationPlayer, LoopsPlayTheirCyclesAndSatellitesEndWhenAllHaveArrived)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    s.form.setValue(Ctl::VidBar, 4);
    s.form.setChecked(Ctl::CBAnimLoop, true);
    s.form.setValue(Ctl::LoopSpin, 3);
    int frames = 0;
    QObject::connect(&s.form, &FormModel::changed, [&](int id) { frames += Ctl(id) == Ctl::AnimView32 && s.anim.Playing; });
    PlayAnimation(s);
    EXPECT_EQ(frames, 3 * 70);

    // The handler stays connected and would go on adding to the 210 frames of the first run.
    frames = 0;
    s.form.setValue(Ctl::DynamicCombo, 69);
    RunControlHandler(s, Ctl::DynamicCombo);
    PlayAnimation(s);
    const int T = s.anim.FrameRate * 4 / 2;
    // Looping is still switched on with 3 loops, yet about T frames are expected: the satellites
    // play a single pass.
    EXPECT_GE(frames, T);
    EXPECT_LE(frames, T + 3);
    EXPECT_FALSE(s.anim.Playing);
}
