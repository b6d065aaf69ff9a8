// The FFmpeg video encoder: real files written by real encoders, read back with ffprobe/ffmpeg.

#include "EncodingRun.h"
#include "PartFiles.h"
#include "VideoEncoderTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace videotest;

// One row of the codec table: the first fields choose the encoding, the others say what must be
// read back from it. Rows with extra options begin them with a space, which also keeps them apart
// from the extension when PrintTo joins the two.
struct CodecCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* codec;
    const char* extension;
    const char* extra;      // more output options
    const char* probeCodec; // what ffprobe calls it
    const char* pixFmt;     // the pixel format the file holds
    int tolerance;          // of the colours read back
    const char* logged;     // a line FFmpeg logs for it, from the opening on
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes. The Xvid row prints as "libxvid in .avi -b:v 2000k".
void PrintTo(const CodecCase& c, std::ostream* os)
{
    *os << c.codec << " in ." << c.extension << c.extra;
}

// Carries only the parameter. Each test makes its own Recording, so no state passes from one codec
// to the next.
class CodecTest : public ::testing::TestWithParam<CodecCase> {};

// Takes one codec through a whole run, then checks it from three sides: the events and log lines
// that arrived, the stream as ffprobe describes it, and the pixels decoded again.
TEST_P(CodecTest, EncodesEveryFrameDeliveredAsDrawn)
{
    const CodecCase& c = GetParam();
    Recording r;
    ASSERT_GE(r.open(QStringLiteral("video.") + c.extension, c.codec, QLatin1String(c.extra)), 0)
        << qPrintable(r.encoder->lastError());
    // Opening only prepares the task; the encoder counts as working from the start of the run.
    EXPECT_FALSE(r.encoder->working());
    r.run();

    EXPECT_EQ(r.terminates, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.exception) << qPrintable(r.encoder->lastError());
    EXPECT_FALSE(r.encoder->working());
    EXPECT_FALSE(r.offThread);
    EXPECT_EQ(r.progress.size(), 25u);
    EXPECT_TRUE(r.progressCountsUp());
    EXPECT_GT(r.lastBytes, 0);
    // Bounded rather than equal: a container may still add its index or trailer after the last
    // progress event.
    EXPECT_LE(r.lastBytes, QFileInfo(r.file).size());
    // Frames are drawn only a few ahead of the encoder: queued, in the encoder, just written.
    EXPECT_LE(r.maxAhead, int(EncodingRun::kQueuedFrames) + 1);
    // filter() keeps the entries that contain the text, so a size of 1 means the line was logged
    // once, neither missing nor repeated.
    EXPECT_EQ(r.log.filter(QStringLiteral("Encoding 1: ") + c.codec).size(), 1) << qPrintable(r.log.join('\n'));
    EXPECT_EQ(r.log.filter(QStringLiteral("Wrote 25 frames to ") + r.file).size(), 1) << qPrintable(r.log.join('\n'));
    EXPECT_FALSE(r.log.filter(QLatin1String(c.logged)).isEmpty()) << qPrintable(r.log.join('\n'));

    const Probe p = ProbeVideo(r.file);
    EXPECT_EQ(p.codec, c.probeCodec);
    EXPECT_EQ(p.pixFmt, c.pixFmt);
    EXPECT_EQ(p.width, kSize.width());
    EXPECT_EQ(p.height, kSize.height());
    EXPECT_EQ(p.frames, 25);
    if (p.duration >= 0) { // FLV keeps no stream duration
        // 25 frames at 30 a second last 0.8333 s. Had the last frame no duration, the result would
        // be 24 / 30 = 0.8 s, far outside the tolerance of 0.001.
        EXPECT_NEAR(p.duration, 25 / 30.0, 0.001); // every frame lasts 1/30 s, the last one too
    }

    const std::vector<QImage> frames = DecodeFrames(r.file, kSize);
    // Must be an ASSERT: the indices below would run past the end of a shorter vector.
    ASSERT_EQ(frames.size(), 25u);
    // The first, middle and last frames show a shift in the order that the frame count alone would
    // not reveal.
    for (int i : {0, 12, 24})
        ExpectScene(frames[size_t(i)], i, c.tolerance);
}

// The tolerance follows what the encoding loses: 4 for flashsv, 12 for libx264rgb left to its
// default quality, 24 where a bit rate is set or the colour is subsampled. The lambda names the
// tests, as in Codecs/CodecTest.EncodesEveryFrameDeliveredAsDrawn/Xvid.
INSTANTIATE_TEST_SUITE_P(
    Codecs, CodecTest,
    ::testing::Values(CodecCase{"H264Rgb", "libx264rgb", "mp4", "", "h264", "gbrp", 12, "[libx264rgb @"},
                      CodecCase{"H264RgbBitRate", "libx264rgb", "mp4", " -b:v 800k", "h264", "gbrp", 24, "bitrate=800"},
                      CodecCase{"Xvid", "libxvid", "avi", " -b:v 2000k", "mpeg4", "yuv420p", 24, ""},
                      CodecCase{"ProRes", "prores", "mov", "", "prores", "yuv422p10le", 24, "[prores @"},
                      CodecCase{"FlashScreen", "flashsv", "flv", "", "flashsv", "bgr24", 4, ""}),
    [](const ::testing::TestParamInfo<CodecCase>& info) { return std::string(info.param.name); });

// The draw handler gets the picture by reference and may put another in its place. The encoder
// must bring whatever comes back to the output's size and format, even when both change from frame
// to frame.
TEST(VideoEncoder, FramesOfAnotherSizeOrFormatAreConverted)
{
    Recording r;
    ASSERT_GE(r.open(QStringLiteral("mixed.mp4"), QStringLiteral("libx264rgb")), 0) << qPrintable(r.encoder->lastError());
    r.frames = 8;
    r.draw = [](QImage& f, int i) {
        // Eight frames go through the cycle twice, so the step from the untouched picture back to
        // the double-sized one (frame 3 to 4) is covered too. Case 2 is one and a half times the
        // size.
        switch (i % 4) {
        case 0: f = QImage(kSize * 2, QImage::Format_RGB32); break;
        case 1: f = QImage(kSize, QImage::Format_RGB888); break;
        case 2: f = QImage(kSize / 2 * 3, QImage::Format_ARGB32_Premultiplied); break;
        default: break; // the picture handed in
        }
        // Has to follow the switch: a new QImage starts with uninitialised pixels, and anything
        // drawn before would be lost with the replaced picture.
        DrawScene(f, i);
        return 0;
    };
    r.run();
    ASSERT_TRUE(r.finished) << qPrintable(r.encoder->lastError());
    const Probe p = ProbeVideo(r.file);
    EXPECT_EQ(p.width, kSize.width());
    EXPECT_EQ(p.frames, 8);
    const std::vector<QImage> frames = DecodeFrames(r.file, kSize);
    ASSERT_EQ(frames.size(), 8u);
    // 32 is wider than the 12 this codec gets in the table above, because scaling softens the
    // edges of the scene.
    for (int i = 0; i < 8; ++i)
        ExpectScene(frames[size_t(i)], i, 32);
}

// Encoders that hold frames back must be drained when the input ends, or the last frames would be
// missing from the file. Each case ends after a handful of frames, where such a loss shows at
// once.
TEST(VideoEncoder, InputEndingEarlyKeepsExactlyTheFramesDelivered)
{
    struct Case {
        const char* codec;
        const char* file;
        int frames;
    };
    // One frame is the edge of the encoders that hold frames back (x264's B-frames, ProRes threads).
    const Case cases[] = {{"libx264rgb", "one.mp4", 1}, {"prores", "two.mov", 2}, {"libxvid", "seven.avi", 7},
                          {"flashsv", "three.flv", 3}};
    for (const Case& c : cases) {
        Recording r;
        r.frames = c.frames;
        ASSERT_GE(r.open(c.file, c.codec), 0) << qPrintable(r.encoder->lastError());
        r.run();
        EXPECT_TRUE(r.finished) << c.file;
        EXPECT_EQ(r.delivered, c.frames);
        EXPECT_EQ(ProbeVideo(r.file).frames, c.frames) << c.file;
    }
}

TEST(VideoEncoder, NoFrameLeavesNoFile)
{
    Recording r;
    r.frames = 0;
    ASSERT_GE(r.open(QStringLiteral("empty.mp4"), QStringLiteral("libx264rgb")), 0);
    ASSERT_EQ(PartsBeside(r.file).size(), 1); // opened with its header, beside the target
    r.run();
    EXPECT_EQ(r.terminates, 1);
    // Neither finished nor an exception: a run without frames is a third outcome, and lastError
    // stays empty for it.
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.exception);
    EXPECT_TRUE(r.progress.empty());
    EXPECT_FALSE(QFile::exists(r.file));
    EXPECT_TRUE(PartsBeside(r.file).isEmpty());
    EXPECT_TRUE(r.encoder->lastError().isEmpty()) << qPrintable(r.encoder->lastError());
}

// Each of these outputs must be refused by setOutput itself, before any run, with a reason that
// names the culprit and with no file left at the target.
TEST(VideoEncoder, BadOutputsFailWhenSetWithTheReason)
{
    struct Case {
        const char* file;
        const char* options;
        const char* named; // the reason names this
    };
    const Case cases[] = {
        {"missing/video.mp4", "-c:v libx264rgb -r 30/1 -s 320x180", "No such file or directory"},
        {"video.mp4", "-c:v nosuchcodec -r 30/1 -s 320x180", "nosuchcodec"},
        {"video.mp4", "-c:v libx264rgb -r 30/1 -s 320x180 -crf 20", "-crf"},
        {"video.mp4", "-c:v libx264rgb -r 30/1 -s 0x0", "0x0"},
        {"video.mp4", "-c:v libx264rgb -r 30/1 -s 99999x99999", "99999x99999"},
        {"video.mp4", "-c:v flashsv -r 30/1 -s 320x180", "cannot hold flashsv"},
        {"video.nosuchcontainer", "-c:v libx264rgb -r 30/1 -s 320x180", "No container"},
        {"video.mp4", "-f nosuchcontainer -c:v libx264rgb -r 30/1 -s 320x180", "No container"},
        {"video.mp4", "-c:v libx264rgb -pix_fmt yuv420p -r 30/1 -s 320x180", "yuv420p"},
        // FFmpeg's own complaint completes the reason.
        {"video.avi", "-c:v mpeg4 -r 100000/1 -s 320x180", "the maximum admitted value for the timebase denominator is 65535"},
    };
    for (const Case& c : cases) {
        Recording r;
        // The input options are good in every case, so a failure below can only come from the
        // output.
        const int task = r.encoder->addTask("7", "-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 320x180");
        ASSERT_GE(task, 0);
        const QString file = r.path(c.file);
        EXPECT_LT(r.encoder->setOutput(task, file, c.options), 0) << c.options;
        const QString error = r.encoder->lastError();
        EXPECT_TRUE(error.contains(QLatin1String(c.named))) << c.file << " " << c.options << " -> " << qPrintable(error);
        EXPECT_FALSE(QFile::exists(file)) << c.file << " " << c.options;
    }
    // The reason for a folder that is missing names the file too.
    Recording r;
    EXPECT_LT(r.open(QStringLiteral("missing/video.mp4"), QStringLiteral("libxvid")), 0);
    // Compared in full, unlike the cases above: the message holds the target's path, then the
    // system's reason.
    EXPECT_EQ(r.encoder->lastError(), QStringLiteral("Could not open %1: No such file or directory").arg(r.file));
}

TEST(VideoEncoder, ReadOnlyFolderFailsWhenSet)
{
    // Root is not bound by the permission bits, so the open would succeed and the test would fail
    // for no fault of the encoder.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    Recording r;
    QDir(r.dir.path()).mkdir("locked");
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QFile::setPermissions(r.path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_LT(r.open(QStringLiteral("locked/video.mov"), QStringLiteral("prores")), 0);
    EXPECT_TRUE(r.encoder->lastError().contains(QLatin1String("Permission denied"))) << qPrintable(r.encoder->lastError());
    // Gives the write permission back, so that anything inside can be deleted with the temporary
    // folder.
    QFile::setPermissions(r.path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(VideoEncoder, BadInputsFailWhenAdded)
{
    auto encoder = MakeFfmpegEncoder();
    // In turn: an unknown option, another input format, another input type, and a size without a
    // height.
    for (const char* options : {"-f frameinput -bogus 2 -s 320x180", "-f dshow -s 320x180", "-input_type screen",
                                "-f frameinput -r 30/1 -s 320"}) {
        EXPECT_LT(encoder->addTask("1", options), 0) << options;
        EXPECT_FALSE(encoder->lastError().isEmpty()) << options;
    }
    // Every addTask above was refused, so index 0 names no task.
    EXPECT_LT(encoder->setOutput(0, "/tmp/x.mp4", "-c:v libx264rgb"), 0); // no such task
}

// Encodes the same noise at two bit rates and compares the file sizes, which shows that -b:v
// reaches the encoder.
TEST(VideoEncoder, BitRateSetsTheSizeOfXvidVideos)
{
    long long sizes[2] = {};
    const char* rates[2] = {" -b:v 100k", " -b:v 4000k"};
    for (int k = 0; k < 2; ++k) {
        Recording r;
        r.frames = 30;
        // Seeded anew with the same number in each round, so both files hold the same pictures and
        // differ only by the rate.
        QRandomGenerator random(7);
        r.draw = [&random](QImage& f, int) { DrawNoise(f, random, 40); return 0; };
        ASSERT_GE(r.open(QStringLiteral("noise.avi"), QStringLiteral("libxvid"), rates[k]), 0);
        r.run();
        ASSERT_TRUE(r.finished) << qPrintable(r.encoder->lastError());
        sizes[k] = QFileInfo(r.file).size();
    }
    // The rates are 40 times apart, but only a factor of 3 is asked for, since the quantiser's
    // range keeps an encoder from following extreme rates exactly.
    EXPECT_LT(sizes[0] * 3, sizes[1]) << sizes[0] << " " << sizes[1];
}

TEST(VideoEncoder, FullDiskEndsTheRunWithTheReasonAndKeepsTheOldVideo)
{
    Recording r;
    // Noise hardly compresses, so the 200 KiB limit is reached long before 400 frames.
    r.frames = 400;
    QRandomGenerator random(3);
    r.draw = [&random](QImage& f, int) { DrawNoise(f, random); return 0; };
    const QByteArray old("the video recorded before");
    {
        QFile f(r.path(QStringLiteral("full.flv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    }
    ASSERT_GE(r.open(QStringLiteral("full.flv"), QStringLiteral("flashsv")), 0);
    {
        // Set after the open and lifted at the closing brace, so it covers the run alone and not
        // the checks that follow.
        FileSizeLimit limit(200 * 1024);
        r.run();
    }
    EXPECT_EQ(r.terminates, 1);
    EXPECT_FALSE(r.finished);
    EXPECT_TRUE(r.exception);
    EXPECT_LT(r.delivered, 400); // no frame was asked for once writing failed...
    EXPECT_EQ(r.drainEvents(), 0); // ...nor later
    EXPECT_TRUE(r.encoder->lastError().contains(QLatin1String("File too large"))) << qPrintable(r.encoder->lastError());
    // The message must name the target the caller chose, not the part file that was being written.
    EXPECT_TRUE(r.encoder->lastError().contains(r.file)) << qPrintable(r.encoder->lastError());
    EXPECT_TRUE(r.log.filter(QLatin1String("File too large")).size() >= 1);
    QFile kept(r.file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_TRUE(PartsBeside(r.file).isEmpty());
    EXPECT_FALSE(r.encoder->working());
}

// /dev/full is a character device on which every write fails with "No space left on device". A
// link to it stands at the target's name, so the encoder meets the error while opening or while
// running.
TEST(VideoEncoder, WritingIntoAFullDeviceFailsAndSparesTheDevice)
{
    struct stat device {};
    if (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode))
        GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* file;
        const char* codec;
        bool opens; // MP4's header is written through at once, FLV's stays buffered
    };
    for (const Case& c : {Case{"full.mp4", "libx264rgb", false}, Case{"full.flv", "flashsv", true}}) {
        Recording r;
        r.frames = 60;
        QRandomGenerator random(5);
        r.draw = [&random](QImage& f, int) { DrawNoise(f, random); return 0; };
        ASSERT_TRUE(QFile::link("/dev/full", r.path(c.file)));
        const int opened = r.open(c.file, c.codec);
        EXPECT_EQ(opened >= 0, c.opens) << c.file << ": " << qPrintable(r.encoder->lastError());
        if (opened >= 0) {
            r.run();
            EXPECT_EQ(r.terminates, 1);
            EXPECT_TRUE(r.exception);
            EXPECT_FALSE(r.finished);
            EXPECT_LT(r.delivered, 60);
        }
        EXPECT_TRUE(r.encoder->lastError().contains(QLatin1String("No space left on device"))) << qPrintable(r.encoder->lastError());
        // Cleaning up after the failure must not follow the link and delete the device itself.
        // Only a process with root's rights could do that, so the check tells most there.
        struct stat after {};
        EXPECT_TRUE(stat("/dev/full", &after) == 0 && S_ISCHR(after.st_mode)) << "the device was removed";
    }
}

// yuv420p keeps one colour sample for each 2x2 block of pixels, so both sides must be even:
// 321x181 becomes 320x180, and the log says so once.
TEST(VideoEncoder, OddSizesAreEvenedForSubsampledColour)
{
    Recording r;
    r.frames = 5;
    ASSERT_GE(r.open(QStringLiteral("odd.avi"), QStringLiteral("libxvid"), QString(), QSize(321, 181)), 0)
        << qPrintable(r.encoder->lastError());
    r.run();
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.log.filter(QLatin1String("321x181 is encoded as 320x180")).size(), 1) << qPrintable(r.log.join('\n'));
    const Probe p = ProbeVideo(r.file);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
    EXPECT_EQ(p.frames, 5);
    // Sizes the colour format takes are kept as they are.
    Recording rgb;
    // libx264rgb has a full sample for every pixel, so the same odd size goes through unchanged.
    rgb.frames = 2;
    ASSERT_GE(rgb.open(QStringLiteral("odd.mp4"), QStringLiteral("libx264rgb"), QString(), QSize(321, 181)), 0);
    rgb.run();
    EXPECT_EQ(ProbeVideo(rgb.file).width, 321);
}

// stop(true) from either handler, midway: it returns with the file closed, holding the frames
// delivered so far, and nothing arrives after it.
