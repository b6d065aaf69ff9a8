/*
 * Records morph cycles as a video. RecordMorphCycles checks the conditions and asks for a file,
 * RecordMorph prepares the first cycle and starts the encoder, and from then on the encoder pulls
 * the pictures through MorphReadFrame, which sets up each further cycle itself. The terminate
 * event leads to EndRecording, which failed starts use as well. The callbacks share their state
 * through the session: RunActive going false cancels, RepeatLeft counts the copies of a still and
 * CyclesLeft the cycles to come.
 */
#include "MorphRecording.h"

#include "animation/FrameRenderer.h"
#include "animation/VideoRates.h"
#include "animation/VideoRecording.h"
#include "morph/MorphCycle.h"
#include "morph/MorphFrames.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

// Ends the recording; a complete video says so in the status bar as the other recordings do.
void EndRecording(Session& s, bool completed = false)
{
    MorphState& m = s.morph;
    // A failed start can arrive here with no cycle under way, while a cancelled video stops in the
    // middle of one, whose characters must still be dropped.
    if (m.Phase != MorphPhase::Idle)
        FinishMorphCycle(s);
    s.anim.Recording = false;
    s.anim.FrameCounter = 0;
    s.gen.RunActive = false;
    m.CycleActive = false;
    m.RepeatLeft = 0;
    RestoreMorphCanvas(s);
    s.hideProgress();
    s.setStatusReady();
    // The note is appended to the text the panel shows after setStatusReady, so it has to come
    // after that call.
    if (completed)
        s.setStatus(s.form.text(Ctl::StatusPanel) + QStringLiteral(" [") + s.mtext(Msg::VideoCompleted) + QStringLiteral("]"));
}

// The video frames of one cycle: a frame (10 ms) a step, a still as long as it is held. The
// count depends on the settings only, not on the texts.
int CycleVideoFrames(const MorphState& m)
{
    // Both fades, both stills and both flights count twice, the shape once. With a lead of 21, a
    // still of 200, np = 200 and a shape of 50 frames the sum is 42 + 400 + 402 + 50 = 894.
    const int lead = m.set.Lead ? RoundHalfEven(double(m.set.LeadFrames)) + 1 : 0;
    const int still = m.set.Static ? std::max(1, m.set.StaticMs / kFlightFrameMs) : 0;
    const int shape = m.set.Mask != 0 && m.set.ShowShape ? m.set.ShapeMs / kFlightFrameMs : 0;
    return 2 * lead + 2 * still + 2 * (m.np + 1) + shape;
}

} // namespace

// True means only that the encoder has started; success or failure of the video arrives later
// through the terminate event. A refusal at the first test changes nothing.
bool RecordMorph(Session& s, const QString& fileName, int cycles)
{
    AnimationState& a = s.anim;
    MorphState& m = s.morph;
    const int codec = VideoCodecOfFile(s.form.value(Ctl::CodecCombo), fileName);
    if (codec < 0 || a.Recording || s.gen.RunActive || m.CycleActive)
        return false;
    if (a.Encoder && a.Encoder->working())
        a.Encoder->stop(true); // the end of the last video, written out
    if (!a.Encoder) {
        if (!a.MakeEncoder) {
            s.LogActivity(QStringLiteral("Encoder error: no video encoder is available"));
            return false;
        }
        a.Encoder = a.MakeEncoder();
    }
    // Set before the texts are prepared; every failure from here on goes through EndRecording,
    // which clears it again. Otherwise the next recording would be refused.
    m.CycleActive = true;
    if (!InitializePoems(s) || !StartMorphing(s)) {
        EndRecording(s);
        return false;
    }
    VideoEncoder& encoder = *a.Encoder;
    encoder.clearTasks();
    a.VideoFileName = QFileInfo(fileName).absoluteFilePath();
    a.Video = {kFlightFrameRate, QLatin1String(VideoCodecAt(codec).codecName), s.form.value(Ctl::BitCombo),
               QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight)};
    const int task = encoder.addTask(QString::number(quintptr(&m)), EncoderInput(a.Video));
    if (task < 0 || encoder.setOutput(task, a.VideoFileName, EncoderOutput(a.Video)) < 0) {
        // The reason is fetched before removeTask, so that this further encoder call cannot
        // replace it.
        const QString reason = encoder.lastError();
        if (task >= 0)
            encoder.removeTask(task);
        s.LogActivity(QStringLiteral("Encoder error: ") + reason);
        s.host.showMessage(MessageKind::Warning, s.lang.message({Msg::WarningTheVideoFileCould}) + QLatin1Char('\n') + reason);
        EndRecording(s);
        return false;
    }
    // MorphReadFrame returns -1 while this is false, so it must be set before the encoder starts.
    a.Recording = true;
    m.CyclesLeft = std::max(1, cycles);
    m.RepeatLeft = 0;
    m.RecordingCancelled = false;
    // the progress window of every recording, with its Cancel
    a.FrameCounter = 0;
    s.showProgress(s.mtext(Msg::PressCancelToStopThe), QString(), std::max(1, m.CyclesLeft * CycleVideoFrames(m)), 0);
    EncoderEvents events;
    // The callbacks hold the session by reference, so it must outlive the encoder's run.
    events.readFrame = [&s](QImage& canvas) { return MorphReadFrame(s, canvas); };
    events.progress = [&s](long long frame, long long bytes) { FFEncoderProgress(s, frame, bytes); };
    events.terminate = [&s](int taskIndex, bool finished, bool exception) {
        if (exception) {
            const QString reason = s.anim.Encoder ? s.anim.Encoder->lastError() : QString();
            s.LogActivity(QStringLiteral("Encoder error: ") + reason);
            s.host.showMessage(MessageKind::Warning, s.lang.message({Msg::WarningTheVideoFileCould}) + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
        }
        // A negative index reports the end of the whole run; the end of a single task must not
        // close the recording yet.
        if (taskIndex < 0) {
            const bool completed = finished && !exception && !s.morph.RecordingCancelled;
            if (completed)
                s.LogActivity(QStringLiteral("Video saved: ") + s.anim.VideoFileName);
            EndRecording(s, completed);
        }
    };
    events.log = [&s](int level, const QString& message) { FFLogLog(s, level, message); };
    encoder.start(std::move(events));
    return true;
}

void RecordMorphCycles(Session& s)
{
    const MorphState& m = s.morph;
    if (!MayRecord(s) || s.anim.Playing || s.gen.RunActive || m.CycleActive)
        return;
    const int checked = int(std::count(m.Checked.begin(), m.Checked.end(), true));
    if (checked < 2) {
        s.warn({Msg::ThereAreAtLeastTwo});
        return;
    }
    const QString fileName = ChooseVideoFile(s);
    if (fileName.isEmpty())
        return;
    // Set only once a file is chosen, so cancelling the choice leaves the position alone.
    s.morph.MorphPairPosition = 0;
    // Four checked texts make three transitions, or four when the loop also leads from the last
    // back to the first.
    RecordMorph(s, fileName, s.form.checked(Ctl::CBLoopPoems) ? checked : checked - 1);
}

// Delivers one video frame per call: 0 with a picture in canvas, -1 to end the video.
int MorphReadFrame(Session& s, QImage& canvas)
{
    AnimationState& a = s.anim;
    MorphState& m = s.morph;
    // the progress window's Cancel ends the video at the frames it has
    if (!a.Recording)
        return -1;
    if (!s.gen.RunActive) {
        m.RecordingCancelled = true;
        return -1;
    }
    if (++a.FrameCounter <= s.progress.maximum && s.progress.visible) {
        s.progress.value = a.FrameCounter;
        s.host.showProgress(s.progress);
    }
    // A held still is handed out again without drawing; the cycle moves on only when the copies
    // are used up.
    if (m.RepeatLeft > 0) {
        --m.RepeatLeft;
        canvas = a.VideoFrame;
        return 0;
    }
    int hold = NextMorphFrame(s);
    while (hold < 0) {
        // Must precede StartMorphing, which refuses while the run flag is set.
        FinishMorphCycle(s);
        if (s.prefs.ImAnAdmin)
            s.LogActivity(QStringLiteral("Morphing cycle completed"));
        // The count is tested first, so no further texts are prepared after the last cycle. A
        // set-up that fails also ends the video, with the frames it has.
        if (--m.CyclesLeft <= 0 || !InitializePoems(s) || !StartMorphing(s))
            return -1;
        hold = NextMorphFrame(s);
    }
    ShowFrame(s);
    // This call delivers the first frame of the hold itself: 2000 ms leave 199 copies, 10 ms none.
    m.RepeatLeft = std::max(0, hold / 10 - 1);
    canvas = a.VideoFrame;
    return 0;
}
