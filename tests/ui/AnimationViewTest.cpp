// The animation view while an animation plays: smooth scaling, the greyed-out controls and
// their captions, and the detached viewer in full screen.
#include "shell/ProgramStart.h"
#include "FormBinder.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "PictureView.h"
#include "ViewerWindow.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the main window on a scripted host in a temporary folder and looks at it in the middle of
// an animation. Both tests build a Window, press StartBtn and hand their mid-play checks to
// playing(), which runs them from the host's event hook and then presses the button again to stop.
// The member order matters: the window is destroyed first, then the session, the host and the
// script.
struct Window {
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

    Window()
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        session->seed(31);
        window = std::make_unique<MainWindow>(*session, host);
        // ASSERT macros cannot be used in a constructor, so the result is kept for the test to
        // check.
        ok = window->FormCreate();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    ~Window()
    {
        if (window)
            window->close();
    }
    Session& s() { return *session; }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Plays the animation and calls `during` once, at its fifth frame, before stopping it.
    void playing(const std::function<void()>& during)
    {
        int frames = 0;
        // The count rises only while Playing is set, since || stops at the first true operand.
        // Calls six and later, made before the stop takes effect, return here as well, so `during`
        // is not run twice.
        script.onProcessEvents = [&] {
            if (!s().anim.Playing || ++frames != 5)
                return;
            during();
            button("DynaBtn")->click(); // Stop
        };
        button("DynaBtn")->click();
        // The hook refers to the local `frames`, so it must be gone before this method returns.
        script.onProcessEvents = nullptr;
        QApplication::processEvents();
        // With fewer than five frames `during` would not have run, and its checks would seem to
        // pass.
        ASSERT_GE(frames, 5);
    }
    bool ok = false;
};

// The captions whose control is one of the animation's.
QList<QLabel*> AnimationCaptions(Window& w)
{
    QList<QLabel*> captions;
    // The test for a null buddy matters: a control without a widget would otherwise match every
    // label that has no buddy.
    for (Ctl c : {Ctl::DynamicCombo, Ctl::CycleSpin, Ctl::DepthSpin, Ctl::BitCombo, Ctl::VideoTypeCombo, Ctl::VideoSizesCombo})
        for (QLabel* l : w.window->findChildren<QLabel*>())
            if (l->buddy() && l->buddy() == w.window->binder->widgetFor(c))
                captions << l;
    return captions;
}

} // namespace

TEST(AnimationView, PlayingGreysOutTheCaptionsOfTheLockedControlsAndScalesSmoothly)
{
    Window w;
    ASSERT_TRUE(w.ok);
    Session& s = w.s();
    s.form.setValue(Ctl::AmountBar, 30);
    s.form.setValue(Ctl::VidBar, s.form.minimum(Ctl::VidBar));
    w.window->StartBtn->click();
    QApplication::processEvents();
    const QList<QLabel*> captions = AnimationCaptions(w);
    ASSERT_EQ(captions.size(), 6);
    for (QLabel* l : captions)
        EXPECT_TRUE(l->isEnabled()) << l->text().toStdString();
    w.playing([&] {
        for (QLabel* l : captions)
            EXPECT_FALSE(l->isEnabled()) << l->text().toStdString();
        // the frames are scaled as smoothly as the picture in the viewer
        EXPECT_LT(w.window->AnimView32->zoomPercent(), 100.0);
        // The zoom check above makes sure the frame really is shrunk at this moment; at full size
        // the flag would say little about scaling.
        EXPECT_FALSE(w.window->AnimView32->fastDrawing());
    });
    for (QLabel* l : captions)
        EXPECT_TRUE(l->isEnabled()) << l->text().toStdString();
}

TEST(AnimationView, TheDetachedViewerInFullScreenIsAllBackground)
{
    Window w;
    ASSERT_TRUE(w.ok);
    Session& s = w.s();
    s.form.setValue(Ctl::AmountBar, 30);
    s.form.setValue(Ctl::VidBar, s.form.minimum(Ctl::VidBar));
    w.window->StartBtn->click();
    QApplication::processEvents();
    qobject_cast<QCheckBox*>(w.window->binder->widgetFor(Ctl::SWDetach))->setChecked(true);
    QApplication::processEvents();
    s.form.setChecked(Ctl::CBRimless, true);
    w.window->SetViewerWindow();
    QApplication::processEvents();
    ASSERT_TRUE(w.window->Form8->isFullScreen());
    // a background of another colour than the cloud's, chosen after the viewer was opened
    const std::uint32_t back = s.canvas.BackColour == 0x2040C0u ? 0x204000u : 0x2040C0u;
    s.canvas.BackColour = back;
    // The low byte is red, then come green and blue: 0x2040C0 gives red 192, green 64, blue 32.
    const QColor expected(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
    // Looks two pixels in from the top left and the bottom right corner: in a shot 800 wide, whose
    // last column is 799, the second x is 797.
    auto corners = [&] {
        const QImage shot = w.window->Form8->grab().toImage();
        return QList<QColor>{shot.pixelColor(2, 2), shot.pixelColor(shot.width() - 3, shot.height() - 3)};
    };
    w.playing([&] {
        for (const QColor& c : corners())
            EXPECT_EQ(c.rgb(), expected.rgb()) << c.name().toStdString();
    });
    qobject_cast<QCheckBox*>(w.window->binder->widgetFor(Ctl::SWDetach))->setChecked(false);
    QApplication::processEvents();
}
