// The viewer, the detached viewer and the animation view after every way of moving between
// them: the viewer tab always shows one whole picture below its zoom bar, the one in use.
#include "WindowFixture.h"

#include "GuiHost.h"
#include "MainWindow.h"
#include "PictureView.h"
#include "ViewerWindow.h"
#include "FormBinder.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What the viewer tab shows, measured against the window's first showing.
struct ViewerTabShape {
    QWidget* shown = nullptr; // the one view shown, or null
    int views = 0;            // views shown on the tab
    int height = 0;
    int zoomBarY = 0;
};

ViewerTabShape Shape(Window& w)
{
    ViewerTabShape shape;
    for (PictureView* v : {w.window->Viewer, w.window->AnimView32})
        if (v->parentWidget() == w.window->TabViewer && v->isVisibleTo(w.window->TabViewer)) {
            ++shape.views;
            shape.shown = v;
            shape.height = v->height();
        }
    shape.zoomBarY = w.find<QWidget>("ZoomPanel")->y();
    return shape;
}

// The viewer tab as it must be whenever nothing plays: the viewer alone, at full height, with
// the picture in use, and Fit fitting it into the whole view.
void ExpectWholeViewer(Window& w, const ViewerTabShape& first, const char* step)
{
    Session& s = w.s();
    w.tab(w.window->TabViewer);
    const ViewerTabShape now = Shape(w);
    EXPECT_EQ(now.views, 1) << step;
    EXPECT_EQ(now.shown, w.window->Viewer) << step;
    EXPECT_GE(now.height, first.height - 2) << step;
    EXPECT_EQ(now.zoomBarY, first.zoomBarY) << step;
    EXPECT_EQ(w.window->AnimView32->window() == w.window->Form8, w.window->Form8->isVisible()) << step;
    if (!s.canvas.ResultBitmap.isNull() && s.gen.HasLexait) {
        EXPECT_EQ(w.window->Viewer->picture().cacheKey(), s.form.image(Ctl::Viewer).cacheKey()) << step;
        w.button("ZoomBtn0")->click();
        QApplication::processEvents(); // the view lays out its scroll bars on its next turn
        const QSize view = w.window->Viewer->viewport()->size();
        const QSize picture = w.window->Viewer->picture().size() * (w.window->Viewer->zoomPercent() / 100.0);
        // the whole picture without scroll bars, filling the view in one direction (to a
        // whole percent)
        EXPECT_FALSE(w.window->Viewer->horizontalScrollBar()->isVisible()) << step;
        EXPECT_FALSE(w.window->Viewer->verticalScrollBar()->isVisible()) << step;
        EXPECT_LE(picture.width(), view.width() + 1) << step;
        EXPECT_LE(picture.height(), view.height() + 1) << step;
        EXPECT_TRUE(picture.width() >= view.width() * 0.985 - 2 || picture.height() >= view.height() * 0.985 - 2)
            << step << ": " << picture.width() << "x" << picture.height() << " in " << view.width() << "x" << view.height();
    }
}

void Start(Window& w)
{
    w.window->StartBtn->click();
    QApplication::processEvents();
}

void GrowOneWord(Window& w)
{
    w.tab(w.window->TabPro);
    w.button("ProResetBtn")->click();
    w.s().form.setValue(Ctl::ProSpeedBar, 100);
    w.s().form.setText(Ctl::ProWordEdit, QStringLiteral("lighthouse"));
    w.button("ProAddBtn")->click();
    QApplication::processEvents();
}

} // namespace

TEST(ViewerPlaces, EveryPathComesBackToTheWholeViewer)
{
    struct Path {
        const char* name;
        std::vector<std::pair<const char*, std::function<void(Window&)>>> steps;
    };
    const auto closeWithX = [](Window& w) {
        w.window->Form8->close();
        QApplication::processEvents();
    };
    const Path paths[] = {
        {"detached viewer closed with its X, then Start",
         {{"Start", Start},
          {"Open Viewer", [](Window& w) { w.detach(true); }},
          {"X", closeWithX},
          {"Start again", Start},
          {"Open Viewer from the Interactive tab", [](Window& w) { w.tab(w.window->TabPro); w.detach(true); }},
          {"X again", closeWithX},
          {"Start once more", Start}}},
        {"Open Viewer ticked and unticked after growing words",
         {{"Start", Start},
          {"grow a word", GrowOneWord},
          {"back on the viewer tab", [](Window& w) { w.tab(w.window->TabViewer); }},
          {"Open Viewer", [](Window& w) { w.detach(true); }},
          {"untick", [](Window& w) { w.detach(false); }},
          {"White", [](Window& w) {
               w.button("WhitePanel")->click();
               QApplication::processEvents();
           }},
          {"Start", Start}}},
        {"the viewer window open while the tabs change",
         {{"Start", Start},
          {"Open Viewer", [](Window& w) { w.detach(true); }},
          {"Text morphing tab", [](Window& w) { w.tab(w.window->TabMorph); }},
          {"Interactive tab", [](Window& w) { w.tab(w.window->TabPro); }},
          {"grow a word", GrowOneWord},
          {"untick", [](Window& w) { w.detach(false); }}}},
        // the scroll bars of a picture larger than the view are no part of the room to fit into
        {"the window made larger while the picture is shown at 2x",
         {{"Start", Start},
          {"2x and a larger window", [](Window& w) {
               w.button("ZoomBtn2")->click();
               w.window->resize(1260, 860);
               QApplication::processEvents();
           }},
          {"Start again", Start}}},
    };
    for (const Path& path : paths) {
        Window w;
        ASSERT_TRUE(w.ok);
        w.s().form.setValue(Ctl::AmountBar, 40);
        w.s().form.setValue(Ctl::OptimCombo, 1); // the placement of one pass
        const ViewerTabShape first = Shape(w);
        ASSERT_EQ(first.shown, w.window->Viewer);
        for (const auto& [step, act] : path.steps) {
            act(w);
            const std::string where = std::string(path.name) + " / " + step;
            ExpectWholeViewer(w, first, where.c_str());
            if (w.window->Form8->isVisible()) {
                // the viewer window has the animation view, showing the viewer's picture
                EXPECT_EQ(w.window->AnimView32->window(), w.window->Form8) << where;
                EXPECT_TRUE(w.window->AnimView32->isVisible()) << where;
            }
        }
    }
}

// While an animation plays, the viewer tab shows its frames in the viewer's place, or the
// viewer window shows them and the tab keeps the viewer; either way back to the viewer after.
TEST(ViewerPlaces, AnAnimationPlaysInOnePlaceAndGivesTheViewerBack)
{
    for (const bool detached : {false, true}) {
        Window w;
        Session& s = w.s();
        s.form.setValue(Ctl::AmountBar, 30);
        s.form.setValue(Ctl::OptimCombo, 1); // the placement of one pass
        s.form.setValue(Ctl::VidBar, s.form.minimum(Ctl::VidBar));
        const ViewerTabShape first = Shape(w);
        Start(w);
        if (detached)
            w.detach(true);
        int frames = 0;
        ViewerTabShape during;
        bool inViewerWindow = false;
        w.script.onProcessEvents = [&] {
            if (!s.anim.Playing || ++frames != 5)
                return;
            during = Shape(w);
            inViewerWindow = w.window->AnimView32->window() == w.window->Form8 && w.window->AnimView32->isVisible();
            w.button("DynaBtn")->click(); // Stop
        };
        w.button("DynaBtn")->click();
        w.script.onProcessEvents = nullptr;
        QApplication::processEvents();
        ASSERT_GE(frames, 5) << detached;
        EXPECT_EQ(during.views, 1) << detached;
        EXPECT_EQ(during.shown, detached ? static_cast<QWidget*>(w.window->Viewer) : w.window->AnimView32) << detached;
        EXPECT_GE(during.height, first.height - 2) << detached;
        EXPECT_EQ(during.zoomBarY, first.zoomBarY) << detached;
        EXPECT_EQ(inViewerWindow, detached);
        ExpectWholeViewer(w, first, detached ? "after playing detached" : "after playing");
    }
}
