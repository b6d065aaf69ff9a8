/*
 * Feeds small texts through loading, the word analysis and a run, and compares the ranks, the
 * form's labels and limits, and the session state with values worked out by hand. Loading already
 * analyses the text and fills the ranked list. A run analyses again after removing the exclusion
 * characters, then leaves its ranks in the session's 1-based arrays. The ranked list itself
 * ascends, so its last entry becomes rank 1. Some tests skip loading and set the text lines
 * themselves, to call the analysis or its helpers alone.
 */
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "text/TextSources.h"
#include "text/WordAnalysis.h"

#include <gtest/gtest.h>

namespace {

struct Ranked {
    int frequency;
    QString word;
};

// The ranks a run would take, highest first.
std::vector<Ranked> RunWords(Session& s)
{
    // Set for this one run only and cleared afterwards, so a later run in the same session does
    // not inherit it.
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    std::vector<Ranked> out;
    // Ranks start at 1 in the session but at 0 in the returned vector: words[0] is rank 1.
    for (int i = 1; i <= s.gen.WordAmount; ++i)
        out.push_back({s.gen.RankedFreqs[i], s.gen.RankedWords[i]});
    return out;
}

struct AnalysisCase {
    const char* name;
    QStringList lines;
    std::vector<std::pair<Ctl, int>> settings;
    std::vector<Ranked> expected; // top ranks
    bool dataMode;
};

class AnalysisCases : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(AnalysisCases, RanksWords)
{
    const AnalysisCase& c = GetParam();
    TestSession t;
    Session& s = t.s();
    // Set before loading, because loading runs an analysis of its own that reads these controls.
    for (auto [id, v] : c.settings)
        s.form.setValue(id, v);
    TakeLoadedText(s, c.lines, QStringLiteral("x.txt"), true);
    // Loading decides between text and data, so the mode is checked before the run starts.
    EXPECT_EQ(s.gen.DataMode, c.dataMode);
    // Set again because loading can write to the form, as when it lowers the minimum word length;
    // the run then starts from the case's own values.
    for (auto [id, v] : c.settings)
        s.form.setValue(id, v);
    const auto words = RunWords(s);
    // A case lists only its top ranks, so more words are fine; fewer stop the test here, before
    // the loop would read past the end.
    ASSERT_GE(words.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(words[i].frequency, c.expected[i].frequency) << "rank " << i + 1;
        EXPECT_EQ(words[i].word, c.expected[i].word) << "rank " << i + 1;
    }
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
}

// The filler line "xx" is below the minimum of three characters and takes no rank. Equal
// frequencies rank in reverse collation order: apple and pear both count 2, and pear comes first.
// In data lines the number after the colon is the frequency, and 0 if it can't be read.
// Frequencies must compare as numbers: as digit text, 150000000 would fall below 99999999.
const AnalysisCase kAnalysisCases[] = {
    {"spellings_group", {"the The THE the", "xx"}, {}, {{4, "the"}}, false},
    {"all_capitals", {"the The THE the", "xx"}, {{Ctl::RadioBtn1, 1}}, {{4, "THE"}}, false},
    {"lowercase", {"Forest forest FOREST", "xx"}, {{Ctl::RadioBtn3, 1}}, {{3, "forest"}}, false},
    {"capitals_of_every_script", {"café Café мир Мир", "xx"}, {{Ctl::RadioBtn1, 1}}, {{2, "МИР"}, {2, "CAFÉ"}}, false},
    {"lowercase_of_every_script", {"ÉTÉ Été ΣΟΦΟΣ Σοφος", "xx"}, {{Ctl::RadioBtn3, 1}}, {{2, "σοφος"}, {2, "été"}}, false},
    {"tilde_joins_terms", {"New~York is big", "New~York again"}, {}, {{2, "New York"}}, false},
    // (the run removes the colon: "see" is a word of the run, as long as the minimum length)
    {"colon_cuts_plain_lines", {"Note: see below", "Note other"}, {}, {{2, "Note"}, {1, "see"}}, false},
    {"equal_frequencies_last_sorting_first", {"apple pear", "pear apple"}, {}, {{2, "pear"}, {2, "apple"}}, false},
    {"data_file", {"Colour~variation: 45", "Shape: 12"}, {}, {{45, "Colour variation"}, {12, "Shape"}}, true},
    {"data_file_with_empty_lines", {"", "alpha:3", "", "beta:9"}, {}, {{9, "beta"}, {3, "alpha"}}, true},
    {"integer_lines_are_data", {"1234", "5678", "9012"}, {}, {{0, "9012"}, {0, "5678"}, {0, "1234"}}, true},
    {"frequency_beyond_eight_digits", {"big:150000000", "small:99999999", "mid:100000000"}, {},
     {{150000000, "big"}, {100000000, "mid"}, {99999999, "small"}}, true},
    {"frequency_not_a_number", {"word:many", "other:2"}, {}, {{2, "other"}, {0, "word"}}, true},
    {"exclusion_characters_removed_in_a_run", {"hello, world! hello", "world"}, {}, {{2, "world"}, {2, "hello"}}, false},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, AnalysisCases, ::testing::ValuesIn(kAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WordAnalysis, ShortTokensLowerTheMinimumLengthAndRetry)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"a b c", ""}, "x.txt", true);
    // No token reaches the starting minimum of 3, so it drops to 1, where a, b and c all count.
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 1);
    ASSERT_EQ(s.text.RankedList.size(), 3u);
    for (const auto& e : s.text.RankedList)
        EXPECT_EQ(e.frequency, 1);
}

TEST(WordAnalysis, NothingToDoShowsTheMessageAndEndsTheRun)
{
    TestSession t;
    Session& s = t.s();
    // Loading keeps punctuation, so these marks still count as words there; only the run strips
    // them and is left with nothing.
    TakeLoadedText(s, {", , ,", ". ; :"}, "x.txt", true);
    // Drops whatever loading reported, so that the count below covers the run alone.
    t.host.messages.clear();
    StartLexait(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0],
              "There is nothing to do!     \n"
              "There are no words or characters to draw. No valid words were found in the text file.     \n"
              "Please change the exclusion characters. Use smaller words or edit the text input.     ");
    // An empty run must still unwind fully: no analysis marked done, both busy flags down, the
    // status back to Ready and the progress hidden.
    EXPECT_FALSE(s.gen.AnalysisDone);
    EXPECT_FALSE(s.gen.StartBusy);
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), "Ready");
    EXPECT_FALSE(t.host.progress.visible);
}

// The analysis of the form's settings as they are, shown in the form.
void Analyse(Session& s)
{
    // The analysis is an argument, so it has finished with the text and the session before
    // anything is written to the form.
    ShowAnalysis(s, AnalyseWords(ReadRunControls(s.form), s.form.StringGrid, s.text, s.gen, s.lang, ProgressOf(s)));
}

// The analysis reads its snapshot of the settings, not the form, and leaves what it found for
// the caller to show: until then the form keeps its minimum word length and its statistics.
TEST(WordAnalysis, ReadsItsSnapshotAndLeavesTheFormToTheCaller)
{
    TestSession t;
    Session& s = t.s();
    s.text.TextLines = {"ab cd ab"};
    s.text.LineCount = 1;
    RunControls rc = ReadRunControls(s.form);
    rc.WordCutBar = 3; // no word that long: the minimum goes down to 2
    rc.RadioBtn1 = 1;  // upper case, in the snapshot only
    rc.RadioBtn2 = 0;
    // Differs from both the snapshot's 3 and the resulting 2, so reading or writing the form too
    // early would show.
    s.form.setValue(Ctl::WordCutBar, 5);
    const QString label = s.form.text(Ctl::Label5);
    const AnalysisResult r = AnalyseWords(rc, s.form.StringGrid, s.text, s.gen, s.lang, TextProgress{});
    EXPECT_EQ(r.wordCut, 2);
    EXPECT_EQ(r.unique, 2);
    EXPECT_TRUE(s.gen.AnalysisDone);
    ASSERT_EQ(s.text.RankedList.size(), 2u);
    // AB occurs twice and CD once, so AB stands last in the ascending list.
    EXPECT_EQ(s.text.RankedList.back().word, "AB");
    EXPECT_EQ(s.text.RankedList.back().frequency, 2);
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 5);
    EXPECT_EQ(s.form.text(Ctl::Label5), label);

    ShowAnalysis(s, r);
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 2);
    EXPECT_EQ(s.form.text(Ctl::Label5), "Unique words: 2");
    EXPECT_EQ(s.form.text(Ctl::BendText), "CD"); // the first of the longest, in list order
}

TEST(WordAnalysis, DoubleSpacesCollapseInOnePassAndStayInTheText)
{
    TestSession t;
    Session& s = t.s();
    s.text.TextLines = {"aaa  bbb   ccc", "ddd"};
    s.text.LineCount = 2;
    Analyse(s);
    // Each pair of blanks becomes one and the result is not scanned again: two blanks leave one,
    // three leave two.
    EXPECT_EQ(s.text.TextLines[0], "aaa bbb  ccc");
}

TEST(WordAnalysis, StatisticsAndLimits)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"alpha beta gamma delta", "alpha beta epsilonic"}, "x.txt", true);
    EXPECT_EQ(s.form.text(Ctl::Label5), "Unique words: 5");
    EXPECT_EQ(s.form.maximum(Ctl::AmountBar), 5);
    EXPECT_EQ(s.form.maximum(Ctl::EduAmountBar), 5);
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 5);
    EXPECT_EQ(s.form.text(Ctl::AmountLbl), "Amount: 5");
    EXPECT_EQ(s.form.text(Ctl::Label3), "Lines: 2");
    EXPECT_EQ(s.form.text(Ctl::BendText), "epsilonic");
    EXPECT_EQ(s.form.value(Ctl::WordCutBar), 3); // words all longer: the minimum stays
    EXPECT_EQ(s.form.text(Ctl::TypePanel), "Text");
    EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith - x.txt");

    // With the override on, the amount may go up to 500 instead of stopping at the five unique
    // words.
    s.form.setChecked(Ctl::SWOverride, true);
    Analyse(s);
    EXPECT_EQ(s.form.maximum(Ctl::AmountBar), 500);
}

// The function returns the number after the first colon and cuts the line there, leaving one blank
// at its end, even when there is no colon. "a:b:3" gives 0 because "b:3" is no number, and
// 99999999999 gives 0 because it does not fit an int.
TEST(WordAnalysis, SplitDataLine)
{
    struct Case { QString in; int frequency; QString line; };
    const Case cases[] = {
        {"Shape:12", 12, "Shape "},
        {"Shape:   7", 7, "Shape "},
        {"no colon", 0, "no colon "},
        {"a:b:3", 0, "a "},
        {"x:-4", -4, "x "},
        {"x:99999999999", 0, "x "},
        {":5", 5, " "},
    };
    for (const Case& c : cases) {
        // A copy, since the call rewrites the string it is given.
        QString line = c.in;
        EXPECT_EQ(SplitDataLine(line), c.frequency) << c.in.toStdString();
        EXPECT_EQ(line, c.line) << c.in.toStdString();
    }
}

TEST(WordAnalysis, ExclusionCharacters)
{
    TestSession t;
    Session& s = t.s();
    // each group: its ASCII characters, then their kin of other scripts
    EXPECT_EQ(ExclusionCharacters(ReadRunControls(s.form), s.gen.DataMode), QString::fromUtf8("@#$%&!?¡¿！？§¶©®™€£¥*_-+=^<>‐‑–—―−•·×÷±～(){[}]|\\/（）［］｛｝【】〔〕〈〉《》「」『』"
                                                        ":;\",.'«»‹›„“”‚‘’…、。，．：；・"));
    s.form.setChecked(Ctl::CBEx1, false);
    s.form.setChecked(Ctl::CBEx3, false);
    s.form.setText(Ctl::Except5, "x y");
    s.gen.DataMode = true;
    // Two groups are switched off, and the user's own characters come last without their blank.
    // Data mode also leaves out the ASCII colon, which has to survive to separate a word from its
    // frequency.
    EXPECT_EQ(ExclusionCharacters(ReadRunControls(s.form), s.gen.DataMode), QString::fromUtf8("*_-+=^<>‐‑–—―−•·×÷±～;\",.'«»‹›„“”‚‘’…、。，．：；・xy"));
}

TEST(WordAnalysis, UseEditedValuesReadsTheWordGrid)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"one two three", "four five six"}, "x.txt", true);
    s.form.setValue(Ctl::AmountBar, 3);
    // Row 0 is the header, so three words need four rows.
    s.form.StringGrid.setRows(4);
    s.form.StringGrid.setRow(1, {"1", "zebra", "7", "", ""});
    // "nine" is no number and counts as 1, which puts yak behind xenops with 3 although its row
    // comes first.
    s.form.StringGrid.setRow(2, {"2", "yak", "nine", "", ""});
    s.form.StringGrid.setRow(3, {"3", "xenops", "3", "", ""});
    s.form.setChecked(Ctl::CBEdit, true);
    const auto words = RunWords(s);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].word, "zebra");
    EXPECT_EQ(words[1].word, "xenops");
    EXPECT_EQ(words[2].word, "yak");
    EXPECT_EQ(words[2].frequency, 1);
}

TEST(WordAnalysis, LargeSingleLineAndBinaryInputDoNotBreakTheAnalysis)
{
    TestSession t;
    Session& s = t.s();
    QString big;
    for (int i = 0; i < 400000; ++i)
        big += QStringLiteral("word%1 ").arg(i % 5000);
    TakeLoadedText(s, {big, "end"}, "x.txt", true);
    // 5000 distinct words, each repeated 80 times, plus "end"; the index is that of the last word,
    // counted from 0.
    EXPECT_EQ(s.gen.LastWordIndex + 1, 5001);

    QByteArray binary;
    // The multiplier is odd, so the low byte runs through all 256 values, zero included; the
    // largest product, about 1.58 billion, still fits an int.
    for (int i = 0; i < 200000; ++i)
        binary.append(static_cast<char>((i * 7919) & 0xFF));
    // binary data is no text: refused, the text stays
    const QString path = t.writeFile("binary.txt", binary);
    EXPECT_FALSE(OpenTextSource(s, path));
    EXPECT_EQ(s.text.SourceLines.value(1), QStringLiteral("end"));
    s.gen.KeepLayout = true;
    StartLexait(s); // whatever it finds, it ends cleanly
    EXPECT_FALSE(s.gen.StartBusy);
}

} // namespace
