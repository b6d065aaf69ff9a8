#pragma once
// The distinct words of a very large text with their counts: an open-addressing hash table
// over UTF-8 bytes. The words' bytes live in large chunks that never move, so adding a word
// is one probe, one comparison and, for a new word, one copy.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the word loads assume little-endian bytes");

inline std::uint64_t SuperLoad8(const char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
// The first n bytes of eight (n <= 8).
inline std::uint64_t SuperLowBytes(std::size_t n) { return n >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * n)) - 1; }

// The hash of the table (64 bits; a multiplication per eight bytes; its high bits are the
// well-mixed ones). Reads up to seven bytes past the word's end.
inline std::uint64_t SuperWordHash(const char* p, std::size_t n)
{
    std::uint64_t h = n * 0x9E3779B97F4A7C15ULL;
    while (n > 8) {
        h = (h ^ SuperLoad8(p)) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    h = (h ^ (SuperLoad8(p) & SuperLowBytes(n))) * 0xD6E8FEB86659FD93ULL;
    return h ^ (h >> 32);
}

class SuperWordTable {
public:
    struct Word {
        const char* data;
        std::size_t size;
        std::uint64_t count;
    };

    SuperWordTable();
    SuperWordTable(const SuperWordTable&) = delete;
    SuperWordTable& operator=(const SuperWordTable&) = delete;

    // Words are read eight bytes at a time: a word handed to add() is followed by at least
    // kPadding bytes that may be read (their value does not matter).
    static constexpr std::size_t kPadding = 8;
    void add(const char* word, std::size_t size, std::uint64_t count = 1) { add(word, size, count, SuperWordHash(word, size)); }
    // The same with the word's hash known; prefetch() brings its slot closer first, so that
    // a few words can be on their way while others are counted.
    void add(const char* word, std::size_t size, std::uint64_t count, std::uint64_t hash);
    void prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[std::size_t(hash >> shift_)]); }
    // Adds every word of `other` with its count.
    void merge(SuperWordTable& other);

    std::size_t size() const { return words_.size(); }
    // The memory the table uses: its slots, its list of words and the chunks that hold words.
    std::size_t bytes() const { return slots_.capacity() * sizeof(Slot) + words_.capacity() * sizeof(Word) + chunkBytes_; }
    // Forgets every word; the table keeps its memory for the words to come.
    void clear();
    // The words in the order they first came, with their counts.
    const std::vector<Word>& words();

private:
    const char* store(const char* word, std::size_t size);
    void grow();

    // One slot per word, at most half of them used: the word's first sixteen bytes (the rest
    // zero), its count, its size (a size of 2^32 bytes and more is stored as 2^32 - 1) and
    // its index + 1 (0: empty).
    struct Slot {
        std::uint64_t head0 = 0;
        std::uint64_t head1 = 0;
        std::uint64_t count = 0;
        std::uint32_t size = 0;
        std::uint32_t index = 0;
    };
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    int shift_ = 0; // a slot's position: the hash's top bits
    std::vector<Word> words_;
    std::vector<std::unique_ptr<char[]>> chunks_;    // of kChunkBytes each
    std::size_t nextChunk_ = 0;                      // the next of them to fill
    std::vector<std::unique_ptr<char[]>> bigChunks_; // one long word each
    std::size_t chunkBytes_ = 0;
    char* free_ = nullptr;
    std::size_t left_ = 0;
};

