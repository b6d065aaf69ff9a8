// The flight of a morph: every character ends its way back at its place in the second text,
// without a jump on the way or at the end.
#include "MorphSupport.h"

#include "animation/PathFormulas.h"
#include "support/GlyphStamps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Drawn = std::vector<MorphState::DrawnGlyph>;

double Step(const Drawn& a, const Drawn& b, size_t i)
{
    return std::hypot(double(a[i].at.x() - b[i].at.x()), double(a[i].at.y() - b[i].at.y()));
}

} // namespace

TEST(MorphFlight, EveryEffectEndsItsFlightOnTheSecondTextWithoutAJump)
{
    for (int effect = 1; effect <= 72; ++effect) {
        SCOPED_TRACE(effect);
        MorphSession t;
        Session& s = t.s();
        s.form.setValue(Ctl::MorphPathCombo, effect);
        s.form.setChecked(Ctl::CBMorphStatic, true);
        s.form.setValue(Ctl::ProSpeedBar, 20);
        s.form.setValue(Ctl::BackPanel, 0);
        s.canvas.BackColour = 0;
        s.form.setChecked(Ctl::RBProDyn3, true); // colours change on the way
        t.add("a.txt", "Morning light\nupon the harbour\nwakes the gulls");
        t.add("b.txt", "Evening falls\nand lanterns glow\nalong the quay\nof stone");
        ASSERT_TRUE(InitializePoems(s));
        ASSERT_TRUE(StartMorphing(s));
        const MorphState& m = s.morph;
        std::vector<Drawn> flight;
        Drawn still;
        for (;;) {
            const MorphPhase phase = m.Phase;
            if (NextMorphFrame(s) < 0)
                break;
            if (phase == MorphPhase::Flight)
                flight.push_back(m.Drawn);
            else if (phase == MorphPhase::WaitAfter)
                still = m.Drawn;
        }
        ASSERT_EQ(flight.size(), size_t(2 * (m.np + 1)));
        ASSERT_EQ(still.size(), size_t(m.MorphCharCount));
        const size_t last = flight.size() - 1;
        const bool straight = effect <= 10 || (effect >= 56 && effect <= 63);
        for (size_t i = 0; i < still.size(); ++i) {
            if (m.PlacedWords[i].Blend == s.canvas.BackColour)
                continue; // a character of the first text only: it fades into the background
            SCOPED_TRACE(testing::Message() << "character " << i);
            // the last flight frame shows it as the text at rest does, or one step away
            EXPECT_LE(Step(flight[last], still, i), Step(flight[last - 1], flight[last], i) + 1);
            EXPECT_EQ(flight[last][i].colour, still[i].colour);
            EXPECT_TRUE(flight[last][i].second);
            EXPECT_EQ(still[i].at, m.MorphPositions[1][i]);
            if (straight) {
                // a straight flight at a steady pace: no step is much longer than the ones
                // before and after it
                for (size_t k = 2; k + 1 < flight.size(); ++k) {
                    const double before = Step(flight[k - 2], flight[k - 1], i);
                    const double after = Step(flight[k], flight[k + 1], i);
                    EXPECT_LE(Step(flight[k - 1], flight[k], i), 2 * std::max(before, after) + 2) << "frame " << k;
                }
            }
        }
        FinishMorphCycle(s);
    }
}

TEST(MorphFlight, ALongTextFallsLikeRainFromFarAboveTheCanvas)
{
    MorphSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::MorphPathCombo, 41); // rain
    s.form.setChecked(Ctl::CBMorphStatic, true);
    t.add("a.txt", Repeat("rain on the roof", 240));
    t.add("b.txt", "A short\nreply");
    ASSERT_TRUE(InitializePoems(s));
    const MorphState& m = s.morph;
    ASSERT_EQ(m.PathKind, int(Rain));
    // the first lines stand far above the canvas, where the rain's curve is flat
    ASSERT_LT(m.MorphPositions[0][0].y(), -3 * s.canvas.CanvasHeight);
    ASSERT_TRUE(StartMorphing(s));
    int flightFrames = 0;
    for (;;) {
        const MorphPhase phase = m.Phase;
        if (NextMorphFrame(s) < 0)
            break;
        if (phase != MorphPhase::Flight)
            continue;
        ++flightFrames;
        for (size_t i = 0; i < m.Drawn.size(); ++i) {
            const QPoint at = m.Drawn[i].at;
            ASSERT_LT(std::max(std::abs(at.x()), std::abs(at.y())), 1000000) << "character " << i << " frame " << flightFrames;
        }
    }
    EXPECT_EQ(flightFrames, 2 * (m.np + 1));
    FinishMorphCycle(s);
}

TEST(MorphFlight, AGlyphFarOffTheFrameIsLeftOutAndOneOnItsEdgeIsCut)
{
    GlyphStamps stamps;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    stamps.setFont(font);
    const struct {
        QPoint corner;
        bool ink;
    } cases[] = {
        {{std::numeric_limits<int>::min(), 10}, false},
        {{10, std::numeric_limits<int>::min()}, false},
        {{std::numeric_limits<int>::max(), 10}, false},
        {{10, std::numeric_limits<int>::max()}, false},
        {{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, false},
        {{-1000, -1000}, false},
        {{-6, -8}, true},  // over the top-left corner
        {{34, 24}, true},  // over the bottom-right corner
        {{10, 10}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner.x() << "," << c.corner.y());
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(Qt::black);
        stamps.stamp(frame, QStringLiteral("W"), c.corner, 0xFFFFFF);
        int ink = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                ink += frame.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(ink > 0, c.ink);
    }
}
