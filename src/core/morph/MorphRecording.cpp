#include "MorphRecording.h"

#include "animation/FrameRenderer.h"
#include "animation/VideoRecording.h"
#include "morph/MorphCycle.h"
#include "morph/MorphFrames.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>

namespace {

constexpr int kMorphFrameRate = 100;

void EndRecording(Session& s)
{
    MorphState& m = s.morph;
    if (m.Phase != MorphPhase::Idle)
        FinishMorphCycle(s);
    s.anim.Recording = false;
    s.gen.RunActive = false;
    m.CycleActive = false;
    m.RepeatLeft = 0;
    RestoreMorphCanvas(s);
    s.setStatusReady();
}

} // namespace

bool RecordMorph(Session& s, const QString& fileName, int cycles)
{
    AnimationState& a = s.anim;
    MorphState& m = s.morph;
    const int codec = VideoCodecOfFile(s, fileName);
    if (codec < 0 || a.Recording || s.gen.RunActive || m.CycleActive || (a.Encoder && a.Encoder->working()))
        return false;
    if (!a.Encoder) {
        if (!a.MakeEncoder) {
            s.LogActivity(QStringLiteral("Encoder error: no video encoder is available"));
            return false;
        }
        a.Encoder = a.MakeEncoder();
    }
    m.CycleActive = true;
    if (!InitializePoems(s) || !StartMorphing(s)) {
        EndRecording(s);
        return false;
    }
    VideoEncoder& encoder = *a.Encoder;
    encoder.clearTasks();
    a.VideoFileName = QFileInfo(fileName).absoluteFilePath();
    const int w = s.canvas.CanvasWidth;
    const int h = s.canvas.CanvasHeight;
    const int task = encoder.addTask(QString::number(quintptr(&m)), EncoderInputOptions(kMorphFrameRate, w, h));
    const QString output = EncoderOutputOptions(QLatin1String(VideoCodecAt(codec).codecName), kMorphFrameRate, w, h,
                                                s.form.value(Ctl::BitCombo));
    if (task < 0 || encoder.setOutput(task, a.VideoFileName, output) < 0) {
        const QString reason = encoder.lastError();
        if (task >= 0)
            encoder.removeTask(task);
        s.LogActivity(QStringLiteral("Encoder error: ") + reason);
        s.host.showMessage(MessageKind::Warning, s.lang.message({100}) + QLatin1Char('\n') + reason);
        EndRecording(s);
        return false;
    }
    a.Recording = true;
    m.CyclesLeft = std::max(1, cycles);
    m.RepeatLeft = 0;
    EncoderEvents events;
    events.readFrame = [&s](QImage& canvas) { return MorphReadFrame(s, canvas); };
    events.progress = [&s](long long frame, long long bytes) { FFEncoderProgress(s, frame, bytes); };
    events.terminate = [&s](int taskIndex, bool finished, bool exception) {
        if (exception) {
            const QString reason = s.anim.Encoder ? s.anim.Encoder->lastError() : QString();
            s.LogActivity(QStringLiteral("Encoder error: ") + reason);
            s.host.showMessage(MessageKind::Warning, s.lang.message({100}) + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
        }
        if (taskIndex < 0) {
            if (finished && !exception)
                s.LogActivity(QStringLiteral("Video saved: ") + s.anim.VideoFileName);
            EndRecording(s);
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
        s.warn({158});
        return;
    }
    const QString fileName = ChooseVideoFile(s);
    if (fileName.isEmpty())
        return;
    s.morph.MorphPairPosition = 0;
    RecordMorph(s, fileName, s.form.checked(Ctl::CBLoopPoems) ? checked : checked - 1);
}

int MorphReadFrame(Session& s, QImage& canvas)
{
    AnimationState& a = s.anim;
    MorphState& m = s.morph;
    if (!a.Recording)
        return -1;
    if (m.RepeatLeft > 0) {
        --m.RepeatLeft;
        canvas = a.VideoFrame;
        return 0;
    }
    int hold = NextMorphFrame(s);
    while (hold < 0) {
        FinishMorphCycle(s);
        if (s.prefs.ImAnAdmin)
            s.LogActivity(QStringLiteral("Morphing cycle completed"));
        if (--m.CyclesLeft <= 0 || !InitializePoems(s) || !StartMorphing(s))
            return -1;
        hold = NextMorphFrame(s);
    }
    ShowFrame(s);
    m.RepeatLeft = std::max(0, hold / 10 - 1);
    canvas = a.VideoFrame;
    return 0;
}
