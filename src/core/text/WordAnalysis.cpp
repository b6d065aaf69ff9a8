#include "WordAnalysis.h"

#include "session/Session.h"
#include "text/TextHelpers.h"
#include "text/TokenCounter.h"

#include <QCollator>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <thread>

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
    // Sort keys of the collation, computed on two threads for long lists (a collator is not
    // shared between threads: each part has its own).
    std::vector<std::optional<QCollatorSortKey>> keys(list.size());
    auto makeKeys = [&](size_t from, size_t to) {
        QCollator collator{QLocale(QLocale::English, QLocale::UnitedStates)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setIgnorePunctuation(true);
        for (size_t i = from; i < to; ++i)
            keys[i].emplace(collator.sortKey(list[i].word));
    };
    const size_t half = list.size() / 2;
    if (list.size() > 20000) {
        std::thread other(makeKeys, half, list.size());
        makeKeys(0, half);
        other.join();
    } else {
        makeKeys(0, list.size());
    }
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (list[a].frequency != list[b].frequency)
            return list[a].frequency < list[b].frequency;
        return keys[a]->compare(*keys[b]) < 0;
    });
    std::vector<RankedEntry> sorted;
    sorted.reserve(list.size());
    for (size_t i : order)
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

PassResult Tokenise(Session& s)
{
    GenerationState& g = s.gen;
    const int cut = s.form.value(Ctl::WordCutBar);
    const bool upper = s.form.checked(Ctl::RadioBtn1);
    const bool lower = s.form.checked(Ctl::RadioBtn3);
    QStringList& lines = s.text.TextLines;
    const int lineCount = s.text.LineCount > 0 ? std::min<int>(s.text.LineCount, lines.size()) : lines.size();

    TokenCounter counter;
    long long tokenCount = 0;
    QString tilde;
    ProgressTicker progress(s);
    EventPump pump(s);

    for (int p = 0; p < lineCount; ++p) {
        QString& stored = lines[p];
        if (stored.contains(QLatin1String("  ")))
            stored.replace(QLatin1String("  "), QLatin1String(" "));
        QString line = stored;
        if (upper)
            AsciiUpperInPlace(line);
        else if (lower)
            AsciiLowerInPlace(line);
        const int frequency = SplitDataLine(line);

        const QChar* d = line.constData();
        const qsizetype n = line.size();
        qsizetype start = 0;
        QString lastToken;
        bool haveLast = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (d[i] != QLatin1Char(' '))
                continue;
            const qsizetype len = i - start;
            if (len >= cut && len > 0) {
                QStringView token(d + start, len);
                if (token.contains(QLatin1Char('~'))) {
                    tilde = token.toString();
                    tilde.replace(QLatin1Char('~'), QLatin1Char(' '));
                    token = tilde;
                }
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
    s.text.RankedList.reserve(counter.groups().size());
    for (const TokenCounter::Group& grp : counter.groups()) {
        s.text.RankedList.push_back({grp.count, grp.text()});
    }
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
        const QString& line = lines[i];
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

QString ExclusionCharacters(const Session& s)
{
    static const Ctl checks[4] = {Ctl::CBEx1, Ctl::CBEx2, Ctl::CBEx3, Ctl::CBEx4};
    static const Ctl fields[4] = {Ctl::Except1, Ctl::Except2, Ctl::Except3, Ctl::Except4};
    QString set;
    for (int i = 0; i < 4; ++i)
        if (s.form.checked(checks[i]))
            set += s.form.text(fields[i]);
    set += s.form.text(Ctl::Except5);
    set.remove(QLatin1Char(' '));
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
