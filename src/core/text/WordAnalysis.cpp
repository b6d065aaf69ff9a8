#include "WordAnalysis.h"

#include "controls/ControlRules.h"
#include "session/Session.h"
#include "text/TextHelpers.h"
#include "text/RankedCollator.h"
#include "text/TokenCounter.h"
#include "text/WordBreaking.h"
#include "text/WordCollation.h"

#include <QCollator>
#include <QDataStream>
#include <QHashFunctions>
#include <cstdint>
#include <string_view>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <optional>
#include <thread>
#include <utility>

QString RankedEntry::text() const { return QString::asprintf("%8.8d ", frequency) + word; }

int SplitDataLine(QString& line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0) {
        line += QLatin1Char(' ');
        return 0;
    }
    const int frequency = IntegerOr(QStringView(line).mid(colon + 1), 0);
    line.truncate(colon);
    line += QLatin1Char(' ');
    return frequency;
}

void SortRankedList(std::vector<RankedEntry>& list)
{
    // Words of printable ASCII are ordered by their collation weights (WordCollation), the
    // others by the collator's sort keys; the two sorted parts are then merged, the collator
    // deciding between an ASCII word and another one. Equal words keep their order.
    const size_t n = list.size();
    const WordCollation& weights = WordCollation::instance();
    QByteArray arena;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> span(n);
    std::vector<std::uint32_t> ascii;
    std::vector<std::uint32_t> other;
    ascii.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const auto offset = static_cast<std::uint32_t>(arena.size());
        if (weights.appendKey(list[i].word, arena)) {
            span[i] = {offset, static_cast<std::uint32_t>(arena.size()) - offset};
            ascii.push_back(static_cast<std::uint32_t>(i));
        } else {
            other.push_back(static_cast<std::uint32_t>(i));
        }
    }
    auto weightsOf = [&](std::uint32_t i) { return std::string_view(arena.constData() + span[i].first, span[i].second); };
    std::stable_sort(ascii.begin(), ascii.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (list[a].frequency != list[b].frequency)
            return list[a].frequency < list[b].frequency;
        return weightsOf(a) < weightsOf(b);
    });

    if (!other.empty()) {
        // Sort keys of the collation, computed on two threads for long lists (a collator is
        // not shared between threads: each part has its own).
        std::vector<std::optional<QCollatorSortKey>> keys(other.size());
        auto makeKeys = [&](size_t from, size_t to) {
            const QCollator collator = RankedCollator();
            for (size_t i = from; i < to; ++i)
                keys[i].emplace(collator.sortKey(list[other[i]].word));
        };
        const size_t half = other.size() / 2;
        if (other.size() > 20000) {
            std::thread second(makeKeys, half, other.size());
            makeKeys(0, half);
            second.join();
        } else {
            makeKeys(0, other.size());
        }
        std::vector<std::uint32_t> byKey(other.size());
        for (size_t i = 0; i < byKey.size(); ++i)
            byKey[i] = static_cast<std::uint32_t>(i);
        std::stable_sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int fa = list[other[a]].frequency;
            const int fb = list[other[b]].frequency;
            if (fa != fb)
                return fa < fb;
            return keys[a]->compare(*keys[b]) < 0;
        });
        for (std::uint32_t& k : byKey)
            k = other[k];
        other.swap(byKey);
    }

    // Merge: each of the other words goes in before the first ASCII word that follows it
    // (found by galloping, so the collator compares few pairs). A list of ASCII words alone
    // never opens the collator.
    std::optional<QCollator> merging;
    if (!other.empty())
        merging.emplace(RankedCollator());
    auto before = [&](std::uint32_t b, std::uint32_t a) {
        if (list[b].frequency != list[a].frequency)
            return list[b].frequency < list[a].frequency;
        // (compare() puts an empty text first, where the sort keys may find it equal)
        const QCollator& collator = *merging;
        const int c = list[b].word.isEmpty() || list[a].word.isEmpty()
                          ? collator.sortKey(list[b].word).compare(collator.sortKey(list[a].word))
                          : collator.compare(list[b].word, list[a].word);
        return c < 0 || (c == 0 && b < a);
    };
    std::vector<std::uint32_t> order;
    order.reserve(n);
    size_t next = 0;
    for (const std::uint32_t b : other) {
        size_t lo = next;
        size_t hi = ascii.size();
        for (size_t step = 1; lo < ascii.size(); step *= 2) {
            const size_t probe = std::min(lo + step - 1, ascii.size() - 1);
            if (before(b, ascii[probe])) {
                hi = probe;
                break;
            }
            lo = probe + 1;
        }
        const auto at = std::partition_point(ascii.begin() + static_cast<std::ptrdiff_t>(lo), ascii.begin() + static_cast<std::ptrdiff_t>(hi),
                                             [&](std::uint32_t a) { return !before(b, a); });
        const auto end = static_cast<size_t>(at - ascii.begin());
        order.insert(order.end(), ascii.begin() + static_cast<std::ptrdiff_t>(next), at);
        order.push_back(b);
        next = end;
    }
    order.insert(order.end(), ascii.begin() + static_cast<std::ptrdiff_t>(next), ascii.end());

    std::vector<RankedEntry> sorted;
    sorted.reserve(n);
    for (const std::uint32_t i : order)
        sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

namespace {

enum class PassResult { Done, TooFewTokens };

// The exclusion characters as a flag per UTF-16 code unit; empty when none are chosen. A blank
// is never among them (it already is what they become).
std::vector<std::uint8_t> ExclusionFlags(const RunControls& rc)
{
    const QString& chars = rc.PuncEdit;
    if (chars.isEmpty())
        return {};
    std::vector<std::uint8_t> drop(65536, 0);
    for (QChar c : chars)
        drop[c.unicode()] = 1;
    drop[u' '] = 0;
    return drop;
}

// Replaces every exclusion character of the line by a blank; false when there was none.
bool RemoveExclusionCharacters(QString& line, const std::uint8_t* drop)
{
    const QChar* d = line.constData();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && !drop[d[i].unicode()])
        ++i;
    if (i == n)
        return false;
    QChar* w = line.data();
    for (; i < n; ++i)
        if (drop[w[i].unicode()])
            w[i] = QLatin1Char(' ');
    return true;
}

// Prepares a line of the working text for counting, in one pass and with at most one new
// string: the exclusion characters (when `drop` is given) become blanks, then each two blanks
// become one, left to right in one pass, as replacing "  " by " " does (three become two).
// The line is left alone, shared with the source text, when neither changes it.
template <bool Exclude>
void PrepareLine(QStringList& lines, qsizetype p, const std::uint8_t* drop)
{
    const QString& line = std::as_const(lines)[p];
    const auto* d = reinterpret_cast<const char16_t*>(line.utf16());
    const qsizetype n = line.size();
    auto unit = [&](qsizetype k) -> char16_t {
        const char16_t c = d[k];
        if constexpr (Exclude)
            return drop[c] ? u' ' : c;
        return c;
    };
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = d[i];
        if constexpr (Exclude)
            if (drop[c])
                break;
        if (c == u' ' && i + 1 < n && unit(i + 1) == u' ')
            break;
    }
    if (i == n)
        return;
    QString out(n, Qt::Uninitialized);
    auto* w = reinterpret_cast<char16_t*>(out.data());
    std::copy(d, d + i, w);
    qsizetype k = i;
    for (; i < n; ++i) {
        const char16_t c = unit(i);
        w[k++] = c;
        if (c == u' ' && i + 1 < n && unit(i + 1) == u' ')
            ++i;
    }
    out.truncate(k);
    lines[p] = std::move(out);
}

void ListFromEditedGrid(const TextGrid& grid, int amount, std::vector<RankedEntry>& list, const TextProgress& progress)
{
    ProgressTicker ticker(progress);
    for (int r = 1; r <= amount; ++r) {
        const int frequency = IntegerOr(grid.cell(r, 2), 1);
        list.push_back({frequency, grid.cell(r, 1)});
        ticker.show(r, amount);
    }
}

// The token as counted: '~' read as a space, and the case option applied (to every letter; a
// token of ASCII alone is changed where it stands). A token that needs neither stays a view of
// the line.
QStringView CountedForm(QStringView token, bool upper, bool lower, std::vector<char16_t>& scratch, QString& wide)
{
    const auto* d = reinterpret_cast<const char16_t*>(token.utf16());
    const qsizetype n = token.size();
    bool change = false;
    bool ascii = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        ascii &= c < 0x80;
        change |= c == u'~' || (upper && c >= u'a' && c <= u'z') || (lower && c >= u'A' && c <= u'Z');
    }
    if (!ascii && (upper || lower)) {
        wide = token.toString();
        wide.replace(u'~', u' ');
        wide = upper ? std::move(wide).toUpper() : std::move(wide).toLower();
        return wide;
    }
    if (!change)
        return token;
    scratch.resize(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = d[i];
        if (c == u'~')
            c = u' ';
        else if (upper && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 32);
        else if (lower && c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        scratch[static_cast<size_t>(i)] = c;
    }
    return QStringView(scratch.data(), n);
}

// Counts the tokens of the working text's lines; with `drop`, removes the exclusion characters
// from the lines on the way (a run's start).
PassResult Tokenise(const RunControls& rc, int cut, TextState& text, GenerationState& g, const LanguageTexts& lang,
                    const TextProgress& progress, const std::vector<std::uint8_t>& drop, QStringList& log)
{
    const bool upper = rc.RadioBtn1 != 0;
    const bool lower = !upper && rc.RadioBtn3 != 0;
    QStringList& lines = text.TextLines;
    const int lineCount = text.LineCount > 0 ? std::min<int>(text.LineCount, lines.size()) : lines.size();

    // (texts rarely hold more than one new word in every second line; more grow the lists)
    TokenCounter counter(static_cast<size_t>(lineCount) / 2);
    // the ASCII units a token is counted differently for: '~' and the letters the case option changes
    std::array<bool, 128> marks{};
    marks[u'~'] = true;
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        marks[c] = upper;
        marks[c - 32] = lower;
    }
    long long tokenCount = 0;
    long long tooLong = 0;
    std::vector<char16_t> scratch;
    QString wideScratch;
    WordBreaker breaker;
    ProgressTicker ticker(progress);
    EventPump pump(progress);

    for (int p = 0; p < lineCount; ++p) {
        // (the list is shared with SourceLines: read through a const reference, it is only
        // copied when a line changes)
        if (drop.empty())
            PrepareLine<false>(lines, p, nullptr);
        else
            PrepareLine<true>(lines, p, drop.data());
        const QString& stored = std::as_const(lines)[p];
        // The line up to its first colon, and the frequency after it (as SplitDataLine cuts
        // it); its end counts as a blank.
        QStringView line(stored);
        int frequency = 0;
        if (const qsizetype colon = line.indexOf(u':'); colon >= 0) {
            frequency = IntegerOr(line.mid(colon + 1), 0);
            line.truncate(colon);
        }
        // (the case option changes only ASCII letters: the colon, and whether the text after
        // it is an integer, stay as they are)

        const auto* d = reinterpret_cast<const char16_t*>(line.utf16());
        const qsizetype n = line.size();
        QString lastToken;
        bool haveLast = false;
        // One word of the line, counted (the tokens of a frequency file are its lines' words).
        auto countWord = [&](QStringView whole, bool special, char16_t top) {
            const bool wide = top >= 0x80;
            const qsizetype len = whole.size();
            if (len > kLongestWord) {
                ++tooLong;
                if (g.DataMode)
                    haveLast = false;
                return;
            }
            if (len == 0 || (top >= 0x3040 ? WordCutLength(whole) : len) < cut) {
                // a short token is not a candidate, but it is still the line's last token
                if (g.DataMode && len > 0)
                    haveLast = false;
                return;
            }
            const QStringView token = special || (wide && (upper || lower)) ? CountedForm(whole, upper, lower, scratch, wideScratch) : whole;
            ++tokenCount;
            if (!g.DataMode) {
                // (a plain token is a view of its line, which stays as it is to the count's
                // end; a changed one lives in the scratch space, counted at once)
                if (token.utf16() != whole.utf16())
                    counter.add(token);
                else
                    counter.addAhead(token);
            } else {
                lastToken = token.toString();
                haveLast = true;
            }
            pump.tick();
        };
        for (qsizetype i = 0; i <= n; ++i) {
            // a token runs from here to the next blank or the line's end
            const qsizetype start = i;
            bool special = false;
            char16_t top = 0;
            // (control characters part words as a blank does: no word holds one)
            for (; i < n && !IsWordBreakUnit(d[i]); ++i) {
                special |= d[i] < 128 && marks[d[i]];
                top = std::max(top, d[i]);
            }
            const QStringView whole(d + start, i - start);
            // Scripts without blanks between words are split further; a frequency file's
            // words are its lines' words as they stand.
            if (top >= 0x0E00 && !g.DataMode && HoldsUnspacedScript(whole))
                breaker.split(whole, [&](QStringView w) { countWord(w, special, top); });
            else
                countWord(whole, special, top);
        }
        if (g.DataMode && haveLast)
            text.RankedList.push_back({frequency, lastToken});
        ticker.show(p + 1, lineCount);
    }

    if (tooLong > 0)
        log << lang.interaction(Msg::WordsLongerThan2Characters).arg(tooLong).arg(kLongestWord);
    // the lines the count does not read lose their exclusion characters too
    if (!drop.empty())
        for (qsizetype p = lineCount; p < lines.size(); ++p)
            RemoveExclusionCharacters(lines[p], drop.data());
    progress.showStatus(QStringLiteral("Sorting..."));
    progress.letEventsRun();
    if (g.DataMode)
        return PassResult::Done;
    if (tokenCount < 2)
        return PassResult::TooFewTokens;
    counter.finish();
    text.RankedList.reserve(counter.groupCount());
    for (size_t i = 0; i < counter.groupCount(); ++i)
        text.RankedList.push_back({counter.count(i), counter.text(i)});
    return PassResult::Done;
}

} // namespace

namespace {

AnalysisResult CountAndRank(const RunControls& rc, const TextGrid& wordGrid, TextState& text, GenerationState& g,
                            const LanguageTexts& lang, const TextProgress& progress)
{
    AnalysisResult result;
    int cut = rc.WordCutBar;
    for (;;) {
        text.RankedList.clear();
        g.WordAmount = rc.AmountBar;
        g.resizeWordArrays(g.WordAmount + 2);
        // only while a run starts are the exclusion characters removed from the working text
        const std::vector<std::uint8_t> drop = g.StartBusy ? ExclusionFlags(rc) : std::vector<std::uint8_t>();

        if (rc.CBEdit) {
            if (!drop.empty())
                for (QString& line : text.TextLines)
                    RemoveExclusionCharacters(line, drop.data());
            ListFromEditedGrid(wordGrid, g.WordAmount, text.RankedList, progress);
            progress.showStatus(QStringLiteral("Sorting..."));
            progress.letEventsRun();
            break;
        }
        if (Tokenise(rc, cut, text, g, lang, progress, drop, result.logLines) == PassResult::Done)
            break;
        // Too few tokens to count: lower the minimum word length and analyse again.
        text.RankedList.clear();
        if (cut <= 1)
            break;
        --cut;
    }
    result.wordCut = cut;
    SortRankedList(text.RankedList);

    std::vector<RankedEntry>& list = text.RankedList;
    g.LastWordIndex = static_cast<int>(list.size()) - 1;
    if (g.LastWordIndex < 0) {
        g.AnalysisDone = false;
        return result;
    }

    qsizetype shortest = WordCutLength(list.front().word);
    qsizetype longest = -1;
    for (const RankedEntry& e : list) {
        // (a word's cut length is never below its size)
        if (e.word.size() < shortest)
            shortest = std::min(shortest, WordCutLength(e.word));
        if (e.word.size() > longest) {
            longest = e.word.size();
            result.longestWord = e.word;
        }
    }
    // A list with shorter words than the minimum (an edited list) lowers the minimum so that
    // they can be placed; a text whose words are all longer leaves the user's minimum as it is
    // (raising it would make the next text lose its short words).
    if (shortest < cut)
        result.wordCut = static_cast<int>(std::max<qsizetype>(shortest, 1));
    result.unique = g.LastWordIndex + 1;
    g.AnalysisDone = true;
    return result;
}

// What a start's analysis depends on: the working lines (a hash of them and their number), the
// number of lines read, whether they are a frequency file, and every setting the count reads.
// Removing the exclusion characters again from lines that lost them changes no word, so the
// lines as the last analysis left them name the same list at the next start.
QByteArray AnalysisKey(const RunControls& rc, const TextState& text, const GenerationState& g, const LanguageTexts& lang)
{
    size_t hash = 0;
    for (const QString& line : text.TextLines)
        hash = qHash(QStringView(line), hash) ^ (hash << 1);
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << quint64(hash) << qint64(text.TextLines.size()) << qint32(text.LineCount) << g.DataMode << qint32(rc.RadioBtn1)
        << qint32(rc.RadioBtn3) << qint32(rc.WordCutBar) << rc.PuncEdit << lang.interaction(Msg::WordsLongerThan2Characters);
    return key;
}

} // namespace

AnalysisResult AnalyseWords(const RunControls& rc, const TextGrid& wordGrid, TextState& text, GenerationState& g,
                            const LanguageTexts& lang, const TextProgress& progress)
{
    // Only a run's start keeps its analysis: an edited word grid is read anew every time.
    const bool keep = g.StartBusy && !rc.CBEdit;
    AnalysisMemo& memo = text.LastAnalysis;
    if (keep && !memo.key.isEmpty() && memo.key == AnalysisKey(rc, text, g, lang)) {
        g.WordAmount = rc.AmountBar;
        g.resizeWordArrays(g.WordAmount + 2);
        text.RankedList = memo.list;
        g.LastWordIndex = static_cast<int>(text.RankedList.size()) - 1;
        g.AnalysisDone = true;
        ++memo.reused;
        return {memo.wordCut, memo.unique, memo.longestWord, memo.logLines};
    }
    AnalysisResult result = CountAndRank(rc, wordGrid, text, g, lang, progress);
    memo.key.clear();
    if (keep && g.AnalysisDone && result.unique > 0) {
        memo.key = AnalysisKey(rc, text, g, lang);
        memo.list = text.RankedList;
        memo.wordCut = result.wordCut;
        memo.unique = result.unique;
        memo.longestWord = result.longestWord;
        memo.logLines = result.logLines;
    }
    return result;
}

void ShowAnalysis(Session& s, const AnalysisResult& result)
{
    for (const QString& line : result.logLines)
        s.LogActivity(line);
    s.form.setValue(Ctl::WordCutBar, result.wordCut);
    if (result.unique == 0) {
        s.warn({Msg::ThereIsNothingToDo, Msg::ThereAreNoWordsOr, Msg::PleaseChangeTheExclusionCharacters});
        return;
    }
    s.form.setText(Ctl::BendText, result.longestWord);
    if (result.unique > 2) {
        s.form.setMaximum(Ctl::AmountBar, AmountMaximum(result.unique, s.form.checked(Ctl::SWOverride)));
        s.form.setMaximum(Ctl::EduAmountBar, result.unique);
    }
    s.form.setText(Ctl::Label5, s.itext(Ui::UniqueWords) + QString::asprintf(": %d", result.unique));
    s.setStatusReady();
}

void DetectDataMode(TextState& text, GenerationState& g, const TextProgress& progress)
{
    QStringList& lines = text.TextLines;
    g.DataMode = true;
    EventPump pump(progress, 1024);
    qsizetype i = 0;
    while (g.DataMode && i < lines.size()) {
        const QString& line = std::as_const(lines)[i];
        if (line.isEmpty()) {
            lines.removeAt(i);
            continue;
        }
        if (!line.contains(QLatin1Char(':')) && !ParseInteger(QStringView(line).trimmed()))
            g.DataMode = false;
        else
            ++i;
        pump.tick();
    }
    g.RefreshText = true;
}

QString ChosenExclusionCharacters(const RunControls& rc)
{
    const std::pair<int, const QString&> fields[4] = {{rc.CBEx1, rc.Except1}, {rc.CBEx2, rc.Except2}, {rc.CBEx3, rc.Except3},
                                                      {rc.CBEx4, rc.Except4}};
    QString set;
    for (const auto& [on, chars] : fields)
        if (on)
            set += chars;
    set += rc.Except5;
    set.remove(QLatin1Char(' '));
    return set;
}

QString ExclusionCharacters(const RunControls& rc, bool dataMode)
{
    QString set = ChosenExclusionCharacters(rc);
    if (dataMode)
        set.remove(QLatin1Char(':'));
    return set;
}

void EditExclusionsCharacters(GenerationState& g) { g.RefreshText = true; }

void OffLoadExclusions(const RunControls& rc, const TextState& text, GenerationState& g)
{
    g.RefreshText = false;
    g.UseExclusionList = rc.CBExclude && !text.ExclusionFileName.isEmpty() && QFileInfo::exists(text.ExclusionFileName);
}
