#pragma once
// The frame rates and frame counts of the animation, the growth and the morph, and the
// encoder's options of a recording: every rule of the frame-rate bar lives here.

#include "state/VideoSettings.h"
#include "support/VideoOptions.h"

struct AnimationState;
struct RunControls;

// The morph and a growing word's fly-in move on the screen at their own rate: a frame every
// 10 ms. A morph is recorded at this rate as well.
inline constexpr int kFlightFrameRate = 100;
inline constexpr int kFlightFrameMs = 1000 / kFlightFrameRate;

// The animation's rate: the frame-rate bar's frames a second, taken into the animation state
// (the player paces its frames by it).
void TakeVideoFrameRate(AnimationState& a, const RunControls& rc);
// A recording of the bars' settings (rate, codec and bitrate lists) at the canvas' size.
VideoSettings VideoSettingsOf(const RunControls& rc, QSize size);
// The frames of a flight that lasts 10 / speed seconds (the speed bar) at `frameRate`.
int FlightFrames(int speed, int frameRate);
// The frames of the video's length (the length bar counts half seconds), and the 3D effects'
// cycle: the whole frames of it, at least one.
double VideoLengthFrames(int frameRate, int lengthBar);
int DepthCycleFrames(int frameRate, int lengthBar);
// The estimated size of a video of `size` at the rate and length, in MB: from .. to.
struct SizeEstimate {
    int low = 0;
    int high = 0;
};
SizeEstimate EstimatedVideoSize(QSize size, int frameRate, int lengthBar);

// The encoder's options of a recording: the input (the canvas' frames) and the output (codec,
// rate and size, the chosen bitrate; "auto" adds nothing except 2000k for Xvid and a bitrate
// by the size for the web's codecs; the frame-rate method). The web's codecs take 4:2:0 colour
// (the .mp4 with its index first); a GIF is made smaller.
EncoderOptions EncoderInput(const VideoSettings& v);
EncoderOptions EncoderOutput(const VideoSettings& v);
// The same as option text.
QString EncoderInputOptions(int frameRate, int width, int height);
QString EncoderOutputOptions(const QString& codecName, int frameRate, int width, int height, int bitIndex);
