#include "EncoderModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

namespace {

using MakeEncoderFunction = VideoEncoder* (*)();

// Stands in for the encoder when the module is missing: the recording ends with the reason.
class MissingEncoder : public VideoEncoder {
public:
    explicit MissingEncoder(QString reason) : m_reason(std::move(reason)) {}
    bool working() const override { return false; }
    void stop(bool) override {}
    void clearTasks() override {}
    int addTask(const QString&, const QString&) override { return -1; }
    int setOutput(int, const QString&, const QString&) override { return -1; }
    void removeTask(int) override {}
    void start(EncoderEvents) override {}
    QString lastError() const override { return m_reason; }

private:
    QString m_reason;
};

// The module's entry, or null with the reason. The module stays loaded to the end of the
// process (its encoders and FFmpeg's log callback live on).
MakeEncoderFunction LoadModule(QString* reason)
{
    static MakeEncoderFunction entry = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString dir = QCoreApplication::applicationDirPath();
        const QStringList places = {dir + QStringLiteral("/libverbolith-ffmpeg.so"),
                                    dir + QStringLiteral("/" VERBOLITH_MODULE_DIR "/libverbolith-ffmpeg.so")};
        for (const QString& place : places) {
            if (!QFileInfo::exists(place))
                continue;
            void* module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                failure = QString::fromLocal8Bit(dlerror());
                break;
            }
            entry = reinterpret_cast<MakeEncoderFunction>(dlsym(module, "verbolith_make_ffmpeg_encoder"));
            if (!entry)
                failure = QString::fromLocal8Bit(dlerror());
            break;
        }
        if (!entry && failure.isEmpty())
            failure = QStringLiteral("the video encoder module libverbolith-ffmpeg.so was not found beside the program");
    }
    *reason = failure;
    return entry;
}

} // namespace

std::unique_ptr<VideoEncoder> MakeModuleEncoder()
{
    QString reason;
    if (const MakeEncoderFunction make = LoadModule(&reason))
        return std::unique_ptr<VideoEncoder>(make());
    return std::make_unique<MissingEncoder>(reason);
}
