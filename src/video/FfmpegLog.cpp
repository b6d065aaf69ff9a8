/*
 * Routes FFmpeg's log lines to the newest live sink, or to FFmpeg's default output when there is
 * none. A forwarding adds its sink to a shared list and takes it out by id when destroyed, so
 * forwardings may end in any order.
 */
#include "FfmpegLog.h"

#include <QByteArray>
#include <mutex>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

namespace {

struct Forward {
    unsigned long long id;
    FfmpegLogSink sink;
    int maxLevel;
};

std::mutex g_mutex;
std::vector<Forward> g_forwards;
unsigned long long g_nextId = 1;

void LogCallback(void* avcl, int level, const char* fmt, va_list vl)
{
    std::lock_guard lock(g_mutex);
    if (g_forwards.empty()) {
        av_log_default_callback(avcl, level, fmt, vl);
        return;
    }
    const Forward& f = g_forwards.back();
    if (level > f.maxLevel)
        return;
    // FFmpeg may log a line in pieces: they are joined per thread up to the line's end.
    thread_local int printPrefix = 1;
    thread_local QByteArray pending;
    char part[1024];
    av_log_format_line2(avcl, level, fmt, vl, part, sizeof part, &printPrefix);
    pending += part;
    if (!pending.endsWith('\n'))
        return;
    const QString line = QString::fromUtf8(pending).trimmed();
    pending.clear();
    // The sink runs with g_mutex held, so it must not create or destroy a forwarding: that would
    // lock the same mutex again.
    if (!line.isEmpty())
        f.sink(level, line);
}

} // namespace

FfmpegLogForwarding::FfmpegLogForwarding(FfmpegLogSink sink, int maxLevel)
{
    static std::once_flag installed;
    std::call_once(installed, [] { av_log_set_callback(LogCallback); });
    std::lock_guard lock(g_mutex);
    m_id = g_nextId++;
    g_forwards.push_back({m_id, std::move(sink), maxLevel});
}

FfmpegLogForwarding::~FfmpegLogForwarding()
{
    // Waits for a sink call in progress, so the sink is no longer running once this returns.
    std::lock_guard lock(g_mutex);
    std::erase_if(g_forwards, [this](const Forward& f) { return f.id == m_id; });
}
