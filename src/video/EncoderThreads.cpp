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
    // 2560x1440): three threads encode a 1600x900 recording as fast as a plain ffmpeg on all
    // cores, two a 2560x1440 one faster than it plays, within 400 and 800 MB for the whole
    // program.
    const double pixels = Pixels(width, height);
    const int wanted = pixels <= 1280.0 * 720 ? 4 : pixels <= 1920.0 * 1080 ? 3 : 2;
    return std::clamp(cores, 1, wanted);
}

int EncoderLookahead(int, int)
{
    // a short window of the rate control: each frame of it is held in every size's RGB and
    // its scaled copies, and a longer one gains next to nothing on an animation's smooth motion
    return 6;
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
