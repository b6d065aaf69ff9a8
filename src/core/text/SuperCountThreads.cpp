#include "SuperCountThreads.h"

#include "text/SuperTextReader.h"
#include "text/SuperWordCounter.h"
#include "text/SuperWordRuns.h"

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
        room_.wait(lock, [this] { return blocks_.size() < 4 || closed_; });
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
};

} // namespace

std::unique_ptr<SuperWordCounter> CountSuperWords(SuperTextReader& reader, const QString& removeChars, const std::atomic<bool>& stop,
                                                  const std::function<void(qint64)>& progress, SuperRuns& runs)
{
    auto first = std::make_unique<SuperWordCounter>(removeChars);
    SuperWordCounter second(removeChars);
    BlockQueue queue;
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
    std::thread a(count, first.get());
    std::thread b(count, &second);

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
    a.join();
    b.join();
    if (!ok || stopped() || reader.status() != SuperTextReader::Status::End)
        return nullptr;
    if (runs.empty()) {
        first->merge(second);
        return first;
    }
    // the words are merged from the runs: the rest of each table is a run too
    for (SuperWordCounter* counter : {first.get(), &second})
        if (counter->table().size() > 0 && !runs.spill(counter->table(), &stop))
            return nullptr;
    first->merge(second);
    return first;
}
