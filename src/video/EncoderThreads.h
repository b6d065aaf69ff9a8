#pragma once
// How many threads and frames ahead an encoder may use. Encoders left to themselves start a
// thread, and a set of frame buffers, per core: a recording's memory then grows with the
// machine (x264 on 15 cores took over 900 MB at 1600x900). A few threads already encode
// faster than real time, so the count is capped by the frame size, and the encoders that look
// ahead keep a short window.

struct AVCodec;
struct AVCodecContext;

// The encoder threads for frames of width x height on a machine of `cores` processors, for the
// encoders whose threads each hold frames of their own (x264, ProRes, Xvid).
int EncoderThreadCount(int width, int height, int cores);

// The threads of VP8/VP9, which share one set of frames among them.
inline constexpr int kSharedFrameThreads = 8;

// The frames x264 looks ahead for its rate control, and VP8/VP9 hold back before coding.
int EncoderLookahead(int width, int height);

// Sets the thread count and the lookahead of an encoder context of a known frame size, before
// it is opened.
void LimitEncoderResources(AVCodecContext* context, const AVCodec* codec);
