#pragma once
// Counts tokens that are equal but for the case of their letters (ASCII letters folded where
// they stand, other tokens through Unicode's simple case folding, which keeps their length). An open-addressing
// table over one key arena: one probe and one key comparison per token in the common case,
// and no allocation per token (keys and spellings live in two arenas). Groups keep the order
// in which they first appeared.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class TokenCounter {
public:
    // `expectedGroups`: how many distinct tokens there may be, at most; the lists of groups and
    // spellings reserve room for them (the hash table grows as it fills).
    explicit TokenCounter(size_t expectedGroups = 0);
    // Counts `token` now: its text may change once this returns.
    void add(QStringView token);
    // Counts `token` a few tokens later, in the same order as add(): its text must stay as it
    // is until finish(). The table slot of a queued token is fetched into the cache while the
    // tokens before it are counted, so a text with many rare words does not wait for memory
    // at every one of them.
    void addAhead(QStringView token);
    // Settles the counts; once all tokens are added, before the groups are read.
    void finish();
    long long tokens() const { return tokens_; }

    size_t groupCount() const { return groups_.size(); }
    int count(size_t group) const { return groups_[group].count; }
    // The group's most common spelling; when the spelling met last is among the most common,
    // that one, else the first met of them.
    QString text(size_t group) const;

private:
    // A token that repeats its group's spelling met last is counted in the slot alone (one
    // memory access for the slot, one for the spelling's text): `pending` such repeats wait
    // there until the group is next needed.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0; // group index + 1; 0 = empty
        std::uint32_t recentText = 0; // offset of the recent spelling in the spelling arena
        std::uint16_t length = 0; // the key's length; kLongKey when longer
        std::uint16_t pending = 0;
        char16_t head[8] = {}; // a recent spelling of up to eight units, held here
    };
    static constexpr size_t kHeadUnits = 8;
    static constexpr std::uint16_t kLongKey = 0xFFFF;
    // One spelling of a group, its text in the spelling arena; the spellings of a group form a
    // list in the order they were first met.
    struct Spelling {
        std::uint32_t offset;
        std::uint32_t length;
        int count;
        std::uint32_t next; // index + 1 of the group's next spelling; 0 = none
    };
    struct Group {
        int count;
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        std::uint32_t first; // spelling indexes
        std::uint32_t last;
        std::uint32_t recent;
    };
    struct Queued {
        const char16_t* units;
        std::uint32_t length;
        std::uint32_t hash;
    };
    static constexpr size_t kAhead = 8;
    // (with `ascii`: whether every unit is ASCII, so the key is the token with small letters)
    static std::uint32_t hashOf(const char16_t* units, size_t length, bool* ascii = nullptr);
    // `units`: the spelling; `key`: the same text or its case-folded form, of the same length
    void count(const char16_t* units, const char16_t* key, size_t length, std::uint32_t hash);
    void countFolded(const char16_t* units, size_t length);
    void countOldest(); // the queue's first token
    void drain();
    bool sameSpelling(const Spelling& sp, QStringView token) const;
    std::uint32_t newSpelling(QStringView token);
    void addSpelling(Group& g, QStringView token);
    void settle(Slot& slot);
    void setRecent(Slot& slot, std::uint32_t spelling);
    void grow();

    std::vector<Slot> slots_;
    std::vector<char16_t> keys_;
    std::vector<char16_t> texts_;
    std::vector<Group> groups_;
    std::vector<Spelling> spellings_;
    long long tokens_ = 0;
    std::vector<char16_t> folded_;
    Queued queue_[kAhead] = {};
    size_t queueHead_ = 0;
    size_t queued_ = 0;
};
