// The animation's word pictures (the sprite cache) against their reference twin: every frame
// drawn through the cache looks as the same frame drawn straight, word by word, into it.
#include "TestSupport.h"

#include "animation/AnimationPlayer.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

int ChannelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The largest difference of a colour channel, and how many pixels of `a` differ by more than
// `slack` from every pixel of `b` in the 3 x 3 square round them. That square takes up the
// one known difference: a bent word's characters stand on whole pixels from the word's centre,
// and a centre of the other parity rounds a half pixel the other way.
struct Difference {
    int largest = 0;
    long long beyond = 0;
};

Difference Compare(const QImage& a, const QImage& b, int slack)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const int m = ChannelDifference(p, b.pixel(x, y));
            d.largest = std::max(d.largest, m);
            if (m <= slack)
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.valid(x + dx, y + dy) && ChannelDifference(p, b.pixel(x + dx, y + dy)) <= slack;
            d.beyond += !near;
        }
    return d;
}

struct Kind {
    const char* name;
    std::vector<std::pair<Ctl, int>> lexait;
    bool dynamics; // colour, size (out of step) and rotation
    int effect;
};

const std::vector<std::pair<Ctl, int>> kAngles = {{Ctl::WordAngleBar, 40}, {Ctl::RandomAngleBox, 1}, {Ctl::ProbabilityBar, 60}};
const std::vector<std::pair<Ctl, int>> kBent = {{Ctl::SWBend, 1}};

} // namespace

TEST(WordSprites, FramesThroughTheCacheMatchFramesDrawnStraight)
{
    const Kind kinds[] = {
        {"words at angles, straight paths", kAngles, false, 1},
        {"words at angles, size, rotation and colour dynamics", kAngles, true, 31},
        {"bent words", kBent, false, 11},
        {"bent words with dynamics", kBent, true, 53},
        {"satellites arriving, with dynamics", kAngles, true, 65},
        {"bent satellites leaving", kBent, false, 70},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        TestSession t;
        std::vector<std::pair<Ctl, int>> settings = k.lexait;
        settings.push_back({Ctl::BackPanel, 0x302010});
        settings.push_back({Ctl::VidBar, 4});
        MakeLexait(t, settings);
        Session& s = t.s();
        for (int i = 1; i <= s.gen.PlacedCount; ++i)
            s.placement.PlacedWords[size_t(i)].Blend = 0x40E0FF;
        s.form.setChecked(Ctl::CBVidCol, k.dynamics);
        s.form.setChecked(Ctl::CBVidSize, k.dynamics);
        s.form.setChecked(Ctl::CBVidRot, k.dynamics);
        s.form.setValue(Ctl::DynamicCombo, k.effect);
        RunControlHandler(s, Ctl::DynamicCombo);
        ASSERT_TRUE(PrepareAnimation(s));
        AnimationState& a = s.anim;
        long long stamped = 0;
        const bool bent = k.lexait == kBent;
        for (int f = 0;; ++f) {
            QImage cached, straight;
            bool done = false;
            if (a.Is3DAnimation) {
                const std::vector<TPlaced> before = a.StartPoints;
                a.Sprites.PlainDrawing = false;
                done = RenderDepthFrame(s, f) >= s.gen.PlacedCount;
                cached = a.FrameBitmap.copy();
                a.StartPoints = before;
                a.Sprites.PlainDrawing = true;
                RenderDepthFrame(s, f);
                straight = a.FrameBitmap.copy();
            } else {
                a.FrameCounter = f;
                a.Amplitude = FlatAmplitude(f, a.HalfCycle);
                a.Sprites.PlainDrawing = false;
                RenderFlatFrame(s);
                cached = a.FrameBitmap.copy();
                a.Sprites.PlainDrawing = true;
                RenderFlatFrame(s);
                straight = a.FrameBitmap.copy();
                done = f + 1 >= 2 * a.HalfCycle;
            }
            stamped = std::max(stamped, a.Sprites.bytes());
            const Difference d = Compare(cached, straight, 48);
            if (bent) {
                // a shifted character blends a few edge pixels with its neighbour otherwise; a
                // wrong picture (size, angle, colour or place) differs in hundreds of pixels
                EXPECT_LE(d.beyond, 6) << "frame " << f;
            } else {
                EXPECT_LE(d.largest, 8) << "frame " << f; // straight words: the same pixels
            }
            if (done || f > 2000)
                break;
        }
        EXPECT_GT(stamped, 0); // the cache was used
        FinishAnimation(s);
    }
}
