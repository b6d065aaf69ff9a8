// Recording the animation: the refusals, the option strings, the proposed file name, and real
// videos of the test Lexait read back with ffprobe (every codec, cancelled, 3D, closed window).
#include "PartFiles.h"
#include "TestSupport.h"
#include "VideoEncoderTestSupport.h"

#include "animation/AnimationPlayer.h"
#include "animation/VideoRates.h"
#include "animation/VideoRecording.h"
#include "shell/StatusBarTexts.h"
#include "animation/VideoSizes.h"
#include "interactive/GrowthRecording.h"
#include "shell/ProgramStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

using videotest::ProbeVideo;

namespace {

// The test Lexait made at the smallest 4:3 video size (272 x 204), with the FFmpeg encoder.
void MakeVideoLexait(TestSession& t, int vidBar = 10)
{
    // Each value is followed by an explicit run of its control's handler, the video type before
    // the size. The size assertions below return only from this helper when they fail: the calling
    // test carries on, but MakeEncoder is then not set.
    Session& s = t.s();
    s.form.setValue(Ctl::VideoTypeCombo, 0);
    RunControlHandler(s, Ctl::VideoTypeCombo);
    s.form.setValue(Ctl::VideoSizesCombo, 0);
    RunControlHandler(s, Ctl::VideoSizesCombo);
    MakeLexait(t, {{Ctl::CBUseVidSize, 1}, {Ctl::VidBar, vidBar}});
    ASSERT_EQ(s.canvas.CanvasWidth, 272);
    ASSERT_EQ(s.canvas.CanvasHeight, 204);
    s.anim.MakeEncoder = MakeFfmpegEncoder;
}

// Runs the event loop until the recording has ended; `step` is called between events.
void WaitForRecording(Session& s, const std::function<void()>& step = {})
{
    // The deadline of 120 seconds turns a recording that hangs into a failed assertion instead of
    // an endless loop. Since `step` runs after a slice of events, it can be called once more when
    // the recording has ended within that slice.
    QElapsedTimer clock;
    clock.start();
    while (s.anim.Recording && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (step)
            step();
    }
    ASSERT_FALSE(s.anim.Recording);
}

// Queues the path as the answer of the file dialog, then starts the recording, which goes on in
// the event loop after this returns. The returned path is the queued one; the video may be written
// under another extension.
QString Record(TestSession& t, const QString& name)
{
    const QString file = t.dir.path() + QLatin1Char('/') + name;
    t.host.files.push_back(file);
    RecordAnimation(t.s());
    return file;
}

} // namespace

TEST(VideoRecording, OptionStringsAndBitrates)
{
    EXPECT_EQ(EncoderInputOptions(30, 1600, 900), "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900");
    const struct {
        const char* codec;
        int bitIndex;
        const char* options;
    } cases[] = {
        {"libx264rgb", 0, "-c:v libx264rgb -r 30/1 -s 1600x900 -vsync -1"},
        {"prores", 0, "-c:v prores -r 30/1 -s 1600x900 -vsync -1"},
        {"flashsv", 0, "-c:v flashsv -r 30/1 -s 1600x900 -vsync -1"},
        {"libxvid", 0, "-c:v libxvid -r 30/1 -s 1600x900 -b:v 2000k -vsync -1"},
        {"libxvid", 1, "-c:v libxvid -r 30/1 -s 1600x900 -b:v 100k -vsync -1"},
        {"libx264rgb", 7, "-c:v libx264rgb -r 30/1 -s 1600x900 -b:v 2000k -vsync -1"},
        {"prores", 4, "-c:v prores -r 30/1 -s 1600x900 -b:v 750k -vsync -1"},
        // the codecs for sharing: 4:2:0 colour, the index first, a bitrate by the size; a GIF
        // at most 800 pixels wide and 20 frames a second
        {"libx264", 0, "-c:v libx264 -r 30/1 -s 1600x900 -pix_fmt yuv420p -movflags +faststart -b:v 4320k -vsync -1"},
        {"libx264", 7, "-c:v libx264 -r 30/1 -s 1600x900 -pix_fmt yuv420p -movflags +faststart -b:v 2000k -vsync -1"},
        {"libvpx-vp9", 0, "-c:v libvpx-vp9 -r 30/1 -s 1600x900 -pix_fmt yuv420p -b:v 3024k -vsync -1"},
        {"gif", 0, "-c:v gif -r 30/2 -s 800x450 -vsync -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncoderOutputOptions(QLatin1String(c.codec), 30, 1600, 900, c.bitIndex), QLatin1String(c.options));
    EXPECT_EQ(VideoCodecOfExtension(".MOV"), 2);
    EXPECT_EQ(VideoCodecOfExtension(".mkv"), -1);
    // an .mp4 alone is the RGB H.264; the web's is chosen in the list
    EXPECT_EQ(VideoCodecOfExtension(".mp4"), 0);
    EXPECT_EQ(VideoCodecOfExtension(".webm"), 5);
    EXPECT_EQ(VideoCodecOfExtension(".gif"), 6);
    EXPECT_STREQ(VideoCodecAt(0).filter, "H.264 video files (*.mp4)");
    EXPECT_STREQ(VideoCodecAt(kWebVideoCodec).item, "H.264 for the web  (*.mp4)");
}

TEST(VideoRecording, ProposedNameTakesTheFirstFreeNumber)
{
    QTemporaryDir desktop;
    EXPECT_EQ(ProposedVideoName(desktop.path(), ".mp4"), desktop.path() + "/Verbolith Animation.mp4");
    for (const char* name : {"/Verbolith Animation.mp4", "/Verbolith Animation_1.mp4"}) {
        QFile f(desktop.path() + name);
        f.open(QIODevice::WriteOnly);
    }
    EXPECT_EQ(ProposedVideoName(desktop.path(), ".mp4"), desktop.path() + "/Verbolith Animation_2.mp4");
    EXPECT_EQ(ProposedVideoName(desktop.path(), ".avi"), desktop.path() + "/Verbolith Animation.avi");

    // without a desktop the dialog opens in the save folder, with a name free there
    TestSession t;
    Session& s = t.s();
    ASSERT_FALSE(QFileInfo(s.folders.Desktop).isDir());
    QDir().mkpath(s.folders.SaveFolder);
    QFile taken(s.folders.SaveFolder + "/Verbolith Animation.gif");
    taken.open(QIODevice::WriteOnly);
    taken.close();
    s.form.setValue(Ctl::CodecCombo, 6);
    ChooseVideoFile(s);
    ASSERT_FALSE(t.host.requests.empty());
    EXPECT_EQ(t.host.requests.back().folder, s.folders.SaveFolder);
    EXPECT_EQ(t.host.requests.back().fileName, "Verbolith Animation_1.gif");
    EXPECT_EQ(t.host.requests.back().filters, QStringList{"Animated GIF files (*.gif)"});
}

TEST(VideoRecording, Refusals)
{
    TestSession t;
    Session& s = t.s();
    // nothing made yet, but the canvas is of the video size
    s.canvas.CanvasWidth = s.VideoWidth;
    s.canvas.CanvasHeight = s.VideoHeight;
    RecordAnimation(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::ThereIsNothingToAnimate)));

    MakeLexait(t); // the smallest paper, not the video size
    RecordAnimation(s);
    EXPECT_EQ(t.host.messages.last(), s.lang.message({Msg::ToCreateAVideoOf, Msg::PleaseRecreateYourWordCloud}));

    s.form.setChecked(Ctl::SWPicture, true);
    RecordAnimation(s);
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::YouCannotMakeAVideo)));
    s.form.setChecked(Ctl::SWPicture, false);

    s.anim.Recording = true;
    RecordAnimation(s);
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::StillEncodingPleaseWaitUntil)));
    s.anim.Recording = false;
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
    EXPECT_FALSE(s.gen.RunActive);
}

TEST(VideoRecording, EveryCodecHoldsTheWholeFlatCycle)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    const struct {
        int codec;
        const char* name;
        const char* probed;
    } cases[] = {{0, ".mp4", "h264"}, {1, ".avi", "mpeg4"}, {2, ".mov", "prores"}, {3, ".flv", "flashsv"}};
    for (const auto& c : cases) {
        s.form.setValue(Ctl::CodecCombo, c.codec);
        s.form.setValue(Ctl::DynamicCombo, 7);
        RunControlHandler(s, Ctl::DynamicCombo);
        const QString file = Record(t, QStringLiteral("chosen.txt"));
        ASSERT_TRUE(s.anim.Recording) << t.host.logLines.join('\n').toStdString();
        EXPECT_FALSE(s.form.enabled(Ctl::VidBar));
        WaitForRecording(s);
        // the extension follows the codec, whatever the dialog said
        const QString written = t.dir.path() + QStringLiteral("/chosen") + QLatin1String(c.name);
        EXPECT_FALSE(QFileInfo::exists(file));
        const videotest::Probe probe = ProbeVideo(written);
        EXPECT_EQ(probe.codec, c.probed);
        EXPECT_EQ(probe.width, 272);
        EXPECT_EQ(probe.height, 204);
        EXPECT_EQ(probe.frames, 177) << c.name; // 2N + 1 with N = 88
        EXPECT_TRUE(s.form.text(Ctl::StatusPanel).endsWith(" [" + s.mtext(Msg::VideoCompleted) + "]"));
        EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
        EXPECT_FALSE(s.gen.RunActive);
        EXPECT_EQ(s.form.text(Ctl::DynaBtn), s.itext(Ui::PlayAnimation));
    }
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
}

TEST(VideoRecording, CancelKeepsThePlayableFramesAndASecondRecordIsRefused)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    // an older video of the name stays whole until the new one is complete
    const QByteArray older("an older video");
    t.writeFile("cancelled.mp4", older);
    t.writeFile("none.mp4", older);
    const QString file = Record(t, "cancelled.mp4");
    ASSERT_TRUE(s.anim.Recording);
    RecordAnimation(s); // still encoding
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::StillEncodingPleaseWaitUntil)));
    int delivered = -1;
    WaitForRecording(s, [&] {
        if (delivered < 0 && s.anim.FrameCounter >= 40) {
            delivered = s.anim.FrameCounter;
            EXPECT_EQ(ReadAll(file), older); // the new video grows beside it
            EXPECT_EQ(PartsBeside(file).size(), 1);
            s.setStatus(QStringLiteral("ETA: 02:44"));
            s.gen.RunActive = false; // the popup's Cancel
        }
    });
    ASSERT_GT(delivered, 0);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready)); // no time left stays behind
    EXPECT_EQ(ProbeVideo(file).frames, delivered);
    EXPECT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(PartsBeside(file).isEmpty());

    // Cancel before the first frame: no video, no message, the older file as it was
    const QString none = Record(t, "none.mp4");
    s.gen.RunActive = false;
    WaitForRecording(s);
    EXPECT_EQ(ReadAll(none), older);
    EXPECT_TRUE(PartsBeside(none).isEmpty());
    EXPECT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
}

// The estimate of the time left counts from the start of the recording, however long ago the
// cloud was placed.
TEST(VideoRecording, TimeLeftCountsFromTheStartOfTheRecording)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    s.gen.PlacementStart = s.ElapsedTicks() - 3600 * 1000; // the cloud was made an hour ago
    Record(t, "eta.mp4");
    QString eta;
    WaitForRecording(s, [&] {
        if (eta.isEmpty() && s.progress.value >= 20) {
            ShowEstimatedTime(s);
            eta = s.form.text(Ctl::StatusPanel);
        }
    });
    // 20 of 177 frames in a few seconds at most: well under a minute left
    EXPECT_TRUE(eta.startsWith(QStringLiteral("ETA: 00:"))) << eta.toStdString();
}

TEST(VideoRecording, SatellitesAreRecordedUntilAllHaveArrived)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t, 4);
    s.form.setValue(Ctl::DynamicCombo, 65);
    RunControlHandler(s, Ctl::DynamicCombo);
    s.form.setValue(Ctl::CodecCombo, 2);
    const QString file = Record(t, "satellites.mov");
    ASSERT_TRUE(s.anim.Recording);
    EXPECT_EQ(s.progress.maximum, 100);
    WaitForRecording(s);
    // The 4 is the VidBar value given to MakeVideoLexait. With a rate of 30 this makes T = 30 * 4
    // / 2 = 60, and 60 to 63 frames are accepted, since the recording ends when the satellites
    // have arrived and not at a fixed count.
    const int T = s.form.value(Ctl::FrateBar) * 4 / 2;
    const int frames = ProbeVideo(file).frames;
    EXPECT_GE(frames, T);
    EXPECT_LE(frames, T + 3);
}

TEST(VideoRecording, EncoderFailuresAreReportedAndReleaseTheControls)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    Record(t, t.dir.path() + "/no/such/folder/x.mp4");
    EXPECT_FALSE(s.anim.Recording);
    ASSERT_FALSE(t.host.messages.isEmpty());
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::WarningTheVideoFileCould)));
    EXPECT_TRUE(t.host.logLines.last().contains("Encoder error: "));
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
    EXPECT_FALSE(s.gen.RunActive);

    // no encoder at all
    s.anim.MakeEncoder = nullptr;
    s.anim.Encoder.reset();
    Record(t, "x.mp4");
    EXPECT_FALSE(s.anim.Recording);
    EXPECT_TRUE(t.host.logLines.last().contains("Encoder error: "));

    // a disk that fills up while encoding
    s.anim.MakeEncoder = MakeFfmpegEncoder;
    const int before = int(t.host.messages.size());
    {
        FileSizeLimit limit(20000);
        s.form.setValue(Ctl::CodecCombo, 1);
        const QString file = Record(t, "full.avi");
        WaitForRecording(s);
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    ASSERT_EQ(t.host.messages.size(), before + 1);
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::WarningTheVideoFileCould)));
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
}

TEST(VideoRecording, ClosingTheProgramFinishesTheVideo)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    const QString file = Record(t, "closed.mp4");
    ASSERT_TRUE(s.anim.Recording);
    QElapsedTimer clock;
    clock.start();
    // Waits for some frames so that there is a video to finish; the time limit keeps a stalled
    // encoder from blocking the test.
    while (s.anim.FrameCounter < 20 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Closing has to finish the file before it returns, as no events are processed after it. Fewer
    // than the 177 frames of a whole cycle shows that the recording was cut short and not run to
    // its end.
    FFMPEGClose(s);
    EXPECT_FALSE(s.anim.Recording);
    const int frames = ProbeVideo(file).frames;
    EXPECT_GE(frames, 20);
    EXPECT_LT(frames, 177);
}

TEST(VideoRecording, AGrowingCloudIsRecordedWordByWord)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    s.form.setValue(Ctl::ProSpeedBar, 10); // a word flies in for one second
    s.form.setValue(Ctl::CodecCombo, 3);
    // RecordGrowth is called directly instead of through Record, so the dialog's answer is queued
    // here. Its extension already fits codec 3.
    t.host.files.push_back(t.dir.path() + "/growth.flv");
    RecordGrowth(s, 3);
    ASSERT_TRUE(s.anim.Recording) << t.host.messages.join('|').toStdString();
    WaitForRecording(s);
    EXPECT_EQ(s.gen.PlacedCount, 3);
    // three words of 30 frames each, and the grown cloud for one more second
    EXPECT_EQ(ProbeVideo(t.dir.path() + "/growth.flv").frames, 3 * 30 + 30);
    EXPECT_TRUE(s.form.enabled(Ctl::VidBar));
    EXPECT_FALSE(s.interactive.RecordingGrowth);
    EXPECT_TRUE(t.host.messages.isEmpty());
}

namespace {
// The top-level boxes of an MP4 file, in order.
QStringList TopLevelBoxes(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    const QByteArray d = f.readAll();
    QStringList boxes;
    for (qsizetype at = 0; at + 8 <= d.size();) {
        const quint32 size = quint32(uchar(d[at])) << 24 | quint32(uchar(d[at + 1])) << 16 | quint32(uchar(d[at + 2])) << 8
                             | quint32(uchar(d[at + 3]));
        boxes << QString::fromLatin1(d.mid(at + 4, 4));
        if (size < 8)
            break;
        at += size;
    }
    return boxes;
}

// The mean difference per channel between two pictures of one size.
double MeanError(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (double(x.width()) * x.height() * 3);
}
} // namespace

TEST(VideoRecording, VideosForSharingPlayEverywhereAndShowTheLexait)
{
    TestSession t;
    Session& s = t.s();
    MakeVideoLexait(t);
    const QImage lexait = s.canvas.ResultBitmap.copy();
    const struct {
        int codec;
        const char* name;
        const char* probed;
        const char* pixFmt;
        int frames;
        double error; // of the first frame against the Lexait
    } cases[] = {
        {kWebVideoCodec, "web.mp4", "h264", "yuv420p", 177, 6},
        {5, "shared.webm", "vp9", "yuv420p", 177, 6},
        // every second frame at 15 a second; the palette keeps the words' colours
        {6, "shared.gif", "gif", "bgra", 89, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.form.setValue(Ctl::CodecCombo, c.codec);
        s.form.setValue(Ctl::DynamicCombo, 7);
        RunControlHandler(s, Ctl::DynamicCombo);
        const QString file = Record(t, QLatin1String(c.name));
        ASSERT_TRUE(s.anim.Recording) << t.host.logLines.join('\n').toStdString();
        WaitForRecording(s);
        const videotest::Probe probe = ProbeVideo(file);
        EXPECT_EQ(probe.codec, c.probed);
        EXPECT_EQ(probe.pixFmt, c.pixFmt);
        EXPECT_EQ(probe.width, 272);
        EXPECT_EQ(probe.height, 204);
        EXPECT_EQ(probe.frames, c.frames);
        const std::vector<QImage> frames = videotest::DecodeFrames(file, QSize(272, 204));
        ASSERT_FALSE(frames.empty());
        EXPECT_LT(MeanError(frames.front(), lexait), c.error);
        EXPECT_LT(MeanError(frames.back(), lexait), c.error);
    }
    // the web's MP4 has its index before the frames: a browser plays it while it loads
    const QStringList boxes = TopLevelBoxes(t.dir.path() + "/web.mp4");
    ASSERT_TRUE(boxes.contains("moov") && boxes.contains("mdat")) << boxes.join(' ').toStdString();
    EXPECT_LT(boxes.indexOf("moov"), boxes.indexOf("mdat")) << boxes.join(' ').toStdString();
    EXPECT_TRUE(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).filter("part").isEmpty());
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
}
