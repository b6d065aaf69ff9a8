/*
 * Builds benchmark input in memory: it gathers a vocabulary, turns each word's position into a
 * weight, and draws words until the requested size is reached. A word's position in the list is
 * its rank, so the sample words, which come first, are the frequent ones and the invented words
 * form the tail.
 */
#pragma once
// A large English-like text for benchmarks: a Zipf-like word distribution over the words of the
// bundled samples and invented longer words (about 60,000 unique words), a comma now and then.

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <random>

inline QByteArray MakeLargeText(qsizetype targetBytes)
{
    QStringList vocabulary;
    for (const char* name : {"/data/samples/sample.txt", "/data/samples/replacement.txt"}) {
        QFile f(QStringLiteral(VERBOLITH_SOURCE_DIR) + QString::fromLatin1(name));
        f.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(f.readAll());
        for (const QString& w : text.split(QRegularExpression(QStringLiteral("[^A-Za-z]+")), Qt::SkipEmptyParts))
            if (!vocabulary.contains(w))
                vocabulary.append(w);
    }
    // The fixed seed makes repeated runs of one build produce the same text.
    std::mt19937 rng(7);
    const char* syllables[] = {"ka", "lo", "mer", "tin", "sa", "vor", "el", "quin", "dra", "pe", "ust", "ral"};
    while (vocabulary.size() < 60000) {
        QString w;
        const int n = 2 + static_cast<int>(rng() % 3);
        for (int i = 0; i < n; ++i)
            w += QString::fromLatin1(syllables[rng() % 12]);
        // The running size keeps invented words distinct: "kalo" added at size 5000 becomes
        // "kalo5000", and sample words hold no digits.
        vocabulary.append(w + QString::number(vocabulary.size()));
    }
    // Zipf: rank r drawn with weight 1/r
    std::vector<double> cumulative(static_cast<size_t>(vocabulary.size()));
    double sum = 0;
    // Running totals begin 1, 1.5, 1.833.
    for (size_t r = 0; r < cumulative.size(); ++r)
        cumulative[r] = (sum += 1.0 / static_cast<double>(r + 1));
    std::uniform_real_distribution<double> u(0, sum);
    QByteArray out;
    out.reserve(targetBytes + 200);
    int column = 0;
    while (out.size() < targetBytes) {
        // A draw of 1.2 lands on index 1, since 1 < 1.2 <= 1.5.
        const auto it = std::lower_bound(cumulative.begin(), cumulative.end(), u(rng));
        const QByteArray w = vocabulary[static_cast<int>(it - cumulative.begin())].toUtf8();
        out += w;
        column += static_cast<int>(w.size()) + 1;
        if (rng() % 17 == 0)
            out += ',';
        if (column > 90) {
            out += '\n';
            column = 0;
        } else {
            out += ' ';
        }
    }
    return out;
}

