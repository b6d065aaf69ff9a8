/*
 * Gets the encoder by looking up a factory function in the FFmpeg module, and falls back to an
 * inert encoder that carries the load error, so callers receive an object either way.
 */
#include "EncoderModule.h"

#include "support/ProgramModule.h"

namespace {

using MakeEncoderFunction = VideoEncoder* (*)();

// Stands in for the encoder when the module is missing: the recording ends with the reason.
class MissingEncoder : public VideoEncoder {
public:
    explicit MissingEncoder(QString reason) : m_reason(std::move(reason)) {}
    bool working() const override { return false; }
    void stop(bool) override {}
    void clearTasks() override {}
    // A task number of -1 tells the caller that nothing was queued; the cause is then read from
    // lastError.
    int addTask(const QString&, const EncoderOptions&) override { return -1; }
    int setOutput(int, const QString&, const EncoderOptions&) override { return -1; }
    int addTask(const QString&, const QString&) override { return -1; }
    int setOutput(int, const QString&, const QString&) override { return -1; }
    void removeTask(int) override {}
    void start(EncoderEvents) override {}
    QString lastError() const override { return m_reason; }

private:
    QString m_reason;
};

} // namespace

std::unique_ptr<VideoEncoder> MakeModuleEncoder()
{
    QString reason;
    // The cast must match the signature the module exports under this name, since the compiler
    // cannot check it. The returned object passes to the unique_ptr.
    if (const auto make = reinterpret_cast<MakeEncoderFunction>(
            ProgramModuleEntry(QStringLiteral("libverbolith-ffmpeg.so"), "verbolith_make_ffmpeg_encoder", &reason)))
        return std::unique_ptr<VideoEncoder>(make());
    return std::make_unique<MissingEncoder>(reason);
}
