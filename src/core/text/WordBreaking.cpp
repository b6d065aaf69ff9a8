#include "WordBreaking.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

struct WordBreaker::Icu {
    UBreakIterator* words = nullptr;
    ~Icu()
    {
        if (words)
            ubrk_close(words);
    }
};

bool IsUnspacedCharacter(char32_t c)
{
    if (c < 0x0E00)
        return false;
    // CJK symbols and punctuation, the prolonged sound mark, full- and half-width forms
    if ((c >= 0x3000 && c <= 0x303F) || c == 0x30FC || (c >= 0xFF00 && c <= 0xFFEF))
        return true;
    UErrorCode err = U_ZERO_ERROR;
    switch (uscript_getScript(static_cast<UChar32>(c), &err)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_THAI:
    case USCRIPT_LAO:
    case USCRIPT_KHMER:
    case USCRIPT_MYANMAR:
        return true;
    default:
        return false;
    }
}

namespace {
// The code point at i (a pair of surrogates read as one) and its length in units.
char32_t CodePointAt(QStringView t, qsizetype i, qsizetype* units)
{
    const char16_t c = t[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
        *units = 2;
        return QChar::surrogateToUcs4(c, t[i + 1].unicode());
    }
    *units = 1;
    return c;
}

bool MayHold(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x0E00)
            return true;
    return false;
}

// A mark that belongs to the character before it (combining marks, joiners, variation selectors).
bool JoinsPrevious(char32_t c)
{
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F))
        return true;
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}
} // namespace

bool HoldsUnspacedScript(QStringView text)
{
    if (!MayHold(text))
        return false;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        if (IsUnspacedCharacter(CodePointAt(text, i, &units)))
            return true;
        i += units;
    }
    return false;
}

qsizetype WordCutLength(QStringView word)
{
    qsizetype n = word.size();
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        // kana, CJK ideographs (and the high surrogates of the supplementary ideographs)
        if ((u >= 0x3040 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xD840 && u <= 0xD87F))
            ++n;
    }
    return n;
}

WordBreaker::WordBreaker() : icu_(std::make_unique<Icu>()) {}
WordBreaker::~WordBreaker() = default;

void WordBreaker::split(QStringView token, const std::function<void(QStringView)>& word)
{
    if (!HoldsUnspacedScript(token)) {
        word(token);
        return;
    }
    // Stretches of unspaced script (with the marks that follow their characters) and the rest,
    // in turn.
    qsizetype start = 0;
    bool unspaced = false;
    for (qsizetype i = 0; i < token.size();) {
        qsizetype units = 1;
        const char32_t c = CodePointAt(token, i, &units);
        const bool u = i > start && JoinsPrevious(c) ? unspaced : IsUnspacedCharacter(c);
        if (i == 0) {
            unspaced = u;
        } else if (u != unspaced) {
            if (unspaced)
                splitUnspaced(token.mid(start, i - start), word);
            else
                word(token.mid(start, i - start));
            start = i;
            unspaced = u;
        }
        i += units;
    }
    if (unspaced)
        splitUnspaced(token.mid(start), word);
    else
        word(token.mid(start));
}

void WordBreaker::splitUnspaced(QStringView run, const std::function<void(QStringView)>& word)
{
    UErrorCode err = U_ZERO_ERROR;
    const auto* units = reinterpret_cast<const UChar*>(run.utf16());
    const auto length = static_cast<int32_t>(run.size());
    if (!icu_->words)
        icu_->words = ubrk_open(UBRK_WORD, "", units, length, &err);
    else
        ubrk_setText(icu_->words, units, length, &err);
    if (U_FAILURE(err) || !icu_->words) {
        word(run);
        return;
    }
    int32_t from = ubrk_first(icu_->words);
    for (int32_t to = ubrk_next(icu_->words); to != UBRK_DONE; from = to, to = ubrk_next(icu_->words)) {
        // (punctuation and blanks are not words: their rule status is below UBRK_WORD_NONE_LIMIT)
        if (ubrk_getRuleStatus(icu_->words) >= UBRK_WORD_NONE_LIMIT)
            word(run.mid(from, to - from));
    }
}
