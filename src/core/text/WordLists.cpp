/*
 * Fills the word arrays and the word grid from a ranked list, from one repeated word or from a
 * table of words and values. Array entries count from 1, and WordAmount is the shared number of
 * valid ones, so the top words must be taken before exclusions can thin them out or the grid can
 * show them. The table path needs no ranked list: it writes arrays and grid itself.
 */
#include "WordLists.h"

#include "session/Session.h" // RoundHalfEven
#include "text/TextContent.h"
#include "text/TextHelpers.h"
#include "text/WordBreaking.h"

#include <QFile>
#include <QSet>
#include <algorithm>

void TakeTopWords(const std::vector<RankedEntry>& list, GenerationState& g, const TextProgress& progress)
{
    // LastWordIndex + 1 is the length of the ranked list; a larger amount would make the index
    // below run past the list's front.
    g.WordAmount = std::max(0, std::min(g.WordAmount, g.LastWordIndex + 1));
    g.resizeWordArrays(std::max<int>(g.WordAmount + 1, static_cast<int>(g.RankedWords.size())));
    ProgressTicker ticker(progress);
    for (int i = 1; i <= g.WordAmount; ++i) {
        // Read from the back, so the list's last entry, the most frequent, lands in slot 1.
        const RankedEntry& e = list[list.size() - static_cast<size_t>(i)];
        g.RankedFreqs[i] = e.frequency;
        g.RankedWords[i] = e.word;
        ticker.show(i, g.WordAmount);
    }
}

void FillWordGrid(GenerationState& g, TextGrid& grid, const TextProgress& progress)
{
    grid.setRows(g.WordAmount + 1);
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(g.WordAmount));
    ProgressTicker ticker(progress);
    for (int i = 1; i <= g.WordAmount; ++i) {
        // Sizes come from the grid's old rows, so this must run before replaceRows blanks that
        // column. A size belongs to the row, not to the word.
        g.RankedSizes[i] = IntegerOr(grid.cell(i, 3), g.StartFontSize);
        rows.push_back({QString::number(i), g.RankedWords[i], QString::number(g.RankedFreqs[i]), QString(), QString()});
        ticker.show(i, g.WordAmount);
    }
    grid.replaceRows(1, std::move(rows));
}

QStringList ReadExclusionWords(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // (a read of the limit would first take that much memory, whatever the file's size)
    const qint64 size = f.size();
    // A file that reports size 0 is still read, up to the limit; a longer file is cut there.
    const std::optional<QString> text = DecodeTextContent(f.read(size > 0 ? std::min<qint64>(size, kExclusionListBytes) : kExclusionListBytes));
    if (!text)
        return {};
    QStringList words = SplitTextLines(*text);
    words.removeIf([](const QString& w) { return w.size() > kLongestWord; });
    return words;
}

void ApplyExclusionList(TextState& text, GenerationState& g)
{
    const QStringList words = ReadExclusionWords(text.ExclusionFileName);
    text.ExclusionWords = words;
    // (case folding is the lower case of ASCII letters, and the Unicode rule for the others)
    QSet<QString> excluded;
    for (const QString& w : words)
        excluded.insert(w.toCaseFolded());
    int kept = 0;
    for (int i = 1; i <= g.WordAmount; ++i) {
        if (excluded.contains(g.RankedWords[i].toCaseFolded()))
            continue;
        ++kept;
        // Safe in place because kept never exceeds i. With A, B, C and B excluded, C moves to slot
        // 2 and WordAmount becomes 2; slot 3 keeps its old C.
        g.RankedWords[kept] = g.RankedWords[i];
        g.RankedFreqs[kept] = g.RankedFreqs[i];
    }
    g.WordAmount = kept;
}

void InvertWords(GenerationState& g, const std::function<int(int)>& random)
{
    for (size_t i = 0; i < g.RankedWords.size(); ++i) {
        g.RankedFreqs[i] = 10 + random(52);
        // backwards by characters, so a surrogate pair stays one character
        const QList<uint> codePoints = g.RankedWords[i].toUcs4();
        QList<uint> reversed(codePoints.rbegin(), codePoints.rend());
        g.RankedWords[i] = QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size());
    }
}

QString BuildCustomWordList(const RunControls& rc, TextState& text, GenerationState& g)
{
    const QString word = rc.WordEdit;
    text.RankedList.clear();
    g.WordAmount = rc.AmountBar;
    g.resizeWordArrays(g.WordAmount + 2);
    // Rising frequencies keep the list in ranked order: for an amount of 3, TakeTopWords puts
    // frequency 3 in slot 1.
    for (int i = 1; i <= g.WordAmount; ++i)
        text.RankedList.push_back({i, word});
    g.LastWordIndex = g.WordAmount - 1;
    return word;
}

bool BuildEduWordList(const RunControls& rc, const TextGrid& table, TextGrid& grid, GenerationState& g)
{
    const int a = rc.EduFontSizeBar;
    std::vector<QString> w;
    std::vector<int> v;
    int maxValue = 0;
    int minValue = 10000;
    for (int r = 1; r <= 50; ++r) {
        const QString word = table.cell(r, 1);
        const QString value = table.cell(r, 2);
        if (word.isEmpty() || value.isEmpty())
            continue;
        const auto n = ParseInteger(value);
        if (!n)
            continue;
        w.push_back(word);
        v.push_back(*n);
        maxValue = std::max(maxValue, *n);
        minValue = std::min(minValue, *n);
    }
    // Without a counted row, or with no value above 0, no size can be computed.
    if (w.empty() || maxValue <= 0) {
        g.AnalysisDone = false;
        return false;
    }
    const int n = static_cast<int>(w.size());
    g.LastWordIndex = 250;
    g.resizeWordArrays(251);
    g.EduSizes.assign(251, 0);
    grid.setRows(251);
    std::vector<QStringList> rows;
    for (int j = 1; j <= 250; ++j) {
        // The n words take turns through the 250 slots: t is the word, c the number of full rounds
        // before it.
        const int t = (j - 1) % n;
        const int c = (j - 1) / n;
        // The value sinks towards the minimum as rounds pass. With values 10 and 4 and a = 20,
        // slot 1 gets 5 * 20 = 100; slot 101 has c = 50, so e = round(50 / 125 * 6) = 2 and the
        // size is 5 * 16 = 80. The word with value 4 stays at 40.
        const int e = RoundHalfEven(c / (250.0 / n) * (v[t] - minValue));
        g.EduSizes[j] = 5 * RoundHalfEven(static_cast<double>(v[t] - e) / maxValue * a);
        g.RankedWords[j] = w[t];
        rows.push_back({QString::number(j), w[t], QString::number(v[t]), QString::number(g.EduSizes[j]), QString()});
    }
    grid.replaceRows(1, std::move(rows));
    return true;
}
