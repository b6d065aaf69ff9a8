#pragma once
// One start() of the encoder: a worker thread encodes and writes the files one after the other,
// while the frames are drawn on the starting thread. The worker asks for frames by posting
// queued calls to a receiver object living on that thread, one frame per call and only while
// the small frame queue has room, so the thread's own events run in between. Every event
// handler runs on the starting thread; after cancel() none runs any more.
//
// Lifetime: the owner keeps the run until join() has returned; posted calls hold the run too.

#include "FrameQueue.h"
#include "VideoOutputFile.h"

#include "support/VideoEncoder.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QObject;

// A task handed to a run: its input's name and the output file opened for it.
struct EncodingJob {
    QString inputName;
    std::unique_ptr<VideoOutputFile> output;
};

class EncodingRun : public std::enable_shared_from_this<EncodingRun> {
public:
    // Frames drawn ahead of the encoder at most (one more may be in the encoder's hands).
    static constexpr size_t kQueuedFrames = 3;

    // `ended` runs on the starting thread just before the terminate handler, so the owner can
    // join() and let the run go (the handler may start the next run or delete the owner).
    EncodingRun(EncoderEvents events, QObject* receiver, std::vector<EncodingJob> jobs, std::function<void()> ended);
    ~EncodingRun();
    EncodingRun(const EncodingRun&) = delete;
    EncodingRun& operator=(const EncodingRun&) = delete;

    void launch();
    // Ends the input: the frames queued are still encoded, the files after are not begun.
    void endInput();
    // Starting thread: no event of this run is delivered any more.
    void cancel() { m_cancelled = true; }
    // Starting thread: waits until the worker has closed its files and ended.
    void join();
    QString error() const;

private:
    using Input = FrameQueue<QImage>;

    void work();
    // Encodes the frames of one job; true once its file is finished with frames in it.
    bool encodeJob(EncodingJob& job, bool& failed);
    void fail(EncodingJob& job, const QString& error);
    // Posts the drawing of the next frame if the queue grants a request.
    void requestFrame(const std::shared_ptr<Input>& input, QSize size);
    // Starting thread: draws one frame into the queue.
    void drawFrame(const std::shared_ptr<Input>& input, QSize size);
    // Runs `call` on the starting thread unless the run is cancelled by then.
    void post(std::function<void()> call);
    void log(int level, const QString& line);

    // Starting thread only.
    EncoderEvents m_events;
    std::function<void()> m_ended;
    bool m_cancelled = false;

    QObject* const m_receiver;
    std::vector<EncodingJob> m_jobs; // the worker's while it runs
    std::thread m_thread;

    mutable std::mutex m_mutex;
    std::shared_ptr<Input> m_input; // of the job being encoded
    bool m_inputEnded = false;
    QString m_error;
};
