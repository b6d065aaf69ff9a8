#pragma once
// The order of the lines of a frequency file: the words under the case-insensitive, locale-aware
// text order of the ranked list (English, punctuation ignored), and words that this order
// finds equal by their characters' code points. The words are UTF-8 and are never converted
// whole: a long word is compared piece by piece instead of through a sort key.

#include "text/SuperWordTable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

// The collation sort keys of the words an order was made of (each ends with its 0 byte).
class SuperSortKeys {
public:
    // The key of word i and its size in bytes; a size of 0 for a word without a key (a long
    // one, compared through the collator).
    const std::uint8_t* key(std::size_t i, std::size_t* size) const;

    static constexpr std::size_t kParts = 4; // a large list is keyed and sorted in parts
    struct Key {
        std::size_t offset = 0;
        std::size_t size = 0;
    };

private:
    friend std::vector<std::uint32_t> SuperWordOrder(const std::vector<SuperWordTable::Word>&, const std::atomic<bool>*,
                                                     SuperSortKeys*, bool);
    std::vector<Key> keys_;
    std::vector<std::uint8_t> arenas_[kParts];
    std::vector<std::uint8_t> arenaOf_; // which arena holds a word's key
};

// The indexes of `words` in that order; empty when `stop` was set on the way. With `keys`,
// the words' sort keys are kept there. A large list is keyed and sorted on four threads unless
// `oneThread` (a counter that sorts its words while the others count).
std::vector<std::uint32_t> SuperWordOrder(const std::vector<SuperWordTable::Word>& words, const std::atomic<bool>* stop = nullptr,
                                          SuperSortKeys* keys = nullptr, bool oneThread = false);

// Compares two words of that order given their keys (a size of 0: none): negative, 0 (the
// same word) or positive.
class SuperWordComparison {
public:
    SuperWordComparison();
    ~SuperWordComparison();
    SuperWordComparison(const SuperWordComparison&) = delete;
    SuperWordComparison& operator=(const SuperWordComparison&) = delete;
    int compare(const std::uint8_t* keyA, std::size_t keySizeA, const char* a, std::size_t sizeA, const std::uint8_t* keyB,
                std::size_t keySizeB, const char* b, std::size_t sizeB) const;

private:
    struct Collator;
    std::unique_ptr<Collator> collator_;
};
