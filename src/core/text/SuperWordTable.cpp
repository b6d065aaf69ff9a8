#include "SuperWordTable.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kChunkBytes = 1 << 20;

// Two words of n bytes, each followed by its padding, are equal.
inline bool Equal(const char* a, const char* b, std::size_t n)
{
    while (n > 8) {
        if (SuperLoad8(a) != SuperLoad8(b))
            return false;
        a += 8;
        b += 8;
        n -= 8;
    }
    return ((SuperLoad8(a) ^ SuperLoad8(b)) & SuperLowBytes(n)) == 0;
}
} // namespace

SuperWordTable::SuperWordTable() : slots_(1 << 10), mask_((1 << 10) - 1), shift_(64 - 10) {}

void SuperWordTable::clear()
{
    // The slots, the list and the chunks stay for the words to come: a table that fills up
    // again and again holds the same memory each time (and does not grow again).
    std::fill(slots_.begin(), slots_.end(), Slot{});
    words_.clear();
    bigChunks_.clear();
    chunkBytes_ = 0;
    nextChunk_ = 0;
    free_ = nullptr;
    left_ = 0;
}

const char* SuperWordTable::store(const char* word, std::size_t size)
{
    if (size > left_) {
        // a long word gets a chunk of its own; the rest of the current chunk stays in use
        if (size > kChunkBytes / 4) {
            bigChunks_.emplace_back(new char[size + kPadding]);
            chunkBytes_ += size + kPadding;
            std::memcpy(bigChunks_.back().get(), word, size);
            return bigChunks_.back().get();
        }
        // the next chunk: one kept from before the table was cleared, or a new one
        if (nextChunk_ == chunks_.size())
            chunks_.emplace_back(new char[kChunkBytes + kPadding]);
        chunkBytes_ += kChunkBytes + kPadding;
        free_ = chunks_[nextChunk_++].get();
        left_ = kChunkBytes;
    }
    // the words of a chunk follow each other; the chunk's padding follows the last one
    char* at = free_;
    std::memcpy(at, word, size);
    free_ += size;
    left_ -= size;
    return at;
}

void SuperWordTable::grow()
{
    const std::size_t capacity = slots_.size() * 2;
    std::vector<Slot> slots(capacity);
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : slots_) {
        if (slot.index == 0)
            continue;
        const Word& w = words_[slot.index - 1];
        std::size_t i = std::size_t(SuperWordHash(w.data, w.size) >> (shift_ - 1));
        while (slots[i].index != 0)
            i = (i + 1) & mask;
        slots[i] = slot;
    }
    slots_ = std::move(slots);
    mask_ = mask;
    --shift_;
}

void SuperWordTable::add(const char* word, std::size_t size, std::uint64_t count, std::uint64_t h)
{
    // the first sixteen bytes and the size decide most comparisons without leaving the slot
    const std::uint64_t head0 = SuperLoad8(word) & SuperLowBytes(size);
    const std::uint64_t head1 = size > 8 ? SuperLoad8(word + 8) & SuperLowBytes(size - 8) : 0;
    const auto size32 = std::uint32_t(std::min<std::size_t>(size, 0xFFFFFFFFu));
    std::size_t i = std::size_t(h >> shift_);
    for (;;) {
        Slot& slot = slots_[i];
        if (slot.index == 0)
            break;
        if (slot.head0 == head0 && slot.head1 == head1 && slot.size == size32) {
            const Word* w = size > 16 ? &words_[slot.index - 1] : nullptr;
            if (!w || (w->size == size && Equal(w->data + 16, word + 16, size - 16))) {
                slot.count += count;
                return;
            }
        }
        i = (i + 1) & mask_;
    }
    words_.push_back({store(word, size), size, 0});
    slots_[i] = {head0, head1, count, size32, std::uint32_t(words_.size())};
    // at most half full: probes stay short
    if (words_.size() * 2 > slots_.size())
        grow();
}

const std::vector<SuperWordTable::Word>& SuperWordTable::words()
{
    for (const Slot& slot : slots_)
        if (slot.index != 0)
            words_[slot.index - 1].count = slot.count;
    return words_;
}

void SuperWordTable::merge(SuperWordTable& other)
{
    for (const Word& w : other.words())
        add(w.data, w.size, w.count);
}
