// The colour buttons of the window: the routines behind them say what to redraw, and the
// window's handlers must draw it.
#include "PictureView.h"
#include "WindowFixture.h"

#include "shell/ControlHandlers.h"

#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

QRgb Ground(Window& p) { return p.window->Viewer->picture().pixel(0, 0) & 0xFFFFFF; }

TEST(ColourButtons, BackgroundButtonsRedrawThePicture)
{
    Window p;
    Session& s = p.s();
    p.window->StartBtn->click();
    ASSERT_TRUE(s.gen.HasLexait);
    struct Case { const char* button; QRgb ground; };
    for (const Case& c : {Case{"BackWhiteBtn", 0xFFFFFF}, Case{"BackBlackBtn", 0}, Case{"WhitePanel", 0xFFFFFF},
                          Case{"BlackPanel", 0}}) {
        QPushButton* b = p.button(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(Ground(p), c.ground) << c.button;
        EXPECT_EQ(s.canvas.BackColour, std::uint32_t(c.ground)) << c.button;
    }
}

// A click on a custom colour: the words of that colour take the chosen one, in the picture too.
TEST(ColourButtons, ACustomColourChangesTheWordsInThePicture)
{
    Window p;
    Session& s = p.s();
    s.form.setChecked(Ctl::SWCustom, true);
    RunControlHandler(s, Ctl::SWCustom);
    p.window->StartBtn->click();
    ASSERT_TRUE(s.gen.HasLexait);
    const int n = s.form.value(Ctl::CustomBar);
    const std::uint32_t old = s.colours.CustomColors[1];
    int words = 0;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        words += s.placement.PlacedWords[size_t(i)].Color == old;
    ASSERT_GT(words, 0) << n << " custom colours";
    const QImage before = p.window->Viewer->picture();

    p.script.colours = {QColor(1, 2, 3)};
    auto* strip = p.find<QLabel>("CustomImg24");
    ASSERT_NE(strip, nullptr);
    // the first patch, a little in from its left edge
    const QPointF at(strip->contentsRect().left() + 3, strip->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, strip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &press);
    QApplication::processEvents();

    EXPECT_EQ(s.colours.CustomColors[1], 0x030201u);
    int recoloured = 0;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        recoloured += s.placement.PlacedWords[size_t(i)].Color == 0x030201u;
    EXPECT_EQ(recoloured, words);
    EXPECT_NE(p.window->Viewer->picture(), before);
}

} // namespace
