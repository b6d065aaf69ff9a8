/*
 * Turns the settings of the run controls into the numbers a recording needs: frame rate, frame
 * counts, a size estimate and the encoder's options. VideoSettings carries the choices from
 * VideoSettingsOf to EncoderInput and EncoderOutput, which must be given the same settings so that
 * both sides start from one rate. TakeVideoFrameRate writes into the animation state; the other
 * functions compute and return.
 */
#include "VideoRates.h"

#include "animation/VideoRecording.h"
#include "controls/RunControls.h"
#include "session/Session.h"

#include <algorithm>
#include <cmath>

namespace {
// Kilobits a second by position in the bitrate list; entry 0 means no bitrate was chosen and sends
// EncoderOutput to its defaults for the codec.
const int kBitrates[] = {0, 100, 250, 500, 750, 1000, 1500, 2000};
} // namespace

void TakeVideoFrameRate(AnimationState& a, const RunControls& rc) { a.FrameRate = rc.FrateBar; }

VideoSettings VideoSettingsOf(const RunControls& rc, QSize size)
{
    VideoSettings v;
    v.frameRate = rc.FrateBar;
    v.codecName = QLatin1String(VideoCodecAt(rc.CodecCombo).codecName);
    v.bitIndex = rc.BitCombo;
    v.size = size;
    return v;
}

// A speed below 1 counts as 1, which also keeps the division from zero. Speed 4 at 100 frames a
// second gives 10 / 4 * 100 = 250 frames.
int FlightFrames(int speed, int frameRate) { return RoundHalfEven(10.0 / std::max(1, speed) * frameRate); }

// Dividing by 2.0 keeps the half frame of an odd product: 25 frames a second and bar 3 give 37.5,
// which DepthCycleFrames cuts to 37.
double VideoLengthFrames(int frameRate, int lengthBar) { return frameRate * lengthBar / 2.0; }

int DepthCycleFrames(int frameRate, int lengthBar) { return std::max(1, int(VideoLengthFrames(frameRate, lengthBar))); }

SizeEstimate EstimatedVideoSize(QSize size, int frameRate, int lengthBar)
{
    const double raw = RoundHalfEven(size.width() / 1024.0 * size.height() / 1024.0 * 3 * VideoLengthFrames(frameRate, lengthBar));
    return {RoundHalfEven(raw / 75), RoundHalfEven(raw / 50)};
}

EncoderOptions EncoderInput(const VideoSettings& v)
{
    EncoderOptions o;
    o.format = QStringLiteral("frameinput");
    o.inputType = QStringLiteral("canvas");
    o.pixFmt = QStringLiteral("bgr24");
    o.rateNum = v.frameRate;
    o.size = v.size;
    return o;
}

EncoderOptions EncoderOutput(const VideoSettings& v)
{
    const QString& codec = v.codecName;
    const bool web = codec == QLatin1String("libx264") || codec == QLatin1String("libvpx-vp9");
    EncoderOptions o;
    o.codec = codec;
    o.rateNum = v.frameRate;
    int width = v.size.width();
    int height = v.size.height();
    if (codec == QLatin1String("gif")) {
        // An animated GIF stays small enough to share: at most 800 pixels wide and 20 frames a
        // second (every second or third frame of the animation).
        const int step = (v.frameRate + 19) / 20;
        // The step is the rate over 20 rounded up, so the GIF's rate stays at or below 20: 30
        // gives step 2 and 15 frames a second, 50 gives step 3.
        o.rateDen = std::max(1, step);
        if (width > 800) {
            // The height is worked out before the width is overwritten, as the ratio needs the old
            // width; & ~1 makes it even. 1000 x 564 gives 451.2, then 451, then 450.
            height = std::max(2, int(std::lround(double(height) * 800 / width)) & ~1);
            width = 800;
        }
    }
    o.size = QSize(width, height);
    if (web)
        o.pixFmt = QStringLiteral("yuv420p");
    if (codec == QLatin1String("libx264"))
        o.movflags = QStringLiteral("+faststart");
    const int kbits = v.bitIndex > 0 && v.bitIndex < int(std::size(kBitrates)) ? kBitrates[v.bitIndex] : 0;
    if (kbits > 0)
        o.bitRate = int64_t(kbits) * 1000;
    else if (codec == QLatin1String("libxvid"))
        o.bitRate = 2000 * 1000;
    else if (web) {
        // about 0.1 bit a pixel (0.07 for VP9): 1600 x 900 at 30 frames a second keeps small
        // words sharp at 4.3 MB/s
        const double perPixel = codec == QLatin1String("libx264") ? 0.1 : 0.07;
        const int rateForBits = std::min(v.frameRate, 30); // a fast morph's frames differ little
        // Small pictures are lifted to 500: 320 x 180 at 30 frames in H.264 comes to 173.
        const int kbitsBySize = std::max(500, int(std::lround(perPixel * width * height * rateForBits / 1000)));
        o.bitRate = int64_t(kbitsBySize) * 1000;
    }
    o.vsync = QStringLiteral("-1");
    return o;
}

QString EncoderInputOptions(int frameRate, int width, int height)
{
    return EncoderOptionsText(EncoderInput({frameRate, QString(), 0, QSize(width, height)}), OptionSide::Input);
}

QString EncoderOutputOptions(const QString& codecName, int frameRate, int width, int height, int bitIndex)
{
    return EncoderOptionsText(EncoderOutput({frameRate, codecName, bitIndex, QSize(width, height)}), OptionSide::Output);
}
