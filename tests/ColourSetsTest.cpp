/*
 * Checks how colour sets are built and how a word gets its colour from them. Apart from the HSV
 * conversion, each test makes its own TestSession, sets controls on s.form and then calls the
 * colour function itself, because setting a control runs no handler. ShowColourChange takes what
 * CreateColors, CreateCustomColors or ModifyColors return, and the results are read from
 * s.colours, whose sets are used from slot 1 on. Steps within a test build on the state left by
 * earlier ones, so their order matters.
 */
#include "TestSupport.h"

#include "colours/ColourSets.h"
#include "colours/Hsv.h"
#include "colours/PaletteFile.h"
#include "colours/PictureColours.h"
#include "engine/ColourRedraw.h"
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "shell/ControlHandlers.h"
#include "controls/RunControls.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(Hsv, IntegerConversionBothWays)
{
    struct Case { int h, s, v; TColor colour; };
    // Saturation and value run from 0 to 99, not 100: a grey of value 50 is 50 * 255 / 99 = 128.8,
    // expected as 129. A hue below 0 wraps once round the circle, so -34 must give the colour of
    // 326.
    const Case cases[] = {
        {0, 99, 99, RgbToTColor(255, 0, 0)},   {120, 99, 99, RgbToTColor(0, 255, 0)},
        {240, 99, 99, RgbToTColor(0, 0, 255)}, {0, 0, 50, RgbToTColor(129, 129, 129)},
        {-34, 99, 99, HsvToColour(326, 99, 99)}, {30, 50, 80, RgbToTColor(206, 155, 103)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HsvToColour(c.h, c.s, c.v), c.colour) << c.h << "/" << c.s << "/" << c.v;
    // 15534618 is 0xED0A1A, and with red in the low byte that is red 26, green 10, blue 237. The
    // hue is 240 + 60 * 16 / 227 = 244, and the value 237 * 99 / 255 is cut to 92.
    const Hsv back = ColourToHsv(15534618);
    EXPECT_EQ(back.h, 244);
    EXPECT_EQ(back.s, 94);
    EXPECT_EQ(back.v, 92);
    // Black has no brightest channel to divide by, so its saturation has to come out as 0.
    EXPECT_EQ(ColourToHsv(0).s, 0);
}

TEST(Schemes, CurveAndGroupCounts)
{
    EXPECT_EQ(SchemeCurve(0, 5), -34); // shown as hue 326
    TestSession t;
    Session& s = t.s();
    struct Case { int model; int groups; };
    // Model -1 means that no model is chosen; it still fills four groups.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 3}, Case{5, 4}, Case{-1, 4}}) {
        s.form.setValue(Ctl::ColorSchemeCombo, c.model);
        ShowColourChange(s, CreateColors(ColourPanelOf(s)));
        EXPECT_EQ(s.colours.SchemeGroupCount, c.groups) << c.model;
    }
    s.form.setValue(Ctl::SchemeHSVBox, 0);
    s.form.setValue(Ctl::ColorSchemeCombo, 0);
    ShowColourChange(s, CreateColors(ColourPanelOf(s)));
    EXPECT_EQ(s.colours.SchemeColors[1], HsvToColour(326, 99, 99)); // m = -34 <= 140: value 100 (99)
}

// Without a model each group is the scheme of the hue the group before is shown with, for
// every hue of the box: also where the curve leaves the colour circle (below hue 0), which
// must not feed the curve its own result outside the circle again and again.
TEST(Schemes, WithoutModelEachGroupFollowsTheShownHueBefore)
{
    TestSession t;
    Session& s = t.s();
    // Brings a curve result back onto the circle by one turn at most: -34 becomes 326 and 400
    // becomes 40, while 360 itself stays 360.
    const auto shown = [](int m) { return m < 0 ? m + 360 : m <= 360 ? m : m - 360; };
    // Builds the single group of model 0 for a hue and returns its five colours, slots 1 to 5. It
    // overwrites the combo, the hue box and SchemeColors, which is why the loop below sets the
    // model to -1 again for every hue.
    const auto groupOf = [&](int hue) {
        s.form.setValue(Ctl::ColorSchemeCombo, 0);
        s.form.setValue(Ctl::SchemeHSVBox, hue);
        ShowColourChange(s, CreateColors(ColourPanelOf(s)));
        return std::vector<TColor>(s.colours.SchemeColors.begin() + 1, s.colours.SchemeColors.begin() + 6);
    };
    for (int hue = 0; hue < 360; ++hue) {
        s.form.setValue(Ctl::ColorSchemeCombo, -1);
        s.form.setValue(Ctl::SchemeHSVBox, hue);
        ShowColourChange(s, CreateColors(ColourPanelOf(s)));
        ASSERT_EQ(s.colours.SchemeGroupCount, 4);
        // This has to be a copy, since groupOf replaces SchemeColors while the groups are
        // compared.
        const auto chained = s.colours.SchemeColors;
        int m = SchemeCurve(hue, 5);
        for (int group = 2; group <= 4; ++group) {
            const int before = shown(m);
            // The curve moves on before the skip below, so a group that cannot be compared still
            // passes its hue to the next one. For hue 0 the first result is -34, so group 2 is the
            // scheme of hue 326.
            m = SchemeCurve(before, 5);
            if (before > 359)
                continue; // (the box stops at 359)
            const std::vector<TColor> expected = groupOf(before);
            // Group 2 takes slots 6 to 10 and group 4 slots 16 to 20; the second iterator is one
            // past the end.
            const std::vector<TColor> got(chained.begin() + 5 * group - 4, chained.begin() + 5 * group + 1);
            EXPECT_EQ(got, expected) << "hue " << hue << ", group " << group;
        }
    }
}

TEST(Palettes, ReadingSkipsBlackAndWhiteAndNeverOverruns)
{
    TestSession t;
    Session& s = t.s();
    const QString dir = s.folders.Colours();
    QDir().mkpath(dir);
    ASSERT_TRUE(WritePaletteGif(dir + "/three.gif", {RgbToTColor(255, 0, 0)}));
    std::vector<TColor> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(RgbToTColor(10 + i, 20, 30));
    ASSERT_TRUE(WritePaletteGif(dir + "/many.gif", many));
    QFile bad(dir + "/broken.gif");
    bad.open(QIODevice::WriteOnly);
    // The file ends inside the GIF screen descriptor, before any colour table could start.
    bad.write("GIF89a\x10\x00");
    bad.close();
    FillPaletteList(s.form, s.folders);
    EXPECT_EQ(s.form.items(Ctl::GifColorCombo), QStringList({"broken", "many", "three"}));

    // The combo value is an index into the sorted list above, so 2 is "three", 1 is "many" and 0
    // is "broken".
    s.form.setValue(Ctl::GifColorCombo, 2);
    ASSERT_FALSE(GIFPalette(ColourPanelOf(s)).unreadable);
    EXPECT_EQ(s.colours.ActiveColorCount, 1);
    EXPECT_EQ(s.colours.ActiveColors[1], RgbToTColor(255, 0, 0));
    // The slots after the last colour hold white and then 0, and ActiveColorCount leaves them out.
    EXPECT_EQ(s.colours.ActiveColors[2], 0xFFFFFFu);
    EXPECT_EQ(s.colours.ActiveColors[3], 0u);

    s.form.setValue(Ctl::GifColorCombo, 1);
    ASSERT_FALSE(GIFPalette(ColourPanelOf(s)).unreadable);
    EXPECT_EQ(s.colours.ActiveColorCount, 24); // the rest does not fit
    EXPECT_EQ(s.colours.ActiveColors[26], 0u);

    s.form.setValue(Ctl::GifColorCombo, 0);
    EXPECT_TRUE(GIFPalette(ColourPanelOf(s)).unreadable); // damaged: the set stays as it was
    EXPECT_EQ(s.colours.ActiveColorCount, 24);

    // Empty input, a wrong signature, a signature with nothing after it and a long run of 0xFF
    // must each give no table instead of a read past the end.
    for (const QByteArray& junk : {QByteArray(), QByteArray("not a gif"), QByteArray("GIF89a"), QByteArray(1000, '\xff')})
        EXPECT_FALSE(ReadGifColourTable(junk).has_value());
}

TEST(WordColours, RulesOfTheSources)
{
    TestSession t;
    Session& s = t.s();
    s.colours.ActiveColorCount = 3;
    // Each colour equals its slot number, so a result tells which slot it came from.
    s.colours.ActiveColors[1] = 1;
    s.colours.ActiveColors[2] = 2;
    s.colours.ActiveColors[3] = 3;
    for (Ctl c : {Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX, Ctl::SWPicture})
        s.form.setChecked(c, false);
    s.form.setChecked(Ctl::CBRandColor, true);
    // The rank stays 1 in all six calls, so it is the cursor that moves the choice on, wrapping
    // from 3 back to 1. Every call builds a new WordColourSource, so the position has to be kept
    // in the session.
    s.gen.ColorCursor = 1;
    std::vector<TColor> turns;
    for (int i = 0; i < 6; ++i)
        turns.push_back(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 1));
    EXPECT_EQ(turns, (std::vector<TColor>{1, 2, 3, 1, 2, 3}));

    s.form.setChecked(Ctl::SWNoCols, true);
    EXPECT_EQ(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 1), 0u);
    s.form.setChecked(Ctl::SWNoCols, false);

    // Picture words are drawn plain white on black here; BlendPictureColours puts the picture's
    // colours in afterwards.
    s.form.setChecked(Ctl::SWPicture, true);
    s.form.setChecked(Ctl::RBBlack, true);
    EXPECT_EQ(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 4), 0xFFFFFFu);
    s.form.setChecked(Ctl::SWPicture, false);

    s.form.setChecked(Ctl::SWCustom, true);
    s.form.setChecked(Ctl::CBDual, true);
    s.gen.WordSources = {0, 1, 2};
    EXPECT_EQ(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 2), 2u); // the second source's custom colour
    s.form.setChecked(Ctl::CBDual, false);
    s.form.setChecked(Ctl::SWCustom, false);

    s.form.setChecked(Ctl::SWScheme, true);
    s.colours.SchemeGroupCount = 1;
    // All 20 slots are filled but only one group counts, so a pick must lie in 101 to 105; a slot
    // of the second group would show as 106 or more. Repeated draws give a wrong pick the chance
    // to appear.
    for (int i = 1; i <= 20; ++i)
        s.colours.SchemeColors[static_cast<size_t>(i)] = 100 + i;
    for (int k = 0; k < 50; ++k)
        EXPECT_LE(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 1), 105u);
}

TEST(ColourEffect, FadesTowardsTheBackground)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::AmountBar, 50);
    s.form.setValue(Ctl::BaseColor, 255);
    s.colours.FadeColor = RgbToTColor(0, 0, 200);
    // Reads the form and the canvas anew on each call, so the changes of BackColour below take
    // effect.
    const auto rule = [&] {
        return FadeRule{TColor(s.form.value(Ctl::BaseColor)), s.form.value(Ctl::FadeBar), s.form.maximum(Ctl::FadeBar),
                        s.form.value(Ctl::AmountBar), s.colours.FadeColor, s.canvas.BackColour};
    };
    // Rank 1 keeps the base colour unfaded; higher ranks move further towards the background.
    EXPECT_EQ(FadeColorForRank(rule(), 1), 255u);
    auto lightness = [](TColor c) { return (TRed(c) + TGreen(c) + TBlue(c)) / 3; };
    s.canvas.BackColour = 0xFFFFFF;
    EXPECT_GT(lightness(FadeColorForRank(rule(), 50)), lightness(FadeColorForRank(rule(), 5)));
    s.canvas.BackColour = 0;
    EXPECT_LT(lightness(FadeColorForRank(rule(), 50)), lightness(FadeColorForRank(rule(), 5)));
    // a word coloured by the effect during a run is the rule's colour for its rank
    for (Ctl c : {Ctl::SWDefault, Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWPicture, Ctl::CBDual})
        s.form.setChecked(c, false);
    s.form.setChecked(Ctl::SWColorFX, true);
    EXPECT_EQ(WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 7), FadeColorForRank(rule(), 7));
}

TEST(CustomColours, EditingSavingAndTheSwitchGroup)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::CustomBar, 3);
    ShowColourChange(s, CreateCustomColors(ColourPanelOf(s), ColourDraws(s)));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NE(s.colours.CustomColors[static_cast<size_t>(k)], 0xFFFFFFu);
        EXPECT_LT(TRed(s.colours.CustomColors[static_cast<size_t>(k)]), 255);
    }
    t.host.colours = {QColor(Qt::white)};
    // With patches 91 pixels wide, x = 100 lies between the borders at 91 and 182, so it hits
    // patch 2.
    ShowColourChange(s, ModifyColors(ColourPanelOf(s), s.host, s.placement, 100)); // patch 2 of 3 (91 pixels each)
    // Chosen white is stored one step darker, which keeps it apart from the 0xFFFFFF that follows
    // the last colour of a set.
    EXPECT_EQ(s.colours.CustomColors[2], 0xFEFEFEu);
    t.host.colours = {QColor(Qt::red)};
    ShowColourChange(s, ModifyColors(ColourPanelOf(s), s.host, s.placement, 91)); // exactly on a border: nothing
    // The queued red is still there, so the host was not asked for a colour.
    EXPECT_EQ(t.host.colours.size(), 1u);

    // The slash in the typed name becomes an underscore, so the file stays in the colours folder
    // instead of landing in its parent.
    t.host.texts = {QString("My ../set")};
    SaveCustomPalette(s);
    EXPECT_TRUE(QFile::exists(s.folders.Colours() + "/My .._set.gif"));
    EXPECT_TRUE(s.form.items(Ctl::GifColorCombo).contains("My .._set"));

    // switching the only source off turns it back on; a new one switches the others off
    s.form.setChecked(Ctl::SWDefault, true);
    for (Ctl c : {Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX})
        s.form.setChecked(c, false);
    s.form.setChecked(Ctl::SWDefault, false);
    RunControlHandler(s, Ctl::SWDefault);
    EXPECT_TRUE(s.form.checked(Ctl::SWDefault));
    s.form.setChecked(Ctl::SWCustom, true);
    RunControlHandler(s, Ctl::SWCustom);
    EXPECT_FALSE(s.form.checked(Ctl::SWDefault));
    // The handler also makes the custom colours the active set, including the edited patch 2.
    EXPECT_EQ(s.colours.ActiveColorCount, 3);
    EXPECT_EQ(s.colours.ActiveColors[2], 0xFEFEFEu);
}

} // namespace

namespace {

// Picture colours: words drawn white on black take the picture's colours; the ground stays black.
TEST(PictureColours, WordsTakeThePictureColours)
{
    TestSession t;
    Session& s = t.s();
    s.canvas.ResultBitmap = QImage(40, 20, QImage::Format_ARGB32);
    s.canvas.ResultBitmap.fill(Qt::black);
    // A white block stands in for a word. The picture has one colour throughout, so the expected
    // pixel does not depend on the position.
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 35; ++x)
            s.canvas.ResultBitmap.setPixel(x, y, qRgb(255, 255, 255));
    s.canvas.PictureImg = QImage(40, 20, QImage::Format_RGB32);
    s.canvas.PictureImg.fill(qRgb(10, 200, 90));
    s.canvas.BackColour = 0;
    BlendPictureColours(s.canvas, 0, true);
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(10, 10), qRgb(10, 200, 90));
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(1, 1), qRgb(0, 0, 0));

    // The reverse case: with the last argument false, black pixels are the words and the white
    // ground must stay.
    s.canvas.ResultBitmap.fill(Qt::white);
    s.canvas.ResultBitmap.setPixel(3, 3, qRgb(0, 0, 0));
    BlendPictureColours(s.canvas, 0, false);
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(3, 3), qRgb(10, 200, 90));
    EXPECT_EQ(s.canvas.ResultBitmap.pixel(1, 1), qRgb(255, 255, 255));
}

} // namespace
