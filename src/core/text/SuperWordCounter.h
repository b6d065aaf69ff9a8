#pragma once
// The words of a supersize file, counted as they stream past: the characters to remove are
// deleted (not replaced by a space), words run between spaces and line breaks, a word of a
// script written without blanks (Chinese, Japanese, Thai ...) is split further as the word list
// analysis splits it, and words that differ only in the case of their letters are one word, kept
// in lower case (ASCII letters lowered where they stand, other letters through Unicode's simple
// case folding, as the word list analysis groups them).

#include "text/SuperWordTable.h"
#include "text/WordBreaking.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

class SuperWordCounter {
public:
    explicit SuperWordCounter(const QString& removeChars);

    // Text as UTF-8 that ends on a whole character; a word may go on in the next piece.
    void feed(QByteArrayView text);
    // The word the text ended with.
    void finish();
    // Adds the words another counter has counted.
    void merge(SuperWordCounter& other);
    // True for a character that ends a word (a blank or a line break).
    bool endsWord(unsigned char b) const { return kind_[b] == Break; }

    SuperWordTable& table() { return table_; }
    std::uint64_t tokens() const { return tokens_; }

private:
    // What a byte is, as bits: a word's bytes are scanned once and what they held decides
    // whether the word is counted straight from the text or copied (lowered, cleaned) first.
    enum : unsigned char { Letter = 0, Upper = 1, Removed = 2, Lead = 4, Break = 8 };
    void flush(const char* end);
    // The code point of the UTF-8 character at p and its length in bytes.
    static char32_t wideCharacter(const unsigned char* p, int* length);
    // Appends the bytes [p, end) of a word to word_, lowered and without the removed characters.
    void append(const unsigned char* p, const unsigned char* end);
    // Counts the words of word_ [0, size) that holds unspaced script, as the breaker splits it.
    void countSplit(std::size_t size);

    SuperWordTable table_;
    unsigned char kind_[256];
    unsigned char lower_[256];
    std::vector<char32_t> removedWide_; // sorted characters to remove above ASCII
    std::vector<char> word_;
    std::size_t wordSize_ = 0;
    bool tooLong_ = false; // the word being collected is longer than any word
    bool unspaced_ = false; // the word being collected holds a character of an unspaced script
    bool sigma_ = false;    // ... or a small sigma, which may have to be written as a final one
    WordBreaker breaker_;
    std::vector<char> piece_; // one word of a split token, with its padding
    std::uint64_t tokens_ = 0;
};
