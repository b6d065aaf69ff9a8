#pragma once
// Counts tokens that are equal but for the case of their ASCII letters. An open-addressing
// table over one key arena: one probe and one key comparison per token in the common case,
// no allocation per token. Groups keep the order in which they first appeared.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

class TokenCounter {
public:
    TokenCounter();
    void add(QStringView token);
    long long tokens() const { return tokens_; }

    struct Group {
        int count = 0;
        QString text() const; // the most common spelling; on a tie the one met last
        // internal
        struct Spelling { QString text; int count; };
        std::vector<Spelling> spellings;
        size_t recent = 0;
        void addSpelling(QStringView token);
    };
    const std::vector<Group>& groups() const { return groups_; }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t index = 0; // group index + 1; 0 = empty
    };
    void grow();
    std::vector<Slot> slots_;
    std::vector<char16_t> arena_;
    std::vector<std::uint32_t> keyOffset_;
    std::vector<std::uint32_t> keyLength_;
    std::vector<Group> groups_;
    std::vector<char16_t> key_;
    long long tokens_ = 0;
};
