// The exclusion list on arbitrary files: the words it reads are at most the longest word long,
// and leaving them out of a ranked list keeps every other word with its own frequency, in order,
// and drops every word the list names (whatever its case).
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "text/WordBreaking.h"
#include "text/WordLists.h"

#include <QFile>
#include <QSet>
#include <cstdint>
#include <cstdlib>

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString path = FuzzFolder() + QStringLiteral("/exclusions.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QStringList words = ReadExclusionWords(path);
    if (words.isEmpty())
        return 0;
    FuzzInputTaken();
    QSet<QString> folded;
    for (const QString& w : words) {
        if (w.size() > kLongestWord)
            std::abort();
        folded.insert(w.toCaseFolded());
    }
    // a ranked list of the list's own words (in another case) and of words it may not hold
    QStringList ranked = {QStringLiteral("the"), QStringLiteral("Été"), QStringLiteral("МИР"), QStringLiteral("word")};
    for (qsizetype i = 0; i < words.size() && i < 16; ++i)
        ranked << (i % 2 ? words[i].toUpper() : words[i]);
    GenerationState& g = s.gen;
    g.RankedWords.assign(size_t(ranked.size()) + 1, QString());
    g.RankedFreqs.assign(size_t(ranked.size()) + 1, 0);
    for (qsizetype i = 0; i < ranked.size(); ++i) {
        g.RankedWords[size_t(i) + 1] = ranked[i];
        g.RankedFreqs[size_t(i) + 1] = int(1000 - i);
    }
    g.WordAmount = int(ranked.size());
    s.text.ExclusionFileName = path;
    ApplyExclusionList(s.text, s.gen);
    qsizetype next = 0;
    for (int k = 1; k <= g.WordAmount; ++k) {
        const QString& w = g.RankedWords[size_t(k)];
        if (folded.contains(w.toCaseFolded()))
            std::abort();
        // the kept words in their order, each with its frequency
        while (next < ranked.size() && ranked[next] != w)
            ++next;
        if (next == ranked.size() || g.RankedFreqs[size_t(k)] != int(1000 - next))
            std::abort();
        ++next;
    }
    return 0;
}
