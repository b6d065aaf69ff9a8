#pragma once
// Words of every script. Texts are split into words at blanks; scripts written without blanks
// between their words (Chinese, Japanese, Thai, Lao, Khmer, Burmese) are split further by ICU's
// word-break rules and dictionaries. A stretch of text without such characters is never handed to
// ICU, so the words of spaced scripts stay exactly as the blanks make them.

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

// Words longer than this are no words (a run of bytes, a line of one character): they are left
// out of counts and lists, so no part of the program measures or draws them.
constexpr qsizetype kLongestWord = 100;

// True when the code point belongs to a script written without blanks between words, or is a
// mark or sign that stands within such words (the long-vowel mark, CJK punctuation).
bool IsUnspacedCharacter(char32_t c);

// True when the text holds a character of an unspaced script. Texts whose units are all below
// U+0E00 are answered at once.
bool HoldsUnspacedScript(QStringView text);

// The length a word has for the minimum word length: its UTF-16 units, where an ideograph or a
// kana counts twice (one such character carries as much as a short word of letters).
qsizetype WordCutLength(QStringView word);

// True for the units that end a word: the blank, and the control characters that no text holds
// (NUL and the others of C0 but tab, line feed, vertical tab, form feed and carriage return;
// DEL; C1), so no word has one to measure or draw. A tab stays within a word, as it always has.
inline bool IsWordBreakUnit(char16_t c)
{
    if (c <= u' ')
        return c == u' ' || c < 0x09 || c > 0x0D;
    return static_cast<char16_t>(c - 0x7F) < 0x21;
}

// Splits blank-free tokens into words. One breaker serves one thread.
class WordBreaker {
public:
    WordBreaker();
    ~WordBreaker();
    WordBreaker(const WordBreaker&) = delete;
    WordBreaker& operator=(const WordBreaker&) = delete;

    // Calls `word` with each word of `token` (a view into it), in order: stretches of unspaced
    // script as ICU splits them (without its punctuation and blanks), the rest as it stands.
    // A token without unspaced script is passed on whole.
    void split(QStringView token, const std::function<void(QStringView)>& word);

private:
    void splitUnspaced(QStringView run, const std::function<void(QStringView)>& word);
    struct Icu;
    std::unique_ptr<Icu> icu_;
};
