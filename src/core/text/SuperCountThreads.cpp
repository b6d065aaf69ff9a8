#include "SuperCountThreads.h"

#include "text/SuperTextReader.h"
#include "text/SuperWordCounter.h"
#include "text/SuperWordRuns.h"

#include <QByteArray>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Block = std::vector<char>;

// Blocks waiting for a counter; at most a few, so the reader never runs far ahead. Counted
// blocks come back to be filled again.
class BlockQueue {
public:
    explicit BlockQueue(std::size_t depth) : depth_(depth) {}
    Block take()
    {
        std::lock_guard lock(m_);
        if (spare_.empty())
            return {};
        Block b = std::move(spare_.back());
        spare_.pop_back();
        b.clear();
        return b;
    }
    void giveBack(Block block)
    {
        std::lock_guard lock(m_);
        spare_.push_back(std::move(block));
    }
    void push(Block block)
    {
        std::unique_lock lock(m_);
        room_.wait(lock, [this] { return blocks_.size() < depth_ || closed_; });
        blocks_.push_back(std::move(block));
        ready_.notify_one();
    }
    // False once the queue is closed and empty.
    bool pop(Block* block)
    {
        std::unique_lock lock(m_);
        ready_.wait(lock, [this] { return !blocks_.empty() || closed_; });
        if (blocks_.empty())
            return false;
        *block = std::move(blocks_.front());
        blocks_.pop_front();
        room_.notify_one();
        return true;
    }
    void close()
    {
        std::lock_guard lock(m_);
        closed_ = true;
        ready_.notify_all();
        room_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<Block> blocks_;
    std::vector<Block> spare_;
    bool closed_ = false;
    std::size_t depth_;
};

} // namespace

int SuperCounterCount()
{
    if (const QByteArray forced = qgetenv("VERBOLITH_SUPER_THREADS"); !forced.isEmpty())
        return std::clamp(forced.toInt(), 1, 16);
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
}

std::unique_ptr<SuperWordCounter> CountSuperWords(SuperTextReader& reader, const QString& removeChars, const std::atomic<bool>& stop,
                                                  const std::function<void(qint64)>& progress, SuperRuns& runs)
{
    // (the counters after the first: their words are added to the first at the end)
    const int counters = SuperCounterCount();
    auto first = std::make_unique<SuperWordCounter>(removeChars);
    std::vector<std::unique_ptr<SuperWordCounter>> others;
    for (int i = 1; i < counters; ++i)
        others.push_back(std::make_unique<SuperWordCounter>(removeChars));
    BlockQueue queue(2 * std::size_t(counters));
    runs.setTables(std::size_t(counters));
    // a counter stops at a stop and at a run that could not be written
    auto stopped = [&stop, &runs] { return stop.load(std::memory_order_relaxed) || runs.failed(); };
    auto count = [&queue, &stop, &runs, &stopped](SuperWordCounter* counter) {
        Block block;
        while (queue.pop(&block)) {
            if (!stopped()) {
                counter->feed(QByteArrayView(block.data(), qsizetype(block.size())));
                if (runs.full(counter->table()))
                    runs.spill(counter->table(), &stop);
            }
            queue.giveBack(std::move(block));
        }
        counter->finish();
    };
    std::vector<std::thread> threads;
    threads.emplace_back(count, first.get());
    for (const auto& other : others)
        threads.emplace_back(count, other.get());

    // A block ends after the last character that ends a word; the rest goes with the next one.
    Block rest;
    bool ok = true;
    for (;;) {
        if (stopped()) {
            ok = false;
            break;
        }
        const QByteArrayView text = reader.next();
        if (text.isEmpty())
            break;
        qsizetype cut = text.size();
        while (cut > 0 && !first->endsWord(static_cast<unsigned char>(text[cut - 1])))
            --cut;
        if (cut == 0) {
            rest.insert(rest.end(), text.begin(), text.end()); // a word longer than a block
        } else {
            Block block = queue.take();
            block.insert(block.end(), rest.begin(), rest.end());
            block.insert(block.end(), text.begin(), text.begin() + cut);
            rest.assign(text.begin() + cut, text.end());
            queue.push(std::move(block));
        }
        progress(reader.consumed());
    }
    if (ok && !rest.empty())
        queue.push(std::move(rest));
    queue.close();
    for (std::thread& t : threads)
        t.join();
    if (!ok || stopped() || reader.status() != SuperTextReader::Status::End)
        return nullptr;
    if (!runs.empty()) {
        // the words are merged from the runs: the rest of each table is a run too
        if (first->table().size() > 0 && !runs.spill(first->table(), &stop))
            return nullptr;
        for (const auto& other : others)
            if (other->table().size() > 0 && !runs.spill(other->table(), &stop))
                return nullptr;
    }
    for (const auto& other : others)
        first->merge(*other);
    return first;
}
