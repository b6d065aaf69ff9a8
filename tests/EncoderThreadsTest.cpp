// The encoders' threads and lookahead stay within what a recording needs, whatever the machine:
// x264 writes the settings it ran with into the video, so a real file shows them.

#include "EncoderThreads.h"
#include "VideoOutputFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ThreadCase {
    int width, height, cores;
    int threads, lookahead;
};

// The number x264 wrote after "name=" in its settings, -1 when missing.
int X264Setting(const QByteArray& video, const char* name)
{
    const QRegularExpression re(QStringLiteral("[ :]%1=(\\d+)").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(video));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(EncoderThreads, CappedByTheFrameSizeNeverByTheCores)
{
    const ThreadCase cases[] = {
        {1600, 900, 1, 1, 6},   {1600, 900, 15, 3, 6},  {1600, 900, 128, 3, 6}, {1920, 1080, 64, 3, 6},
        {2560, 1440, 64, 2, 6}, {2560, 1600, 64, 2, 6}, {640, 360, 3, 3, 6},    {640, 360, 32, 4, 6},
        {1280, 720, 2, 2, 6},
    };
    for (const ThreadCase& c : cases) {
        EXPECT_EQ(EncoderThreadCount(c.width, c.height, c.cores), c.threads) << c.width << "x" << c.height << " on "
                                                                            << c.cores << " cores";
        EXPECT_EQ(EncoderLookahead(c.width, c.height), c.lookahead) << c.width << "x" << c.height;
    }
}

TEST(EncoderThreads, X264RunsWithTheCappedThreadsAndLookahead)
{
    // On a machine of many cores x264 would start one and a half threads a core, each with its
    // frames, and a lookahead buffer as long again.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("capped.mp4"));
    EncoderOptions input, output;
    QString error;
    ASSERT_TRUE(ParseEncoderOptions(QStringLiteral("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900"),
                                    OptionSide::Input, input, error))
        << qPrintable(error);
    ASSERT_TRUE(ParseEncoderOptions(QStringLiteral("-c:v libx264rgb -r 30/1 -s 1600x900"), OptionSide::Output, output,
                                    error))
        << qPrintable(error);
    VideoOutputFile video;
    ASSERT_TRUE(video.open(file, input, output, error)) << qPrintable(error);
    QImage frame(1600, 900, QImage::Format_BGR888);
    frame.fill(QColor(30, 90, 160));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(video.write(frame, error)) << qPrintable(error);
    ASSERT_TRUE(video.finish(error)) << qPrintable(error);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const int threads = X264Setting(bytes, "threads");
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, 3);
    EXPECT_EQ(X264Setting(bytes, "rc_lookahead"), 6);
}
