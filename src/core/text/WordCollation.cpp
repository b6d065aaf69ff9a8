#include "WordCollation.h"

const WordCollation& WordCollation::instance()
{
    static const WordCollation table;
    return table;
}

// The collator's weights of printable ASCII, as it gives them (a test derives them from the
// collator again and compares): blank and most punctuation ignored; then ` ^ + < = > | ~ $,
// the digits, and the letters, each letter's two cases alike. Kept as a table because opening
// the collator costs more than a short run's whole analysis.
WordCollation::WordCollation()
    : weight_{
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, // control characters
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        0,  0,  0,  0,  9,  0,  0,  0,  0,  0,  0,  3,  0,  0,  0,  0,  //   ! " # $ % & ' ( ) * + , - . /
        10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0,  0,  4,  5,  6,  0,  // 0-9 : ; < = > ?
        0,  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, // @ A-O
        35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 0,  0,  0,  2,  0,  // P-Z [ \ ] ^ _
        1,  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, // ` a-o
        35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 0,  7,  0,  8,  -1, // p-z { | } ~ DEL
    }
{
}

bool WordCollation::appendKey(QStringView word, QByteArray& key) const
{
    const qsizetype start = key.size();
    for (const QChar ch : word) {
        const char16_t c = ch.unicode();
        const std::int16_t w = c < 128 ? weight_[c] : -1;
        if (w < 0) {
            key.truncate(start);
            return false;
        }
        if (w > 0)
            key.append(static_cast<char>(w));
    }
    return true;
}
