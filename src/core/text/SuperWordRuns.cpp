#include "SuperWordRuns.h"

#include "text/SuperWordOrder.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A word in a run: its key's size, its size and its count, then the key and the word.
struct RecordHead {
    std::uint32_t keySize;
    std::uint32_t wordSize;
    std::uint64_t count;
};
constexpr std::size_t kWriteBuffer = 1 << 20;
constexpr std::size_t kReadBuffer = 256 << 10;
} // namespace

struct SuperRuns::Run {
    int fd = -1;
    std::uint64_t size = 0;
    std::vector<char> buffer;

    ~Run()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool flush()
    {
        const char* p = buffer.data();
        std::size_t left = buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            p += n;
            left -= std::size_t(n);
            size += std::uint64_t(n);
        }
        buffer.clear();
        return true;
    }
    bool put(const void* data, std::size_t n)
    {
        const auto* p = static_cast<const char*>(data);
        buffer.insert(buffer.end(), p, p + n);
        return buffer.size() < kWriteBuffer || flush();
    }
    // The last of the run written: its buffer goes (a run waiting to be merged holds no memory).
    bool close()
    {
        const bool ok = flush();
        std::vector<char>().swap(buffer);
        return ok;
    }
    bool putWord(const std::uint8_t* key, std::size_t keySize, const char* word, std::size_t size, std::uint64_t count)
    {
        const RecordHead head{std::uint32_t(keySize), std::uint32_t(size), count};
        return put(&head, sizeof head) && put(key, keySize) && put(word, size);
    }
};

namespace {

// Reads a run's words one after the other.
class RunReader {
public:
    explicit RunReader(const SuperRuns::Run& run) : run_(run), buffer_(kReadBuffer) {}
    // The next word; false at the run's end or when it cannot be read (`*ok` false then).
    bool next(bool* ok)
    {
        if (!ensure(sizeof(RecordHead), ok))
            return false;
        RecordHead head;
        std::memcpy(&head, buffer_.data() + at_, sizeof head);
        const std::size_t total = sizeof head + head.keySize + head.wordSize;
        if (!ensure(total, ok)) {
            *ok = false; // a word cut short
            return false;
        }
        const char* p = buffer_.data() + at_;
        key = reinterpret_cast<const std::uint8_t*>(p + sizeof head);
        keySize = head.keySize;
        word = p + sizeof head + head.keySize;
        wordSize = head.wordSize;
        count = head.count;
        at_ += total;
        read_ += total;
        return true;
    }
    std::uint64_t read() const { return read_; }

    const std::uint8_t* key = nullptr;
    std::size_t keySize = 0;
    const char* word = nullptr;
    std::size_t wordSize = 0;
    std::uint64_t count = 0;

private:
    // At least n bytes from at_ in the buffer; false at the run's end.
    bool ensure(std::size_t n, bool* ok)
    {
        if (end_ - at_ >= n)
            return true;
        std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
        end_ -= at_;
        at_ = 0;
        if (buffer_.size() < n)
            buffer_.resize(n);
        while (end_ < buffer_.size() && offset_ < run_.size) {
            const ssize_t got = ::pread(run_.fd, buffer_.data() + end_, buffer_.size() - end_, off_t(offset_));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                *ok = false;
                return false;
            }
            end_ += std::size_t(got);
            offset_ += std::uint64_t(got);
        }
        return end_ - at_ >= n;
    }

    const SuperRuns::Run& run_;
    std::vector<char> buffer_;
    std::size_t at_ = 0;
    std::size_t end_ = 0;
    std::uint64_t offset_ = 0;
    std::uint64_t read_ = 0;
};

using KeyedSink = std::function<bool(const std::uint8_t* key, std::size_t keySize, const char* word, std::size_t size, std::uint64_t count)>;
using Runs = std::vector<std::unique_ptr<SuperRuns::Run>>;

// Merges the runs into `sink`, in order, each word once with the sum of its counts. False when
// `stop` was set, the sink refused a word, or a run could not be read (`*ok` false then).
bool MergeRound(const Runs& runs, const KeyedSink& sink, const std::atomic<bool>* stop, const std::function<void(double)>& progress,
                bool* ok)
{
    std::uint64_t total = 0;
    for (const auto& run : runs)
        total += run->size;
    std::vector<std::unique_ptr<RunReader>> readers;
    std::vector<RunReader*> heap;
    for (const auto& run : runs) {
        readers.push_back(std::make_unique<RunReader>(*run));
        if (readers.back()->next(ok))
            heap.push_back(readers.back().get());
        if (!*ok)
            return false;
    }
    const SuperWordComparison order;
    auto compare = [&order](const RunReader* a, const RunReader* b) {
        return order.compare(a->key, a->keySize, a->word, a->wordSize, b->key, b->keySize, b->word, b->wordSize);
    };
    // (a heap of the readers, the one with the first word on top)
    auto later = [&compare](const RunReader* a, const RunReader* b) { return compare(a, b) > 0; };
    std::make_heap(heap.begin(), heap.end(), later);
    std::vector<std::uint8_t> key;
    std::vector<char> word;
    std::uint64_t words = 0;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        RunReader* r = heap.back();
        heap.pop_back();
        key.assign(r->key, r->key + r->keySize);
        word.assign(r->word, r->word + r->wordSize);
        std::uint64_t count = r->count;
        // the same word from the other runs
        for (;;) {
            if (r->next(ok)) {
                heap.push_back(r);
                std::push_heap(heap.begin(), heap.end(), later);
            } else if (!*ok) {
                return false;
            }
            if (heap.empty())
                break;
            r = heap.front();
            if (order.compare(r->key, r->keySize, r->word, r->wordSize, key.data(), key.size(), word.data(), word.size()) != 0)
                break;
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.pop_back();
            count += r->count;
        }
        if (!sink(key.data(), key.size(), word.data(), word.size(), count))
            return false;
        if ((++words & 4095) == 0) {
            if (stop && stop->load(std::memory_order_relaxed))
                return false;
            if (progress && total > 0) {
                std::uint64_t read = 0;
                for (const auto& reader : readers)
                    read += reader->read();
                progress(double(read) / double(total));
            }
        }
    }
    if (progress)
        progress(1.0);
    return !(stop && stop->load());
}

} // namespace

SuperRuns::SuperRuns(QString folder, SuperMemoryBudget budget) : folder_(std::move(folder)), budget_(budget) {}
SuperRuns::~SuperRuns() = default;

bool SuperRuns::empty() const
{
    std::lock_guard lock(m_);
    return runs_.empty();
}

std::size_t SuperRuns::runCount() const
{
    std::lock_guard lock(m_);
    return runs_.size();
}

std::unique_ptr<SuperRuns::Run> SuperRuns::newRun()
{
    const QByteArray folder = QFile::encodeName(folder_);
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // a file system without unnamed files: a named one, unlinked at once
        QByteArray name = folder + "/verbolith-words-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.constData());
    }
    if (fd < 0)
        return nullptr;
    auto run = std::make_unique<Run>();
    run->fd = fd;
    run->buffer.reserve(kWriteBuffer + 4096);
    return run;
}

bool SuperRuns::spill(SuperWordTable& table, const std::atomic<bool>* stop)
{
    const std::vector<SuperWordTable::Word>& words = table.words();
    SuperSortKeys keys;
    // (on the counter's own thread: the other counters go on meanwhile, and a thread of its
    // own for each run would leave memory behind in a malloc arena of its own)
    const std::vector<std::uint32_t> order = SuperWordOrder(words, stop, &keys, true);
    if (stop && stop->load())
        return false;
    std::unique_ptr<Run> run = newRun();
    bool ok = run != nullptr;
    for (std::size_t i = 0; ok && i < order.size(); ++i) {
        const SuperWordTable::Word& w = words[order[i]];
        std::size_t keySize = 0;
        const std::uint8_t* key = keys.key(order[i], &keySize);
        ok = run->putWord(key, keySize, w.data, w.size, w.count);
    }
    if (!ok || !run->close()) {
        failed_ = true;
        return false;
    }
    table.clear();
    std::lock_guard lock(m_);
    runs_.push_back(std::move(run));
    return true;
}

bool SuperRuns::merge(const WordSink& word, const std::atomic<bool>* stop, const std::function<void(double)>& progress)
{
    Runs runs;
    {
        std::lock_guard lock(m_);
        runs.swap(runs_);
    }
    const std::size_t fanIn = std::max<std::size_t>(budget_.fanIn, 2);
    // rounds: the first runs merged into one new run at the end of the list, until one round
    // takes them all
    while (runs.size() > fanIn) {
        Runs group;
        for (std::size_t i = 0; i < fanIn; ++i)
            group.push_back(std::move(runs[i]));
        runs.erase(runs.begin(), runs.begin() + std::ptrdiff_t(fanIn));
        std::unique_ptr<Run> merged = newRun();
        if (!merged) {
            failed_ = true;
            return false;
        }
        Run* out = merged.get();
        const KeyedSink into = [out](const std::uint8_t* key, std::size_t keySize, const char* w, std::size_t size, std::uint64_t count) {
            return out->putWord(key, keySize, w, size, count);
        };
        bool ok = true;
        // (a failed read says so through failed_; a failed write is a failed run too)
        if (!MergeRound(group, into, stop, nullptr, &ok) || !out->close()) {
            if (!(stop && stop->load()))
                failed_ = true;
            return false;
        }
        runs.push_back(std::move(merged));
    }
    const KeyedSink last = [&word](const std::uint8_t*, std::size_t, const char* w, std::size_t size, std::uint64_t count) {
        return word(w, size, count);
    };
    bool ok = true;
    const bool done = MergeRound(runs, last, stop, progress, &ok);
    if (!ok)
        failed_ = true;
    return done;
}
