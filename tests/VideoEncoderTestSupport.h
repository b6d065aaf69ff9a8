/*
 * Draws pictures that follow from the frame index, feeds them to an encoder through its callbacks,
 * and reads the finished file back with the ffprobe and ffmpeg programs. Recording ties this
 * together: open() sets up a task, run() starts it and spins an event loop until the run ends, and
 * the handlers from events() count what happened in its fields. Those handlers point to the
 * Recording, so it must outlive the run. Drawing and checking both take the box from BoxOf, so
 * they agree on where it is.
 */
#pragma once
// What the video encoder tests share: a test scene, ffprobe and ffmpeg reading the files back, and
// a recording that drives an encoder through its events.

#include "FfmpegEncoder.h"
#include "FileSizeLimit.h"

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace videotest {

inline const QSize kSize(320, 180);
// The two colours differ by 210 in red, 110 in green and 90 in blue, well beyond any tolerance in
// use, so one cannot pass for the other.
inline const QColor kBackground(20, 40, 120);
inline const QColor kBox(230, 150, 30);

// The picture of frame i: a box moving right by 4 pixels a frame on a plain background.
inline QRect BoxOf(int i)
{
    // Frame 0 covers x from 10 to 69, frame 24 from 106 to 165. ExpectScene also samples 6 pixels
    // right of the box, which stays inside the 320 pixels up to frame 61.
    return QRect(10 + 4 * i, 60, 60, 60);
}

inline void DrawScene(QImage& image, int i)
{
    // Taken from the width alone, so images should keep the 16:9 shape of kSize. At 640x360 the
    // scale is 2 and the box of frame 0 lies at (20, 120), 120 pixels wide.
    const double scale = double(image.width()) / kSize.width();
    QPainter p(&image);
    p.fillRect(image.rect(), kBackground);
    const QRect box = BoxOf(i);
    p.fillRect(QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale), kBox);
}

// Noise around mid grey, `amplitude` levels wide: pictures that do not compress well.
inline void DrawNoise(QImage& image, QRandomGenerator& random, int amplitude = 256)
{
    // Each byte of a line gets its own value, whatever the pixel format. An amplitude of 256 gives
    // 0 to 255, one of 40 gives 108 to 147. The generator is taken by reference, so successive
    // frames differ.
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.bytesPerLine(); ++x)
            line[x] = uchar(std::clamp(128 - amplitude / 2 + int(random.bounded(amplitude)), 0, 255));
    }
}

// A value of -1 means that ffprobe did not report it, which also sets a failed probe apart from a
// file with 0 frames.
struct Probe {
    QString codec, pixFmt;
    int width = 0, height = 0, frames = -1;
    double duration = -1; // seconds
};

inline Probe ProbeVideo(const QString& file)
{
    QProcess p;
    // With -count_frames ffprobe decodes the stream and counts, so nb_read_frames is what can
    // really be read and not what a header claims.
    p.start(QStringLiteral("ffprobe"), {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                        "stream=codec_name,pix_fmt,width,height,nb_read_frames,duration", "-of",
                                        "default=noprint_wrappers=1", file});
    // After two minutes, or if ffprobe cannot be started, the parsing goes on with whatever came
    // out; missing keys keep their defaults and the caller's checks fail.
    p.waitForFinished(120000);
    Probe probe;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0), value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("codec_name")) probe.codec = value;
        if (key == QLatin1String("pix_fmt")) probe.pixFmt = value;
        if (key == QLatin1String("width")) probe.width = value.toInt();
        if (key == QLatin1String("height")) probe.height = value.toInt();
        if (key == QLatin1String("nb_read_frames")) probe.frames = value.toInt();
        // N/A would be converted to 0 and look like an empty video, so the duration stays at -1
        // instead.
        if (key == QLatin1String("duration") && value != QLatin1String("N/A")) probe.duration = value.toDouble();
    }
    return probe;
}

// Every frame of the file as decoded by ffmpeg, in RGB.
inline std::vector<QImage> DecodeFrames(const QString& file, QSize size)
{
    QProcess p;
    // With -vsync 0 ffmpeg neither repeats nor drops frames to even out the timing, so index i in
    // the result is frame i of the file.
    p.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-vsync", "0", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    p.waitForFinished(120000);
    const QByteArray bytes = p.readAllStandardOutput();
    const qsizetype frameBytes = qsizetype(size.width()) * size.height() * 3;
    std::vector<QImage> frames;
    // Frames lie back to back, 172800 bytes each at 320x180. An incomplete one at the end is left
    // out.
    for (qsizetype at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
        // This QImage only wraps the bytes. The line length is given because QImage otherwise
        // expects lines padded to 4 bytes: 963 against 964 for a width of 321. copy() then makes
        // the frame independent of the buffer, which is gone on return.
        QImage f(reinterpret_cast<const uchar*>(bytes.constData() + at), size.width(), size.height(),
                 size.width() * 3, QImage::Format_RGB888);
        frames.push_back(f.copy());
    }
    return frames;
}

inline bool Near(QColor a, QColor b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Frame i of the decoded video shows the scene of frame i: the box where it was drawn.
inline void ExpectScene(const QImage& frame, int i, int tolerance = 24)
{
    // Three samples on the box's middle row: its centre and 6 pixels outside either edge, clear of
    // blurred borders. A box two frames off is 8 pixels away and covers one of the outer samples.
    const QRect box = BoxOf(i);
    EXPECT_TRUE(Near(frame.pixelColor(box.center()), kBox, tolerance)) << "box of frame " << i << ": " << qPrintable(frame.pixelColor(box.center()).name());
    EXPECT_TRUE(Near(frame.pixelColor(box.left() - 6, box.center().y()), kBackground, tolerance)) << "left of the box, frame " << i;
    EXPECT_TRUE(Near(frame.pixelColor(box.right() + 6, box.center().y()), kBackground, tolerance)) << "right of the box, frame " << i;
}

// One encoder driven through its events until the terminate event.
struct Recording {
    std::unique_ptr<VideoEncoder> encoder = MakeFfmpegEncoder();
    QTemporaryDir dir;
    QString file;
    int frames = 25;  // readFrame ends the input after these
    // Also the index handed to draw. It runs on across tasks and restarts, and frames is compared
    // with this total.
    int delivered = 0;
    int maxAhead = 0; // frames delivered but not yet reported written
    std::vector<long long> progress;
    long long lastBytes = 0;
    int terminates = 0;
    bool finished = false, exception = false;
    QStringList log;
    bool offThread = false;
    std::function<int(QImage&, int)> draw = [](QImage& f, int i) { DrawScene(f, i); return 0; };
    std::function<void(long long)> onProgress;
    QEventLoop loop;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Returns what setOutput returns, negative on failure, with the reason in
    // encoder->lastError(). Nothing is encoded until start().
    int open(const QString& name, const QString& codec, const QString& extra = QString(), QSize size = kSize)
    {
        file = path(name);
        const QString s = QString::asprintf("%dx%d", size.width(), size.height());
        const int task = encoder->addTask(QStringLiteral("1"),
                                          QStringLiteral("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s ") + s);
        EXPECT_GE(task, 0) << qPrintable(encoder->lastError());
        return encoder->setOutput(task, file, QStringLiteral("-c:v %1 -r 30/1 -s %2%3 -vsync -1").arg(codec, s, extra));
    }

    EncoderEvents events()
    {
        // The thread that calls events() is the one on which all handlers are expected; a single
        // call elsewhere sets offThread for good.
        QThread* const self = QThread::currentThread();
        EncoderEvents e;
        e.readFrame = [this, self](QImage& f) {
            offThread |= QThread::currentThread() != self;
            // Measured before the requested frame is drawn: with 7 delivered and 5 reported
            // written, 2 are ahead.
            maxAhead = std::max(maxAhead, delivered - int(progress.size()));
            if (delivered >= frames)
                return -1;
            // Only a result of 0 counts as a delivered frame. Anything else goes back to the
            // encoder as it is, so a test's draw can end the input with -1.
            const int r = draw(f, delivered);
            if (r == 0)
                ++delivered;
            return r;
        };
        e.progress = [this, self](long long n, long long bytes) {
            offThread |= QThread::currentThread() != self;
            progress.push_back(n);
            lastBytes = bytes;
            // Called last, when the counters are up to date, as a test's handler may stop or even
            // destroy the encoder here.
            if (onProgress)
                onProgress(n);
        };
        e.terminate = [this, self](int task, bool f, bool x) {
            offThread |= QThread::currentThread() != self;
            // The event is for the whole run and not for one of its tasks, hence the negative
            // index.
            EXPECT_LT(task, 0);
            ++terminates;
            finished = f;
            exception = x;
            loop.quit();
        };
        e.log = [this, self](int, const QString& line) {
            offThread |= QThread::currentThread() != self;
            log << line;
        };
        return e;
    }

    void start() { encoder->start(events()); }

    // Runs the event loop until terminate; a hang ends the test instead of blocking it.
    void run()
    {
        start();
        wait();
    }
    // Until the `count`th terminate event.
    void wait(int count = 1)
    {
        QTimer guard;
        guard.setSingleShot(true);
        bool hung = false;
        QObject::connect(&guard, &QTimer::timeout, &loop, [this, &hung] {
            hung = true;
            loop.quit();
        });
        guard.start(180000);
        // quit() may come from a test's handler as well as from terminate, so the conditions are
        // checked again after each exec(). The encoder may have been destroyed meanwhile, so it is
        // tested for null before working(). After stop(true) no terminate arrives, and working()
        // ends the wait.
        while (terminates < count && !hung && encoder && encoder->working())
            loop.exec();
        EXPECT_FALSE(hung) << "the encoding hung";
    }

    // Delivers every event already posted, then returns the number of events that arrived.
    int drainEvents()
    {
        const int before = int(progress.size()) + terminates + int(log.size()) + delivered;
        bool done = false;
        QObject marker;
        // Qt delivers events of equal priority to a thread in the order they were posted, so once
        // the marker runs, those posted before it have been delivered.
        QMetaObject::invokeMethod(&marker, [&done] { done = true; }, Qt::QueuedConnection);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return int(progress.size()) + terminates + int(log.size()) + delivered - before;
    }

    // True for 1, 2, 3 and so on without a gap or repeat. An empty list passes too, so the number
    // of events needs its own check.
    bool progressCountsUp() const
    {
        for (size_t i = 0; i < progress.size(); ++i) {
            if (progress[i] != static_cast<long long>(i) + 1)
                return false;
        }
        return true;
    }
};

using ::FileSizeLimit;

} // namespace videotest
