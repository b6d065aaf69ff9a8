#include "SuperWordCounter.h"

#include <algorithm>
#include <cstring>

namespace {
using uchar = unsigned char;

int LeadLength(uchar b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2; }

// Words of more than kLongestWord characters are no words (a character is at most four bytes).
constexpr std::size_t kLongestWordBytes = 4 * std::size_t(kLongestWord);
bool TooLong(const char* w, std::size_t size)
{
    if (size <= std::size_t(kLongestWord))
        return false;
    if (size > kLongestWordBytes)
        return true;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < size; ++i)
        characters += (uchar(w[i]) & 0xC0) != 0x80;
    return characters > std::size_t(kLongestWord);
}
} // namespace

SuperWordCounter::SuperWordCounter(const QString& removeChars)
{
    for (int b = 0; b < 256; ++b) {
        const bool upper = b >= 'A' && b <= 'Z';
        kind_[b] = upper ? Upper : Letter;
        lower_[b] = uchar(upper ? b + ('a' - 'A') : b);
    }
    kind_[uchar(' ')] = Break;
    for (QChar c : removeChars) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            kind_[u] = Removed;
        else if (!QChar::isSurrogate(u))
            removedWide_.push_back(u);
    }
    // a line break ends a word whatever is removed: lines are split before anything else
    kind_[uchar('\n')] = Break;
    kind_[uchar('\r')] = Break;
    std::sort(removedWide_.begin(), removedWide_.end());
    // room for a short word and its padding at least (feed() copies that much)
    word_.resize(64);
    if (!removedWide_.empty())
        for (int b = 0xC0; b < 256; ++b)
            kind_[b] = Lead;
}

bool SuperWordCounter::removedCharacter(const uchar* p, int* length) const
{
    const int len = LeadLength(p[0]);
    char32_t cp = p[0] & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len; ++i)
        cp = (cp << 6) | (p[i] & 0x3F);
    *length = len;
    return std::binary_search(removedWide_.begin(), removedWide_.end(), cp);
}

void SuperWordCounter::flush(const char* end)
{
    const std::size_t size = std::size_t(end - word_.data());
    const bool tooLong = tooLong_ || TooLong(word_.data(), size);
    tooLong_ = false;
    if (size == 0 || tooLong)
        return;
    table_.add(word_.data(), size);
    ++tokens_;
}

void SuperWordCounter::append(const uchar* p, const uchar* end)
{
    // (a word already too long to be one is not kept: a text without blanks stays small)
    if (tooLong_ || wordSize_ + std::size_t(end - p) > kLongestWordBytes) {
        tooLong_ = true;
        return;
    }
    if (word_.size() < wordSize_ + std::size_t(end - p) + SuperWordTable::kPadding)
        word_.resize(wordSize_ + std::size_t(end - p) + SuperWordTable::kPadding);
    char* w = word_.data() + wordSize_;
    while (p < end) {
        const uchar b = *p;
        const unsigned char k = kind_[b];
        if (k <= Upper) {
            *w++ = char(lower_[b]);
            ++p;
        } else if (k == Removed) {
            ++p;
        } else { // Lead: a character above ASCII, perhaps one to remove
            int len = 1;
            if (!removedCharacter(p, &len))
                w = std::copy(p, p + len, w);
            p += len;
        }
    }
    wordSize_ = std::size_t(w - word_.data());
}

void SuperWordCounter::feed(QByteArrayView text)
{
    auto p = reinterpret_cast<const uchar*>(text.data());
    const auto end = p + text.size();
    // a word cut by the end of the piece before goes on here
    if (wordSize_ > 0) {
        const uchar* q = p;
        while (q < end && kind_[*q] != Break)
            ++q;
        append(p, q);
        if (q == end)
            return;
        flush(word_.data() + wordSize_);
        wordSize_ = 0;
        p = q;
    }
    // Words counted where they stand wait in a short queue while their slots are fetched.
    // A word that had to be lowered or cleaned waits in its own copy.
    struct Pending {
        const char* word;
        std::size_t size;
        std::uint64_t hash;
        char copy[48 + SuperWordTable::kPadding];
    };
    constexpr int kAhead = 8;
    Pending pending[kAhead];
    int queued = 0;
    int next = 0;
    // The entry the next word goes to; when all are waiting, the oldest is counted first.
    auto enqueue = [&]() -> Pending& {
        if (queued < kAhead)
            return pending[(next + queued++) % kAhead];
        Pending& w = pending[next];
        table_.add(w.word, w.size, 1, w.hash);
        ++tokens_;
        next = (next + 1) % kAhead;
        return w;
    };
    auto drain = [&] {
        for (int i = 0; i < queued; ++i) {
            const Pending& w = pending[(next + i) % kAhead];
            table_.add(w.word, w.size, 1, w.hash);
        }
        tokens_ += std::uint64_t(queued);
        queued = 0;
    };
    for (;;) {
        while (p < end && kind_[*p] == Break)
            ++p;
        if (p == end) {
            drain();
            return;
        }
        const uchar* start = p;
        unsigned char seen = 0;
        unsigned char k;
        while (p < end && (k = kind_[*p]) != Break) {
            seen |= k;
            ++p;
        }
        if (p == end) {
            drain();
            append(start, p); // the word may go on in the next piece
            return;
        }
        // Most words are already as counted: lower case, nothing to remove. They are hashed
        // where they stand (the hash reads a few bytes past a word, which are still text).
        if (seen == Letter && end - p >= std::ptrdiff_t(SuperWordTable::kPadding)) {
            if (TooLong(reinterpret_cast<const char*>(start), std::size_t(p - start)))
                continue;
            const auto word = reinterpret_cast<const char*>(start);
            const auto size = std::size_t(p - start);
            const std::uint64_t hash = SuperWordHash(word, size);
            table_.prefetch(hash);
            Pending& w = enqueue();
            w.word = word;
            w.size = size;
            w.hash = hash;
        } else {
            append(start, p);
            if (!tooLong_ && wordSize_ > 0 && wordSize_ <= 48) {
                const std::uint64_t hash = SuperWordHash(word_.data(), wordSize_);
                table_.prefetch(hash);
                Pending& w = enqueue();
                std::memcpy(w.copy, word_.data(), 48 + SuperWordTable::kPadding);
                w.word = w.copy;
                w.size = wordSize_;
                w.hash = hash;
            } else {
                flush(word_.data() + wordSize_);
            }
            wordSize_ = 0;
        }
    }
}

void SuperWordCounter::finish()
{
    flush(word_.data() + wordSize_);
    wordSize_ = 0;
}

void SuperWordCounter::merge(SuperWordCounter& other)
{
    table_.merge(other.table_);
    tokens_ += other.tokens_;
}
