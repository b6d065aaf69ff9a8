#include "SuperWordCounter.h"

#include <QChar>
#include <QString>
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

// A token of unspaced script may run for a whole line: it is collected up to this many bytes at
// a time and split there (a token of other scripts that long is no word at all).
constexpr std::size_t kLongestTokenBytes = 64 << 10;

// The character a letter is counted as: its simple case folding (as the word list analysis
// groups words), in lower case (the few scripts that fold to capitals are written in small
// letters too).
char32_t CountedCharacter(char32_t c) { return QChar::toLower(QChar::toCaseFolded(c)); }

char* PutUtf8(char32_t c, char* w)
{
    if (c < 0x80) {
        *w++ = char(c);
    } else if (c < 0x800) {
        *w++ = char(0xC0 | (c >> 6));
        *w++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *w++ = char(0xE0 | (c >> 12));
        *w++ = char(0x80 | ((c >> 6) & 0x3F));
        *w++ = char(0x80 | (c & 0x3F));
    } else {
        *w++ = char(0xF0 | (c >> 18));
        *w++ = char(0x80 | ((c >> 12) & 0x3F));
        *w++ = char(0x80 | ((c >> 6) & 0x3F));
        *w++ = char(0x80 | (c & 0x3F));
    }
    return w;
}
// The code point that ends at `end` (after a valid UTF-8 character), or 0 at the start.
char32_t CharacterBefore(const char* begin, const char* end)
{
    const char* p = end;
    while (p > begin && (uchar(*(p - 1)) & 0xC0) == 0x80)
        --p;
    if (p == begin)
        return 0;
    --p;
    const uchar b = uchar(*p);
    if (b < 0x80)
        return b;
    const int len = LeadLength(b);
    char32_t c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len && p + i < end; ++i)
        c = (c << 6) | (uchar(p[i]) & 0x3F);
    return c;
}

bool LetterOrMark(char32_t c)
{
    if (c == 0)
        return false;
    const QChar::Category k = QChar::category(c);
    return QChar::isLetter(c) || k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// A small sigma that ends a word (a letter before it, none after it) is written as the final
// sigma, as in lower-case Greek; folding made every sigma the same letter.
void WriteFinalSigmas(char* word, std::size_t size)
{
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (uchar(word[i]) != 0xCF || uchar(word[i + 1]) != 0x83)
            continue;
        if (!LetterOrMark(CharacterBefore(word, word + i)))
            continue;
        const std::size_t next = i + 2;
        if (next < size) {
            int len = 1;
            const uchar b = uchar(word[next]);
            char32_t c = b;
            if (b >= 0xC0) {
                len = LeadLength(b);
                c = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
                for (int k = 1; k < len && next + std::size_t(k) < size; ++k)
                    c = (c << 6) | (uchar(word[next + std::size_t(k)]) & 0x3F);
            }
            if (LetterOrMark(c))
                continue;
        }
        word[i + 1] = char(0x82);
    }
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
    // a character above ASCII may be one to remove, a capital or one of an unspaced script
    for (int b = 0xC0; b < 256; ++b)
        kind_[b] = Lead;
}

char32_t SuperWordCounter::wideCharacter(const uchar* p, int* length)
{
    const int len = LeadLength(p[0]);
    char32_t cp = p[0] & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int i = 1; i < len; ++i)
        cp = (cp << 6) | (p[i] & 0x3F);
    *length = len;
    return cp;
}

void SuperWordCounter::countSplit(std::size_t size)
{
    const QString token = QString::fromUtf8(word_.data(), qsizetype(size));
    breaker_.split(token, [this](QStringView word) {
        const QByteArray bytes = word.toUtf8();
        const auto n = std::size_t(bytes.size());
        if (n == 0 || TooLong(bytes.constData(), n))
            return;
        piece_.resize(n + SuperWordTable::kPadding);
        std::memcpy(piece_.data(), bytes.constData(), n);
        if (sigma_)
            WriteFinalSigmas(piece_.data(), n);
        table_.add(piece_.data(), n);
        ++tokens_;
    });
}

void SuperWordCounter::flush(const char* end)
{
    const std::size_t size = std::size_t(end - word_.data());
    const bool tooLong = tooLong_;
    const bool unspaced = unspaced_;
    tooLong_ = false;
    unspaced_ = false;
    if (size == 0 || tooLong) {
        sigma_ = false;
        return;
    }
    if (unspaced) {
        countSplit(size);
        sigma_ = false;
        return;
    }
    if (sigma_)
        WriteFinalSigmas(word_.data(), size);
    sigma_ = false;
    if (TooLong(word_.data(), size))
        return;
    table_.add(word_.data(), size);
    ++tokens_;
}

void SuperWordCounter::append(const uchar* p, const uchar* end)
{
    // (a word already too long to be one is not kept: a text without blanks stays small)
    if (tooLong_)
        return;
    if (wordSize_ + std::size_t(end - p) > kLongestTokenBytes) {
        if (!unspaced_) {
            tooLong_ = true;
            return;
        }
        // a line of unspaced script: its words so far are counted, the rest is collected anew
        countSplit(wordSize_);
        wordSize_ = 0;
        unspaced_ = false;
        while (std::size_t(end - p) > kLongestTokenBytes) {
            const uchar* cut = p + kLongestTokenBytes;
            while (cut > p && (*cut & 0xC0) == 0x80)
                --cut;
            append(p, cut);
            flush(word_.data() + wordSize_);
            wordSize_ = 0;
            p = cut;
        }
    }
    // (a character lowered may take one byte more: two bytes at most become three)
    const std::size_t room = wordSize_ + 2 * std::size_t(end - p) + SuperWordTable::kPadding;
    if (word_.size() < room)
        word_.resize(room);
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
            const char32_t c = wideCharacter(p, &len);
            p += len;
            if (!removedWide_.empty() && std::binary_search(removedWide_.begin(), removedWide_.end(), c))
                continue;
            unspaced_ = unspaced_ || IsUnspacedCharacter(c);
            const char32_t counted = CountedCharacter(c);
            sigma_ = sigma_ || counted == 0x03C3;
            w = PutUtf8(counted, w);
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
            if (!tooLong_ && !unspaced_ && wordSize_ > 0 && wordSize_ <= 48) {
                if (sigma_)
                    WriteFinalSigmas(word_.data(), wordSize_);
                sigma_ = false;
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
