#include "WordCollation.h"

#include "text/RankedCollator.h"

#include <QString>
#include <algorithm>
#include <vector>

const WordCollation& WordCollation::instance()
{
    static const WordCollation table;
    return table;
}

WordCollation::WordCollation()
{
    weight_.fill(-1);
    const QCollator collator = RankedCollator();
    std::vector<char16_t> kept;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        // (between letters: the collator does not compare an empty text)
        const QString with = QStringLiteral("a") + QChar(c) + QStringLiteral("b");
        if (collator.compare(with, QStringLiteral("ab")) == 0)
            weight_[c] = 0;
        else
            kept.push_back(c);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](char16_t a, char16_t b) {
        return collator.compare(QStringView(&a, 1), QStringView(&b, 1)) < 0;
    });
    std::int16_t w = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i == 0 || collator.compare(QStringView(&kept[i - 1], 1), QStringView(&kept[i], 1)) != 0)
            ++w;
        weight_[kept[i]] = w;
    }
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
