/*
 * Finds a token's group by hashing its folded units into a linearly probed slot table, then
 * records which exact spelling occurred. add() and addAhead() both end in count(), the latter
 * through a short ring queue for ASCII tokens. Slots, groups and spellings refer to each other by
 * index and to the text arenas by offset, so a growing vector breaks no link. Repeats of the
 * latest spelling gather in the slot, so finish() must run before counts or texts are read.
 */
#include "TokenCounter.h"

#include <algorithm>
#include <cstring>

TokenCounter::TokenCounter(size_t expectedGroups)
{
    // The table is touched all over, so it starts small and doubles as it fills (a short text
    // keeps a small one); the lists only grow at their ends, so room reserved for them costs
    // nothing until it is used.
    const size_t groups = std::clamp<size_t>(expectedGroups, 1u << 8, 1u << 22);
    // The size must be a power of two, since a slot is picked by hash & (size - 1); doubling keeps
    // it so.
    slots_.resize(1u << 9);
    groups_.reserve(groups);
    spellings_.reserve(groups);
    keys_.reserve(8 * groups);
    texts_.reserve(8 * groups);
}

QString TokenCounter::text(size_t group) const
{
    const Group& g = groups_[group];
    // Only a strictly higher count replaces the recent spelling, so it wins ties: counts 2, 3, 3
    // give the third if that is recent, but the second if the first is recent.
    std::uint32_t best = g.recent;
    for (std::uint32_t i = g.first; i != 0; i = spellings_[i - 1].next)
        if (spellings_[i - 1].count > spellings_[best - 1].count)
            best = i;
    const Spelling& sp = spellings_[best - 1];
    return QString(reinterpret_cast<const QChar*>(texts_.data() + sp.offset), sp.length);
}

bool TokenCounter::sameSpelling(const Spelling& sp, QStringView token) const
{
    return sp.length == static_cast<std::uint32_t>(token.size())
           && std::memcmp(texts_.data() + sp.offset, token.utf16(), sp.length * sizeof(char16_t)) == 0;
}

std::uint32_t TokenCounter::newSpelling(QStringView token)
{
    const auto* d = reinterpret_cast<const char16_t*>(token.utf16());
    spellings_.push_back({static_cast<std::uint32_t>(texts_.size()), static_cast<std::uint32_t>(token.size()), 1, 0});
    texts_.insert(texts_.end(), d, d + token.size());
    // The size after the push is the new index + 1, which leaves 0 free to end a chain.
    return static_cast<std::uint32_t>(spellings_.size());
}

void TokenCounter::addSpelling(Group& g, QStringView token)
{
    ++g.count;
    if (sameSpelling(spellings_[g.recent - 1], token)) {
        ++spellings_[g.recent - 1].count;
        return;
    }
    for (std::uint32_t i = g.first; i != 0; i = spellings_[i - 1].next)
        if (sameSpelling(spellings_[i - 1], token)) {
            ++spellings_[i - 1].count;
            g.recent = i;
            return;
        }
    const std::uint32_t added = newSpelling(token);
    // Linked by index after newSpelling(), which may move spellings_; g stays valid because
    // groups_ is not touched.
    spellings_[g.last - 1].next = added;
    g.last = added;
    g.recent = added;
}

namespace {
bool SameUnits(const char16_t* a, const char16_t* b, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// ASCII capitals as small letters: the key of an ASCII token (other tokens are case-folded
// first, which leaves no ASCII capital)
inline char16_t Folded(char16_t c) { return static_cast<char16_t>(c - u'A') < 26u ? static_cast<char16_t>(c + 32) : c; }

bool SameKey(const char16_t* key, const char16_t* token, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (key[i] != Folded(token[i]))
            return false;
    return true;
}
} // namespace

void TokenCounter::settle(Slot& slot)
{
    if (slot.pending == 0)
        return;
    // The pending repeats belong to the spelling that is recent now, so this must run before
    // g.recent changes.
    Group& g = groups_[slot.index - 1];
    g.count += slot.pending;
    spellings_[g.recent - 1].count += slot.pending;
    slot.pending = 0;
}

void TokenCounter::setRecent(Slot& slot, std::uint32_t spelling)
{
    const Spelling& sp = spellings_[spelling - 1];
    slot.recentText = sp.offset;
    std::copy_n(texts_.data() + sp.offset, std::min<size_t>(sp.length, kHeadUnits), slot.head);
}

void TokenCounter::finish()
{
    // Queued tokens may still add pending repeats, so they are counted before the slots are
    // settled.
    drain();
    for (Slot& slot : slots_)
        if (slot.index != 0)
            settle(slot);
}

std::uint32_t TokenCounter::hashOf(const char16_t* d, size_t len, bool* ascii)
{
    std::uint32_t h = 2166136261u;
    char16_t any = 0;
    for (size_t j = 0; j < len; ++j) {
        any |= d[j];
        h = (h ^ Folded(d[j])) * 16777619u;
    }
    if (ascii)
        *ascii = any < 0x80;
    return h;
}

void TokenCounter::countFolded(const char16_t* d, size_t len)
{
    // (simple case folding keeps the length, so key and spelling have one length)
    folded_.resize(len);
    for (size_t j = 0; j < len; ++j) {
        const char16_t c = d[j];
        // A pair is folded as one code point; a lone surrogate takes the other branch as a single
        // unit.
        if (QChar::isHighSurrogate(c) && j + 1 < len && QChar::isLowSurrogate(d[j + 1])) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, d[j + 1]));
            folded_[j] = QChar::highSurrogate(f);
            folded_[j + 1] = QChar::lowSurrogate(f);
            ++j;
        } else {
            folded_[j] = QChar::toCaseFolded(c);
        }
    }
    const char16_t* k = folded_.data();
    count(d, k, len, hashOf(k, len));
}

void TokenCounter::add(QStringView token)
{
    // Tokens queued earlier go first, or the order of the groups would change.
    drain();
    const auto* d = reinterpret_cast<const char16_t*>(token.utf16());
    const auto len = static_cast<size_t>(token.size());
    bool ascii = true;
    const std::uint32_t h = hashOf(d, len, &ascii);
    if (!ascii) {
        countFolded(d, len);
        return;
    }
    count(d, d, len, h);
}

void TokenCounter::addAhead(QStringView token)
{
    const auto* d = reinterpret_cast<const char16_t*>(token.utf16());
    const auto len = static_cast<size_t>(token.size());
    bool ascii = true;
    const std::uint32_t h = hashOf(d, len, &ascii);
    if (!ascii) {
        // The folded key lives in the one folded_ buffer, so such a token cannot wait in the
        // queue.
        drain();
        countFolded(d, len);
        return;
    }
    // Only a hint: if the table grows before the token's turn, count() finds the slot again from
    // the hash.
    __builtin_prefetch(slots_.data() + (h & (slots_.size() - 1)));
    if (queued_ == kAhead)
        countOldest();
    queue_[(queueHead_ + queued_) % kAhead] = {d, static_cast<std::uint32_t>(len), h};
    ++queued_;
}

void TokenCounter::countOldest()
{
    const Queued& q = queue_[queueHead_];
    count(q.units, q.units, q.length, q.hash);
    queueHead_ = (queueHead_ + 1) % kAhead;
    --queued_;
}

void TokenCounter::drain()
{
    while (queued_ > 0)
        countOldest();
}

void TokenCounter::count(const char16_t* d, const char16_t* k, size_t len, std::uint32_t h)
{
    ++tokens_;
    const QStringView token(d, static_cast<qsizetype>(len));
    // Lengths of 65535 and more share one mark, so for them the group's keyLength decides.
    const std::uint16_t shortLength = len < kLongKey ? static_cast<std::uint16_t>(len) : kLongKey;
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (;;) {
        Slot& slot = slots_[i];
        if (slot.index == 0)
            break;
        if (slot.hash == h && slot.length == shortLength) {
            // Most tokens repeat the spelling met last, and then their key is the group's.
            if (shortLength != kLongKey && SameUnits(len <= kHeadUnits ? slot.head : texts_.data() + slot.recentText, d, len)) {
                // Settled at 65535, before the 16-bit counter would wrap to 0.
                if (++slot.pending == 0xFFFF)
                    settle(slot);
                return;
            }
            Group& g = groups_[slot.index - 1];
            if (g.keyLength == len && SameKey(keys_.data() + g.keyOffset, k, len)) {
                settle(slot);
                addSpelling(g, token);
                // The slot's copy must follow g.recent, or the quick comparison would credit the
                // wrong spelling.
                setRecent(slot, g.recent);
                return;
            }
        }
        // Probing ends at an empty slot, which exists because the table is kept at most half full.
        i = (i + 1) & mask;
    }
    const std::uint32_t spelling = newSpelling(token);
    groups_.push_back({1, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(len), spelling, spelling, spelling});
    for (size_t j = 0; j < len; ++j)
        keys_.push_back(Folded(k[j]));
    slots_[i] = {h, static_cast<std::uint32_t>(groups_.size()), 0, shortLength, 0, {}};
    setRecent(slots_[i], spelling);
    // With 512 slots the 257th group doubles the table (514 > 512).
    if (groups_.size() * 2 > slots_.size())
        grow();
}

void TokenCounter::grow()
{
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.index == 0)
            continue;
        // The groups are distinct, so the stored hash places a slot without comparing keys; its
        // pending count moves along.
        size_t i = s.hash & mask;
        while (slots_[i].index != 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}
