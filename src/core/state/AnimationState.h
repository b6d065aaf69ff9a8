#pragma once
// The state of the animation and of a recording: the chosen effect, the words' start points,
// the frame counters and the two frame bitmaps. One animation runs at a time.

#include "support/VideoEncoder.h"
#include "state/WordSprites.h"
#include "state/PlacementState.h"
#include "state/VideoSettings.h"

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

struct AnimationState {
    // Per word: X, Y the start point S (the turning point of its path); P, Q the second target
    // T of the roundabout effects; Rand a new random 0..359; FontSize and Percentage (progress
    // 0..1) for the 3D effects. Entries an effect does not write keep their earlier values.
    std::vector<TPlaced> StartPoints = std::vector<TPlaced>(1);
    std::vector<int> AnimationOrder = std::vector<int>(1); // 1-based permutation of the words
    int EffectNumber = 0;   // 1..71 once chosen
    int PathKind = 0;       // 0..8: Linear, Spiral, Elastic, Curve, Rain, Vibrate, Pendulum, Wave, Globe
    int MotionKind = 0;     // 0..10: how the start points are chosen
    int HalfCycle = 0;      // N: the turning frame
    int VibrationSpeed = 0; // V
    int FrameCounter = 0;   // 0..2N
    double Amplitude = 0;   // 0..1: how far the words are along their paths
    int FrameRate = 15;
    bool Is3DAnimation = false;
    bool Is3DIn = false;
    bool Playing = false;   // the play button is the stop button
    bool Recording = false; // frames go to the encoder instead of the view
    int W = 0;              // the frame size: the picture in the viewer
    int H = 0;

    QImage FrameBitmap;     // every frame is drawn here
    QImage VideoFrame;      // the finished frame handed to the encoder (24-bit)
    WordSprites Sprites;    // words drawn once, reused while they do not change

    // Recording
    bool DepthRecordingActive = false;
    int DepthFrame = 0;
    double LastSum = 0;
    VideoEncoderFactory MakeEncoder;
    std::unique_ptr<VideoEncoder> Encoder;
    QString VideoFileName;   // the file being written
    VideoSettings Video;     // what it is written with
    // Called once when a recording ends or fails to start (the feature that recorded tidies up).
    std::function<void()> RecordingEnded;
};
