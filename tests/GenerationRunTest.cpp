/*
 * Starts word cloud runs on a throwaway test session and checks what they leave behind. The tests
 * load a text, set controls as a user would, call StartLexait and then read the results from the
 * session's gen state, the word grid and the placed words. The host beside the session records
 * messages, progress windows and log lines, and its onProcessEvents hook lets a test act in the
 * middle of a run. The ranked arrays are read from index 1, matching the grid, where row 0 is not
 * a word. A refused start has to leave StartBusy false, or the next start would do nothing.
 */
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "text/TextSources.h"
#include "text/WordLists.h"
#include "controls/RunControls.h"

#include <QImage>
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

// Builds a text whose ranking is known in advance: line i holds word i repeated i times, so the
// highest number is the most frequent word. With prefix "w" and unique 3 the lines are "w1 ", "w2
// w2 " and "w3 w3 w3 ", ranked w3, w2, w1. There are no ties, so tests can name the word at a
// given rank, and the line count equals the unique word count.
QStringList NumberedWords(const QString& prefix, int unique)
{
    QStringList lines;
    for (int i = 1; i <= unique; ++i) {
        QString line;
        for (int k = 0; k < i; ++k) // word i occurs i times
            line += prefix + QString::number(i) + QLatin1Char(' ');
        lines.append(line);
    }
    return lines;
}

TEST(GenerationRun, OneLineTextIsRefusedWithTheTooFewLinesMessage)
{
    TestSession t;
    Session& s = t.s();
    // Opening succeeds even though the text is too short; the shortage is noted in TooFewLines and
    // refused at the start.
    EXPECT_TRUE(OpenTextSource(s, t.writeText("one.txt", "just one line\n")));
    EXPECT_TRUE(s.gen.TooFewLines);
    // Messages from opening the file are dropped, so that the count below covers the start alone.
    t.host.messages.clear();
    StartLexait(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], "The text file contains too few lines.     \nPlease add more lines (minimum: 2).     ");
    EXPECT_FALSE(s.gen.StartBusy);
    EXPECT_EQ(t.host.progressShows, 0);
}

TEST(GenerationRun, MaskNeedsHalfAPercentOfWhite)
{
    TestSession t;
    Session& s = t.s();
    s.form.setMaximum(Ctl::MaskCombo, 3);
    // The image has 10000 pixels, so half a percent is 50 of them. White pixels are laid row by
    // row from the top left; 40 gives 0.4 % and is refused, while 50 gives exactly 0.5 % and must
    // pass, so the limit itself is included.
    auto maskWith = [](int whitePixels) {
        QImage img(100, 100, QImage::Format_RGB32);
        img.fill(Qt::black);
        for (int i = 0; i < whitePixels; ++i)
            img.setPixel(i % 100, i / 100, 0xFFFFFF);
        return img;
    };
    s.canvas.MaskImg32 = maskWith(40);
    s.form.setValue(Ctl::MaskCombo, 1);
    EXPECT_FALSE(MaskHasWhite(ReadRunControls(s.form), s.canvas));
    s.canvas.MaskImg32 = maskWith(50);
    EXPECT_TRUE(MaskHasWhite(ReadRunControls(s.form), s.canvas));
    s.canvas.MaskImg32 = maskWith(0);
    s.form.setValue(Ctl::MaskCombo, 0);
    EXPECT_TRUE(MaskHasWhite(ReadRunControls(s.form), s.canvas)); // "No mask" is always accepted

    // The mask still holds no white at all from the step above, but now a mask is chosen, so the
    // start has to refuse it. The text has two lines, the minimum, which keeps the too-few-lines
    // message out of the way.
    s.form.setValue(Ctl::MaskCombo, 2);
    TakeLoadedText(s, {"alpha beta", "gamma"}, "x.txt", true);
    StartLexait(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], "There is not enough white in your mask to make a word cloud.     \nPlease select a different mask     ");
    EXPECT_FALSE(s.gen.StartBusy);
}

TEST(GenerationRun, AmountIsLimitedToTheUniqueWordsAndFillsTheGrid)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("word", 30), "x.txt", true);
    // More than the text can give: 50 words are asked for and 30 unique ones exist, so the run
    // must lower the amount to 30.
    s.form.setValue(Ctl::AmountBar, 50);
    s.form.StringGrid.setRows(3);
    // Must be typed before the start. The grid then grows from 3 to 31 rows, and this cell has to
    // survive that and reach RankedSizes[2], while the untouched row 3 gets the start font size.
    s.form.StringGrid.setCell(2, 3, "77"); // a size typed by the user
    StartLexait(s);
    EXPECT_EQ(s.gen.WordAmount, 30);
    // One header row and 30 word rows.
    EXPECT_EQ(s.form.StringGrid.rows(), 31);
    // columns 3 and 4 (size used, placement marker) are the placement's
    EXPECT_EQ(s.form.StringGrid.row(1).mid(0, 3), QStringList({"1", "word30", "30"}));
    EXPECT_EQ(s.form.StringGrid.row(30).mid(0, 3), QStringList({"30", "word1", "1"}));
    EXPECT_EQ(s.gen.RankedSizes[2], 77);
    EXPECT_EQ(s.gen.RankedSizes[3], s.gen.StartFontSize);
    EXPECT_TRUE(s.gen.HasLexait);
    EXPECT_FALSE(s.gen.StartBusy);
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), "Ready");
    EXPECT_EQ(t.host.progressShows, 1);
    EXPECT_EQ(t.host.progress.caption, "Press 'Cancel' to stop Verbolith.");
    EXPECT_TRUE(t.host.logLines.last().contains(" - Processed in "));
}

TEST(GenerationRun, KeepLayoutShowsNoProgressAndKeepsThePlacedCount)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("word", 10), "x.txt", true);
    // A value that differs from the 10 words of the text, so a run that counted its placements
    // again would show up.
    s.gen.PlacedCount = 17;
    s.gen.KeepLayout = true;
    StartLexait(s);
    EXPECT_EQ(t.host.progressShows, 0);
    EXPECT_EQ(s.gen.PlacedCount, 17);
    EXPECT_EQ(s.gen.WordAmount, 10);
}

TEST(GenerationRun, CancelDuringTheAnalysisStillFinishesTheRun)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("word", 40), "x.txt", true);
    // Cancels every time the run lets events through, so the first cancel comes as early as the
    // run allows. The run must still finish its list, write its closing log line and reset the
    // status.
    t.host.onProcessEvents = [&] { CancelRun(s); };
    StartLexait(s);
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_EQ(s.gen.WordAmount, 40); // the list was built in full
    EXPECT_TRUE(t.host.logLines.join('\n').contains("Ratio of placed words: "));
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), "Ready");
}

TEST(GenerationRun, SecondStartDuringARunDoesNothing)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("w", 5), "x.txt", true);
    // Stands in for a run in progress. The second call must return without clearing the flag,
    // because it belongs to the first run.
    s.gen.StartBusy = true;
    StartLexait(s);
    EXPECT_EQ(t.host.progressShows, 0);
    EXPECT_TRUE(s.gen.StartBusy);
}

TEST(GenerationRun, ExclusionListRemovesWordsWithoutReplacingThem)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("w", 20), "x.txt", true);
    // The capital in "W20" checks that the exclusion list is matched without regard to case.
    s.text.ExclusionFileName = t.writeText("exclude.txt", "W20\nw15\nw11\n");
    s.gen.UseExclusionList = true;
    s.form.setValue(Ctl::AmountBar, 10);
    StartLexait(s);
    // The amount is applied before the exclusion: the top ten are w20 to w11, and taking out w20,
    // w15 and w11 leaves seven. w10 does not move up to fill a gap, so the last word is w12.
    EXPECT_EQ(s.gen.WordAmount, 7);
    EXPECT_EQ(s.gen.RankedWords[1], "w19");
    EXPECT_EQ(s.gen.RankedWords[7], "w12");
}

TEST(GenerationRun, InvertWordsMirrorsEveryWord)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"Paris Paris Paris London", "Rome"}, "x.txt", true);
    s.form.setChecked(Ctl::CBInvertChars, true);
    StartLexait(s);
    EXPECT_EQ(s.gen.RankedWords[1], "siraP");
    // The raw counts are 3 for Paris and 1 for the other two words, all below 10, so the
    // frequencies kept for such a small text are not the plain counts but lie between 10 and 61.
    for (int i = 1; i <= s.gen.WordAmount; ++i) {
        EXPECT_GE(s.gen.RankedFreqs[i], 10);
        EXPECT_LE(s.gen.RankedFreqs[i], 61);
    }
}

TEST(GenerationRun, CustomWordRepeatsWithFallingFrequencies)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("w", 30), "x.txt", true);
    s.form.setChecked(Ctl::CBCustom, true);
    s.form.setText(Ctl::WordEdit, "Hello");
    s.form.setValue(Ctl::AmountBar, 12);
    StartLexait(s);
    ASSERT_EQ(s.gen.WordAmount, 12);
    EXPECT_EQ(s.gen.RankedWords[1], "Hello");
    // The frequencies come from the amount, not from the text: with 12 copies the first has 12 and
    // the last has 1.
    EXPECT_EQ(s.gen.RankedFreqs[1], 12);
    EXPECT_EQ(s.gen.RankedFreqs[12], 1);
    EXPECT_EQ(s.form.text(Ctl::BendText), "Hello");
}

TEST(GenerationRun, MultipleSourcesPreconditions)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("w", 5), "x.txt", true);
    s.form.setChecked(Ctl::CBDual, true);
    // The first start fails because custom colours are off. It also unchecks CBDual, which is why
    // the box has to be checked again before the second attempt.
    StartLexait(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages[0].startsWith("The check box for using the custom colours is not checked."));
    EXPECT_FALSE(s.form.checked(Ctl::CBDual));

    s.form.setChecked(Ctl::CBDual, true);
    s.form.setChecked(Ctl::SWCustom, true);
    // Three colours need three source files, and the history list below holds two.
    s.form.setValue(Ctl::CustomBar, 3);
    s.text.RecentTextFiles = {t.writeText("a.txt", "a b c\nd e f\n"), t.writeText("b.txt", "a b c\nd e f\n")};
    StartLexait(s);
    // The message list was not cleared, so the second refusal is at index 1.
    ASSERT_EQ(t.host.messages.size(), 2);
    EXPECT_EQ(t.host.messages[1],
              "Not enough text files are available for the amount of colours.     \n"
              "Please reduce the amount of colours or add more text files in the history list.     \n"
              "The word cloud creation will now abort.     ");
    EXPECT_FALSE(s.form.checked(Ctl::CBDual));
    EXPECT_FALSE(s.gen.StartBusy);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), "Ready");
}

TEST(GenerationRun, MultipleSourcesCombineTheTopWordsOfEachSource)
{
    TestSession t;
    Session& s = t.s();
    for (const char* p : {"apple", "brook", "cedar"})
        s.text.RecentTextFiles.append(t.writeText(QString(p) + ".txt", NumberedWords(p, 25).join('\n')));
    // The loaded text has its own prefix, so a word from it would fail the prefix check below: in
    // this mode the words come from the recent files and not from the open text.
    TakeLoadedText(s, NumberedWords("word", 25), "x.txt", true);
    s.form.setChecked(Ctl::CBDual, true);
    s.form.setChecked(Ctl::SWCustom, true);
    s.form.setValue(Ctl::CustomBar, 3);
    // The amount counts per source: 20 words from each of three files make 60, plus a header row
    // in the grid.
    s.form.setValue(Ctl::AmountBar, 20);
    StartLexait(s);
    ASSERT_EQ(s.gen.WordAmount, 60);
    EXPECT_EQ(s.form.StringGrid.rows(), 61);
    for (int i = 1; i <= 60; ++i) {
        // Sources are numbered from 1 in the order of the recent files, hence the "- 1" when the
        // prefix is looked up.
        const int source = s.gen.WordSources[i];
        ASSERT_GE(source, 1);
        ASSERT_LE(source, 3);
        EXPECT_TRUE(s.gen.RankedWords[i].startsWith(QStringList{"apple", "brook", "cedar"}[source - 1]));
        // The three lists are merged into one falling order instead of being put one after the
        // other. Each file's top word occurs 25 times, so the merged list starts at 25.
        if (i > 1) {
            EXPECT_LE(s.gen.RankedFreqs[i], s.gen.RankedFreqs[i - 1]);
        }
    }
    EXPECT_EQ(s.gen.RankedFreqs[1], 25);
    EXPECT_FALSE(s.gen.StartBusy);
}

TEST(GenerationRun, EducationalOwnWords)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, NumberedWords("w", 5), "x.txt", true);
    s.form.setChecked(Ctl::CBUseEduText, true);
    StartLexait(s); // an empty pupil's table: a message, no division by zero
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages[0].startsWith("There is nothing to do!"));
    EXPECT_FALSE(s.gen.StartBusy);

    TextGrid& table = s.form.EduStringGrid;
    table.setRow(1, {"", "sun", "10"});
    table.setRow(2, {"", "moon", "5"});
    table.setRow(3, {"", "star", "x"}); // not counted
    s.form.setValue(Ctl::EduFontSizeBar, 20);
    s.form.setValue(Ctl::EduAmountBar, 5);
    StartLexait(s);
    // Still the one message from the empty table, so this start was accepted.
    EXPECT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(s.gen.WordAmount, 5);
    EXPECT_EQ(s.gen.LastWordIndex, 250);
    EXPECT_EQ(s.gen.RankedWords[1], "sun");
    EXPECT_EQ(s.gen.RankedWords[2], "moon");
    // Sizes scale with the largest number in the table: sun has 10 of 10 and gets 5 * 20 = 100,
    // moon has 5 of 10 and gets 5 * 10 = 50. With two usable rows and an amount of 5, the words
    // are taken in turn, so index 3 is sun again.
    EXPECT_EQ(s.gen.EduSizes[1], 100); // 5 * round(10 / 10 * 20)
    EXPECT_EQ(s.gen.EduSizes[2], 50);
    // second cycle: c = 1, e = round(1 / 125 * (10 - 5)) = 0
    EXPECT_EQ(s.gen.EduSizes[3], 100);
    EXPECT_EQ(s.form.StringGrid.row(2).mid(0, 4), QStringList({"2", "moon", "5", "50"}));
}

} // namespace

// The user moves a control while the words are placed (the window's events are let through
// between words): the run goes on with the settings it started with, word for word as the
// same run with nothing moved; the moved control is the next run's.
TEST(GenerationRun, AControlMovedDuringThePlacementChangesTheNextRunNotThisOne)
{
    struct Case { Ctl control; int atStart; int moved; };
    const Case cases[] = {
        {Ctl::ProbabilityBar, 100, 0}, // every word horizontal, then every word vertical
        {Ctl::SizeRangeBar, 3, 1},
        {Ctl::OptimCombo, 1, 0},
        {Ctl::SWBend, 0, 1},
        {Ctl::FontsCombo, 0, 1},
    };
    // Runs a whole session and returns a copy of its placed words, since the session ends with the
    // call. With move set, the control changes once, at the first event pass after the log shows
    // the canvas grid; moving it earlier could rightly affect this run.
    auto place = [](const Case& c, bool move) {
        TestSession t;
        Session& s = t.s();
        TakeLoadedText(s, NumberedWords("word", 25), "x.txt", true);
        s.form.setValue(c.control, c.atStart);
        bool moved = false;
        t.host.onProcessEvents = [&] {
            // once the canvas is laid out: the word list and the canvas are this run's
            if (move && !moved && t.host.logLines.join('\n').contains("Grid: ")) {
                s.form.setValue(c.control, c.moved);
                moved = true;
            }
        };
        StartLexait(s);
        // Proves that the hook really fired; otherwise the comparison below would be between two
        // undisturbed runs.
        EXPECT_EQ(moved, move);
        // The run must not put the control back: the user's new value stays for the next start.
        EXPECT_EQ(s.form.value(c.control), move ? c.moved : c.atStart);
        return s.placement.PlacedWords;
    };
    for (const Case& c : cases) {
        const std::vector<TPlaced> still = place(c, false);
        const std::vector<TPlaced> moved = place(c, true);
        // Guards against two nearly empty layouts passing as equal. Entry 0 is not compared, so
        // the loop starts at 1.
        ASSERT_GT(still.size(), 10u) << ControlInfo(c.control).name;
        ASSERT_EQ(moved.size(), still.size()) << ControlInfo(c.control).name;
        for (size_t i = 1; i < still.size(); ++i) {
            const TPlaced& a = still[i];
            const TPlaced& b = moved[i];
            // Position, size, angle and font are joined into one string, so a failure shows the
            // whole placement of the word at once.
            EXPECT_EQ(QString("%1 %2,%3 %4pt %5° font %6").arg(b.Tekst).arg(b.X).arg(b.Y).arg(b.FontSize).arg(b.Angle).arg(b.FontID),
                      QString("%1 %2,%3 %4pt %5° font %6").arg(a.Tekst).arg(a.X).arg(a.Y).arg(a.FontSize).arg(a.Angle).arg(a.FontID))
                << ControlInfo(c.control).name << " word " << i;
        }
    }
}

namespace {

// Mixes capitals, hyphens, brackets and punctuation, so that changes to case, length and exclusion
// characters have something to act on. Dropping the first line leaves two, still enough for a
// start.
const QStringList kMemoText = {
    "Apple, apple; APPLE-pie and the e-mail of the apple tree.",
    "Pear (pear) pears! The tree, the Tree, the TREE: an apple a day.",
    "Plum-plum plum... and so the e-mail said: apple & pear & plum.",
};

// Copies the ranked list into pairs in its own order, so comparing two sessions checks words,
// counts and ranking together.
std::vector<std::pair<int, QString>> Ranked(const Session& s)
{
    std::vector<std::pair<int, QString>> list;
    for (const RankedEntry& e : s.text.RankedList)
        list.emplace_back(e.frequency, e.word);
    return list;
}

void Prepare(Session& s)
{
    TakeLoadedText(s, kMemoText, "fruit.txt", true);
    // Setting a value does not stand for the user's action by itself; the handler is run after it
    // so that its effects reach the session too.
    for (auto [id, v] : {std::pair{Ctl::CanvasSizeBar, 1}, {Ctl::OptimCombo, 1}, {Ctl::WordCutBar, 2}, {Ctl::CBExclude, 0}}) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
}

} // namespace

// A start with the text and the settings of the last start takes that start's list; any change
// the count reads makes it count again, and every list is the one a fresh start gives.
TEST(GenerationRun, ASecondStartReusesTheAnalysisUntilTheTextOrASettingChanges)
{
    struct Change {
        const char* name;
        std::function<void(Session&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](Session&) {}},
        {"capitals", [](Session& s) { s.form.setChecked(Ctl::RadioBtn1, true); }},
        {"minimum length", [](Session& s) { s.form.setValue(Ctl::WordCutBar, 5); }},
        {"exclusion characters", [](Session& s) {
             s.form.setText(Ctl::Except5, QStringLiteral("a"));
             RunControlHandler(s, Ctl::Except5);
         }},
        {"no exclusion characters", [](Session& s) {
             for (Ctl id : {Ctl::CBEx1, Ctl::CBEx2, Ctl::CBEx3, Ctl::CBEx4}) {
                 s.form.setChecked(id, false);
                 RunControlHandler(s, id);
             }
         }},
        {"another text", [](Session& s) { TakeLoadedText(s, kMemoText.mid(1), "fruit2.txt", true); }},
    };
    for (const Change& c : changes) {
        TestSession t;
        Session& s = t.s();
        Prepare(s);
        StartLexait(s);
        ASSERT_TRUE(s.gen.HasLexait) << c.name;
        EXPECT_EQ(s.text.LastAnalysis.reused, 0);
        c.apply(s);
        StartLexait(s);
        ASSERT_TRUE(s.gen.HasLexait) << c.name;
        // The name is compared as a std::string because two char pointers would compare addresses.
        // Only the unchanged case may reuse the earlier list.
        EXPECT_EQ(s.text.LastAnalysis.reused, c.name == std::string("nothing") ? 1 : 0) << c.name;

        // The reference is a session that gets the same change before its first start, so it has
        // no earlier analysis to reuse.
        TestSession fresh;
        Prepare(fresh.s());
        c.apply(fresh.s());
        StartLexait(fresh.s());
        EXPECT_EQ(Ranked(s), Ranked(fresh.s())) << c.name;
        // The controls are compared as well, because taking the earlier list must leave them as a
        // full count would.
        EXPECT_EQ(s.form.value(Ctl::WordCutBar), fresh.s().form.value(Ctl::WordCutBar)) << c.name;
        EXPECT_EQ(s.form.text(Ctl::BendText), fresh.s().form.text(Ctl::BendText)) << c.name;
    }
}
