// Labels that show a control's value follow it whoever moves it, and the analysis keeps the
// user's minimum word length.
#include "TestSupport.h"

#include "shell/EducationalMode.h"

#include <gtest/gtest.h>

// Labels are worked out from the control's value, so a plain setValue has to be enough to change
// the text. All rows share one form, and each label is checked right after its control moves,
// which lets a later row move the same control again.
TEST(ControlLabels, EveryLabelFollowsItsControlWhenTheProgramMovesIt)
{
    TestSession t;
    Session& s = t.s();
    FormModel& f = s.form;
    // Several labels convert the value: 9 on VidBar reads 4.5 because a step is half a second, 30
    // on FontSizeBar reads 150% at 5% a step, and 9 on RotVarBar reads 90 degrees. BendBar1 has
    // two branches: 60 reads 60 - 200 = -140, while 101 is shown as it is.
    const struct {
        Ctl control;
        int value;
        Ctl label;
        const char* text;
    } cases[] = {
        {Ctl::WordCutBar, 5, Ctl::WordCutLbl, "Min word length: 5"},
        {Ctl::AmountBar, 7, Ctl::AmountLbl, "Amount: 7"},
        {Ctl::DensityBar, 70, Ctl::DensityLbl, "Density: 70%"},
        {Ctl::WordAngleBar, 45, Ctl::WordAngleLbl, "Word angle: 45\u00B0"},
        {Ctl::FontSizeBar, 30, Ctl::FontSizeLbl, "Font size: 150%"},
        {Ctl::CanvasSizeBar, 3, Ctl::CanvasSizeLbl, "Canvas size: A4"},
        {Ctl::VidBar, 9, Ctl::VidLenLbl, "Length (sec): 4.5"},
        {Ctl::FrateBar, 25, Ctl::FrateLbl, "Frame rate: 25 fps"},
        {Ctl::ProSpeedBar, 4, Ctl::Label42, "Addition speed: 4"},
        {Ctl::ColorsBar, 6, Ctl::ColorsLbl, "Amount of colours: 6"},
        {Ctl::EduWordLimBar, 120, Ctl::EduWordLimLbl, "120"},
        {Ctl::ZoomBar, 80, Ctl::ZoomLbl, "80%"},
        {Ctl::SizeRangeBar, 5, Ctl::SizeRangeLbl, "Size range: Biggest"},
        {Ctl::PenThickBar, 20, Ctl::PenThickLbl, "Pen thickness: 20"},
        {Ctl::ProbabilityBar, 10, Ctl::ProbabilityLbl, "Ratio H/V: 10%"},
        {Ctl::CanvasSizeBar, 3, Ctl::SizeLbl, "Print size: 21 x 29.7 cm (A4)"},
        {Ctl::BendBar1, 60, Ctl::BendLbl1, "Curvature: -140"},
        {Ctl::BendBar1, 101, Ctl::BendLbl1, "Curvature: 101"},
        {Ctl::BendBar2, -30, Ctl::BendLbl2, "Angle: -30"},
        {Ctl::BendBar3, 150, Ctl::BendLbl3, "Kerning: 150"},
        {Ctl::VidExplBar, 40, Ctl::VidExplLbl, "Explosion size: 40%"},
        {Ctl::RotVarBar, 9, Ctl::RotVarLbl, "Rotation: 90\u00B0"},
        {Ctl::SizeVarBar, 35, Ctl::SizeVarLbl, "Size: 35%"},
        {Ctl::ProFreqBar, 12, Ctl::Label46, "Addition freq.: 12/min"},
        {Ctl::FontBar, 7, Ctl::Label49, "7x"},
        {Ctl::ColorDistanceBar, 25, Ctl::ColorDistanceLbl, "Colour variation: 25%"},
        {Ctl::ColorShiftBar, 45, Ctl::ColorShiftLbl, "45\u00B0"},
        {Ctl::CustomBar, 5, Ctl::Label14, "Amount of colours: 5"},
        {Ctl::EduCustomBar, 3, Ctl::Label35, "Amount of colours: 3"},
    };
    for (const auto& c : cases) {
        // A value above the maximum would be cut down and the label would show the cut value, so
        // the range is widened first where needed.
        f.setMaximum(c.control, std::max(f.maximum(c.control), c.value));
        f.setValue(c.control, c.value); // no handler runs
        EXPECT_EQ(f.text(c.label), QString::fromUtf8(c.text)) << ControlInfo(c.control).name;
    }
    // the paper labels also follow the measure system
    f.setChecked(Ctl::SWDataType, false);
    // CanvasSizeBar still stands at 3; only the measure system changes the paper from A4 to ANSI
    // A.
    EXPECT_EQ(f.text(Ctl::SizeLbl), "Print size: 8.5 x 11 inch (ANSI A)");
    EXPECT_EQ(f.text(Ctl::CanvasSizeLbl), "Canvas size: ANSI A");
    // a range that moves the value moves the label with it
    f.setMaximum(Ctl::WordCutBar, 4);
    // The bar stood at 5, so the lower maximum pulls it to 4.
    EXPECT_EQ(f.text(Ctl::WordCutLbl), "Min word length: 4");
}

TEST(ControlLabels, ALongWordedTextLeavesTheMinimumWordLengthForTheNextText)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_EQ(s.form.value(Ctl::WordCutBar), 3);
    // The shortest word here has 6 letters. If the analysis raised the bar to fit this text, the
    // three-letter words of the next text would be dropped.
    ASSERT_TRUE(OpenTextSource(s, t.writeText("long.txt", "harbour lantern meadow\ngranite thistle copper\n")));
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 3);
    EXPECT_EQ(s.form.text(Ctl::WordCutLbl), "Min word length: 3");
    // "the" has exactly the minimum length of 3, so it must still be counted.
    ASSERT_TRUE(OpenTextSource(s, t.writeText("short.txt", "the cat and the dog\nthe fox and the owl\n")));
    bool hasThe = false;
    for (const RankedEntry& e : s.text.RankedList)
        hasThe |= e.word == "the";
    EXPECT_TRUE(hasThe);

    // the educational face moves the bar and gives it back; the label reads what is in use
    s.StartupFinished = true;
    EnterEducationalSettings(s);
    {
        // The UserChange object covers just this block: the tick and its handler run while it
        // exists, and it is gone before the mode is left.
        const FormModel::UserChange pupil(s.form, Ctl::CBUseEduText);
        s.form.setChecked(Ctl::CBUseEduText, true);
        RunControlHandler(s, Ctl::CBUseEduText);
    }
    EXPECT_EQ(s.form.text(Ctl::WordCutLbl), "Min word length: 1");
    // Leaving restores the 3 from before the mode, although CBUseEduText is still ticked.
    LeaveEducationalSettings(s);
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 3);
    EXPECT_EQ(s.form.text(Ctl::WordCutLbl), "Min word length: 3");
}
