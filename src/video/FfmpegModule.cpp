// The entry of the encoder as a loadable module: a front end that draws no video (the command
// line) loads FFmpeg only when a command records one, not at every start.

#include "FfmpegEncoder.h"

extern "C" __attribute__((visibility("default"))) VideoEncoder* verbolith_make_ffmpeg_encoder()
{
    return MakeFfmpegEncoder().release();
}
