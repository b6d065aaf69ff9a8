#include "GrowthRecording.h"

#include "animation/AnimationPlayer.h"
#include "animation/VideoRates.h"
#include "animation/VideoRecording.h"
#include "interactive/AutoPlacement.h"
#include "interactive/WordGrowth.h"
#include "session/Session.h"

namespace {

// The fly-in of one word lasts as long as on the screen, at the video's frame rate.
int VideoFlyInFrames(const Session& s)
{
    return std::max(1, FlightFrames(s.form.value(Ctl::ProSpeedBar), s.anim.Video.frameRate));
}

void Deliver(Session& s, QImage& canvas)
{
    s.anim.VideoFrame = s.anim.FrameBitmap.convertToFormat(QImage::Format_BGR888);
    canvas = s.anim.VideoFrame;
}

// Places the next word of the queue; false when the growth has ended.
bool NextWord(Session& s)
{
    InteractiveState& st = s.interactive;
    const int rows = s.form.ProPreGrid.rows() - 1;
    // Idle tries are limited so that words without a place cannot loop forever: with 3 queue
    // words, 5 fruitless tries in a row end the growth.
    while (st.RecordWordsLeft > 0 && CheckForPlacement(s) && st.RecordIdle <= rows + 1) {
        const int before = s.gen.PlacedCount;
        AddNewWordToMosaic(s);
        if (s.gen.PlacedCount > before) {
            st.RecordIdle = 0;
            --st.RecordWordsLeft;
            return true;
        }
        ++st.RecordIdle;
    }
    return false;
}

} // namespace

void RecordGrowth(Session& s, int words)
{
    InteractiveState& st = s.interactive;
    if (!MayRecord(s))
        return;
    if (s.anim.Playing || s.gen.RunActive)
        return;
    ResetProViewerData(s);
    if (s.form.ProPreGrid.rows() <= 1 || s.form.ProPreGrid.cell(1, 1).isEmpty()) {
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::ThereAreNoWordsIn}));
        return;
    }
    const bool unlimited = s.form.value(Ctl::MaxPlacedBar) >= s.form.maximum(Ctl::MaxPlacedBar);
    st.RecordWordsLeft = words > 0 ? words : unlimited ? s.form.ProPreGrid.rows() - 1 : s.form.value(Ctl::MaxPlacedBar);
    st.RecordFrame = 0;
    st.RecordFrames = 0;
    st.RecordIdle = 0;
    st.SkipFlyIn = true;
    st.RecordingGrowth = true;
    s.anim.Recording = true;
    DisableAnimationControls(s);
    s.progress.maximum = st.RecordWordsLeft;
    s.anim.RecordingEnded = [&s] {
        s.interactive.RecordingGrowth = false;
        s.interactive.SkipFlyIn = false;
    };
    // the grown cloud stays for a second of the recording's frames
    if (StartVideoEncoding(s, [&s](QImage& canvas) { return ReadGrowthFrame(s, canvas); }))
        st.RecordHold = s.anim.Video.frameRate;
}

int ReadGrowthFrame(Session& s, QImage& canvas)
{
    InteractiveState& st = s.interactive;
    if (!s.gen.RunActive || !s.anim.Recording || !st.RecordingGrowth)
        return -1;
    // Both counters start at 0, so the first call places a word at once.
    if (st.RecordFrame >= st.RecordFrames) {
        // the word has arrived: the next one, or the grown cloud for a last second
        s.gen.RunActive = false; // the placement's own busy flag
        const bool placed = NextWord(s);
        s.gen.RunActive = true;
        if (placed) {
            st.RecordFrame = 0;
            st.RecordFrames = VideoFlyInFrames(s);
            s.progress.value = s.gen.PlacedCount;
            s.host.showProgress(s.progress);
        } else {
            // A hold of 25 gives 25 still frames, and the 26th call ends the video.
            if (st.RecordHold-- <= 0)
                return -1;
            s.anim.FrameBitmap = s.canvas.ResultBitmap;
            Deliver(s, canvas);
            return 0;
        }
    }
    ++st.RecordFrame;
    const TPlaced& w = s.placement.PlacedWords.back();
    DrawFlyInFrame(s, st.BeforeWord, w, st.LastStart, st.LastQ, st.RecordFrame, st.RecordFrames);
    Deliver(s, canvas);
    return 0;
}
