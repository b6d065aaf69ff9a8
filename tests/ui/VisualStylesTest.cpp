// The visual styles: the list, applying each one, legible palettes, refusing unknown names.
#include "QtPrinters.h"

#include "VisualStyles.h"

#include <QApplication>
#include <QCheckBox>
#include <QProxyStyle>
#include <QRadioButton>
#include <QPalette>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Applies the visual styles by name to the running QApplication and judges them by the palette,
// the style sheet and the pixels of drawn widgets. Luminance weighs the linear red, green and blue
// of a colour into a value from 0 for black to 1 for white, and Contrast turns two of those into a
// WCAG ratio. A style is state of the whole application, so the fixture puts "Windows" back after
// each test. The loops take their names from VisualStyleNames, so a style added there is measured
// too, but the first test's fixed list must then grow with it.
double Luminance(const QColor& c)
{
    // Undoes the sRGB curve for one channel: 0.5 becomes about 0.214. The weights below apply to
    // linear light, so they must come after this step.
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The order of the arguments does not matter, as the lighter colour goes on top. Equal colours
// give 1; black and white give 1.05 / 0.05 = 21. The 0.05 also keeps the divisor above zero for
// black.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives null when there is no application object or it is not a QApplication; SetUp relies on
// that.
QApplication* App()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

// Each test leaves the application with the plain look.
class VisualStyles : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, where App() is used without a null
    // check.
    void SetUp() override { ASSERT_NE(App(), nullptr) << "the styles need a QApplication"; }
    void TearDown() override { ApplyVisualStyle("Windows"); }
};

TEST_F(VisualStyles, TheListAsUsersAndSettingsFilesSpellIt)
{
    const QStringList expected{
        "Windows", "Amakrits", "Amethyst Kamri", "Aqua Graphite", "Aqua Light Slate", "Auric", "Carbon",
        "Charcoal Dark Slate", "Cobalt XEMedia", "Copper", "CopperDark", "Coral", "Cyan Dusk", "Cyan Night",
        "Diamond", "Emerald", "Emerald Light Slate", "Glossy", "Glow", "Golden Graphite", "Iceberg Classico", "Jet",
        "Lavender Classico", "Light", "Luna", "Metropolis UI Black", "Metropolis UI Blue", "Metropolis UI Dark",
        "Metropolis UI Green", "Obsidian", "Onyx Blue", "Radiant", "Ruby Graphite", "Sapphire Kamri", "Sky",
        "Slate Classico", "Smokey Quartz Kamri", "Sterling", "TabletDark", "Tablet Light", "Turquoise Gray", "Vapor",
        "Windows10", "Windows10 Blue", "Windows10 Dark", "Windows10 Green", "Windows10 Purple",
        "Windows10 SlateGray"};
    const QStringList names = VisualStyleNames();
    // Compares order as well as spelling, so moving a name in the list fails too.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 48);
    EXPECT_EQ(DefaultVisualStyle(), "Sky");

    struct Case { const char* name; bool known; };
    // Only "Windows" is matched in any case; the other names need their exact spelling, down to a
    // trailing space. An unknown name gives an invalid colour.
    for (const Case& c : {Case{"Sky", true}, Case{"Windows", true}, Case{"windows", true}, Case{"WINDOWS", true},
                          Case{"sky", false}, Case{"Sky ", false}, Case{"Windows10 dark", false}, Case{"", false},
                          Case{"Metro", false}}) {
        EXPECT_EQ(IsVisualStyle(c.name), c.known) << c.name;
        EXPECT_EQ(StyleButtonFace(c.name).isValid(), c.known) << c.name;
    }
}

TEST_F(VisualStyles, EveryStyleAppliesItsPaletteAndReads)
{
    struct Pair { QPalette::ColorRole fg, bg; const char* what; };
    // The order counts: the disabled text check below takes the first three pairs by index.
    const Pair pairs[] = {{QPalette::WindowText, QPalette::Window, "window"},
                          {QPalette::Text, QPalette::Base, "base"},
                          {QPalette::ButtonText, QPalette::Button, "button"},
                          {QPalette::HighlightedText, QPalette::Highlight, "selection"},
                          {QPalette::ToolTipText, QPalette::ToolTipBase, "tool tip"},
                          {QPalette::Link, QPalette::Base, "link"}};
    for (const QString& name : VisualStyleNames()) {
        // Fatal, because after a failed switch the checks below would measure the previous style's
        // palette.
        ASSERT_TRUE(ApplyVisualStyle(name)) << name.toStdString();
        EXPECT_EQ(CurrentVisualStyle(), name);
        const QPalette p = QApplication::palette();
        // StyleButtonFace has to agree with the palette in use, though it is asked by name and not
        // through the application.
        EXPECT_EQ(p.color(QPalette::Button), StyleButtonFace(name)) << name.toStdString();
        EXPECT_EQ(App()->styleSheet().isEmpty(), name == "Windows") << name.toStdString();
        if (name == "Windows")
            continue; // Fusion's own palette, taken as it is
        // 4.5 is the WCAG minimum for text of normal size.
        for (const Pair& pair : pairs)
            EXPECT_GE(Contrast(p.color(pair.fg), p.color(pair.bg)), 4.5) << name.toStdString() << ": " << pair.what;
        // disabled text is faded, not gone
        for (const Pair& pair : {pairs[0], pairs[1], pairs[2]})
            EXPECT_GE(Contrast(p.color(QPalette::Disabled, pair.fg), p.color(QPalette::Disabled, pair.bg)), 2.5)
                << name.toStdString() << ": disabled " << pair.what;
        EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Text)) << name.toStdString();
    }
}

TEST_F(VisualStyles, WindowsIsFusionWithItsStandardPaletteInAnySpelling)
{
    // Starts from a style with its own palette and style sheet, so the checks show that both are
    // replaced on the way back.
    ASSERT_TRUE(ApplyVisualStyle("Obsidian"));
    ASSERT_TRUE(ApplyVisualStyle("windows"));
    EXPECT_EQ(CurrentVisualStyle(), "Windows");
    auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name().toLower(), "fusion");
    EXPECT_TRUE(App()->styleSheet().isEmpty());
    // A separate Fusion instance to compare with; the factory hands it to the caller, so the
    // unique_ptr deletes it.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const QPalette standard = fusion->standardPalette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                     QPalette::Button, QPalette::Highlight})
        EXPECT_EQ(QApplication::palette().color(role), standard.color(role)) << role;
    EXPECT_EQ(StyleButtonFace("WINDOWS"), standard.color(QPalette::Button));
}

TEST_F(VisualStyles, UnknownNamesChangeNothing)
{
    ASSERT_TRUE(ApplyVisualStyle("Sky"));
    const QPalette before = QApplication::palette();
    const QString sheet = App()->styleSheet();
    // Near misses as well as nonsense: wrong case, a trailing space, and the mere beginning of
    // several real names.
    for (const char* name : {"Nope", "", "sky", "Windows10 ", "Metropolis UI"}) {
        EXPECT_FALSE(ApplyVisualStyle(name)) << name;
        EXPECT_EQ(CurrentVisualStyle(), "Sky");
        EXPECT_EQ(QApplication::palette(), before) << name;
        EXPECT_EQ(App()->styleSheet(), sheet) << name;
    }
}

TEST_F(VisualStyles, DarkAndLightFamiliesLookApart)
{
    int dark = 0, light = 0;
    QSet<QRgb> buttonFaces;
    for (const QString& name : VisualStyleNames()) {
        ASSERT_TRUE(ApplyVisualStyle(name));
        const QPalette p = QApplication::palette();
        const double window = p.color(QPalette::Window).lightnessF();
        // Each comparison adds 0 or 1. A window lightness from 0.35 to 0.75 counts as neither dark
        // nor light.
        dark += window < 0.35;
        light += window > 0.75;
        // a dark window carries light text and the other way round
        EXPECT_EQ(window < 0.5, p.color(QPalette::WindowText).lightnessF() > 0.5) << name.toStdString();
        buttonFaces.insert(p.color(QPalette::Button).rgb());
    }
    EXPECT_GE(dark, 10);
    EXPECT_GE(light, 10);
    // With 48 styles, at least 40 different faces leaves room for a few to share one.
    EXPECT_GE(buttonFaces.size(), 40); // not one look under many names
}

TEST_F(VisualStyles, UntickedBoxesAndRadioButtonsStandOutOnEveryWindow)
{
    // The strongest contrast between an indicator's pixels and the window around it.
    const auto indicatorContrast = [](QWidget& button) {
        // The button is not shown or laid out, so it needs a size of its own before it is grabbed.
        button.resize(button.sizeHint());
        const QImage shot = button.grab().toImage();
        const QColor window = QApplication::palette().color(QPalette::Window);
        // 1 is the lowest possible ratio, so an indicator in the window's own colour stays at 1
        // and fails.
        double best = 1;
        // Height and width come from the image, so the loops stay inside it. A 20 pixel high shot
        // is searched in columns 0 to 23 at most.
        const int h = shot.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < std::min(shot.width(), h + 4); ++x) // the indicator, left of the caption
                best = std::max(best, Contrast(shot.pixelColor(x, y), window));
        return best;
    };
    for (const QString& name : VisualStyleNames()) {
        ASSERT_TRUE(ApplyVisualStyle(name));
        // Made anew after each switch, unticked by default and without a caption, so no text can
        // supply the contrast.
        QCheckBox box;
        QRadioButton radio;
        EXPECT_GE(indicatorContrast(box), 3.0) << name.toStdString();
        EXPECT_GE(indicatorContrast(radio), 3.0) << name.toStdString();
    }
}

} // namespace
