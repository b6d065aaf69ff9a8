#include "WordLists.h"

#include "session/Session.h"
#include "text/TextContent.h"
#include "text/TextHelpers.h"
#include "text/WordBreaking.h"

#include <QFile>
#include <QSet>
#include <algorithm>

void TakeTopWords(Session& s)
{
    GenerationState& g = s.gen;
    const auto& list = s.text.RankedList;
    g.WordAmount = std::max(0, std::min(g.WordAmount, g.LastWordIndex + 1));
    g.resizeWordArrays(std::max<int>(g.WordAmount + 1, static_cast<int>(g.RankedWords.size())));
    ProgressTicker progress(s);
    for (int i = 1; i <= g.WordAmount; ++i) {
        const RankedEntry& e = list[list.size() - static_cast<size_t>(i)];
        g.RankedFreqs[i] = e.frequency;
        g.RankedWords[i] = e.word;
        progress.show(i, g.WordAmount);
    }
}

void FillWordGrid(Session& s)
{
    GenerationState& g = s.gen;
    TextGrid& grid = s.form.StringGrid;
    grid.setRows(g.WordAmount + 1);
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(g.WordAmount));
    ProgressTicker progress(s);
    for (int i = 1; i <= g.WordAmount; ++i) {
        g.RankedSizes[i] = IntegerOr(grid.cell(i, 3), g.StartFontSize);
        rows.push_back({QString::number(i), g.RankedWords[i], QString::number(g.RankedFreqs[i]), QString(), QString()});
        progress.show(i, g.WordAmount);
    }
    grid.replaceRows(1, std::move(rows));
}

QStringList ReadExclusionWords(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QString> text = DecodeTextContent(f.read(kExclusionListBytes));
    if (!text)
        return {};
    QStringList words = SplitTextLines(*text);
    words.removeIf([](const QString& w) { return w.size() > kLongestWord; });
    return words;
}

void ApplyExclusionList(Session& s)
{
    GenerationState& g = s.gen;
    const QStringList words = ReadExclusionWords(s.text.ExclusionFileName);
    s.text.ExclusionWords = words;
    // (case folding is the lower case of ASCII letters, and the Unicode rule for the others)
    QSet<QString> excluded;
    for (const QString& w : words)
        excluded.insert(w.toCaseFolded());
    int kept = 0;
    for (int i = 1; i <= g.WordAmount; ++i) {
        if (excluded.contains(g.RankedWords[i].toCaseFolded()))
            continue;
        ++kept;
        g.RankedWords[kept] = g.RankedWords[i];
        g.RankedFreqs[kept] = g.RankedFreqs[i];
    }
    g.WordAmount = kept;
}

void InvertWords(Session& s)
{
    GenerationState& g = s.gen;
    for (size_t i = 0; i < g.RankedWords.size(); ++i) {
        g.RankedFreqs[i] = 10 + s.random(52);
        // backwards by characters, so a surrogate pair stays one character
        const QList<uint> codePoints = g.RankedWords[i].toUcs4();
        QList<uint> reversed(codePoints.rbegin(), codePoints.rend());
        g.RankedWords[i] = QString::fromUcs4(reinterpret_cast<const char32_t*>(reversed.constData()), reversed.size());
    }
}

void BuildCustomWordList(Session& s)
{
    GenerationState& g = s.gen;
    const QString word = s.form.text(Ctl::WordEdit);
    s.text.RankedList.clear();
    g.WordAmount = s.form.value(Ctl::AmountBar);
    g.resizeWordArrays(g.WordAmount + 2);
    for (int i = 1; i <= g.WordAmount; ++i)
        s.text.RankedList.push_back({i, word});
    g.LastWordIndex = g.WordAmount - 1;
    s.form.setText(Ctl::BendText, word);
}

bool BuildEduWordList(Session& s)
{
    GenerationState& g = s.gen;
    const TextGrid& table = s.form.EduStringGrid;
    const int a = s.form.value(Ctl::EduFontSizeBar);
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
        s.warn({66, 67});
        g.AnalysisDone = false;
        return false;
    }
    const int n = static_cast<int>(w.size());
    g.LastWordIndex = 250;
    g.resizeWordArrays(251);
    g.EduSizes.assign(251, 0);
    TextGrid& grid = s.form.StringGrid;
    grid.setRows(251);
    std::vector<QStringList> rows;
    for (int j = 1; j <= 250; ++j) {
        const int t = (j - 1) % n;
        const int c = (j - 1) / n;
        const int e = RoundHalfEven(c / (250.0 / n) * (v[t] - minValue));
        g.EduSizes[j] = 5 * RoundHalfEven(static_cast<double>(v[t] - e) / maxValue * a);
        g.RankedWords[j] = w[t];
        rows.push_back({QString::number(j), w[t], QString::number(v[t]), QString::number(g.EduSizes[j]), QString()});
    }
    grid.replaceRows(1, std::move(rows));
    return true;
}
