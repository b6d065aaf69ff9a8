// Every effect of the animation leaves the Lexait and comes back to it without a jump, with
// and without the size, rotation and colour dynamics.
#include "TestSupport.h"

#include "animation/AnimationPlayer.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"
#include "engine/PlacedWords.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Dynamics {
    const char* name;
    bool colour, size, rotation;
};
// Size pulses out of step (the default), so that every word pulses at its own pace.
const Dynamics kDynamics[] = {{"none", false, false, false}, {"colour, size, rotation", true, true, true}};

void SetDynamics(Session& s, const Dynamics& d)
{
    s.form.setChecked(Ctl::CBVidCol, d.colour);
    s.form.setChecked(Ctl::CBVidSize, d.size);
    s.form.setChecked(Ctl::CBSyncSize, false);
    s.form.setChecked(Ctl::CBVidRot, d.rotation);
}

void ChooseEffect(Session& s, int effect)
{
    s.form.setValue(Ctl::DynamicCombo, effect);
    RunControlHandler(s, Ctl::DynamicCombo);
}

// The largest difference of a colour channel between two frames of one size: a few steps where
// a word is drawn straight into one frame and stamped from its cached picture into the other.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int most = 0;
    for (int r = 0; r < x.height(); ++r) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            most = std::max({most, std::abs(qRed(p[c]) - qRed(q[c])), std::abs(qGreen(p[c]) - qGreen(q[c])),
                             std::abs(qBlue(p[c]) - qBlue(q[c]))});
    }
    return most;
}

// A Lexait whose words have a blend colour far from their own.
void MakeAnimatedLexait(TestSession& t, int vidBar)
{
    MakeLexait(t, {{Ctl::BackPanel, 0xFFFFFF}, {Ctl::VidBar, vidBar}});
    Session& s = t.s();
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        s.placement.PlacedWords[size_t(i)].Blend = 0x00C000;
}

// The first and the last frame that playing effect `effect` shows.
std::pair<QImage, QImage> PlayedEnds(Session& s, int effect)
{
    QImage first, last;
    const auto link = QObject::connect(&s.form, &FormModel::changed, [&](int id) {
        if (Ctl(id) != Ctl::AnimView32 || !s.anim.Playing)
            return;
        last = s.form.image(Ctl::AnimView32);
        if (first.isNull())
            first = last.copy();
    });
    ChooseEffect(s, effect);
    PlayAnimation(s);
    QObject::disconnect(link);
    return {first, last.copy()};
}

// Where every word stands in each frame of the prepared effect, as the players draw them
// (not drawn: a satellite that has not set off yet).
struct Poses {
    std::vector<std::vector<WordPose>> frames;
    std::vector<std::vector<bool>> drawn;
};

Poses PlayedPoses(Session& s)
{
    AnimationState& a = s.anim;
    const int count = s.gen.PlacedCount;
    Poses out;
    if (!a.Is3DAnimation) {
        for (int f = 0; f < 2 * a.HalfCycle; ++f) {
            a.FrameCounter = f;
            a.Amplitude = FlatAmplitude(f, a.HalfCycle);
            std::vector<WordPose> poses(size_t(count) + 1);
            for (int i = 1; i <= count; ++i)
                poses[size_t(i)] = FlatWordPose(s, i);
            out.frames.push_back(poses);
            out.drawn.emplace_back(size_t(count) + 1, true);
        }
        return out;
    }
    const double starts = count / (0.9 * (a.FrameRate * s.form.value(Ctl::VidBar) / 2));
    for (int f = 0; f < 2000; ++f) {
        std::vector<WordPose> poses(size_t(count) + 1);
        std::vector<bool> drawn(size_t(count) + 1, false);
        for (int j = 1; j <= count; ++j) {
            const int i = a.AnimationOrder[size_t(j)];
            if (a.Is3DIn && !(starts * f > j))
                continue;
            drawn[size_t(i)] = true;
            poses[size_t(i)] = DepthWordPose(s, i, a.StartPoints[size_t(i)].Percentage);
        }
        out.frames.push_back(poses);
        out.drawn.push_back(drawn);
        if (RenderDepthFrame(s, f) >= count)
            break;
    }
    return out;
}

} // namespace

// The flat effects start and end on the Lexait; the satellites arrive on it or leave it and
// the frame at their other end is empty. "The Lexait" is the frame of every word at rest,
// drawn the same way (it matches the result picture within anti-aliasing, see AnimationTest).
TEST(AnimationJumps, EveryEffectStartsAndEndsOnTheLexait)
{
    TestSession t;
    MakeAnimatedLexait(t, 4); // the shortest animation: its ends are what counts here
    Session& s = t.s();
    SetDynamics(s, kDynamics[0]);
    const QImage lexait = PlayedEnds(s, 1).first;
    QImage empty = lexait.copy();
    empty.fill(ColourOf(s.canvas.BackColour));
    ASSERT_NE(lexait, empty);
    for (const Dynamics& d : kDynamics) {
        SetDynamics(s, d);
        for (int effect = 1; effect <= 71; ++effect) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << ", dynamics: " << d.name);
            const auto [first, last] = PlayedEnds(s, effect);
            const bool in = effect >= 64 && effect <= 67;
            const bool out = effect >= 68;
            EXPECT_LE(LargestDifference(first, in ? empty : lexait), 8);
            EXPECT_LE(LargestDifference(last, out ? empty : lexait), 8);
        }
    }
}

// No word jumps: no step of a word from one frame to the next is more than 2.5 times the
// median of the eight steps around it (and a few pixels of rounding). The local median and not
// that of the whole effect: Rain, Pendulum, Globe and the satellites move in bursts by nature.
// Steps where the word is outside the frame do not count (the roundabouts wrap round there).
TEST(AnimationJumps, NoWordJumpsInAnyEffect)
{
    TestSession t;
    MakeAnimatedLexait(t, 10);
    Session& s = t.s();
    auto visible = [&](const WordPose& p, int i) {
        const TPlaced& w = s.placement.PlacedWords[size_t(i)];
        const int r = int(std::max(w.Width, w.Height) * double(p.size) / std::max(1, w.FontSize) / 2) + 2;
        return p.pos.x() + r >= 0 && p.pos.x() - r < s.anim.W && p.pos.y() + r >= 0 && p.pos.y() - r < s.anim.H;
    };
    for (const Dynamics& d : kDynamics) {
        SetDynamics(s, d);
        for (int effect = 1; effect <= 71; ++effect) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << ", dynamics: " << d.name);
            ChooseEffect(s, effect);
            ASSERT_TRUE(PrepareAnimation(s));
            const Poses poses = PlayedPoses(s);
            FinishAnimation(s);
            for (int i = 1; i <= s.gen.PlacedCount; ++i) {
                struct Step {
                    size_t frame;
                    double length;
                    bool seen;
                };
                std::vector<Step> steps;
                for (size_t k = 1; k < poses.frames.size(); ++k) {
                    if (!poses.drawn[k][size_t(i)] || !poses.drawn[k - 1][size_t(i)])
                        continue;
                    const WordPose& a = poses.frames[k - 1][size_t(i)];
                    const WordPose& b = poses.frames[k][size_t(i)];
                    steps.push_back({k, std::hypot(double(b.pos.x() - a.pos.x()), double(b.pos.y() - a.pos.y())),
                                     visible(a, i) || visible(b, i)});
                }
                for (size_t n = 0; n < steps.size(); ++n) {
                    if (!steps[n].seen)
                        continue;
                    std::vector<double> around;
                    for (size_t j = n >= 4 ? n - 4 : 0; j < std::min(steps.size(), n + 5); ++j)
                        if (j != n)
                            around.push_back(steps[j].length);
                    std::sort(around.begin(), around.end());
                    EXPECT_LE(steps[n].length, 2.5 * around[around.size() / 2] + 3) << "word " << i << ", frame " << steps[n].frame;
                }
            }
        }
    }
}
