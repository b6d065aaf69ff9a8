/*
 * Records the animation, or another frame source, into a video file through the session's encoder.
 * RecordAnimation checks and prepares, CreateMPEGVideo supplies the animation's frame source, and
 * StartVideoEncoding asks for the file, opens input and output and starts the encoder, which then
 * calls back for frames, progress, log lines and its end. RunActive and Recording are shared
 * flags: the animation's frame source ends the input once either is down. Release lowers both
 * after a cancelled or failed start and at the end of a run.
 */
#include "VideoRecording.h"

#include "animation/AnimationPlayer.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"
#include "animation/VideoRates.h"
#include "controls/RunControls.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <QImage>
#include <utility>

namespace {

// The first four keep every colour exactly (H.264 in RGB, Xvid, ProRes, Flash screen video);
// the last three are for sharing: what browsers, phones and hardware players open.
const VideoCodec kCodecs[] = {
    {"H.264  (*.mp4)", "libx264rgb", ".mp4", "H.264 video files (*.mp4)"},
    {"XVID  (*.avi)", "libxvid", ".avi", "Xvid video files (*.avi)"},
    {"Apple  (*.mov)", "prores", ".mov", "Apple movie files (*.mov)"},
    {"Flash  (*.flv)", "flashsv", ".flv", "Flash video files (*.flv)"},
    {"H.264 for the web  (*.mp4)", "libx264", ".mp4", "H.264 video files for the web (*.mp4)"},
    {"WebM  (*.webm)", "libvpx-vp9", ".webm", "WebM video files (*.webm)"},
    {"Animated GIF  (*.gif)", "gif", ".gif", "Animated GIF files (*.gif)"},
};

int CodecIndex(const Session& s) { return std::clamp(s.form.value(Ctl::CodecCombo), 0, VideoCodecCount() - 1); }

// The controls are free again and nothing runs (a cancelled or failed start).
void Release(Session& s)
{
    EnableAnimationControls(s);
    SetPlayButton(s.anim, s.form, s.lang, false);
    s.gen.RunActive = false;
    s.anim.Recording = false;
    s.anim.DepthRecordingActive = false;
    s.anim.FrameCounter = 0;
    // The callback is taken out of the state before it is called, so it runs once at most, even if
    // it leads back here.
    if (auto ended = std::exchange(s.anim.RecordingEnded, nullptr))
        ended();
}

void EncoderFailed(Session& s, const QString& reason)
{
    s.LogActivity(QStringLiteral("Encoder error: ") + reason);
}

} // namespace

// An index outside the list gives the nearest codec, so -1 gives the first.
const VideoCodec& VideoCodecAt(int index) { return kCodecs[std::clamp(index, 0, VideoCodecCount() - 1)]; }
int VideoCodecCount() { return int(std::size(kCodecs)); }

int VideoCodecOfExtension(const QString& extension)
{
    for (int i = 0; i < VideoCodecCount(); ++i)
        if (extension.compare(QLatin1String(kCodecs[i].extension), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int VideoCodecOfFile(int chosenCodec, const QString& fileName)
{
    // A name without a suffix leaves just ".", which matches no codec, and the result is -1.
    const QString extension = QLatin1Char('.') + QFileInfo(fileName).suffix();
    const int chosen = std::clamp(chosenCodec, 0, VideoCodecCount() - 1);
    // The chosen codec is tried first because .mp4 belongs to two of them: with 4 chosen, film.mp4
    // stays 4, while the search from the front would give 0.
    if (extension.compare(QLatin1String(kCodecs[chosen].extension), Qt::CaseInsensitive) == 0)
        return chosen;
    return VideoCodecOfExtension(extension);
}

QString VideoSaveFolder(const Folders& f)
{
    for (const QString& folder : {f.Desktop, f.SaveFolder, f.MyPictures, f.PersonalDocuments})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

QString ProposedVideoName(const QString& desktop, const QString& extension)
{
    const QString base = desktop + QStringLiteral("/Verbolith Animation");
    QString name = base + extension;
    // With the plain name and "_1" both taken, the result ends in "_2".
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("_%1").arg(n) + extension;
    return name;
}

bool MayRecord(Session& s)
{
    AnimationState& a = s.anim;
    // StartVideoEncoding does not raise Recording itself, so the encoder is asked as well: it may
    // be working for another frame source.
    if (a.Recording || (a.Encoder && a.Encoder->working())) {
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::StillEncodingPleaseWaitUntil}));
        return false;
    }
    if (s.form.checked(Ctl::SWPicture)) {
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::YouCannotMakeAVideo}));
        return false;
    }
    // The recording takes the canvas' size, so a canvas made at another size would not give the
    // video size chosen.
    if (s.canvas.CanvasWidth != s.VideoWidth || s.canvas.CanvasHeight != s.VideoHeight) {
        s.warn({Msg::ToCreateAVideoOf, Msg::PleaseRecreateYourWordCloud});
        return false;
    }
    return true;
}

void RecordAnimation(Session& s)
{
    AnimationState& a = s.anim;
    if (!MayRecord(s))
        return;
    if (a.Playing || s.gen.RunActive)
        return; // an animation or a run is busy: its own button stops it
    // PrepareAnimation stands last in the condition, so it is not run without placed words. When
    // it fails, the warning below is shown too.
    if (s.gen.HasLexait && s.gen.PlacedCount > 0 && PrepareAnimation(s)) {
        // Recording has to be up before the encoder starts, since FFFIAReadFrameCanvas ends the
        // input without it; a failed start lowers it again.
        a.Recording = true;
        // A depth run shows per cent, a flat one counts its frames: a half cycle of 50 gives 101.
        s.progress.maximum = a.Is3DAnimation ? 100 : 2 * a.HalfCycle + 1;
        if (!CreateMPEGVideo(s))
            a.Recording = false;
        return;
    }
    s.warn({Msg::ThereIsNothingToAnimate});
}

bool CreateMPEGVideo(Session& s)
{
    // Without DepthRecordingActive the first request for a depth frame would already end the
    // input. The flat run's FrameCounter is not set here; Release returns it to 0.
    if (s.anim.Is3DAnimation) {
        s.anim.LastSum = 0;
        s.anim.DepthFrame = 0;
        s.anim.DepthRecordingActive = true;
    }
    return StartVideoEncoding(s, [&s](QImage& canvas) { return FFFIAReadFrameCanvas(s, canvas); });
}

QString ChooseVideoFile(Session& s)
{
    const VideoCodec& codec = VideoCodecAt(CodecIndex(s));
    const QString ext = QLatin1String(codec.extension);
    FileDialogRequest request;
    request.title = QStringLiteral("Save file");
    // the name proposed is free in the folder the dialog opens in
    const QString folder = VideoSaveFolder(s.folders);
    request.folder = folder;
    request.fileName = QFileInfo(ProposedVideoName(folder, ext)).fileName();
    request.filters = {QLatin1String(codec.filter)};
    int filter = 0;
    const QString chosen = s.host.chooseSaveFile(request, &filter);
    if (chosen.isEmpty())
        return QString();
    const QFileInfo info(chosen);
    // completeBaseName drops the last suffix alone, so clip.v2.avi becomes clip.v2.mp4 for an .mp4
    // codec.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + ext;
}

bool StartVideoEncoding(Session& s, std::function<int(QImage&)> readFrame)
{
    AnimationState& a = s.anim;
    const VideoCodec& codec = VideoCodecAt(CodecIndex(s));
    // The file is asked for before the settings or the encoder are touched, so cancelling the
    // dialog leaves both as they were.
    const QString chosen = ChooseVideoFile(s);
    if (chosen.isEmpty()) {
        Release(s);
        return false;
    }
    const RunControls rc = ReadRunControls(s.form);
    TakeVideoFrameRate(a, rc);
    a.Video = VideoSettingsOf(rc, QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight));
    a.Video.codecName = QLatin1String(codec.codecName); // the codec the dialog was opened for
    // The encoder is made at the first recording and used again for later ones, until FFMPEGClose
    // drops it.
    if (!a.Encoder) {
        if (!a.MakeEncoder) {
            EncoderFailed(s, QStringLiteral("no video encoder is available"));
            Release(s);
            return false;
        }
        a.Encoder = a.MakeEncoder();
    }
    VideoEncoder& encoder = *a.Encoder;
    // A run still going is stopped before its tasks are cleared, so the new task starts on an idle
    // encoder.
    if (encoder.working())
        encoder.stop(true);
    encoder.clearTasks();
    a.VideoFileName = chosen;
    const int task = encoder.addTask(QString::number(quintptr(&a)), EncoderInput(a.Video));
    if (task < 0) {
        EncoderFailed(s, encoder.lastError());
        Release(s);
        return false;
    }
    if (encoder.setOutput(task, a.VideoFileName, EncoderOutput(a.Video)) < 0) {
        // The reason is copied before removeTask, so the message does not depend on what that call
        // leaves as the last error.
        const QString reason = encoder.lastError();
        encoder.removeTask(task);
        EncoderFailed(s, reason);
        s.host.showMessage(MessageKind::Warning, s.lang.message({Msg::WarningTheVideoFileCould}) + QLatin1Char('\n') + reason);
        Release(s);
        return false;
    }
    s.showProgress(s.mtext(Msg::PressCancelToStopThe), QString(), s.progress.maximum, 0);
    s.progress.since = s.ElapsedTicks(); // the time left counts from here, not from the cloud's placement
    // RunActive goes up before start, because the animation's frame source refuses frames without
    // it. The callbacks below hold the session by reference, so it must outlive the encoder's run.
    s.gen.RunActive = true;
    EncoderEvents events;
    events.readFrame = std::move(readFrame);
    events.progress = [&s](long long frame, long long bytes) { FFEncoderProgress(s, frame, bytes); };
    events.terminate = [&s](int task, bool finished, bool exception) { FFEncoderTerminate(s, task, finished, exception); };
    events.log = [&s](int level, const QString& message) { FFLogLog(s, level, message); };
    encoder.start(std::move(events));
    return true;
}

int FFFIAReadFrameCanvas(Session& s, QImage& canvas)
{
    AnimationState& a = s.anim;
    if (!s.gen.RunActive || !a.Recording)
        return -1;
    // At least 1, to keep the percentage below from dividing by zero.
    const int count = std::max(1, s.gen.PlacedCount);
    if (a.Is3DAnimation) {
        if (!a.DepthRecordingActive)
            return -1;
        const double sum = RenderDepthFrame(s, a.DepthFrame);
        a.LastSum = sum;
        s.progress.value = RoundHalfEven(sum * 100 / count);
        s.host.showProgress(s.progress);
        // The frame whose sum reaches the word count is still handed out; the next request then
        // finds the flag down and ends the input.
        if (sum >= s.gen.PlacedCount)
            a.DepthRecordingActive = false;
        ++a.DepthFrame;
        canvas = a.VideoFrame;
        return 0;
    }
    const int N = a.HalfCycle;
    // The counter runs from 0 to 2N. With N = 50 that is 101 frames but 99 renderings, as requests
    // 50 and 100 hand out the pictures of 49 and 99 again.
    if (a.FrameCounter >= 2 * N + 1)
        return -1;
    // frames N and 2N repeat the picture before them
    if (a.FrameCounter != N && a.FrameCounter != 2 * N) {
        a.Amplitude = FlatAmplitude(a.FrameCounter, N);
        RenderFlatFrame(s);
    }
    s.progress.value = a.FrameCounter;
    s.host.showProgress(s.progress);
    canvas = a.VideoFrame;
    ++a.FrameCounter;
    return 0;
}

void FFEncoderProgress(Session& s, long long frameNumber, long long bytes)
{
    QString label;
    // Here a megabyte is 1000 kB of 1024 bytes, so the two forms meet without a jump: 1024000
    // bytes is 1000 kB and reads 1.0 MB.
    if (bytes / 1024.0 < 1000)
        label = QString::asprintf("%s: %s %lld; %s %d kB", qPrintable(s.mtext(Msg::Progress_96)), qPrintable(s.mtext(Msg::Frame)), frameNumber,
                                  qPrintable(s.mtext(Msg::Size)), RoundHalfEven(bytes / 1024.0));
    else
        label = QString::asprintf("%s: %s %lld; %s %3.1f MB", qPrintable(s.mtext(Msg::Progress_96)), qPrintable(s.mtext(Msg::Frame)), frameNumber,
                                  qPrintable(s.mtext(Msg::Size)), bytes / 1024000.0);
    s.progress.label = label;
    if (s.progress.visible)
        s.host.showProgress(s.progress);
}

void FFEncoderTerminate(Session& s, int taskIndex, bool finished, bool exception)
{
    AnimationState& a = s.anim;
    // A negative index ends the recording as a whole and cleans up; the exception message further
    // down is given for any index.
    if (taskIndex < 0) {
        // RunActive tells a completed run from a cancelled one here, so it has to be read before
        // Release lowers it.
        if (finished && !exception) {
            // the time left is over either way: a cancelled recording ends at "Ready"
            if (s.gen.RunActive)
                s.setStatus(s.form.text(Ctl::StatusPanel) + QStringLiteral(" [") + s.mtext(Msg::VideoCompleted) + QStringLiteral("]"));
            else
                s.setStatusReady();
            s.LogActivity(QStringLiteral("Video saved: ") + a.VideoFileName);
        }
        s.hideProgress();
        Release(s);
        ShowAnimationView(s, false);
        a.VideoFrame = QImage();
        a.Sprites.clear();
    }
    if (exception) {
        const QString reason = a.Encoder ? a.Encoder->lastError() : QString();
        EncoderFailed(s, reason);
        s.host.showMessage(MessageKind::Warning, s.lang.message({Msg::WarningTheVideoFileCould}) + (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
    }
}

void FFLogLog(Session& s, int level, const QString& message)
{
    Q_UNUSED(level);
    if (s.prefs.ImAnAdmin)
        s.LogActivity(QStringLiteral("FFMPEG message: ") + message);
}

void FFMPEGClose(Session& s)
{
    AnimationState& a = s.anim;
    if (!a.Encoder)
        return;
    // Remembered before stop, because the encoder's end can pass through FFEncoderTerminate and
    // Release, which lower Recording. RunActive goes down first so that a frame request arriving
    // meanwhile ends the input.
    const bool wasRecording = a.Recording;
    s.gen.RunActive = false;
    a.Encoder->stop(true);
    if (wasRecording) {
        a.Recording = false;
        s.LogActivity(QStringLiteral("Video stopped: ") + a.VideoFileName);
    }
    a.Encoder.reset();
}

void SelectVideoCodec(Session& s)
{
    // The save dialog takes the codec's filter when it opens; nothing else follows the list.
    Q_UNUSED(s);
}
