#include "TestSupport.h"

#include "text/CharacterAnalysis.h"
#include "text/FrequencyData.h"
#include "text/TextDecoding.h"
#include "text/TextSources.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(TextDecoding, ByteOrderMarksUtf8AndWindows1252Fallback)
{
    struct Case { const char* name; QByteArray bytes; QString text; };
    const Case cases[] = {
        {"utf8 bom", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9"), QString::fromUtf8("café")},
        {"utf16le bom", QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0", 10), QString::fromUtf8("café")},
        {"utf16be bom", QByteArray("\xFE\xFF" "\0c\0a\0f\0\xE9", 10), QString::fromUtf8("café")},
        {"plain utf8", QByteArray("na\xC3\xAFve \xE2\x82\xAC"), QString::fromUtf8("naïve €")},
        {"windows-1252", QByteArray("caf\xE9 \x80 \x93x\x94"), QString::fromUtf8("café € “x”")},
        {"mixed", QByteArray("caf\xC3\xA9 caf\xE9"), QString::fromUtf8("café café")},
        {"truncated sequence", QByteArray("ab\xE2\x82"), QString::fromUtf8("abâ‚")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeText(c.bytes), c.text) << c.name;
}

TEST(TextSources, ExtensionsAreComparedExactly)
{
    TestSession t;
    Session& s = t.s();
    const QString upper = t.writeText("words.TXT", "alpha beta\ngamma delta\n");
    EXPECT_FALSE(OpenTextSource(s, upper));
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], "The text file cannot be read (corrupt or wrong file format)     ");
    EXPECT_TRUE(s.text.SourceLines.isEmpty());
}

TEST(TextSources, MissingFileUsesTheReplacementText)
{
    TestSession t;
    Session& s = t.s();
    EXPECT_TRUE(OpenTextSource(s, t.dir.path() + "/gone.txt"));
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], QString::fromUtf8("Warning: the selected file doesn’t seem to exit or is empty.     \n"
                                                    "A replacement text is used instead.     "));
    EXPECT_TRUE(QFile::exists(s.folders.PersonalDocuments + "/EmergencyText.txt"));
    EXPECT_GT(s.text.LineCount, 20);
    EXPECT_GT(s.gen.LastWordIndex, 100);
    EXPECT_FALSE(s.gen.TooFewLines);
}

TEST(TextSources, LargeFileQuestionAfterStartUp)
{
    TestSession t;
    Session& s = t.s();
    OpenTextSource(s, t.writeText("small.txt", "first text\nsecond line\n"));
    const QStringList before = s.text.SourceLines;
    QByteArray big;
    while (big.size() <= 1000000)
        big += "another line of words for the big file\n";
    const QString bigFile = t.writeFile("big.txt", big);

    s.StartupFinished = true;
    t.host.answers = {false};
    OpenTextSource(s, bigFile);
    ASSERT_EQ(t.host.questions.size(), 1);
    EXPECT_TRUE(t.host.questions[0].startsWith("The selected file is quite large (> 1 MB)"));
    EXPECT_EQ(s.text.SourceLines, before);

    t.host.answers = {true};
    OpenTextSource(s, bigFile);
    EXPECT_GT(s.text.LineCount, 20000);
}

TEST(TextSources, EmptyAndOneLineFilesAreTooFew)
{
    for (const char* content : {"", "one line only", "\n"}) {
        TestSession t;
        Session& s = t.s();
        OpenTextSource(s, t.writeText("f.txt", content));
        EXPECT_TRUE(s.gen.TooFewLines) << content;
        EXPECT_EQ(t.host.messages.value(0), "The text file contains too few lines.     \nPlease add more lines (minimum: 2).     ");
    }
}

TEST(FrequencyGrid, FillsByLengthAndSortsOnHeaderClicks)
{
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"ccc bbbbb aaaa aaaa", "dddddd ccc ccc"}, "x.txt", true);
    const TextGrid& g = s.form.FreqGrid;
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.row(1), QStringList({"1", "dddddd", "6", "1"})); // longest first
    EXPECT_EQ(g.row(4), QStringList({"4", "ccc", "3", "3"}));

    FreqGridMouseDown(s, 2); // first click: ascending by length
    EXPECT_EQ(g.cell(1, 1), "ccc");
    EXPECT_EQ(g.cell(4, 1), "dddddd");
    FreqGridMouseDown(s, 2); // second: descending
    EXPECT_EQ(g.cell(1, 1), "dddddd");
    FreqGridMouseDown(s, 3); // frequency, ascending
    EXPECT_EQ(g.cell(4, 1), "ccc");
}

TEST(FrequencyGrid, SortByWordAndByFrequency)
{
    TextGrid g(4, 4);
    g.setRow(1, {"1", "pear", "4", "12"});
    g.setRow(2, {"2", "apple", "5", "3"});
    g.setRow(3, {"3", "fig", "3", "7"});
    SortGridByColumn(g, 1, true);
    EXPECT_EQ(QStringList({g.cell(1, 1), g.cell(2, 1), g.cell(3, 1)}), QStringList({"apple", "fig", "pear"}));
    EXPECT_EQ(QStringList({g.cell(1, 0), g.cell(2, 0), g.cell(3, 0)}), QStringList({"1", "2", "3"}));
    SortGridByColumn(g, 3, false);
    EXPECT_EQ(QStringList({g.cell(1, 1), g.cell(2, 1), g.cell(3, 1)}), QStringList({"pear", "fig", "apple"}));
}

TEST(FrequencyData, SavesDataFilesAndCsv)
{
    TestSession t;
    Session& s = t.s();
    TextGrid& g = s.form.StringGrid;
    g.setRows(3);
    g.setRow(0, {"nr.", "word", "freq.", "size", "x"});
    g.setRow(1, {"1", "New York", "12", "40", "x"});
    g.setRow(2, {"2", " Paris", "7", "", ""});
    QString written;
    ASSERT_TRUE(WriteFrequencyData(s, t.dir.path() + "/out.dat", FrequencyFormat::DataFile, &written));
    EXPECT_TRUE(written.endsWith("/out.txt"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "New~York: 12\nParis: 7\n");

    t.host.files = {t.dir.path() + "/table"};
    t.host.filterIndexes = {1};
    SaveFrequencyData(s);
    QFile csv(t.dir.path() + "/table.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), "word,freq.,size,x\nNew York,12,40,x\n Paris,7,,\n");

    t.host.files = {t.dir.path() + "/missing/folder/x.txt"};
    SaveFrequencyData(s);
    EXPECT_EQ(t.host.messages.value(0).left(25), "Error in saving the file.");
}

TEST(CharacterAnalysis, ListsUsedCharactersAndTransfersThem)
{
    TestSession t;
    Session& s = t.s();
    OpenTextSource(s, t.writeText("c.txt", "  ba,c!  \nc\xC3\xA9 b\n"));
    s.text.TextFileName = t.dir.path() + "/c.txt";
    EachBtnClick(s, false);
    EXPECT_EQ(s.form.text(Ctl::UsedChars), QString::fromUtf8(" !,abcé"));
    EachBtnClick(s, true);
    EXPECT_EQ(s.form.text(Ctl::Except5), QString::fromUtf8(" !,abcé"));
    EXPECT_TRUE(s.gen.RefreshText);
}

} // namespace
