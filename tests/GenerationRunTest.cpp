#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "text/TextSources.h"
#include "text/WordLists.h"
#include "controls/RunControls.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(OpenTextSource(s, t.writeText("one.txt", "just one line\n")));
    EXPECT_TRUE(s.gen.TooFewLines);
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
    s.form.setValue(Ctl::AmountBar, 50);
    s.form.StringGrid.setRows(3);
    s.form.StringGrid.setCell(2, 3, "77"); // a size typed by the user
    StartLexait(s);
    EXPECT_EQ(s.gen.WordAmount, 30);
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
    s.text.ExclusionFileName = t.writeText("exclude.txt", "W20\nw15\nw11\n");
    s.gen.UseExclusionList = true;
    s.form.setValue(Ctl::AmountBar, 10);
    StartLexait(s);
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
    StartLexait(s);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages[0].startsWith("The check box for using the custom colours is not checked."));
    EXPECT_FALSE(s.form.checked(Ctl::CBDual));

    s.form.setChecked(Ctl::CBDual, true);
    s.form.setChecked(Ctl::SWCustom, true);
    s.form.setValue(Ctl::CustomBar, 3);
    s.text.RecentTextFiles = {t.writeText("a.txt", "a b c\nd e f\n"), t.writeText("b.txt", "a b c\nd e f\n")};
    StartLexait(s);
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
    TakeLoadedText(s, NumberedWords("word", 25), "x.txt", true);
    s.form.setChecked(Ctl::CBDual, true);
    s.form.setChecked(Ctl::SWCustom, true);
    s.form.setValue(Ctl::CustomBar, 3);
    s.form.setValue(Ctl::AmountBar, 20);
    StartLexait(s);
    ASSERT_EQ(s.gen.WordAmount, 60);
    EXPECT_EQ(s.form.StringGrid.rows(), 61);
    for (int i = 1; i <= 60; ++i) {
        const int source = s.gen.WordSources[i];
        ASSERT_GE(source, 1);
        ASSERT_LE(source, 3);
        EXPECT_TRUE(s.gen.RankedWords[i].startsWith(QStringList{"apple", "brook", "cedar"}[source - 1]));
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
    EXPECT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(s.gen.WordAmount, 5);
    EXPECT_EQ(s.gen.LastWordIndex, 250);
    EXPECT_EQ(s.gen.RankedWords[1], "sun");
    EXPECT_EQ(s.gen.RankedWords[2], "moon");
    EXPECT_EQ(s.gen.EduSizes[1], 100); // 5 * round(10 / 10 * 20)
    EXPECT_EQ(s.gen.EduSizes[2], 50);
    // second cycle: c = 1, e = round(1 / 125 * (10 - 5)) = 0
    EXPECT_EQ(s.gen.EduSizes[3], 100);
    EXPECT_EQ(s.form.StringGrid.row(2).mid(0, 4), QStringList({"2", "moon", "5", "50"}));
}

} // namespace
