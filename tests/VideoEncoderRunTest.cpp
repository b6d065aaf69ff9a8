// The video encoder's runs: stopping them, destroying the encoder midway, the starting thread's
// events between frames, one task after another.

#include "PartFiles.h"
#include "VideoEncoderTestSupport.h"

#include <QFile>
#include <QObject>
#include <gtest/gtest.h>

using namespace videotest;

TEST(VideoEncoder, StopAndWaitClosesTheFileAndEndsTheEvents)
{
    for (bool inReadFrame : {false, true}) {
        SCOPED_TRACE(inReadFrame ? "from readFrame" : "from progress");
        Recording r;
        r.frames = 1000;
        ASSERT_GE(r.open(QStringLiteral("stopped.mp4"), QStringLiteral("libx264rgb")), 0);
        bool stopped = false;
        int deliveredAtStop = 0;
        auto stop = [&] {
            r.encoder->stop(true);
            stopped = true;
            deliveredAtStop = r.delivered;
            EXPECT_FALSE(r.encoder->working());
            r.loop.quit();
        };
        if (inReadFrame) {
            r.draw = [&](QImage& f, int i) {
                if (i == 6)
                    stop(); // this frame comes after the stop: it is not written
                DrawScene(f, i);
                return 0;
            };
        } else {
            r.onProgress = [&](long long n) {
                if (n == 4)
                    stop();
            };
        }
        r.run();
        ASSERT_TRUE(stopped);
        EXPECT_EQ(r.terminates, 0);
        const int eventsBefore = int(r.progress.size()) + int(r.log.size());
        EXPECT_EQ(r.drainEvents(), 0);
        EXPECT_EQ(int(r.progress.size()) + int(r.log.size()), eventsBefore);
        EXPECT_EQ(ProbeVideo(r.file).frames, inReadFrame ? 6 : deliveredAtStop);
        EXPECT_TRUE(r.encoder->lastError().isEmpty());
    }
}

TEST(VideoEncoder, StopWithoutWaitFinishesWithTheFramesDelivered)
{
    Recording r;
    r.frames = 1000;
    ASSERT_GE(r.open(QStringLiteral("stopped.mov"), QStringLiteral("prores")), 0);
    int deliveredAtStop = -1;
    r.onProgress = [&](long long n) {
        if (n == 3) {
            r.encoder->stop(false);
            deliveredAtStop = r.delivered;
            EXPECT_TRUE(r.encoder->working());
        }
    };
    r.run();
    EXPECT_EQ(r.terminates, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.delivered, deliveredAtStop); // no frame was asked for after the stop
    EXPECT_EQ(int(r.progress.size()), deliveredAtStop);
    EXPECT_EQ(ProbeVideo(r.file).frames, deliveredAtStop);
}

TEST(VideoEncoder, DestroyingTheEncoderMidwayFinishesTheFileQuietly)
{
    Recording r;
    r.frames = 1000;
    ASSERT_GE(r.open(QStringLiteral("dropped.avi"), QStringLiteral("libxvid")), 0);
    int deliveredAtStop = -1;
    r.onProgress = [&](long long n) {
        if (n == 5) {
            deliveredAtStop = r.delivered;
            r.encoder.reset(); // inside the encoder's own event
            r.loop.quit();
        }
    };
    r.run();
    EXPECT_EQ(r.drainEvents(), 0);
    EXPECT_EQ(r.terminates, 0);
    EXPECT_EQ(ProbeVideo(r.file).frames, deliveredAtStop);
}

TEST(VideoEncoder, StoppingAndDestroyingIdleEncodersIsHarmless)
{
    Recording r;
    r.encoder->stop(false);
    r.encoder->stop(true);
    EXPECT_FALSE(r.encoder->working());
    // A task opened but never started: its part holds no video and goes with the encoder; the
    // target's name is never taken.
    ASSERT_GE(r.open(QStringLiteral("unused.mp4"), QStringLiteral("libx264rgb")), 0);
    EXPECT_FALSE(QFile::exists(r.file));
    EXPECT_EQ(PartsBeside(r.file).size(), 1);
    r.encoder.reset();
    EXPECT_FALSE(QFile::exists(r.file));
    EXPECT_TRUE(PartsBeside(r.file).isEmpty());
    // Removed and cleared tasks too.
    r.encoder = MakeFfmpegEncoder();
    ASSERT_GE(r.open(QStringLiteral("removed.flv"), QStringLiteral("flashsv")), 0);
    r.encoder->removeTask(0);
    EXPECT_FALSE(QFile::exists(r.file));
    ASSERT_GE(r.open(QStringLiteral("cleared.flv"), QStringLiteral("flashsv")), 0);
    r.encoder->clearTasks();
    EXPECT_FALSE(QFile::exists(r.file));
    EXPECT_TRUE(PartsBeside(r.file).isEmpty());
    // Nothing to encode: the run ends at once, with the reason.
    r.run();
    EXPECT_EQ(r.terminates, 1);
    EXPECT_TRUE(r.exception);
    EXPECT_FALSE(r.encoder->lastError().isEmpty());
}

// The frame handler is one queued call per frame: the thread's own events come in between.
TEST(VideoEncoder, TheStartingThreadsEventsRunBetweenFrames)
{
    Recording r;
    r.frames = 12;
    ASSERT_GE(r.open(QStringLiteral("between.flv"), QStringLiteral("flashsv")), 0);
    std::vector<int> markersSeenAt; // readFrame's frame index when each marker ran
    QObject context;
    r.draw = [&](QImage& f, int i) {
        QMetaObject::invokeMethod(&context, [&, i] { markersSeenAt.push_back(i); }, Qt::QueuedConnection);
        DrawScene(f, i);
        return 0;
    };
    r.run();
    ASSERT_EQ(markersSeenAt.size(), 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(markersSeenAt[size_t(i)], i) << "the marker of frame " << i << " waited for another frame";
}

TEST(VideoEncoder, RunsOneTaskAfterAnotherAndStartsAgainFromTheEnd)
{
    Recording r;
    const QString input = QStringLiteral("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 320x180");
    const QString output = QStringLiteral("-c:v libx264rgb -r 30/1 -s 320x180 -vsync -1");
    ASSERT_EQ(r.encoder->addTask("1", input), 0);
    ASSERT_EQ(r.encoder->addTask("2", input), 1);
    ASSERT_GE(r.encoder->setOutput(0, r.path("first.mp4"), output), 0);
    ASSERT_GE(r.encoder->setOutput(1, r.path("second.mp4"), output), 0);
    // Each task's input ends with its own -1: 4 frames, then 6.
    int calls = 0;
    r.frames = 1000;
    r.draw = [&](QImage& f, int i) {
        ++calls;
        if (calls == 5 || calls == 12)
            return -1;
        DrawScene(f, i);
        return 0;
    };
    // The terminate handler starts the next encoding with the same encoder.
    EncoderEvents events = r.events();
    events.terminate = [&, terminate = events.terminate](int task, bool finished, bool exception) {
        terminate(task, finished, exception);
        EXPECT_FALSE(r.encoder->working());
        ASSERT_EQ(r.encoder->addTask("3", input), 0);
        ASSERT_GE(r.encoder->setOutput(0, r.path("third.mp4"), output), 0);
        r.frames = r.delivered + 3;
        r.encoder->start(r.events());
        EXPECT_TRUE(r.encoder->working());
    };
    r.encoder->start(events);
    r.wait(1);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.delivered, 10);
    EXPECT_EQ(ProbeVideo(r.path("first.mp4")).frames, 4);
    EXPECT_EQ(ProbeVideo(r.path("second.mp4")).frames, 6);
    r.wait(2);
    EXPECT_EQ(r.terminates, 2);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(ProbeVideo(r.path("third.mp4")).frames, 3);
}
