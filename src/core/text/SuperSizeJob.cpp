/*
 * Turns one large text file into a sorted list of words with their counts. A worker thread counts
 * lines, counts words, orders them and writes to a temporary file. The thread that owns the job
 * receives progress and the outcome as queued calls, and it alone commits or discards the output.
 * The two share an atomic cancel flag, which the worker checks between steps and the owner checks
 * again before committing. Queued calls need an event loop on the owner's thread, or the job never
 * ends.
 */
#include "SuperSizeJob.h"

#include "text/SuperCountThreads.h"
#include "text/SuperTextReader.h"
#include "text/SuperWordCounter.h"
#include "text/SuperWordOrder.h"

#include <QDir>
#include <QEventLoop>
#include <cmath>

namespace {
// Percent of `done` in `total`, rounded to the nearest (halves to the even neighbour).
int Percent(qint64 done, qint64 total)
{
    // An empty total counts as complete, which also avoids dividing by zero. With halves going to
    // even, 1 of 8 (12.5) gives 12 and 3 of 8 (37.5) gives 38.
    return total > 0 ? int(std::nearbyint(100.0 * double(done) / double(total))) : 100;
}
} // namespace

SuperSizeJob::SuperSizeJob(QString input, QString output, QString removeChars, qsizetype blockBytes)
    : input_(std::move(input)), output_(std::move(output)), removeChars_(std::move(removeChars)), blockBytes_(blockBytes),
      spillFolder_(QDir::tempPath()), file_(output_)
{
}

void SuperSizeJob::setSpilling(QString folder, SuperMemoryBudget budget)
{
    spillFolder_ = std::move(folder);
    budget_ = budget;
}

SuperSizeJob::~SuperSizeJob()
{
    // The flag must be set before the join, or the destructor would wait for the whole conversion.
    // The join in turn comes before file_ is touched, because the worker writes to it.
    cancel_ = true;
    if (thread_.joinable())
        thread_.join();
    if (file_.isOpen()) {
        // the temporary file goes
        file_.cancelWriting();
        file_.commit();
    }
}

bool SuperSizeJob::start()
{
    // The input is opened first, so an unreadable or binary one fails before any output file is
    // created.
    reader_ = std::make_unique<SuperTextReader>(blockBytes_);
    if (!reader_->open(input_)) {
        result_.outcome = reader_->status() == SuperTextReader::Status::NotText ? SuperResult::Outcome::NotText
                                                                                 : SuperResult::Outcome::CannotRead;
        return false;
    }
    // the new file is made beside the old one: a folder that takes no file says so now
    if (!file_.open(QIODevice::WriteOnly)) {
        result_.outcome = SuperResult::Outcome::CannotWrite;
        return false;
    }
    running_ = true;
    thread_ = std::thread([this] { run(); });
    return true;
}

void SuperSizeJob::cancel() { cancel_ = true; }

void SuperSizeJob::wait()
{
    if (!running_)
        return;
    // The end arrives as a queued call on this thread, so it cannot slip in between the check
    // above and the connection.
    QEventLoop loop;
    connect(this, &SuperSizeJob::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void SuperSizeJob::post(SuperStage stage, qint64 value, bool progress)
{
    QMetaObject::invokeMethod(
        this,
        [this, stage, value, progress] {
            // Tested on delivery, not on posting: reports already queued when the user cancels are
            // dropped too.
            if (cancel_)
                return;
            if (progress)
                emit progressed(stage, int(value));
            else
                emit stageReached(stage, value);
        },
        Qt::QueuedConnection);
}

void SuperSizeJob::run()
{
    SuperResult r;
    auto finish = [&](SuperResult::Outcome outcome) {
        // Cancelling overrides whatever the worker reached, including a read failure caused by the
        // stop itself. The result is copied into the queued call because r is gone once run()
        // returns.
        r.outcome = cancel_ ? SuperResult::Outcome::Cancelled : outcome;
        QMetaObject::invokeMethod(this, [this, r] { end(r); }, Qt::QueuedConnection);
    };
    auto readFailure = [&] {
        return reader_->status() == SuperTextReader::Status::Changed ? SuperResult::Outcome::Changed
                                                                     : SuperResult::Outcome::CannotRead;
    };

    if (!reader_->countLines(&r.lines, &cancel_))
        return finish(readFailure());
    post(SuperStage::Lines, r.lines, false);

    const qint64 size = std::max<qint64>(reader_->size(), 1);
    // No percentage equals -1, so the first one is reported even when it is 0; after that only
    // changes are posted, which keeps the event queue short.
    int shown = -1;
    SuperRuns runs(spillFolder_, budget_);
    const std::unique_ptr<SuperWordCounter> counter =
        CountSuperWords(*reader_, removeChars_, cancel_, [&](qint64 consumed) {
            if (const int p = Percent(consumed, size); p != shown)
                post(SuperStage::Processing, shown = p, true);
        }, runs);
    if (cancel_)
        return finish(SuperResult::Outcome::Cancelled);
    // Asked before the counter is tested, so that a spill failure is not reported as a read
    // failure.
    if (runs.failed())
        return finish(SuperResult::Outcome::CannotSpill);
    if (!counter)
        return finish(readFailure());
    // The reader is finished with, so its buffer is freed before sorting. readFailure() must not
    // be called from here on.
    reader_.reset();
    r.words = qint64(counter->tokens());

    post(SuperStage::Sorting, 0, false);
    // Once words have been spilled, the table alone no longer holds the full counts, so the output
    // must come from merging the runs.
    if (!runs.empty())
        return writeMerged(runs, r, finish);
    const auto& words = counter->table().words();
    const std::vector<std::uint32_t> order = SuperWordOrder(words, &cancel_);
    if (cancel_)
        return finish(SuperResult::Outcome::Cancelled);
    post(SuperStage::Counting, 0, false);

    QByteArray lines;
    lines.reserve(1 << 20);
    shown = -1;
    const qint64 n = qint64(order.size());
    for (qint64 i = 0; i < n; ++i) {
        const SuperWordTable::Word& w = words[order[size_t(i)]];
        lines.append(w.data, qsizetype(w.size));
        lines.append(": ");
        lines.append(QByteArray::number(qulonglong(w.count)));
        lines.append('\n');
        // Lines are written in batches of about 1 MiB, and the last word forces out the remainder.
        // Cancelling and progress are handled once per batch.
        if (lines.size() >= (1 << 20) || i + 1 == n) {
            if (cancel_)
                return finish(SuperResult::Outcome::Cancelled);
            if (file_.write(lines) != lines.size())
                return finish(SuperResult::Outcome::CannotWrite);
            lines.resize(0);
            if (const int p = Percent(i + 1, n); p != shown)
                post(SuperStage::Counting, shown = p, true);
        }
    }
    r.uniqueWords = n;
    finish(SuperResult::Outcome::Written);
}

void SuperSizeJob::writeMerged(SuperRuns& runs, SuperResult& r, const std::function<void(SuperResult::Outcome)>& finish)
{
    post(SuperStage::Counting, 0, false);
    QByteArray lines;
    lines.reserve(1 << 20);
    bool written = true;
    qint64 n = 0;
    auto flush = [&] {
        written = file_.write(lines) == lines.size();
        lines.resize(0);
        return written;
    };
    int shown = -1;
    const bool merged = runs.merge(
        [&](const char* word, std::size_t size, std::uint64_t count) {
            lines.append(word, qsizetype(size));
            lines.append(": ");
            lines.append(QByteArray::number(qulonglong(count)));
            lines.append('\n');
            ++n;
            // False only when a full batch could not be written; `written` keeps that failure for
            // the checks after the merge.
            return lines.size() < (1 << 20) || flush();
        },
        &cancel_,
        [&](double done) {
            if (const int p = int(std::nearbyint(100.0 * done)); p != shown)
                post(SuperStage::Counting, shown = p, true);
        });
    if (cancel_)
        return finish(SuperResult::Outcome::Cancelled);
    if (runs.failed())
        return finish(SuperResult::Outcome::CannotSpill);
    // The final flush writes the last partial batch, and is skipped if an earlier step failed.
    if (!merged || !written || !flush())
        return finish(SuperResult::Outcome::CannotWrite);
    r.uniqueWords = n;
    finish(SuperResult::Outcome::Written);
}

void SuperSizeJob::end(SuperResult r)
{
    // The worker queues this call as its last act, so the join is brief; after it, file_ belongs
    // to this thread alone.
    if (thread_.joinable())
        thread_.join();
    running_ = false;
    // A cancel may arrive after the worker queued Written but before this call runs; checking here
    // still keeps the file from being committed.
    if (cancel_)
        r.outcome = SuperResult::Outcome::Cancelled;
    if (r.outcome == SuperResult::Outcome::Written) {
        if (!file_.commit())
            r.outcome = SuperResult::Outcome::CannotWrite;
    } else {
        file_.cancelWriting();
        file_.commit(); // discards the temporary file
    }
    // Stored before the signal, so slots that call result() or running() see the final state.
    result_ = r;
    emit finished(result_);
}
