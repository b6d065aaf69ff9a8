// Recording the text morph as a real video: the progress window of every recording with its
// Cancel, and the status bar's notice of a complete video.
#include "MorphSupport.h"
#include "VideoEncoderTestSupport.h"

#include "morph/MorphRecording.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using videotest::ProbeVideo;

namespace {

// Runs the event loop in rounds of up to 50 ms until the recording ends, calling step after each
// round; it gives up after 120 seconds. The ASSERT at the end leaves this helper but not the
// calling test, which goes on with its own checks.
void WaitForMorphVideo(Session& s, const std::function<void()>& step = {})
{
    QElapsedTimer clock;
    clock.start();
    while (s.anim.Recording && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (step)
            step();
    }
    ASSERT_FALSE(s.anim.Recording);
}

void AddTwoTexts(MorphSession& t)
{
    Session& s = t.s();
    s.form.setValue(Ctl::VideoTypeCombo, 0);
    s.form.setValue(Ctl::VideoSizesCombo, 0);
    s.form.setValue(Ctl::ProSpeedBar, 20); // 50 frames a half
    t.add("a.txt", Repeat("morning light on the water", 3));
    t.add("b.txt", Repeat("evening wind in the trees", 3));
    // Must be set before RecordMorph, so that a real file is written for ProbeVideo to count.
    s.anim.MakeEncoder = MakeFfmpegEncoder;
}

} // namespace

TEST(MorphRecording, ShowsItsProgressAndSaysWhenTheVideoIsComplete)
{
    struct Case {
        const char* name;
        bool lead, still;
    };
    const Case cases[] = {{"flight only", false, false}, {"fades and stills", true, true}};
    for (const Case& c : cases) {
        MorphSession t;
        Session& s = t.s();
        AddTwoTexts(t);
        s.form.setChecked(Ctl::CBMorphLead, c.lead);
        s.form.setValue(Ctl::MorphLeadSpin, 3);
        s.form.setChecked(Ctl::CBMorphStatic, c.still);
        s.form.setValue(Ctl::MorphStaticSpin, 1);
        const QString file = t.dir.path() + "/morph.mp4";
        // Returns while the recording is still running, so the progress window can be checked
        // before the event loop carries the video on.
        ASSERT_TRUE(RecordMorph(s, file, 1)) << c.name << t.host.logLines.join('\n').toStdString();
        EXPECT_TRUE(s.progress.visible) << c.name;
        EXPECT_EQ(s.progress.caption, s.mtext(Msg::PressCancelToStopThe)) << c.name;
        const int maximum = s.progress.maximum;
        int highest = 0;
        // The value is sampled after each round and its peak kept, since the window is already
        // hidden when the wait returns.
        WaitForMorphVideo(s, [&] { highest = std::max(highest, s.progress.value); });
        EXPECT_FALSE(s.progress.visible) << c.name;
        EXPECT_FALSE(t.host.progress.visible) << c.name;
        // the progress counts the video's frames
        EXPECT_EQ(ProbeVideo(file).frames, maximum) << c.name;
        EXPECT_EQ(highest, maximum) << c.name;
        EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready) + " [" + s.mtext(Msg::VideoCompleted) + "]") << c.name;
        EXPECT_FALSE(s.gen.RunActive) << c.name;
        EXPECT_TRUE(t.host.messages.isEmpty()) << c.name;
    }
}

TEST(MorphRecording, CancelEndsTheVideoAtTheFramesItHas)
{
    MorphSession t;
    Session& s = t.s();
    AddTwoTexts(t);
    const QString file = t.dir.path() + "/cancelled.mp4";
    ASSERT_TRUE(RecordMorph(s, file, 1));
    // -1 means not cancelled yet; it keeps the step from cancelling twice.
    int delivered = -1;
    WaitForMorphVideo(s, [&] {
        // Waiting for 30 frames makes sure that the cancelled video has something in it.
        if (delivered < 0 && s.progress.value >= 30) {
            delivered = s.progress.value;
            s.gen.RunActive = false; // the progress window's Cancel
        }
    });
    ASSERT_GT(delivered, 0);
    EXPECT_LT(ProbeVideo(file).frames, s.progress.maximum);
    // One more frame than the progress showed is accepted: a cancel at 30 may leave 31 frames, but
    // not 32.
    EXPECT_LE(ProbeVideo(file).frames, delivered + 1);
    EXPECT_FALSE(t.host.progress.visible);
    // Without the notice in brackets that a complete video adds.
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready));
    EXPECT_FALSE(s.morph.CycleActive);
    EXPECT_TRUE(t.host.messages.isEmpty());
    // the next recording may start (from the first pair, as the Record button does)
    s.morph.MorphPairPosition = 0;
    ASSERT_TRUE(RecordMorph(s, t.dir.path() + "/again.mp4", 1));
    WaitForMorphVideo(s);
}
