/*
 * Collects tasks and hands those with an open output to one EncodingRun at a time. The expected
 * order is addTask(), setOutput() with the index it returned, then start(), which empties the task
 * list. Failures of the first two return -1 and leave their text for lastError(). A run finishes
 * through runEnded(), called either by the run itself or by stop(true).
 */
#include "FfmpegEncoder.h"

#include "EncodingRun.h"
#include "VideoOutputFile.h"

#include <QObject>
#include <QThread>

std::unique_ptr<VideoEncoder> MakeFfmpegEncoder()
{
    return std::make_unique<FfmpegEncoder>();
}

FfmpegEncoder::FfmpegEncoder() = default;

FfmpegEncoder::~FfmpegEncoder()
{
    // The run's callback captures this encoder, so the run must be cancelled and joined before the
    // members go away.
    stop(true);
    m_tasks.clear();
    // Later: it may be delivering the very event that deletes this encoder.
    if (m_receiver)
        m_receiver->deleteLater();
}

int FfmpegEncoder::fail(const QString& error)
{
    m_lastError = error;
    return -1;
}

FfmpegEncoder::Task* FfmpegEncoder::task(int index)
{
    // Null for an index out of range and for a removed task alike, so callers need one test for
    // both.
    return index >= 0 && size_t(index) < m_tasks.size() ? m_tasks[size_t(index)].get() : nullptr;
}

void FfmpegEncoder::clearTasks()
{
    m_tasks.clear();
}

void FfmpegEncoder::removeTask(int index)
{
    // The slot is emptied, not erased, to keep later indexes valid: after removing task 1 of
    // three, task 2 is still 2 and the next one added is 3.
    if (task(index))
        m_tasks[size_t(index)].reset();
}

int FfmpegEncoder::addTask(const QString& inputName, const EncoderOptions& input)
{
    QString error;
    if (!CheckEncoderOptions(input, OptionSide::Input, error))
        return fail(error);
    if (!input.format.isEmpty() && input.format != QLatin1String("frameinput"))
        return fail(QStringLiteral("Unknown input format %1: the frames come from the program (frameinput).")
                        .arg(input.format));
    if (!input.inputType.isEmpty() && input.inputType != QLatin1String("canvas"))
        return fail(QStringLiteral("Unknown input type %1: the frames are drawn on a canvas.").arg(input.inputType));
    auto t = std::make_unique<Task>();
    t->inputName = inputName;
    t->input = input;
    m_tasks.push_back(std::move(t));
    return int(m_tasks.size()) - 1;
}

int FfmpegEncoder::setOutput(int index, const QString& fileName, const EncoderOptions& options)
{
    Task* t = task(index);
    if (!t)
        return fail(QStringLiteral("There is no task %1.").arg(index));
    // The previous output goes first, so a failed call leaves the task without one and start()
    // passes over it.
    t->output.reset();
    QString error;
    if (!CheckEncoderOptions(options, OptionSide::Output, error))
        return fail(error);
    auto output = std::make_unique<VideoOutputFile>();
    if (!output->open(fileName, t->input, options, error))
        return fail(error);
    t->output = std::move(output);
    return 0;
}

int FfmpegEncoder::addTask(const QString& inputName, const QString& inputOptions)
{
    EncoderOptions input;
    QString error;
    if (!ParseEncoderOptions(inputOptions, OptionSide::Input, input, error))
        return fail(error);
    return addTask(inputName, input);
}

int FfmpegEncoder::setOutput(int index, const QString& fileName, const QString& outputOptions)
{
    if (!task(index))
        return fail(QStringLiteral("There is no task %1.").arg(index));
    EncoderOptions options;
    QString error;
    if (!ParseEncoderOptions(outputOptions, OptionSide::Output, options, error)) {
        // Bad option text drops the previous output too, like a failure in the typed overload.
        task(index)->output.reset();
        return fail(error);
    }
    return setOutput(index, fileName, options);
}

void FfmpegEncoder::start(EncoderEvents events)
{
    if (m_run) {
        m_lastError = QStringLiteral("An encoding runs already.");
        return;
    }
    // The events go through an object of the starting thread.
    if (!m_receiver || m_receiver->thread() != QThread::currentThread()) {
        if (m_receiver)
            m_receiver->deleteLater();
        m_receiver = new QObject;
    }
    std::vector<EncodingJob> jobs;
    for (auto& t : m_tasks) {
        if (t && t->output)
            jobs.push_back({t->inputName, std::move(t->output)});
    }
    // Tasks without an output are dropped as well, and indexes begin at 0 again.
    m_tasks.clear();
    m_lastError.clear();
    m_working = true;
    m_run = std::make_shared<EncodingRun>(std::move(events), m_receiver, std::move(jobs), [this] { runEnded(); });
    m_run->launch();
}

void FfmpegEncoder::stop(bool wait)
{
    if (!m_run)
        return;
    // Without waiting, the run finishes its queued frames and reports its end later. With waiting,
    // cancel() silences its events, so runEnded() has to be called from here.
    m_run->endInput();
    if (!wait)
        return;
    m_run->cancel();
    runEnded();
}

void FfmpegEncoder::runEnded()
{
    // Moving the pointer out empties m_run, which allows the next start(), while the local copy
    // keeps the run alive through join(). Its error is saved before it goes.
    const std::shared_ptr<EncodingRun> run = std::move(m_run);
    run->join();
    if (const QString error = run->error(); !error.isEmpty())
        m_lastError = error;
    m_working = false;
}

QString FfmpegEncoder::lastError() const
{
    // During a run its own error comes first; m_lastError may hold a refused second start.
    if (m_run) {
        if (const QString error = m_run->error(); !error.isEmpty())
            return error;
    }
    return m_lastError;
}
