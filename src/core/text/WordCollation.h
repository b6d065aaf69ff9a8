#pragma once
// The order of words in the ranked list: case-insensitive, locale-aware (English, punctuation
// ignored), as the collator gives it. Words of printable ASCII are ordered without the
// collator, by their characters' collation weights: a character the collator ignores has no
// weight, and the others have one weight each, equal for the two cases of a letter, so such
// words compare as the strings of their weights compare (the tests check this against the
// collator itself).

#include <QByteArray>
#include <QStringView>
#include <array>
#include <cstdint>

class WordCollation {
public:
    static const WordCollation& instance();

    // Appends the weights of `word` to `key`; false (key unchanged in length) when the word
    // holds a character outside printable ASCII and the blank, which the collator must order.
    bool appendKey(QStringView word, QByteArray& key) const;

private:
    WordCollation();
    // per character 0x20..0x7E: 0 ignored, -1 not handled, else its weight
    std::array<std::int16_t, 128> weight_{};
};
