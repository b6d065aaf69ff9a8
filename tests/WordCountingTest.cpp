// The fast counting, ordering and grid filling of the analysis against plain references: the
// token counter against a list of groups searched one by one, the ranked order against the
// collator's own sort keys, the frequency grid against building each row's key text, and the
// whole analysis of a file against the plain steps on the same lines.

#include "TestSupport.h"

#include "text/FrequencyData.h"
#include "text/RankedCollator.h"
#include "text/TextHelpers.h"
#include "text/TokenCounter.h"
#include "text/WordAnalysis.h"
#include "text/WordBreaking.h"
#include "text/WordCollation.h"

#include <QCollator>
#include <QHash>
#include <gtest/gtest.h>
#include <optional>
#include <map>
#include <random>
#include <utility>

namespace {

// ---- plain references ----

struct PlainGroup {
    QString key;
    std::vector<std::pair<QString, int>> spellings; // in the order first met
    size_t recent = 0;
    int count = 0;
    QString text() const
    {
        size_t best = recent;
        for (size_t i = 0; i < spellings.size(); ++i)
            if (spellings[i].second > spellings[best].second)
                best = i;
        return spellings[best].first;
    }
};

std::vector<RankedEntry> PlainCount(const QStringList& tokens)
{
    std::vector<PlainGroup> groups;
    QHash<QString, size_t> byKey;
    for (const QString& token : tokens) {
        // (ASCII letters lowered, other letters by Unicode's simple case folding)
        const QString key = token.toCaseFolded();
        if (!byKey.contains(key)) {
            byKey.insert(key, groups.size());
            groups.push_back({key, {}, 0, 0});
        }
        PlainGroup* g = &groups[byKey.value(key)];
        ++g->count;
        auto sp = std::find_if(g->spellings.begin(), g->spellings.end(), [&](const auto& x) { return x.first == token; });
        if (sp == g->spellings.end()) {
            g->spellings.push_back({token, 0});
            sp = g->spellings.end() - 1;
        }
        ++sp->second;
        g->recent = static_cast<size_t>(sp - g->spellings.begin());
    }
    std::vector<RankedEntry> out;
    for (const PlainGroup& g : groups)
        out.push_back({g.count, g.text()});
    return out;
}

std::vector<RankedEntry> FastCount(const QStringList& tokens)
{
    // as the analysis counts: most tokens queued ahead, some counted at once (after the queued
    // ones before them)
    TokenCounter counter;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (i % 5 == 4)
            counter.add(tokens[i]);
        else
            counter.addAhead(tokens[i]);
    }
    counter.finish();
    std::vector<RankedEntry> out;
    for (size_t i = 0; i < counter.groupCount(); ++i)
        out.push_back({counter.count(i), counter.text(i)});
    return out;
}

// The collator's order of two words by their sort keys (its compare() puts an empty text
// before all others, even before one it ignores entirely).
int CollatorOrder(const QCollator& collator, const QString& a, const QString& b)
{
    return collator.sortKey(a).compare(collator.sortKey(b));
}

// Frequency first, then the collator's order; equal entries keep their order.
void PlainSort(std::vector<RankedEntry>& list)
{
    const QCollator collator = RankedCollator();
    std::stable_sort(list.begin(), list.end(), [&](const RankedEntry& a, const RankedEntry& b) {
        if (a.frequency != b.frequency)
            return a.frequency < b.frequency;
        return CollatorOrder(collator, a.word, b.word) < 0;
    });
}

// The grid sorted by the key texts "%8.8d@" + row text (or cell + "@" + row text).
std::vector<QStringList> PlainGridSort(std::vector<QStringList> rows, int column, bool ascending)
{
    std::vector<std::pair<QString, QStringList>> keyed;
    for (QStringList& row : rows) {
        const QString key = column == 1 ? row[1] + QLatin1Char('@')
                                        : QString::asprintf("%8.8d@", IntegerOr(row[column], 0));
        keyed.push_back({key + row.join(QLatin1Char('\n')), std::move(row)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        const int c = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    std::vector<QStringList> out;
    int n = 0;
    for (auto& [key, row] : keyed) {
        row[0] = QString::number(++n);
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<QStringList> GridRows(const TextGrid& grid)
{
    std::vector<QStringList> rows;
    for (int r = 1; r < grid.rows(); ++r)
        rows.push_back(grid.row(r));
    return rows;
}

void ExpectSameList(const std::vector<RankedEntry>& fast, const std::vector<RankedEntry>& plain, const char* what)
{
    ASSERT_EQ(fast.size(), plain.size()) << what;
    for (size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].frequency, plain[i].frequency) << what << " entry " << i;
        EXPECT_EQ(fast[i].word, plain[i].word) << what << " entry " << i;
    }
}

// Random words over an alphabet that mixes letters of both cases, digits, the punctuation
// the collator ignores, symbols it orders, blanks, accented and other scripts' letters and a
// character outside the basic plane.
QStringList RandomWords(std::mt19937& rng, int count, int maxLength)
{
    const QString alphabet = QStringLiteral("aAbBeEzZ019 '-_.,;:!?\"()[]{}@*/\\&#%`^+<=>|~$")
                             + QStringLiteral("éÉßøæœÅñ") + QString(QChar(0x3B1)) + QString(QChar(0x4E2D)) + QString(QChar(0x0301));
    const QString astral = QString::fromUcs4(U"\U0001F600");
    QStringList words;
    for (int i = 0; i < count; ++i) {
        QString w;
        const int n = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxLength));
        const bool plain = rng() % 2 == 0; // half of them plain ASCII
        for (int k = 0; k < n; ++k) {
            const auto pick = rng() % static_cast<unsigned>(plain ? 45 : alphabet.size() + 1);
            if (pick == static_cast<unsigned>(alphabet.size()))
                w += astral;
            else
                w += alphabet[static_cast<qsizetype>(pick)];
        }
        words << w;
    }
    return words;
}

// ---- the counter ----

TEST(WordCounting, CounterAgreesWithThePlainGroups)
{
    const QString longToken(70000, QLatin1Char('x'));
    const struct {
        const char* name;
        QStringList tokens;
    } cases[] = {
        {"case spellings", {"the", "The", "THE", "the", "The", "tHe"}},
        {"tie goes to the recent spelling", {"Rose", "rose", "ROSE", "rose", "Rose"}},
        {"tie without the recent spelling", {"Rose", "rose", "Rose", "rose", "ROSE"}},
        {"apostrophes and hyphens", {"don't", "Don't", "dont", "well-known", "Well-Known", "well", "known"}},
        {"digits", {"2024", "v2", "V2", "1st", "1ST", "2024"}},
        {"letters of every script", {"café", "CAFé", "CAFÉ", "Café", "élan", "Élan", "straße", "STRASSE", "мир", "Мир",
                                     "МИР", "ΣΊΣΥΦΟΣ", "σίσυφος", "σίσυφοσ", "𐐀𐐨", "𐐨𐐨"}},
        {"blanks from tildes", {"New York", "new york", "New York", "NEW YORK"}},
        {"long token", {longToken, longToken.toUpper(), longToken, QStringLiteral("x")}},
    };
    for (const auto& c : cases)
        ExpectSameList(FastCount(c.tokens), PlainCount(c.tokens), c.name);

    // many distinct keys (the table grows, hashes collide) and one spelling repeated beyond the
    // counter's pending limit
    std::mt19937 rng(11);
    QStringList many = RandomWords(rng, 30000, 6);
    for (int i = 0; i < 70000; ++i)
        many << (i % 3 == 0 ? QStringLiteral("Echo") : QStringLiteral("echo"));
    many << QStringLiteral("ECHO");
    ExpectSameList(FastCount(many), PlainCount(many), "random words");
}

// ---- the ranked order ----

// The built-in weights are the collator's: a character the collator ignores between two
// letters weighs 0, the others are numbered in the collator's order, equal where it finds
// them equal (this machine's collator derives the table again).
TEST(WordCounting, AsciiWeightsAreTheCollatorsOwn)
{
    const QCollator collator = RankedCollator();
    std::vector<char16_t> kept;
    std::map<char16_t, int> derived;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        if (collator.compare(QStringLiteral("a") + QChar(c) + QStringLiteral("b"), QStringLiteral("ab")) == 0)
            derived[c] = 0;
        else
            kept.push_back(c);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](char16_t a, char16_t b) {
        return collator.compare(QStringView(&a, 1), QStringView(&b, 1)) < 0;
    });
    int w = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i == 0 || collator.compare(QStringView(&kept[i - 1], 1), QStringView(&kept[i], 1)) != 0)
            ++w;
        derived[kept[i]] = w;
    }
    const WordCollation& weights = WordCollation::instance();
    for (const auto& [c, weight] : derived) {
        QByteArray key;
        ASSERT_TRUE(weights.appendKey(QStringView(&c, 1), key)) << char(c);
        EXPECT_EQ(key.isEmpty() ? 0 : int(key[0]), weight) << char(c);
    }
    QByteArray key;
    const char16_t tab = u'\t';
    EXPECT_FALSE(weights.appendKey(QStringView(&tab, 1), key));
}

TEST(WordCounting, AsciiWeightsOrderAsTheCollator)
{
    const QCollator collator = RankedCollator();
    const WordCollation& weights = WordCollation::instance();
    std::mt19937 rng(5);
    std::vector<QString> words;
    for (int i = 0; i < 4000; ++i) {
        QString w;
        const int n = static_cast<int>(rng() % 7);
        for (int k = 0; k < n; ++k)
            w += QChar(static_cast<char16_t>(0x20 + rng() % 95));
        words.push_back(w);
    }
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        QByteArray a;
        QByteArray b;
        ASSERT_TRUE(weights.appendKey(words[i], a));
        ASSERT_TRUE(weights.appendKey(words[i + 1], b));
        const int byWeights = a < b ? -1 : (b < a ? 1 : 0);
        const int c = CollatorOrder(collator, words[i], words[i + 1]);
        EXPECT_EQ(byWeights, c < 0 ? -1 : (c > 0 ? 1 : 0)) << words[i].toStdString() << " | " << words[i + 1].toStdString();
    }
    QByteArray key;
    EXPECT_FALSE(weights.appendKey(QStringLiteral("café"), key));
    EXPECT_TRUE(key.isEmpty());
}

TEST(WordCounting, RankedOrderAgreesWithTheCollator)
{
    std::mt19937 rng(3);
    const QStringList tricky = {"apple", "Apple", "APPLE", "pear", "don't", "dont", "Don't", "co-op", "coop", "co op",
                                "a", "A", "", "-", "--", "(x)", "x", "10", "9", "1 exp3", "117", "café", "cafe",
                                "Café", "cafè", "éclair", "eclair", "zebra", "Zebra", "ß", "ss", "æ", "ae", "中文"};
    for (int round = 0; round < 3; ++round) {
        std::vector<RankedEntry> list;
        for (const QString& w : tricky)
            list.push_back({static_cast<int>(rng() % 3), w});
        for (const QString& w : RandomWords(rng, 3000, 5))
            list.push_back({static_cast<int>(rng() % (round == 0 ? 2 : 40)), w});
        std::shuffle(list.begin(), list.end(), rng);
        std::vector<RankedEntry> plain = list;
        PlainSort(plain);
        SortRankedList(list);
        ExpectSameList(list, plain, "ranked order");
    }
}

// ---- the frequency grid ----

TEST(WordCounting, GridSortsAsItsKeyTexts)
{
    std::mt19937 rng(9);
    TextGrid grid(4, 1);
    std::vector<QStringList> rows;
    const QStringList words = RandomWords(rng, 400, 4);
    for (int r = 0; r < words.size(); ++r)
        rows.push_back({QString::number(r + 1), words[r], QString::number(words[r].size()),
                        QString::number(r % 7 == 0 ? -int(rng() % 50) : int(rng() % 30))});
    rows.push_back({QStringLiteral("401"), QStringLiteral("big"), QStringLiteral("3"), QStringLiteral("123456789")});
    rows.push_back({QStringLiteral("402"), QStringLiteral("line\nbreak"), QStringLiteral("10"), QStringLiteral("12")});
    for (int column = 1; column <= 3; ++column)
        for (const bool ascending : {true, false}) {
            grid.replaceRows(1, rows);
            SortGridByColumn(grid, column, ascending);
            EXPECT_EQ(GridRows(grid), PlainGridSort(rows, column, ascending)) << "column " << column << (ascending ? " up" : " down");
        }
}

TEST(WordCounting, FrequencyGridIsTheListSortedByLength)
{
    TestSession t;
    Session& s = t.s();
    std::mt19937 rng(4);
    for (const QString& w : RandomWords(rng, 1500, 9))
        s.text.RankedList.push_back({static_cast<int>(rng() % 20), w});
    for (const bool ascending : {false, true}) {
        s.text.FreqSortAscending[2] = ascending;
        FillFrequencyGrid(s.text, s.form.FreqGrid);
        std::vector<QStringList> rows;
        int r = 0;
        for (const RankedEntry& e : s.text.RankedList)
            rows.push_back({QString::number(++r), e.word, QString::number(e.word.size()), QString::number(e.frequency)});
        // the grid is made when it is read, and shows the list it was filled from (a run
        // changes the list afterwards)
        const std::vector<RankedEntry> filled = std::exchange(s.text.RankedList, {{7, QStringLiteral("later")}});
        EXPECT_EQ(GridRows(s.form.FreqGrid), PlainGridSort(rows, 2, ascending)) << (ascending ? "up" : "down");
        s.text.RankedList = filled;
    }
}

// ---- the whole analysis ----

// The plain steps of the analysis on lines, as the window's lists do them: blanks collapsed,
// the line cut at its colon, the tokens split at blanks and at the control characters that no
// text holds, unspaced scripts split further into words, the words of the minimum length (an
// ideograph counting twice) and of at most kLongestWord characters, the case option applied and
// '~' read as a blank, grouped and sorted.
std::vector<RankedEntry> PlainAnalysis(QStringList lines, const QString& removed, int cut, int caseOption)
{
    QStringList tokens;
    WordBreaker breaker;
    for (QString line : lines) {
        for (QChar c : removed)
            line.replace(c, QLatin1Char(' '));
        line.replace(QLatin1String("  "), QLatin1String(" "));
        SplitDataLine(line);
        for (QChar& c : line)
            if (IsWordBreakUnit(c.unicode()))
                c = QLatin1Char(' ');
        for (const QString& token : line.split(QLatin1Char(' ')))
            breaker.split(token, [&](QStringView w) {
                if (w.isEmpty() || WordCutLength(w) < cut || w.size() > kLongestWord)
                    return;
                QString word = w.toString().replace(QLatin1Char('~'), QLatin1Char(' '));
                tokens << (caseOption == 1 ? word.toUpper() : caseOption == 3 ? word.toLower() : word);
            });
    }
    std::vector<RankedEntry> list = PlainCount(tokens);
    PlainSort(list);
    return list;
}

// The working text as a run leaves it: the exclusion characters made blanks, then each two
// blanks made one, left to right.
QStringList PlainWorkingLines(QStringList lines, const QString& removed)
{
    for (QString& line : lines) {
        for (QChar c : removed)
            line.replace(c, QLatin1Char(' '));
        line.replace(QLatin1String("  "), QLatin1String(" "));
    }
    return lines;
}

QByteArray Utf16LittleEndian(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// A long text whose words come back in other spellings, with blanks and removed characters
// around them.
QByteArray LongMixedText()
{
    std::mt19937 rng(5);
    const QStringList words = RandomWords(rng, 4000, 6);
    QString text;
    for (int line = 0; line < 24000; ++line) {
        for (int w = 0; w < 6; ++w) {
            QString word = words[static_cast<qsizetype>(rng() % static_cast<unsigned>(words.size()))];
            if (rng() % 4 == 0)
                word = AsciiUpper(word);
            text += word;
            text += rng() % 5 == 0 ? QStringLiteral(",  ") : QStringLiteral(" ");
        }
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

TEST(WordCounting, AnalysisOfFilesAgreesWithThePlainSteps)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int caseOption; // radio button 1, 2 or 3
    } cases[] = {
        {"case and punctuation",
         "The cat's hat, the CAT'S hat; THE hat-stand!\n  Well-known  (well)   known: 12 \"quoted\" words\n"
         "e-mail E-Mail e.g. i.e. 3.14 1,000 #tag @name 50% a&b x/y\n",
         2},
        {"all capitals", "Rose rose ROSE r\xC3\xB4se R\xC3\x94SE caf\xC3\xA9 Caf\xC3\xA9\nrose~garden Rose~Garden 2nd 2ND\n", 1},
        {"all lowercase", "Rose rose ROSE \xC3\x89lan \xC3\xA9lan Stra\xC3\x9F" "e STRASSE\nNew~York new~york NEW YORK\n", 3},
        {"utf-16 with its mark",
         Utf16LittleEndian(QStringLiteral(u"\u00E9t\u00E9 \u00C9t\u00E9 summer Summer\r\nsummer \u4E2D\u6587 \u4E2D\u6587\r\n")),
         2},
        {"windows-1252 without a mark", "caf\xE9 Caf\xE9 na\xEFve \x93quoted\x94 \x96 dash\nna\xEFve caf\xE9\n", 2},
        {"blanks around removed characters", "a , b  ,  c ( d )   e\n,,,  ..  ;x;  y\n  lead and trail  \n", 2},
        {"long text of mixed spellings", LongMixedText(), 2},
        {"combining accents stay apart", "cafe\xCC\x81 caf\xC3\xA9 cafe\xCC\x81 cafe\nCAFE\xCC\x81 cafe\n", 2},
    };
    for (const auto& c : cases) {
        TestSession t;
        Session& s = t.s();
        s.form.setChecked(Ctl::RadioBtn1, c.caseOption == 1);
        s.form.setChecked(Ctl::RadioBtn2, c.caseOption == 2);
        s.form.setChecked(Ctl::RadioBtn3, c.caseOption == 3);
        const QString file = t.writeFile(QStringLiteral("text.txt"), c.bytes);
        ASSERT_TRUE(OpenTextSource(s, file)) << c.name;
        const QStringList source = s.text.SourceLines;
        const int loadCut = 3;
        ExpectSameList(s.text.RankedList, PlainAnalysis(source, QString(), loadCut, c.caseOption), c.name);

        // a run removes the exclusion characters first
        const int runCut = s.form.value(Ctl::WordCutBar);
        s.gen.KeepLayout = true;
        StartLexait(s);
        ExpectSameList(s.text.RankedList, PlainAnalysis(source, s.form.text(Ctl::PuncEdit), runCut, c.caseOption), c.name);
        EXPECT_EQ(s.text.TextLines, PlainWorkingLines(source, s.form.text(Ctl::PuncEdit))) << c.name;
        EXPECT_EQ(s.text.SourceLines, source) << c.name;
    }
}

} // namespace
