// The time and memory a recording's encoding takes: 150 frames of 1600x900 per codec, drawn as a
// recording draws them (on the starting thread, asked for by the encoder).
//   verbolith_video_encode_bench [frames] [codec] [WxH] [raw frames]
// Without a codec, every codec runs in a process of its own, so each peak resident memory is
// its own. The x264 preset in use is kX264Preset (src/video/VideoOutputFile.h). With a file of
// raw bgr24 frames of that size, the frames are read from it instead of drawn: the same frames
// a plain ffmpeg encodes with `-f rawvideo -pix_fmt bgr24 -s WxH -r 30 -i FILE`.

#include "FfmpegEncoder.h"
#include "VideoOutputFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The extra options are appended directly after the frame size in the output arguments, so a
// non-empty value has to begin with a space.
struct Codec {
    const char* codec;
    const char* extension;
    const char* extra;
};

const Codec kCodecs[] = {
    {"libx264rgb", "mp4", ""},
    {"libxvid", "avi", " -b:v 8000k"},
    {"prores", "mov", ""},
    {"flashsv", "flv", ""},
};

// Memory in use now, unlike the peak below. The second field of statm counts resident pages: with
// 4096-byte pages, 2500 pages give 2500 * 4 = 10000 KiB. The result is 0 if the file can't be
// opened or parsed.
long long ResidentKib()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Linux reports ru_maxrss in KiB. It is the high-water mark of the whole process and never falls,
// so a second codec in the same process would inherit the first one's peak.
long long PeakResidentKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A frame like a recording's: a filled canvas with a few moving shapes and some text.
void DrawFrame(QImage& frame, int i)
{
    QPainter p(&frame);
    p.fillRect(frame.rect(), QColor(245, 240, 225));
    for (int k = 0; k < 12; ++k) {
        // Each shape has its own speed, 7 pixels a frame for the first and 18 for the last, and
        // wraps at the frame's width.
        const int x = (i * (7 + k) + k * 131) % frame.width();
        const int y = (k * 73 + i * 3) % frame.height();
        p.fillRect(QRect(x, y, 160, 60), QColor::fromHsv((k * 30 + i) % 360, 200, 220));
    }
    p.setPen(Qt::black);
    p.drawText(QRect(40, 40, 600, 60), QStringLiteral("Frame %1").arg(i));
}

int RunOne(const Codec& c, int frames, const QString& size, const QString& rawFrames)
{
    QTemporaryDir dir;
    QFile raw(rawFrames);
    if (!rawFrames.isEmpty() && !raw.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(rawFrames));
        return 1;
    }
    const QString file = dir.filePath(QStringLiteral("bench.") + c.extension);
    auto encoder = MakeFfmpegEncoder();
    const int task = encoder->addTask(QStringLiteral("1"),
                                      QStringLiteral("-f frameinput -input_type canvas -pix_fmt bgr24 -r 30/1 -s %1").arg(size));
    if (task < 0 || encoder->setOutput(task, file, QStringLiteral("-c:v %1 -r 30/1 -s %3%2 -vsync -1")
                                                          .arg(QLatin1String(c.codec), QLatin1String(c.extra), size)) < 0) {
        std::fprintf(stderr, "%s: %s\n", c.codec, qPrintable(encoder->lastError()));
        return 1;
    }
    QEventLoop loop;
    int delivered = 0;
    bool failed = false;
    long long residentAt30 = 0, residentAtEnd = 0;
    EncoderEvents events;
    events.readFrame = [&](QImage& frame) {
        if (delivered >= frames)
            return -1;
        if (!raw.isOpen()) {
            DrawFrame(frame, delivered++);
            return 0;
        }
        // bgr24 lines, as the frames were written
        if (frame.format() != QImage::Format_BGR888)
            frame = QImage(frame.size(), QImage::Format_BGR888);
        const qint64 line = qint64(frame.width()) * 3;
        for (int y = 0; y < frame.height(); ++y) {
            if (raw.read(reinterpret_cast<char*>(frame.scanLine(y)), line) != line)
                return -1;
        }
        ++delivered;
        return 0;
    };
    events.progress = [&](long long n, long long) {
        if (n == 30)
            residentAt30 = ResidentKib();
        residentAtEnd = ResidentKib();
    };
    events.terminate = [&](int, bool, bool exception) {
        failed = exception;
        loop.quit();
    };
    QElapsedTimer clock;
    clock.start();
    encoder->start(events);
    loop.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (failed) {
        std::fprintf(stderr, "%s: %s\n", c.codec, qPrintable(encoder->lastError()));
        return 1;
    }
    std::printf("%s %-11s %4d frames  %6.2f s  %6.1f fps  %8.1f KiB file  peak RSS %7lld KiB  RSS frame 30 -> end: "
                "%lld -> %lld KiB\n",
                qPrintable(size), c.codec, delivered, seconds, frames / seconds, QFileInfo(file).size() / 1024.0, PeakResidentKib(),
                residentAt30, residentAtEnd);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int frames = args.size() > 1 ? args[1].toInt() : 150;
    const QString size = args.size() > 3 ? args[3] : QStringLiteral("1600x900");
    const QString rawFrames = args.size() > 4 ? args[4] : QString();
    if (args.size() > 2 && args[2] != QLatin1String("all")) {
        for (const Codec& c : kCodecs) {
            if (args[2] == QLatin1String(c.codec))
                return RunOne(c, frames, size, rawFrames);
        }
        std::fprintf(stderr, "unknown codec %s\n", qPrintable(args[2]));
        return 2;
    }
    std::printf("%s, x264 preset %s\n", qPrintable(size), kX264Preset);
    std::fflush(stdout);
    int failures = 0;
    for (const Codec& c : kCodecs) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList childArgs = {QString::number(frames), QLatin1String(c.codec), size};
        if (!rawFrames.isEmpty())
            childArgs << rawFrames;
        child.start(app.applicationFilePath(), childArgs);
        child.waitForFinished(-1);
        failures += child.exitCode() != 0;
    }
    return failures == 0 ? 0 : 1;
}
