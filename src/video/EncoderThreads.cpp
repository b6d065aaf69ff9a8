#include "EncoderThreads.h"

#include <QLatin1String>

#include <algorithm>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

double Pixels(int width, int height)
{
    return double(std::max(width, 1)) * double(std::max(height, 1));
}

} // namespace

int EncoderThreadCount(int width, int height, int cores)
{
    // x264 keeps a set of frames per thread (in RGB about 30 MB at 1600x900, 70 MB at
    // 2560x1440): two threads encode a recording of those sizes faster than it plays, within
    // 400 and 800 MB for the whole program.
    const int wanted = Pixels(width, height) <= 1280.0 * 720 ? 4 : 2;
    return std::clamp(cores, 1, wanted);
}

int EncoderLookahead(int width, int height)
{
    // x264's own at the preset in use up to 2560x1440, shorter beyond
    return Pixels(width, height) <= 2560.0 * 1440 ? 10 : 6;
}

void LimitEncoderResources(AVCodecContext* context, const AVCodec* codec)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    context->thread_count = EncoderThreadCount(context->width, context->height, cores);
    const int lookahead = EncoderLookahead(context->width, context->height);
    const QLatin1String name(codec->name);
    if (name.startsWith(QLatin1String("libx264"))) {
        av_opt_set_int(context->priv_data, "rc-lookahead", lookahead, 0);
        // the frames between the lookahead thread and the encoding threads: a few keep the
        // lookahead in its own thread (x264's own count grows with the threads)
        av_opt_set(context->priv_data, "x264-params", "sync-lookahead=2", 0);
    } else if (name.startsWith(QLatin1String("libvpx"))) {
        // libvpx's threads share its frames, rows and tiles in parallel: more of them cost next
        // to no memory, and VP9 is the slowest encoder of all
        context->thread_count = std::clamp(cores, 1, kSharedFrameThreads);
        av_opt_set_int(context->priv_data, "lag-in-frames", lookahead, 0);
    }
}
