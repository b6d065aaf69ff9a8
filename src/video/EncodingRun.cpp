/*
 * Encodes a list of jobs on one worker thread while the pictures are drawn on the receiver's
 * thread. The worker posts a request, the receiver's handler fills an image and pushes it into the
 * job's queue, and the worker pops it, writes it and gives it back for reuse. Log, progress and
 * end events are posted the same way. The run must be owned by a shared_ptr, since each posted
 * call holds one, and a mutex guards the current queue, the ended flag and the error text.
 */
#include "EncodingRun.h"

#include "FfmpegLog.h"

#include <QMetaObject>
#include <QObject>

extern "C" {
#include <libavutil/log.h>
}

EncodingRun::EncodingRun(EncoderEvents events, QObject* receiver, std::vector<EncodingJob> jobs,
                         std::function<void()> ended)
    : m_events(std::move(events)), m_ended(std::move(ended)), m_receiver(receiver), m_jobs(std::move(jobs))
{
}

EncodingRun::~EncodingRun()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    join();
}

void EncodingRun::launch()
{
    m_thread = std::thread([this] { work(); });
}

void EncodingRun::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

void EncodingRun::endInput()
{
    std::lock_guard lock(m_mutex);
    // Closing the current queue is not enough, as each job makes its own: encodeJob reads this
    // flag and closes a later queue at once.
    m_inputEnded = true;
    if (m_input)
        m_input->close();
}

QString EncodingRun::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void EncodingRun::post(std::function<void()> call)
{
    auto self = shared_from_this();
    QMetaObject::invokeMethod(
        m_receiver,
        [self, call = std::move(call)] {
            // Tested on delivery and not when posting, so calls already waiting are dropped too.
            if (!self->m_cancelled)
                call();
        },
        Qt::QueuedConnection);
}

void EncodingRun::log(int level, const QString& line)
{
    post([this, level, line] {
        if (m_events.log)
            m_events.log(level, line);
    });
}

void EncodingRun::requestFrame(const std::shared_ptr<Input>& input, QSize size)
{
    if (input->claimRequest())
        post([this, input, size] { drawFrame(input, size); });
}

void EncodingRun::drawFrame(const std::shared_ptr<Input>& input, QSize size)
{
    if (input->closed())
        return;
    QImage frame = input->takeSpare().value_or(QImage());
    // A spare that fits is reused with its old pixels; only a new image starts black.
    if (frame.size() != size || frame.format() != QImage::Format_BGR888) {
        frame = QImage(size, QImage::Format_BGR888);
        frame.fill(Qt::black);
    }
    const int result = m_events.readFrame ? m_events.readFrame(frame) : -1;
    if (m_cancelled) // the handler stopped the encoder for good
        return;
    // A negative result, or a missing handler, ends the input of this job without counting as a
    // failure.
    if (result < 0) {
        input->close();
        return;
    }
    if (input->push(std::move(frame)))
        requestFrame(input, size);
}

void EncodingRun::fail(EncodingJob& job, const QString& error)
{
    job.output->abandon();
    {
        std::lock_guard lock(m_mutex);
        m_error = error;
    }
    log(AV_LOG_ERROR, error);
}

void EncodingRun::work()
{
    bool finished = false;
    bool failed = false;
    {
        FfmpegLogForwarding forwarding([this](int level, const QString& line) { log(level, line); }, AV_LOG_INFO);
        if (m_jobs.empty()) {
            std::lock_guard lock(m_mutex);
            m_error = QStringLiteral("There is no video file to encode: no task has an open output.");
            failed = true;
        }
        // After a failure the remaining outputs are abandoned. If the second of three jobs fails,
        // the first file stays, the third is dropped and terminate gets (-1, false, true).
        for (EncodingJob& job : m_jobs) {
            if (failed)
                job.output->abandon();
            else if (encodeJob(job, failed))
                finished = true;
        }
        m_jobs.clear();
    }
    // Everything is closed and FFmpeg's log no longer comes here: the end is the last event.
    post([this, finished, failed] {
        // The handlers are copied and the flag is set before either is called, so no other posted
        // event can follow them.
        const auto ended = m_ended;
        const auto terminate = m_events.terminate;
        m_cancelled = true;
        if (ended)
            ended();
        if (terminate)
            terminate(-1, finished && !failed, failed);
    });
}

bool EncodingRun::encodeJob(EncodingJob& job, bool& failed)
{
    VideoOutputFile& out = *job.output;
    auto input = std::make_shared<Input>(kQueuedFrames);
    {
        std::lock_guard lock(m_mutex);
        if (m_inputEnded)
            input->close();
        m_input = input;
    }
    log(AV_LOG_INFO, QStringLiteral("Encoding %1: %2").arg(job.inputName, out.description()));
    for (const auto& [level, line] : out.takeOpeningLog())
        log(level, line);
    const QSize size = out.pictureSize();
    requestFrame(input, size);
    QString error;
    while (std::optional<QImage> frame = input->pop()) {
        // Asking for the next picture before writing this one lets drawing and encoding overlap.
        requestFrame(input, size);
        if (!out.write(*frame, error)) {
            failed = true;
            break;
        }
        input->giveBack(std::move(*frame));
        // Read on the worker and captured by value, because the output has moved on or is gone
        // when the event is delivered.
        const long long number = out.frames();
        const long long bytes = out.bytes();
        post([this, number, bytes] {
            if (m_events.progress)
                m_events.progress(number, bytes);
        });
    }
    // Needed after a write error as well: a draw still waiting sees the closed queue and returns.
    input->close(true);
    {
        std::lock_guard lock(m_mutex);
        m_input.reset();
    }
    // An empty job is no failure, so the jobs after it still run.
    if (!failed && out.frames() == 0) {
        log(AV_LOG_WARNING, QStringLiteral("No frame came for %1: the file is removed.").arg(out.fileName()));
        out.abandon();
        return false;
    }
    if (!failed && !out.finish(error))
        failed = true;
    if (failed) {
        fail(job, error);
        return false;
    }
    log(AV_LOG_INFO, QStringLiteral("Wrote %1 frames to %2.").arg(out.frames()).arg(out.fileName()));
    return true;
}
