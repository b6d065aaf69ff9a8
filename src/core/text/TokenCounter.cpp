#include "TokenCounter.h"

#include <cstring>

TokenCounter::TokenCounter() : slots_(1u << 12) {}

QString TokenCounter::Group::text() const
{
    size_t best = recent;
    for (size_t i = 0; i < spellings.size(); ++i)
        if (spellings[i].count > spellings[best].count)
            best = i;
    return spellings[best].text;
}

void TokenCounter::Group::addSpelling(QStringView token)
{
    ++count;
    if (!spellings.empty() && spellings[recent].text == token) {
        ++spellings[recent].count;
        return;
    }
    for (size_t i = 0; i < spellings.size(); ++i)
        if (spellings[i].text == token) {
            ++spellings[i].count;
            recent = i;
            return;
        }
    spellings.push_back({token.toString(), 1});
    recent = spellings.size() - 1;
}

void TokenCounter::add(QStringView token)
{
    ++tokens_;
    const size_t len = static_cast<size_t>(token.size());
    key_.resize(len);
    std::uint32_t h = 2166136261u;
    for (size_t j = 0; j < len; ++j) {
        char16_t c = token[static_cast<qsizetype>(j)].unicode();
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        key_[j] = c;
        h = (h ^ c) * 16777619u;
    }
    const size_t mask = slots_.size() - 1;
    size_t i = h & mask;
    for (;;) {
        Slot& slot = slots_[i];
        if (slot.index == 0)
            break;
        const size_t g = slot.index - 1;
        if (slot.hash == h && keyLength_[g] == len
            && std::memcmp(arena_.data() + keyOffset_[g], key_.data(), len * sizeof(char16_t)) == 0) {
            groups_[g].addSpelling(token);
            return;
        }
        i = (i + 1) & mask;
    }
    keyOffset_.push_back(static_cast<std::uint32_t>(arena_.size()));
    keyLength_.push_back(static_cast<std::uint32_t>(len));
    arena_.insert(arena_.end(), key_.begin(), key_.end());
    groups_.emplace_back();
    groups_.back().addSpelling(token);
    slots_[i] = {h, static_cast<std::uint32_t>(groups_.size())};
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
        size_t i = s.hash & mask;
        while (slots_[i].index != 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}
