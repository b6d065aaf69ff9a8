#include "WordAnalysis.h"

#include "session/Session.h"
#include "text/TextHelpers.h"
#include "text/RankedCollator.h"
#include "text/TokenCounter.h"
#include "text/WordCollation.h"

#include <QCollator>
#include <cstdint>
#include <string_view>
#include <QFileInfo>
#include <algorithm>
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
    // (found by galloping, so the collator compares few pairs).
    const QCollator collator = RankedCollator();
    auto before = [&](std::uint32_t b, std::uint32_t a) {
        if (list[b].frequency != list[a].frequency)
            return list[b].frequency < list[a].frequency;
        // (compare() puts an empty text first, where the sort keys may find it equal)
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

// Removes every exclusion character from the working text (only while a run starts).
void RemoveExclusionCharacters(Session& s)
{
    const QString chars = s.form.text(Ctl::PuncEdit);
    if (chars.isEmpty())
        return;
    std::vector<bool> drop(65536, false);
    for (QChar c : chars)
        drop[c.unicode()] = true;
    for (QString& line : s.text.TextLines) {
        const QChar* d = line.constData();
        qsizetype i = 0;
        const qsizetype n = line.size();
        while (i < n && !drop[d[i].unicode()])
            ++i;
        if (i == n)
            continue;
        QChar* w = line.data();
        for (; i < n; ++i)
            if (drop[w[i].unicode()])
                w[i] = QLatin1Char(' ');
    }
}

void ListFromEditedGrid(Session& s)
{
    const int amount = s.gen.WordAmount;
    ProgressTicker progress(s);
    for (int r = 1; r <= amount; ++r) {
        const int frequency = IntegerOr(s.form.StringGrid.cell(r, 2), 1);
        s.text.RankedList.push_back({frequency, s.form.StringGrid.cell(r, 1)});
        progress.show(r, amount);
    }
}

// Each two blanks become one, left to right in one pass (three become two), as replacing
// "  " by " " does; `pair` is where the first two stand.
QString CollapsedSpaces(const QString& line, qsizetype pair)
{
    const QChar* d = line.constData();
    const qsizetype n = line.size();
    QString out(n, Qt::Uninitialized);
    QChar* w = out.data();
    std::copy(d, d + pair, w);
    qsizetype k = pair;
    for (qsizetype i = pair; i < n; ++i) {
        w[k++] = d[i];
        if (d[i] == QLatin1Char(' ') && i + 1 < n && d[i + 1] == QLatin1Char(' '))
            ++i;
    }
    out.truncate(k);
    return out;
}

// The token as counted: '~' read as a space, and the case option applied (to the ASCII
// letters only). A token that needs neither stays a view of the line.
QStringView CountedForm(QStringView token, bool upper, bool lower, std::vector<char16_t>& scratch)
{
    const auto* d = reinterpret_cast<const char16_t*>(token.utf16());
    const qsizetype n = token.size();
    bool change = false;
    for (qsizetype i = 0; i < n && !change; ++i) {
        const char16_t c = d[i];
        change = c == u'~' || (upper && c >= u'a' && c <= u'z') || (lower && c >= u'A' && c <= u'Z');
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

PassResult Tokenise(Session& s)
{
    GenerationState& g = s.gen;
    const int cut = s.form.value(Ctl::WordCutBar);
    const bool upper = s.form.checked(Ctl::RadioBtn1);
    const bool lower = !upper && s.form.checked(Ctl::RadioBtn3);
    QStringList& lines = s.text.TextLines;
    const int lineCount = s.text.LineCount > 0 ? std::min<int>(s.text.LineCount, lines.size()) : lines.size();

    // (texts rarely hold more than one new word in every second line; more grow the table)
    TokenCounter counter(static_cast<size_t>(lineCount) / 2);
    long long tokenCount = 0;
    std::vector<char16_t> scratch;
    ProgressTicker progress(s);
    EventPump pump(s);

    for (int p = 0; p < lineCount; ++p) {
        // (read through a const reference: the list is shared with SourceLines and is only
        // copied when a line changes)
        if (const qsizetype pair = QStringView(std::as_const(lines)[p]).indexOf(u"  "); pair >= 0)
            lines[p] = CollapsedSpaces(std::as_const(lines)[p], pair);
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

        const QChar* d = line.constData();
        const qsizetype n = line.size();
        qsizetype start = 0;
        QString lastToken;
        bool haveLast = false;
        for (qsizetype i = 0; i <= n; ++i) {
            if (i < n && d[i] != QLatin1Char(' '))
                continue;
            const qsizetype len = i - start;
            if (len >= cut && len > 0) {
                const QStringView token = CountedForm(QStringView(d + start, len), upper, lower, scratch);
                ++tokenCount;
                if (!g.DataMode) {
                    counter.add(token);
                } else {
                    lastToken = token.toString();
                    haveLast = true;
                }
                pump.tick();
            } else if (g.DataMode && len > 0) {
                // a short token is not a candidate, but it is still the line's last token
                haveLast = false;
            }
            start = i + 1;
        }
        if (g.DataMode && haveLast)
            s.text.RankedList.push_back({frequency, lastToken});
        progress.show(p + 1, lineCount);
    }

    s.setStatus(QStringLiteral("Sorting..."));
    s.host.processEvents();
    if (g.DataMode)
        return PassResult::Done;
    if (tokenCount < 2)
        return PassResult::TooFewTokens;
    counter.finish();
    s.text.RankedList.reserve(counter.groupCount());
    for (size_t i = 0; i < counter.groupCount(); ++i)
        s.text.RankedList.push_back({counter.count(i), counter.text(i)});
    return PassResult::Done;
}

} // namespace

void AnalyseWords(Session& s)
{
    GenerationState& g = s.gen;
    for (;;) {
        s.text.RankedList.clear();
        g.WordAmount = s.form.value(Ctl::AmountBar);
        g.resizeWordArrays(g.WordAmount + 2);
        if (g.StartBusy)
            RemoveExclusionCharacters(s);

        if (s.form.checked(Ctl::CBEdit)) {
            ListFromEditedGrid(s);
            s.setStatus(QStringLiteral("Sorting..."));
            s.host.processEvents();
            break;
        }
        if (Tokenise(s) == PassResult::Done)
            break;
        // Too few tokens to count: lower the minimum word length and analyse again.
        s.text.RankedList.clear();
        const int cut = s.form.value(Ctl::WordCutBar);
        if (cut <= 1)
            break;
        s.form.setValue(Ctl::WordCutBar, cut - 1);
    }
    SortRankedList(s.text.RankedList);

    std::vector<RankedEntry>& list = s.text.RankedList;
    g.LastWordIndex = static_cast<int>(list.size()) - 1;
    if (g.LastWordIndex < 0) {
        s.warn({66, 67, 68});
        g.AnalysisDone = false;
        return;
    }

    qsizetype shortest = list.front().word.size();
    qsizetype longest = -1;
    QString longestWord;
    for (const RankedEntry& e : list) {
        shortest = std::min(shortest, e.word.size());
        if (e.word.size() > longest) {
            longest = e.word.size();
            longestWord = e.word;
        }
    }
    s.form.setValue(Ctl::WordCutBar, static_cast<int>(std::max<qsizetype>(shortest, 1)));
    s.form.setText(Ctl::BendText, longestWord);

    const int unique = g.LastWordIndex + 1;
    if (g.LastWordIndex > 1) {
        s.form.setMaximum(Ctl::AmountBar, s.form.checked(Ctl::SWOverride) ? 100 * unique : unique);
        s.form.setMaximum(Ctl::EduAmountBar, unique);
    }
    s.form.setText(Ctl::Label5, s.itext(108) + QString::asprintf(": %d", unique));
    s.setStatusReady();
    g.AnalysisDone = true;
}

void DetectDataMode(Session& s)
{
    GenerationState& g = s.gen;
    QStringList& lines = s.text.TextLines;
    g.DataMode = true;
    EventPump pump(s, 1024);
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
    s.form.setText(Ctl::TypePanel, s.mtext(g.DataMode ? 126 : 125));
}

QString ChosenExclusionCharacters(const Session& s)
{
    static const Ctl checks[4] = {Ctl::CBEx1, Ctl::CBEx2, Ctl::CBEx3, Ctl::CBEx4};
    static const Ctl fields[4] = {Ctl::Except1, Ctl::Except2, Ctl::Except3, Ctl::Except4};
    QString set;
    for (int i = 0; i < 4; ++i)
        if (s.form.checked(checks[i]))
            set += s.form.text(fields[i]);
    set += s.form.text(Ctl::Except5);
    set.remove(QLatin1Char(' '));
    return set;
}

QString ExclusionCharacters(const Session& s)
{
    QString set = ChosenExclusionCharacters(s);
    if (s.gen.DataMode)
        set.remove(QLatin1Char(':'));
    return set;
}

void EditExclusionsCharacters(Session& s) { s.gen.RefreshText = true; }

void OffLoadExclusions(Session& s)
{
    s.gen.RefreshText = false;
    s.gen.UseExclusionList = s.form.checked(Ctl::CBExclude) && !s.text.ExclusionFileName.isEmpty()
                             && QFileInfo::exists(s.text.ExclusionFileName);
}
