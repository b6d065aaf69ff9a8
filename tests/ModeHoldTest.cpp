// Modes that change the main settings for a while give them back when they end: the form's
// snapshot itself, and the normal cloud made before and after a morph, a growing cloud and the
// educational face, which must be the same run.
#include "MorphSupport.h"

#include "interactive/AutoPlacement.h"
#include "interactive/WordGrowth.h"
#include "masks/MaskList.h"
#include "masks/MaskFiles.h"
#include "shell/EducationalMode.h"

#include <gtest/gtest.h>

namespace {

// The placed words of the last run, one line each.
QStringList Layout(const Session& s)
{
    QStringList lines;
    for (const TPlaced& w : s.placement.PlacedWords)
        if (!w.Tekst.isEmpty())
            lines << QStringLiteral("%1 %2,%3 size %4 font %5 angle %6 colour %7")
                         .arg(w.Tekst)
                         .arg(w.X)
                         .arg(w.Y)
                         .arg(w.FontSize)
                         .arg(w.FontID)
                         .arg(w.Angle)
                         .arg(w.Color, 6, 16, QLatin1Char('0'));
    return lines;
}

// Every control's value.
std::vector<int> Values(const FormModel& f)
{
    std::vector<int> v;
    for (int i = 0; i < ControlCount; ++i)
        v.push_back(IsSnapshotValue(Ctl(i)) ? f.value(Ctl(i)) : 0);
    return v;
}

// The differences of two sets of values, by control name.
std::string Changed(const std::vector<int>& before, const std::vector<int>& after)
{
    std::string out;
    for (int i = 0; i < ControlCount; ++i)
        if (before[size_t(i)] != after[size_t(i)])
            out += std::string(ControlTable()[size_t(i)].name) + " " + std::to_string(before[size_t(i)]) + " -> "
                   + std::to_string(after[size_t(i)]) + "; ";
    return out;
}

// The normal cloud of the test words on A4 with settings a user chose.
void MakeUsersCloud(TestSession& t)
{
    t.s().StartupFinished = true; // as in the window: a run takes the font size from its list
    MakeLexait(t, {{Ctl::CanvasSizeBar, 3}, {Ctl::SizeEngineCombo, 3}, {Ctl::FontSizeBox, 14}, {Ctl::WordAngleBar, 30},
                   {Ctl::DensityBar, 80}, {Ctl::RandomFontBox, 1}, {Ctl::SWVariations, 1}});
}

void StartAgain(TestSession& t)
{
    t.s().seed(2024);
    StartLexait(t.s());
    ASSERT_TRUE(t.s().gen.HasLexait) << t.host.messages.join("|").toStdString();
}

} // namespace

TEST(FormSnapshot, GivesBackWhatTheProgramChangedAndKeepsWhatTheUserSet)
{
    FormModel f;
    f.setMaximum(Ctl::AmountBar, 200);
    f.setValue(Ctl::AmountBar, 150);
    f.setValue(Ctl::FontSizeBox, 12);
    f.setChecked(Ctl::RBMask2, true);
    f.setText(Ctl::URL, QStringLiteral("https://example.org/a"));
    {
        FormSnapshot snap(f, {Ctl::EduAmountBar});
        f.setValue(Ctl::AmountBar, 80);
        f.setValue(Ctl::AmountBar, 60); // the first state is the one given back
        f.setChecked(Ctl::RBMask1, true);
        f.setEnabled(Ctl::MaskCombo, false);
        f.setVisible(Ctl::CBBold, false);
        f.setMaximum(Ctl::WordCutBar, 2); // moves the value 3 -> 2
        f.setText(Ctl::URL, QStringLiteral("https://example.org/b"));
        f.setValue(Ctl::ZoomBar, 120); // the program's own state
        {
            // the user's own choice stands, also what its handler changes with it
            const FormModel::UserChange user(f, Ctl::FontSizeBox);
            f.setValue(Ctl::FontSizeBox, 30);
            f.setValue(Ctl::CBBold, 1);
        }
        {
            // a change of the mode's own control is the mode's doing
            const FormModel::UserChange pupil(f, Ctl::EduAmountBar);
            f.setValue(Ctl::EduAmountBar, 40);
            f.setValue(Ctl::DensityBar, 70);
        }
        f.setMaximum(Ctl::AmountBar, 100); // a new text: the range given back to is this one
        const std::vector<Ctl> back = snap.giveBack();
        EXPECT_FALSE(snap.isOpen());
        EXPECT_NE(std::find(back.begin(), back.end(), Ctl::DensityBar), back.end());
    }
    EXPECT_EQ(f.value(Ctl::AmountBar), 100);
    EXPECT_TRUE(f.checked(Ctl::RBMask2));
    EXPECT_FALSE(f.checked(Ctl::RBMask1));
    EXPECT_TRUE(f.enabled(Ctl::MaskCombo));
    EXPECT_TRUE(f.visible(Ctl::CBBold));
    EXPECT_EQ(f.value(Ctl::WordCutBar), 2); // back to 3, held to the range of now
    EXPECT_EQ(f.text(Ctl::URL), "https://example.org/b");
    EXPECT_EQ(f.value(Ctl::ZoomBar), 120);
    EXPECT_EQ(f.value(Ctl::FontSizeBox), 30);
    EXPECT_TRUE(f.checked(Ctl::CBBold));
    EXPECT_EQ(f.value(Ctl::EduAmountBar), 80);
    EXPECT_EQ(f.value(Ctl::DensityBar), 50);

    // two modes at once: each gives back the state at its own start
    FormSnapshot outer(f);
    f.setValue(Ctl::DensityBar, 60);
    {
        FormSnapshot inner(f);
        f.setValue(Ctl::DensityBar, 90);
        f.setValue(Ctl::SizeRangeBar, 5);
        inner.giveBack();
    }
    EXPECT_EQ(f.value(Ctl::DensityBar), 60);
    outer.giveBack();
    EXPECT_EQ(f.value(Ctl::DensityBar), 50);
    EXPECT_EQ(f.value(Ctl::SizeRangeBar), 3);
    // closed: changes are no longer recorded
    f.setValue(Ctl::DensityBar, 20);
    EXPECT_TRUE(outer.giveBack().empty());
    EXPECT_EQ(f.value(Ctl::DensityBar), 20);
}

TEST(ModeHold, AMorphWithAFittedFontSizeLeavesTheNextCloudAsBefore)
{
    MorphSession t;
    Session& s = t.s();
    MakeUsersCloud(t);
    const QStringList before = Layout(s);
    t.add("a.txt", Repeat(QStringLiteral("The sea is calm tonight"), 3));
    t.add("b.txt", QStringLiteral("Come to the window\nsweet is the night air"));
    s.form.setChecked(Ctl::CBAutoFontSize, true); // the morph fits its own font size
    s.form.setChecked(Ctl::CBDual, true);         // and works without multiple sources
    const std::vector<int> values = Values(s.form);
    s.form.setChecked(Ctl::SWMorph, true);
    int fitted = 14;
    t.host.onProcessEvents = [&] {
        if (s.form.value(Ctl::FontSizeBox) != 14)
            fitted = s.form.value(Ctl::FontSizeBox);
    };
    ActivateMorphingFeature(s);
    EXPECT_NE(fitted, 14) << "the morph did not fit a font size of its own";
    EXPECT_EQ(Changed(values, Values(s.form)), "");
    s.form.setChecked(Ctl::CBDual, false);
    StartAgain(t);
    EXPECT_EQ(Layout(s), before);
}

TEST(ModeHold, AGrowingCloudLeavesTheNextCloudAsBefore)
{
    TestSession t;
    Session& s = t.s();
    MakeUsersCloud(t);
    const QStringList before = Layout(s);
    s.form.setChecked(Ctl::RBMask2, true); // the user's mask pen draws grey
    const std::vector<int> values = Values(s.form);
    s.interactive.SkipFlyIn = true;
    ResetProViewerData(s);
    EXPECT_TRUE(s.form.checked(Ctl::RBMask1)); // the growth works on the first mask
    for (int i = 0; i < 6; ++i)
        AddNewWordToMosaic(s);
    ASSERT_GT(s.gen.PlacedCount, 2);
    StartAgain(t);
    EXPECT_EQ(Changed(values, Values(s.form)), "");
    s.form.setChecked(Ctl::RBMask1, true);
    StartAgain(t);
    EXPECT_EQ(Layout(s), before);
}

TEST(ModeHold, TheEducationalFaceLeavesTheNextCloudAsBefore)
{
    TestSession t;
    Session& s = t.s();
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    MakeUsersCloud(t);
    const QStringList before = Layout(s);
    const std::vector<int> values = Values(s.form);
    const QImage editor = s.canvas.MaskImgView.copy();
    const auto colours = s.colours.ActiveColors;

    // in the mode a pupil picks a shape, a palette, own words, and a surprise
    EnterEducationalSettings(s);
    MultiMaskImageSelect(s, 1);
    s.form.setValue(Ctl::GifColorEduCombo, 3);
    RunControlHandler(s, Ctl::GifColorEduCombo);
    s.form.EduStringGrid.setRow(1, {QStringLiteral("1"), QStringLiteral("sun"), QStringLiteral("3")});
    s.form.EduStringGrid.setRow(2, {QStringLiteral("2"), QStringLiteral("moon"), QStringLiteral("2")});
    {
        const FormModel::UserChange pupil(s.form, Ctl::CBUseEduText);
        s.form.setChecked(Ctl::CBUseEduText, true);
        RunControlHandler(s, Ctl::CBUseEduText);
    }
    RandomizeParameters(s);
    s.seed(7);
    StartLexait(s);
    ASSERT_NE(Changed(values, Values(s.form)), "");
    LeaveEducationalSettings(s);

    EXPECT_EQ(Changed(values, Values(s.form)), "");
    EXPECT_FALSE(s.form.checked(Ctl::CBUseEduText));
    EXPECT_EQ(s.canvas.MaskImgView, editor);
    EXPECT_EQ(s.colours.ActiveColors, colours);
    StartAgain(t);
    EXPECT_EQ(Layout(s), before);
    EXPECT_TRUE(t.host.messages.filter("There is nothing to do").isEmpty());
}

