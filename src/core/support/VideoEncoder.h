#pragma once
// What a recording asks of a video encoder. The core builds the option strings and draws the
// frames; an encoder (src/video, on FFmpeg) encodes them in the background. Every event is
// delivered on the thread that called start(), through its event loop, so the frame handler
// may read controls and draw with the animation's bitmaps.

#include "support/VideoOptions.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

struct EncoderEvents {
    // The next frame: draw it into `frame` (a 24-bit QImage::Format_BGR888 picture of the task's
    // size; it may arrive null or of another size, then assign a new image) and return 0, or
    // return -1 when the input ends. Asked again only once the encoder has room for the frame.
    std::function<int(QImage& frame)> readFrame;
    // After each frame written: its number (1-based) and the output file's size in bytes so far.
    std::function<void(long long frameNumber, long long bytes)> progress;
    // Once, when all work has ended (taskIndex < 0). finished: the file was closed with at least
    // one frame; exception: encoding failed (lastError() says why; the broken file is removed).
    std::function<void(int taskIndex, bool finished, bool exception)> terminate;
    // The encoder's diagnostic lines (FFmpeg's log among them); level as FFmpeg's AV_LOG_*.
    std::function<void(int level, const QString& message)> log;
};

class VideoEncoder {
public:
    virtual ~VideoEncoder() = default;
    // True from start() until the terminate event has been delivered.
    virtual bool working() const = 0;
    // Ends the input: no further frames are asked for and the file is finished with the frames
    // delivered so far. With wait, returns once the file is closed, and no event of this
    // encoder (terminate included) arrives any more.
    virtual void stop(bool wait) = 0;
    virtual void clearTasks() = 0;
    // A task from its input name and options (the frames' rate, size and pixel format); its
    // index, negative on failure.
    virtual int addTask(const QString& inputName, const EncoderOptions& input) = 0;
    // Opens the task's output file with its options (codec, rate, size, bitrate ...); the
    // container follows the file's extension. Negative on failure.
    virtual int setOutput(int task, const QString& fileName, const EncoderOptions& output) = 0;
    // The same with the options in FFmpeg's command-line syntax: the input's ("-f frameinput
    // -input_type canvas -pix_fmt bgr24 -r 30/1 -s 1600x900") and the output's ("-c:v libx264rgb
    // -r 30/1 -s 1600x900 -b:v 2000k -vsync -1"), read into the options above first.
    virtual int addTask(const QString& inputName, const QString& inputOptions) = 0;
    virtual int setOutput(int task, const QString& fileName, const QString& outputOptions) = 0;
    virtual void removeTask(int task) = 0;
    // Starts encoding the tasks (one at a time) with these event handlers.
    virtual void start(EncoderEvents events) = 0;
    // The reason of the last failure, in FFmpeg's words where FFmpeg gave one.
    virtual QString lastError() const = 0;
};

// Makes an encoder; the front end that has one sets it (no factory: the encoder cannot load).
using VideoEncoderFactory = std::function<std::unique_ptr<VideoEncoder>()>;
