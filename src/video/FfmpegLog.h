#pragma once
// FFmpeg's log lines handed to the encoding that runs. FFmpeg has one log callback for the whole
// process: it is installed once, and while a forwarding lives its sink gets the lines (from
// any thread, so the sink must be thread-safe); without one they go to FFmpeg's default log.

#include <QString>
#include <functional>

using FfmpegLogSink = std::function<void(int level, const QString& line)>;

class FfmpegLogForwarding {
public:
    // Lines up to `maxLevel` (AV_LOG_*) go to `sink` until this is destroyed; the newest
    // forwarding takes them while several live.
    FfmpegLogForwarding(FfmpegLogSink sink, int maxLevel);
    ~FfmpegLogForwarding();
    FfmpegLogForwarding(const FfmpegLogForwarding&) = delete;
    FfmpegLogForwarding& operator=(const FfmpegLogForwarding&) = delete;

private:
    unsigned long long m_id;
};
