#include "TestSupport.h"

#include "engine/BentText.h"
#include "engine/GenerationRun.h"
#include "engine/Placement.h"
#include "engine/WordRendering.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The characters a curve draws, as the placement records them.
std::vector<TPlaced> Draw(Session& s, BendType type, double angle, const QString& text, int curvature = 110,
                          int angleBar = 10, int kerning = 100)
{
    BendStyle st;
    st.type = type;
    st.curvature = curvature;
    st.angleBar = angleBar;
    st.kerning = kerning;
    st.startSize = 40;
    st.sampleText = text;
    QImage canvas(800, 800, QImage::Format_RGB32);
    canvas.fill(0xFFFFFFFFu);
    s.placement.BentCharCount = 0;
    s.placement.BentChars.assign(1, TPlaced{});
    s.placement.RecordBentChars = true;
    DrawBentText(s.placement, canvas, st, angle, 400, 400, 0, WordFont("Liberation Sans", 20, false, false), 20, Qt::black, text);
    s.placement.RecordBentChars = false;
    return {s.placement.BentChars.begin() + 1, s.placement.BentChars.end()};
}

TEST(BentText, CurvesStartWhereTheyShould)
{
    TestSession t;
    Session& s = t.s();
    // circular, a = 0: the first character straight above the point at r = F x C / S = 55
    auto circle = Draw(s, BendType::Circular, 0, "Round");
    ASSERT_EQ(circle.size(), 5u);
    EXPECT_EQ(circle[0].X, 400);
    EXPECT_EQ(circle[0].Y, 345);
    EXPECT_EQ(circle[0].Angle, 0);
    EXPECT_GT(circle[1].X, 400); // clockwise
    for (const TPlaced& c : circle)
        EXPECT_NEAR(std::hypot(c.X - 400, c.Y - 400), 55, 1.0);

    // wave of one character: at the point with the word angle
    auto one = Draw(s, BendType::Wave, 17, "W");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].X, 400);
    EXPECT_EQ(one[0].Y, 400);
    EXPECT_EQ(one[0].Angle, 17);

    // parabola: starts at the point, runs right
    auto para = Draw(s, BendType::Parabolic, 0, "Arc", 150, 10, 0);
    ASSERT_EQ(para.size(), 3u);
    EXPECT_EQ(para[0].X, 400);
    EXPECT_EQ(para[0].Y, 400);
    EXPECT_GT(para[2].X, para[1].X);

    // crossword: 45 degrees is one upright word, anything else a column of upright letters
    auto flat = Draw(s, BendType::Crossword, 45, "Cross");
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].Tekst, "Cross");
    EXPECT_EQ(flat[0].Angle, 0);
    auto column = Draw(s, BendType::Crossword, -45, "Cross");
    ASSERT_EQ(column.size(), 5u);
    for (size_t i = 1; i < column.size(); ++i) {
        EXPECT_EQ(column[i].X, 400);
        EXPECT_GT(column[i].Y, column[i - 1].Y);
        EXPECT_EQ(column[i].Angle, 0);
    }
}

TEST(BentText, CropToInkKeepsTheCurvePoint)
{
    QImage bitmap(100, 80, QImage::Format_RGB32);
    bitmap.fill(0xFFFFFFFFu);
    for (int y = 10; y < 30; ++y)
        for (int x = 60; x < 90; ++x)
            bitmap.setPixel(x, y, 0xFF000000u);
    const QPoint offset = CropToInk(bitmap);
    EXPECT_EQ(bitmap.size(), QSize(30, 20)); // every inked column and row
    EXPECT_EQ(offset, QPoint(RoundHalfEven(50 - 60 - 14.5), RoundHalfEven(40 - 10 - 9.5)));
    QImage empty(10, 10, QImage::Format_RGB32);
    empty.fill(0xFFFFFFFFu);
    EXPECT_EQ(CropToInk(empty), QPoint(0, 0)); // no ink: no crash
}

TEST(BentText, LabelsRangesAndPreview)
{
    TestSession t;
    Session& s = t.s();
    s.StartupFinished = true;
    s.form.setValue(Ctl::BendBar1, 80);
    s.form.setText(Ctl::BendText, "abc");
    BendBarChange(s);
    EXPECT_EQ(s.form.text(Ctl::BendLbl1), QString::fromUtf8("Curvature: -120"));
    EXPECT_EQ(s.form.text(Ctl::BendText), "abc         ");
    EXPECT_FALSE(s.form.image(Ctl::Viewer32).isNull());

    s.form.setChecked(Ctl::RBPara, true);
    RunControlHandler(s, Ctl::RBPara);
    EXPECT_EQ(s.form.minimum(Ctl::BendBar2), 5);
    EXPECT_EQ(s.form.maximum(Ctl::BendBar2), 20);
    EXPECT_GE(s.form.value(Ctl::BendBar2), 5);
    s.form.setChecked(Ctl::RBCros, true);
    RunControlHandler(s, Ctl::RBCros);
    EXPECT_FALSE(s.form.enabled(Ctl::BendBar1));
    EXPECT_EQ(s.form.maximum(Ctl::BendBar3), 150);

    // A new curve type's range moves the bars; the labels show where they went. Leaving the
    // circle gives the word angle back (with its label) unless the angle is random.
    s.form.setChecked(Ctl::RBCirc, true);
    RunControlHandler(s, Ctl::RBCirc);
    s.form.setValue(Ctl::BendBar1, 230);
    BendBarChange(s);
    s.form.setChecked(Ctl::RBWave, true);
    RunControlHandler(s, Ctl::RBWave);
    EXPECT_EQ(s.form.value(Ctl::BendBar1), 100);
    EXPECT_EQ(s.form.text(Ctl::BendLbl1), QString::fromUtf8("Curvature: -100"));
    EXPECT_TRUE(s.form.enabled(Ctl::WordAngleBar));
    EXPECT_TRUE(s.form.enabled(Ctl::WordAngleLbl));
}

// The word angles a run gives, by setting.
TEST(Placement, AngleRules)
{
    struct Case {
        const char* name;
        int wordAngle, ratio;
        bool bend;
        std::vector<float> allowed;
    };
    const Case cases[] = {
        {"horizontal only", 0, 100, false, {0}},
        {"vertical only", 0, 0, false, {90}},
        {"thirty", 30, 50, false, {30, -30}},
        {"ninety", 90, 50, false, {0, -90}},
        {"bent", 0, 50, true, {-45, 45}},
    };
    for (const Case& c : cases) {
        TestSession t;
        Session& s = t.s();
        OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
        s.form.setValue(Ctl::AmountBar, 30);
        s.form.setValue(Ctl::CanvasSizeBar, 4);
        s.form.setValue(Ctl::OptimCombo, 0); // no second attempt at another angle
        s.form.setValue(Ctl::WordAngleBar, c.wordAngle);
        s.form.setValue(Ctl::ProbabilityBar, c.ratio);
        s.form.setChecked(Ctl::SWBend, c.bend);
        StartLexait(s);
        ASSERT_GT(s.gen.PlacedCount, 10) << c.name;
        std::set<float> seen;
        for (size_t i = 1; i < s.placement.PlacedWords.size(); ++i)
            seen.insert(s.placement.PlacedWords[i].Angle);
        for (float a : seen)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), a), c.allowed.end()) << c.name << ": angle " << a;
        if (c.bend) {
            EXPECT_GT(s.placement.BentCharTotal, s.gen.PlacedCount);
            EXPECT_EQ(s.placement.PlacedWords[1].Index, 1);
        }
    }
}

} // namespace
