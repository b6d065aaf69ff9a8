/*
 * Checks the way from the bytes of a file to the text a session works with, and from there to the
 * tables made of its words. Decoding and grid sorting are tested directly, the rest through a
 * TestSession, whose host collects messages and questions and hands out prepared answers and file
 * names. OpenTextSource either replaces the source lines, file name and caption together or leaves
 * all of them alone, and several tests load a small text first to tell the two apart. Its return
 * value says whether the file was taken, not whether it has enough lines: that is in TooFewLines.
 * Messages are mostly compared whole, including their trailing blanks.
 */
#include "TestSupport.h"

#include "text/CharacterAnalysis.h"
#include "text/FrequencyData.h"
#include "support/TextDecoding.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(TextDecoding, ByteOrderMarksUtf8AndWindows1252Fallback)
{
    struct Case { const char* name; QByteArray bytes; QString text; };
    // Bytes that are not valid UTF-8 are read as Windows-1252 one at a time, not by switching the
    // whole text: in "mixed" the first é is two UTF-8 bytes and the second the single byte E9, and
    // both come out right. The cut sequence E2 82 likewise becomes the two characters â and ‚. The
    // literals are split after a mark because a hex escape would take a following c, a or f as
    // more digits, and the UTF-16 ones need their length (2 + 4 * 2 = 10) because they contain
    // zero bytes.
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

// The source directory is compiled in, so the data files are found whatever the working directory
// is.
QString Source(const char* path) { return QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/") + QLatin1String(path); }

// A file that cannot be opened gives an empty array, so a missing data file shows up as a failing
// case further on and not here.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kTooFew = "The text file contains too few lines.     \nPlease add more lines (minimum: 2).     ";
const QString kExcel = "Warning: the Excel file could not be read.     ";

// What a file holds chooses its loader, whatever its name says: rich text and workbooks by their
// first bytes, anything else as plain text (in UTF-8, Windows-1252 or UTF-16 with or without a
// byte order mark), binary data refused with a message of its own.
TEST(TextSources, WhatAFileHoldsChoosesTheLoader)
{
    const QString kNoText = "This file holds no text (it looks like a program, a picture or other binary data), so it cannot be "
                            "read as a text.     ";
    const QByteArray plain = "alpha beta\ngamma delta\n";
    QByteArray utf16le;
    QByteArray utf16be;
    // The bytes are put together by hand, low byte first for LE and high byte first for BE, so
    // that neither text begins with a byte order mark.
    for (const QChar c : QStringLiteral("Straße eins\nStraße zwei\n")) {
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    // In UTF-16 the German text above has a zero in every second byte, which gives the encoding
    // away. The high bytes of Chinese characters are not zero, so this text has to be recognised
    // in another way.
    QByteArray han16;
    for (const QChar c : QStringLiteral("春天来了公园里的花都开了\n孩子们在草地上跑来跑去\n"))
        han16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray binary;
    // 7919 leaves 239 when divided by 256, so the bytes run 0, 239, 222, 205 and so on. The factor
    // is odd, hence each block of 256 bytes holds every value once: the data is the same in each
    // run but does not look like text.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919) % 256));
    // file is either the full path of a stored test file, with bytes left empty, or a bare name
    // under which bytes are written. An empty message means that none is expected.
    struct Case {
        const char* name;
        QString file;
        QByteArray bytes;
        bool opened;
        QString message;
        QStringList firstLines;
    };
    const Case cases[] = {
        {"plain text", "plain.txt", plain, true, {}, {"alpha beta", "gamma delta"}},
        {"rich text of a word processor", Source("sources/letter.rtf"), {}, true, {},
         {"Orchard notes", "The apple trees stand beside the pear trees."}},
        {"rich text named .txt", "letter.txt", Bytes(Source("sources/letter.rtf")), true, {},
         {"Orchard notes", "The apple trees stand beside the pear trees."}},
        {"two-column xlsx", Source("sheets/pairs.xlsx"), {}, true, {}, {"apple:12", "pear:7"}},
        {"two-column xls", Source("sheets/pairs.xls"), {}, true, {}, {"apple:12", "pear:7"}},
        {"one-column xlsx", Source("sheets/words.xlsx"), {}, true, {}, {"alpha", "beta", "gamma"}},
        {"one-column xls", Source("sheets/words.xls"), {}, true, {}, {"alpha", "beta", "gamma"}},
        {"workbook without extension", "book", Bytes(Source("sheets/words.xlsx")), true, {}, {"alpha", "beta", "gamma"}},
        {"upper-case extension", "words.TXT", plain, true, {}, {"alpha beta", "gamma delta"}},
        {"text named .RTF", "letter.RTF", plain, true, {}, {"alpha beta", "gamma delta"}},
        {"text named .xls", "text.xls", "apple\t12\npear\t7\n", true, {}, {"apple\t12", "pear\t7"}},
        {"other extension", "notes.md", plain, true, {}, {"alpha beta", "gamma delta"}},
        {"no extension", "README", plain, true, {}, {"alpha beta", "gamma delta"}},
        {"UTF-16 LE without a mark", "de.txt", utf16le, true, {}, {"Straße eins", "Straße zwei"}},
        {"UTF-16 BE without a mark", "de.txt", utf16be, true, {}, {"Straße eins", "Straße zwei"}},
        {"UTF-16 of Chinese without a mark", "zh", han16, true, {}, {"春天来了公园里的花都开了", "孩子们在草地上跑来跑去"}},
        {"binary data", "data.bin", binary, false, kNoText, {}},
        {"NUL bytes", "nul.txt", QByteArray(200000, '\0'), false, kNoText, {}},
    };
    for (const Case& c : cases) {
        // A session for each case, so that neither a message nor a text of the case before can be
        // mistaken for a result of this one.
        TestSession t;
        Session& s = t.s();
        QString file = c.file;
        // Only a bare name is written to the session's folder. A full path from Source is opened
        // where it is.
        if (!file.startsWith('/'))
            file = t.writeFile(file, c.bytes);
        EXPECT_EQ(OpenTextSource(s, file), c.opened) << c.name;
        // value(0) gives an empty string when there is no message at all, which matches the empty
        // expectation.
        EXPECT_EQ(t.host.messages.value(0), c.message) << c.name;
        // Only as many lines as the case names are compared, so a long document such as letter.rtf
        // can be checked by its beginning.
        EXPECT_EQ(s.text.SourceLines.mid(0, c.firstLines.size()), c.firstLines) << c.name;
    }
}

// The two cells of a row arrive as one line, "apple:12", and such lines switch on DataMode: the
// number is then taken as the word's frequency instead of counting words.
TEST(TextSources, TwoColumnSheetIsADataFileRankedByItsCounts)
{
    for (const char* sheet : {"sheets/pairs.xlsx", "sheets/pairs.xls"}) {
        TestSession t;
        Session& s = t.s();
        ASSERT_TRUE(OpenTextSource(s, Source(sheet)));
        EXPECT_TRUE(s.gen.DataMode) << sheet;
        ASSERT_EQ(s.text.RankedList.size(), 2u) << sheet;
        // The list is ascending: the run reads it from the end.
        EXPECT_EQ(s.text.RankedList[1].word, "apple") << sheet;
        EXPECT_EQ(s.text.RankedList[1].frequency, 12) << sheet;
        EXPECT_EQ(s.text.RankedList[0].word, "pear") << sheet;
        EXPECT_EQ(s.text.TextFileName, Source(sheet));
        // The caption shows the bare file name, while TextFileName keeps the whole path.
        EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith - " + QFileInfo(Source(sheet)).fileName());
        EXPECT_EQ(s.form.text(Ctl::Label3), "Lines: 2");
    }
}

TEST(TextSources, DamagedOrHostileWorkbooksChangeNothing)
{
    TestSession t;
    Session& s = t.s();
    const QByteArray pairsX = Bytes(Source("sheets/pairs.xlsx"));
    const QByteArray pairsB = Bytes(Source("sheets/pairs.xls"));
    struct Case { const char* name; QString file; };
    // The last case has no damage but no file either. A missing .xlsx gets the same warning as a
    // broken one, whereas a missing .txt or .rtf is answered with a replacement text.
    const Case cases[] = {
        {"truncated xlsx", t.writeFile("truncated.xlsx", pairsX.left(pairsX.size() / 2))},
        {"truncated xls", t.writeFile("truncated.xls", pairsB.left(1024))},
        {"zip without a workbook", Source("sheets/no_workbook.xlsx")},
        {"declared 4 GB worksheet", Source("sources/declared_huge.xlsx")},
        {"zip bomb", Source("sources/bomb.xlsx")},
        {"missing", t.dir.path() + "/missing.xlsx"},
    };
    // The limit of 1 MB lies below what the bomb unpacks to, so the loader has to stop at the
    // limit without the test needing a larger file.
    s.text.SpreadsheetLimits.maxPartBytes = 1 << 20; // the bomb inflates to 4 MB
    // There has to be a text before the first failure, or "changes nothing" could not be told from
    // "empties everything".
    OpenTextSource(s, t.writeText("before.txt", "first text\nsecond line\n"));
    // A bare name that OpenTextSource would not have set from the full path, so any write to the
    // field by a failed attempt is noticed.
    s.text.TextFileName = "before.txt";
    const QString caption = s.form.text(Ctl::MainCaption);
    for (const Case& c : cases) {
        // All cases share this session. Clearing first lets the comparison of the whole list prove
        // exactly one message for each file.
        t.host.messages.clear();
        EXPECT_FALSE(OpenTextSource(s, c.file)) << c.name;
        EXPECT_EQ(t.host.messages, QStringList({kExcel})) << c.name;
        EXPECT_EQ(s.text.SourceLines, QStringList({"first text", "second line"})) << c.name;
        EXPECT_EQ(s.text.TextFileName, "before.txt") << c.name;
        EXPECT_EQ(s.form.text(Ctl::MainCaption), caption) << c.name;
    }
}

// Too few lines is a warning and not a failure: the call returns true and the sheet becomes the
// source. A caller that needs a usable text has to look at TooFewLines as well as the return
// value.
TEST(TextSources, SheetsWithoutTwoLinesAreTooFewButBecomeTheSource)
{
    for (const char* sheet : {"sheets/column_b.xlsx", "sheets/column_b.xls"}) {
        TestSession t;
        Session& s = t.s();
        EXPECT_TRUE(OpenTextSource(s, Source(sheet)));
        EXPECT_EQ(t.host.messages, QStringList({kTooFew})) << sheet;
        EXPECT_TRUE(s.gen.TooFewLines) << sheet;
        EXPECT_EQ(s.text.TextFileName, Source(sheet));
    }
}

// Whatever the damage, the loader has to return with the paragraphs it could read. The outcome
// then depends only on whether at least two of them are left.
TEST(TextSources, DamagedRichTextNeverBreaksTheLoader)
{
    const QByteArray letter = Bytes(Source("sources/letter.rtf"));
    struct Case { const char* name; QByteArray bytes; bool opened; QString message; };
    // "{\rt" lacks the f of "{\rtf", so that case is plain text of two lines. The letter is cut
    // right after "pear", in the middle of a sentence. The \bin run claims far more bytes than the
    // file has and swallows the rest, "gamma" included, which leaves one line and the warning. The
    // 100000 nested braces would exhaust the call stack of a reader that calls itself for each
    // group.
    const Case cases[] = {
        // (what is not rich text by its first bytes is read as the plain text it is)
        {"plain text named rtf", "alpha beta\ngamma delta\n", true, {}},
        {"empty", "", true, kTooFew},
        {"rich text in name only", "{\\rt alpha beta\ngamma delta\n", true, {}},
        {"truncated letter", letter.left(letter.indexOf("pear trees") + 4), true, {}},
        {"no closing braces", "{\\rtf1 {{{{ alpha beta\\par gamma delta\\par", true, {}},
        {"huge binary run", "{\\rtf1 alpha\\par {\\bin999999999 beta}\\par gamma\\par}", true, kTooFew},
        {"deep nesting", "{\\rtf1 " + QByteArray(100000, '{') + "alpha\\par beta" + QByteArray(100000, '}'), true, {}},
        {"one paragraph", "{\\rtf1 only one line}", true, kTooFew},
    };
    for (const Case& c : cases) {
        TestSession t;
        Session& s = t.s();
        EXPECT_EQ(OpenTextSource(s, t.writeFile("damaged.rtf", c.bytes)), c.opened) << c.name;
        EXPECT_EQ(t.host.messages.value(0), c.message) << c.name;
    }
}

TEST(TextSources, RichTextLinesOfAWordProcessor)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenTextSource(s, Source("sources/letter.rtf")));
    // Joined into one string so that the searches below do not depend on which line a sentence
    // stands on.
    const QString text = s.text.SourceLines.join('\n');
    EXPECT_TRUE(text.contains(QString::fromUtf8("Café crème, naïve señor, Zürich Straße, price 5 €, “quoted” – dashed.")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Greek αβγ and Russian яблоко are kept as they are.")));
    // The tab between the two words has to survive as a tab, not as a blank or a line break.
    EXPECT_TRUE(text.contains("apple\torchard"));
    // Header, footer and footnote are not part of the text.
    EXPECT_FALSE(text.contains("Running"));
    EXPECT_FALSE(text.contains("quince"));
    EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith - letter.rtf");
}

// A missing text file still counts as opened: the replacement is written to the personal documents
// folder as EmergencyText.txt, and name, caption and words come from it. This is a different file
// from the Verbolith_E.txt in the temporary folder that is used at a start without recent files.
TEST(TextSources, MissingFileUsesTheReplacementText)
{
    for (const char* name : {"gone.txt", "gone.rtf"}) {
        TestSession t;
        Session& s = t.s();
        EXPECT_TRUE(OpenTextSource(s, t.dir.path() + "/" + name)) << name;
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_EQ(t.host.messages[0], QString::fromUtf8("Warning: the selected file doesn’t seem to exist or is empty.     \n"
                                                        "A replacement text is used instead.     "));
        EXPECT_TRUE(QFile::exists(s.folders.PersonalDocuments + "/EmergencyText.txt"));
        EXPECT_GT(s.text.LineCount, 20) << name;
        // The words must have been counted too, not just the lines loaded.
        EXPECT_GT(s.gen.LastWordIndex, 100) << name;
        EXPECT_FALSE(s.gen.TooFewLines);
        EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith - EmergencyText.txt");
    }
}

// A file that is there but cannot be read is not missing: it says so, and the text stays.
TEST(TextSources, AFileThatCannotBeReadIsNotMissing)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenTextSource(s, t.writeText("before.txt", "first text\nsecond line\n")));
    // A folder is unreadable as a file for every user, so at least this case is tested wherever
    // the test runs.
    QStringList unreadable = {t.dir.path() + "/folder.txt"};
    ASSERT_TRUE(QDir().mkpath(unreadable[0]));
    const QString locked = t.writeText("locked.txt", "first\nsecond\n");
    // Only writing is left to the owner, so the file exists, has two good lines and still cannot
    // be opened for reading.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    if (!QFile(locked).open(QIODevice::ReadOnly)) // an administrator reads every file
        unreadable.append(locked);
    for (const QString& file : unreadable) {
        t.host.messages.clear();
        EXPECT_FALSE(OpenTextSource(s, file)) << file.toStdString();
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_TRUE(t.host.messages[0].startsWith("Warning: the selected file cannot be read")) << t.host.messages[0].toStdString();
        EXPECT_EQ(s.text.SourceLines, QStringList({"first text", "second line"}));
        // The replacement file would be there if the unreadable file had been treated as a missing
        // one.
        EXPECT_FALSE(QFile::exists(s.folders.PersonalDocuments + "/EmergencyText.txt"));
    }
}

TEST(TextSources, LargeFileQuestionAfterStartUp)
{
    // 2.5 MB of text, as plain and as rich text.
    QByteArray lines;
    // A line is 39 bytes long, so the loop ends after 64103 lines with 2500017 bytes. That is
    // where the checks for more than 60000 lines come from.
    while (lines.size() <= 2500000)
        lines += "another line of words for the big file\n";
    QByteArray rtf = "{\\rtf1\\ansi " + lines;
    // Rich text ignores a bare line break, so each one gets a \par in front of it to end the
    // paragraph. Both files therefore give the same lines.
    rtf.replace("\n", "\\par\n");
    rtf += "}";
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {{"big.txt", lines}, {"big.rtf", rtf}};
    for (const Case& c : cases) {
        TestSession t;
        Session& s = t.s();
        const QString file = t.writeFile(c.name, c.bytes);

        // StartupFinished is not set yet in a new session, and the question depends on it.
        OpenTextSource(s, file); // while the program starts: no question
        EXPECT_TRUE(t.host.questions.isEmpty()) << c.name;
        EXPECT_GT(s.text.LineCount, 60000) << c.name;

        // A small text replaces the big one, so that a refusal can be seen to keep what was there.
        OpenTextSource(s, t.writeText("small.txt", "first text\nsecond line\n"));
        s.StartupFinished = true;
        // The answer to the next question: no, do not continue. The file must then be left unread,
        // with text and caption as they were.
        t.host.answers = {false};
        OpenTextSource(s, file);
        ASSERT_EQ(t.host.questions.size(), 1) << c.name;
        EXPECT_EQ(t.host.questions[0], "The selected file is quite large (> 1 MB)     \n"
                                       "Please consider using the Supersize feature.     \n"
                                       "Do you still want to continue?     ");
        EXPECT_EQ(s.text.SourceLines, QStringList({"first text", "second line"})) << c.name;
        EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith - small.txt") << c.name;

        // The same file with the answer yes: an earlier refusal is not remembered.
        t.host.answers = {true};
        OpenTextSource(s, file);
        EXPECT_GT(s.text.LineCount, 60000) << c.name;
    }
}

// The file with nothing but a line break shows that empty lines do not make up the minimum of two.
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
    // Counted over both lines: ccc three times, aaaa twice, bbbbb and dddddd once. With the header
    // that makes five rows.
    TakeLoadedText(s, {"ccc bbbbb aaaa aaaa", "dddddd ccc ccc"}, "x.txt", true);
    // A reference and not a copy, so the checks after each click see the sorted grid.
    const TextGrid& g = s.form.FreqGrid;
    ASSERT_EQ(g.rows(), 5);
    // The columns are number, word, length and frequency. The clicks below name them by index, so
    // 2 is the length and 3 the frequency.
    EXPECT_EQ(g.row(1), QStringList({"1", "dddddd", "6", "1"})); // longest first
    EXPECT_EQ(g.row(4), QStringList({"4", "ccc", "3", "3"}));

    FreqGridMouseDown(s, 2); // first click: ascending by length
    EXPECT_EQ(g.cell(1, 1), "ccc");
    EXPECT_EQ(g.cell(4, 1), "dddddd");
    FreqGridMouseDown(s, 2); // second: descending
    EXPECT_EQ(g.cell(1, 1), "dddddd");
    // The previous click left a descending order, but a newly chosen column starts ascending
    // again. ccc has the highest count, 3, and so goes to the last row.
    FreqGridMouseDown(s, 3); // frequency, ascending
    EXPECT_EQ(g.cell(4, 1), "ccc");
}

TEST(FrequencyGrid, SortByWordAndByFrequency)
{
    // Row 0 is the header: it is left empty here and has to stay out of the sorting.
    TextGrid g(4, 4);
    g.setRow(1, {"1", "pear", "4", "12"});
    g.setRow(2, {"2", "apple", "5", "3"});
    g.setRow(3, {"3", "fig", "3", "7"});
    SortGridByColumn(g, 1, true);
    EXPECT_EQ(QStringList({g.cell(1, 1), g.cell(2, 1), g.cell(3, 1)}), QStringList({"apple", "fig", "pear"}));
    // The numbers in column 0 do not travel with their rows but are counted anew. pear had number
    // 1 and now stands in row 3 with number 3.
    EXPECT_EQ(QStringList({g.cell(1, 0), g.cell(2, 0), g.cell(3, 0)}), QStringList({"1", "2", "3"}));
    // Frequencies are compared as numbers: 12, 7, 3. As strings "12" would come last, and the
    // order would be fig, apple, pear.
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
    // The leading blank and the empty cells are there to show where the two formats differ.
    g.setRow(2, {"2", " Paris", "7", "", ""});
    QString written;
    ASSERT_TRUE(WriteFrequencyData(s.form.StringGrid, t.dir.path() + "/out.dat", FrequencyFormat::DataFile, &written));
    // The data format sets its own extension: out.dat is written as out.txt, and the last argument
    // returns the name that was really used.
    EXPECT_TRUE(written.endsWith("/out.txt"));
    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A data file has no header and only word and frequency. The blank inside "New York" becomes a
    // tilde, so that the word stays one piece, and the blank before "Paris" is dropped.
    EXPECT_EQ(f.readAll(), "New~York: 12\nParis: 7\n");

    t.host.files = {t.dir.path() + "/table"};
    // The filter chosen in the dialog decides the format. The name was given without an extension,
    // and .csv is added to it.
    t.host.filterIndexes = {1};
    SaveFrequencyData(s);
    QFile csv(t.dir.path() + "/table.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // CSV leaves out the number column but keeps the header and each cell as it is: the blank
    // before "Paris" stays, and the two empty cells give the two commas at the end.
    EXPECT_EQ(csv.readAll(), "word,freq.,size,x\nNew York,12,40,x\n Paris,7,,\n");

    // The folder does not exist, so the file cannot be created and the user has to be told.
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
    // Every character is listed once, in the order of its code: blank, !, comma, a, b, c, é. The
    // line break between the two lines is not among them.
    EXPECT_EQ(s.form.text(Ctl::UsedChars), QString::fromUtf8(" !,abcé"));
    // With true the same characters are put into the Except5 field and the text is marked for
    // refreshing.
    EachBtnClick(s, true);
    EXPECT_EQ(s.form.text(Ctl::Except5), QString::fromUtf8(" !,abcé"));
    EXPECT_TRUE(s.gen.RefreshText);
}

} // namespace
