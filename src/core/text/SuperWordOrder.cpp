/*
 * Turns a list of UTF-8 words into a list of their indexes in collation order, leaving the words
 * where they are. Sort keys are built first, so that most comparisons are plain byte comparisons;
 * the indexes are then sorted in one or several parts, and sorted parts are merged in pairs.
 * Compare decides the order for the sort, the merges and SuperWordComparison alike, so words
 * written out with their keys can later be compared by the same rules. The key, arena and arena
 * number of a word must stay matched, since a key is found only through all three.
 */
#include "SuperWordOrder.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>

namespace {

using Words = std::vector<SuperWordTable::Word>;

// Words up to this many bytes get a sort key; longer ones are compared piece by piece.
constexpr std::size_t kKeyedBytes = 4096;

// The collation of the ranked list: English, case differences ignored (secondary strength),
// punctuation ignored (shifted), text normalised first.
class Collator {
public:
    Collator()
    {
        UErrorCode status = U_ZERO_ERROR;
        // Without a collator no keys are made and Compare falls back to the order of the bytes.
        c_ = ucol_open("en_US", &status);
        if (U_FAILURE(status)) {
            c_ = nullptr;
            return;
        }
        set(UCOL_NORMALIZATION_MODE, UCOL_ON);
        set(UCOL_STRENGTH, UCOL_SECONDARY);
        set(UCOL_NUMERIC_COLLATION, UCOL_OFF);
        set(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED);
    }
    ~Collator()
    {
        if (c_)
            ucol_close(c_);
    }
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;
    UCollator* get() const { return c_; }

private:
    void set(UColAttribute a, UColAttributeValue v)
    {
        UErrorCode status = U_ZERO_ERROR;
        ucol_setAttribute(c_, a, v, &status);
    }
    UCollator* c_ = nullptr;
};

using Key = SuperSortKeys::Key;

// Sort keys of words [from, to) into `arena`.
bool MakeKeys(const Words& words, std::size_t from, std::size_t to, std::vector<Key>& keys, std::vector<std::uint8_t>& arena,
              const std::atomic<bool>* stop)
{
    Collator collator;
    // Enough for any word that gets a key: UTF-8 needs at least one byte for each UTF-16 unit, so
    // 4096 bytes give at most 4096 units, plus one for the terminator.
    std::vector<UChar> utf16(kKeyedBytes + 1);
    for (std::size_t i = from; i < to; ++i) {
        if ((i & 4095) == 0 && stop && stop->load(std::memory_order_relaxed))
            return false;
        const SuperWordTable::Word& w = words[i];
        if (w.size > kKeyedBytes || !collator.get())
            continue;
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = 0;
        u_strFromUTF8(utf16.data(), int32_t(utf16.size()), &length, w.data, int32_t(w.size), &status);
        // The word keeps its key size of 0, which sends its comparisons through the collator.
        if (U_FAILURE(status))
            continue;
        // An offset is kept rather than a pointer, because growing the arena may move the keys
        // already in it.
        const std::size_t at = arena.size();
        // A first guess at the key's size: 5 units get 26 bytes. When the key needs more, ICU
        // returns the full size and the key is made again with that much room.
        arena.resize(at + 2 * std::size_t(length) + 16);
        int32_t size = ucol_getSortKey(collator.get(), utf16.data(), length, arena.data() + at, int32_t(arena.size() - at));
        if (std::size_t(size) > arena.size() - at) {
            arena.resize(at + std::size_t(size));
            size = ucol_getSortKey(collator.get(), utf16.data(), length, arena.data() + at, size);
        }
        arena.resize(at + std::size_t(size));
        // Each part writes only its own range of keys, so the threads need no lock here.
        keys[i] = {at, std::size_t(size)};
    }
    return true;
}

// The order of two words with their keys (a size of 0: none).
int Compare(const std::uint8_t* ka, std::size_t na, const char* a, std::size_t sa, const std::uint8_t* kb, std::size_t nb, const char* b,
            std::size_t sb, UCollator* collator)
{
    int c;
    if (na > 0 && nb > 0) {
        // A sort key has no 0 byte before its last one, so strcmp sees all of it; the sizes only
        // tell whether both keys exist.
        c = std::strcmp(reinterpret_cast<const char*>(ka), reinterpret_cast<const char*>(kb));
    } else {
        UErrorCode status = U_ZERO_ERROR;
        c = collator ? ucol_strcollUTF8(collator, a, int32_t(sa), b, int32_t(sb), &status) : 0;
    }
    if (c != 0)
        return c;
    // equal to the collation: by code points, which is the order of the UTF-8 bytes
    const int m = std::memcmp(a, b, std::min(sa, sb));
    // "co-op" and "coop" tie in the collation, as the hyphen is ignored, and '-' (0x2D) before 'o'
    // (0x6F) puts "co-op" first. When one word begins the other, the shorter comes first. Only
    // identical bytes give 0.
    return m != 0 ? m : (sa < sb ? -1 : sa > sb ? 1 : 0);
}

class Less {
public:
    Less(const Words& w, const std::vector<Key>& k, const std::vector<std::uint8_t>* arenas, const std::vector<std::uint8_t>& arenaOf,
         UCollator* collator)
        : words_(w), keys_(k), arenas_(arenas), arenaOf_(arenaOf), collator_(collator)
    {
    }
    bool operator()(std::uint32_t a, std::uint32_t b) const
    {
        const SuperWordTable::Word& wa = words_[a];
        const SuperWordTable::Word& wb = words_[b];
        return Compare(arenas_[arenaOf_[a]].data() + keys_[a].offset, keys_[a].size, wa.data, wa.size,
                       arenas_[arenaOf_[b]].data() + keys_[b].offset, keys_[b].size, wb.data, wb.size, collator_) < 0;
    }

private:
    const Words& words_;
    const std::vector<Key>& keys_;
    const std::vector<std::uint8_t>* arenas_;
    const std::vector<std::uint8_t>& arenaOf_;
    UCollator* collator_; // for the words without a key
};

} // namespace

const std::uint8_t* SuperSortKeys::key(std::size_t i, std::size_t* size) const
{
    *size = keys_[i].size;
    // Points into the arena, so it holds only until these keys are filled again or destroyed.
    return arenas_[arenaOf_[i]].data() + keys_[i].offset;
}

struct SuperWordComparison::Collator {
    ::Collator c;
};

SuperWordComparison::SuperWordComparison() : collator_(std::make_unique<Collator>()) {}
// Defined here, where Collator is a complete type, as unique_ptr needs to delete it.
SuperWordComparison::~SuperWordComparison() = default;

int SuperWordComparison::compare(const std::uint8_t* keyA, std::size_t keySizeA, const char* a, std::size_t sizeA, const std::uint8_t* keyB,
                                 std::size_t keySizeB, const char* b, std::size_t sizeB) const
{
    return Compare(keyA, keySizeA, a, sizeA, keyB, keySizeB, b, sizeB, collator_->c.get());
}

std::vector<std::uint32_t> SuperWordOrder(const Words& words, const std::atomic<bool>* stop, SuperSortKeys* kept, bool oneThread)
{
    const std::size_t n = words.size();
    SuperSortKeys own;
    SuperSortKeys& k = kept ? *kept : own;
    // Resets keys left from an earlier use, so a word skipped by MakeKeys has size 0.
    k.keys_.assign(n, Key{});
    std::vector<Key>& keys = k.keys_;
    std::vector<std::uint8_t>* arenas = k.arenas_;
    // A large list is cut into parts, each keyed and sorted on a thread of its own, and the
    // sorted parts are merged; arenaOf says which part's arena holds a word's key.
    const std::size_t parts = n > 20000 && !oneThread ? SuperSortKeys::kParts : 1;
    // Part p covers [from[p], from[p + 1]): 20001 words in four parts start at 0, 5000, 10000 and
    // 15000 and end at 20001.
    std::vector<std::size_t> from(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p)
        from[p] = n * p / parts;
    std::vector<std::uint8_t>& arenaOf = k.arenaOf_;
    arenaOf.assign(n, 0);
    for (std::size_t p = 0; p < parts; ++p) {
        arenas[p].clear();
        std::fill(arenaOf.begin() + std::ptrdiff_t(from[p]), arenaOf.begin() + std::ptrdiff_t(from[p + 1]), std::uint8_t(p));
    }
    // the parts after the first on threads of their own, the first on the calling thread
    auto onParts = [&](const std::function<bool(std::size_t)>& work) {
        // Chars rather than bools: vector<bool> packs its flags into shared words, which threads
        // could not set independently.
        std::vector<char> done(parts, 1);
        std::vector<std::thread> threads;
        for (std::size_t p = 1; p < parts; ++p)
            threads.emplace_back([&, p] { done[p] = work(p); });
        done[0] = work(0);
        for (std::thread& t : threads)
            t.join();
        return std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
    };
    if (!onParts([&](std::size_t p) { return MakeKeys(words, from[p], from[p + 1], keys, arenas[p], stop); }))
        return {};

    std::vector<std::uint32_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = std::uint32_t(i);
    auto at = [&](std::size_t i) { return order.begin() + std::ptrdiff_t(i); };
    onParts([&](std::size_t p) {
        Collator own;
        std::sort(at(from[p]), at(from[p + 1]), Less(words, keys, arenas, arenaOf, own.get()));
        return true;
    });
    // the sorted parts merged in pairs, the pairs on threads of their own
    for (std::size_t width = 1; width < parts; width *= 2) {
        if (stop && stop->load(std::memory_order_relaxed))
            return {};
        std::vector<std::thread> threads;
        // With four parts, width 1 merges 0 with 1 and 2 with 3, then width 2 merges the two
        // halves.
        for (std::size_t p = 0; p + width < parts; p += 2 * width) {
            const std::size_t last = std::min(p + 2 * width, parts);
            threads.emplace_back([&, p, last] {
                Collator own;
                std::inplace_merge(at(from[p]), at(from[p + width]), at(from[last]), Less(words, keys, arenas, arenaOf, own.get()));
            });
        }
        // The next width reads what these threads write, so all must end first.
        for (std::thread& t : threads)
            t.join();
    }
    if (stop && stop->load(std::memory_order_relaxed))
        return {};
    return order;
}
