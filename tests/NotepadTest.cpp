// The text editor's work without its window: statistics, case changes, find and replace,
// the encodings it saves in, sending the text back and saving it.
#include "TestSupport.h"

#include "text/Notepad.h"
#include "text/NotepadCase.h"
#include "support/NotepadSearch.h"
#include "text/NotepadStatistics.h"
#include "support/TextDecoding.h"
#include "support/TextEncoding.h"
#include "text/TextHelpers.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QString Words(int n, const QString& stem)
{
    QStringList w;
    for (int i = 0; i < n; ++i)
        w.append(stem + QString::number(i));
    return w.join(QLatin1Char(' '));
}

// Opens a file as the text source, as choosing it in the Files menu does.
bool OpenSource(TestSession& t, const QString& name, const QByteArray& bytes)
{
    const QString file = t.writeFile(name, bytes);
    t.s().text.TextFileName = file;
    return OpenTextSource(t.s(), file);
}

// The text in UTF-16 with its byte order mark.
QByteArray Utf16(const QString& text, bool bigEndian)
{
    QStringEncoder e(bigEndian ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return e(text);
}

} // namespace

TEST(NotepadStatistics, CountsWordsUniqueWordsAndLengths)
{
    const NotepadStatistics one = AnalyzeNotePad(u"the cat saw the dog");
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.words, 5);
    EXPECT_EQ(one.unique, 4);
    EXPECT_EQ(one.counters[2], 5); // counter 3: words of three characters
    EXPECT_EQ(one.largest(), 5);

    // Lines are trimmed of blanks and control characters; runs of blanks make no empty words;
    // a tab inside a line is part of its word; case does not make a new word (of any script),
    // accents do.
    const NotepadStatistics st = AnalyzeNotePad(QStringLiteral(" \tAb  ab\r\nAB\u00C9 ab\u00E9\tx\n\nNew~York new york\r"));
    EXPECT_EQ(st.lines, 4);
    EXPECT_EQ(st.words, 7);
    // Ab/ab | ABÉ | abé<tab>x | New York (from New~York) | new | york
    EXPECT_EQ(st.unique, 6);
    const NotepadStatistics cases = AnalyzeNotePad(QStringLiteral("été ÉTÉ Été мир МИР ab\u00E9"));
    EXPECT_EQ(cases.unique, 3);

    // Unspaced scripts count their words, as the analysis splits them; a token longer than
    // any word is no word, and the control characters no text holds part words.
    const NotepadStatistics chinese = AnalyzeNotePad(QStringLiteral("我们喜欢北京。北京很大\n"));
    EXPECT_EQ(chinese.words, 5); // 我们 喜欢 北京 北京 很大
    EXPECT_EQ(chinese.unique, 4);
    EXPECT_EQ(chinese.counters[1], 5);
    const NotepadStatistics hostile = AnalyzeNotePad(QString(101, u'x') + u' ' + QString(100, u'y') + u' ' + QStringLiteral("a") + QChar(0) + u'b');
    EXPECT_EQ(hostile.words, 3);
    EXPECT_EQ(st.counters[1], 2);
    EXPECT_EQ(st.counters[2], 2);  // ABé, new
    EXPECT_EQ(st.counters[3], 1);  // york
    EXPECT_EQ(st.counters[4], 1);  // abé<tab>x
    EXPECT_EQ(st.counters[7], 1);  // New~York counts its eight characters

    const NotepadStatistics longWords = AnalyzeNotePad(QString(24, u'a') + u' ' + QString(25, u'b') + u' ' + QString(90, u'c'));
    EXPECT_EQ(longWords.counters[23], 1);
    EXPECT_EQ(longWords.counters[24], 2);

    const NotepadStatistics empty = AnalyzeNotePad(u"");
    EXPECT_EQ(empty.lines, 0);
    EXPECT_EQ(empty.words, 0);
    EXPECT_EQ(empty.largest(), 0);
}

TEST(NotepadStatistics, ChartScalesLinesToTheLargestCounter)
{
    std::array<long long, 25> counters{};
    counters[0] = 10; // k = 1: full width at y = 48
    counters[2] = 5;  // k = 3: half width at y = 44
    const QImage chart = WordLengthChart(counters, QSize(250, 50), 1.0);
    const QRgb silver = qRgb(192, 192, 192);
    const QRgb grey = qRgb(235, 235, 235);
    EXPECT_EQ(chart.pixel(248, 48), silver);
    EXPECT_EQ(chart.pixel(124, 44), silver);
    EXPECT_EQ(chart.pixel(126, 44), grey);
    EXPECT_EQ(chart.pixel(100, 46), grey); // k = 2 has no words
    EXPECT_EQ(chart.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(chart.pixel(249, 25), qRgb(255, 255, 255));

    // nothing to scale by: an empty chart
    const QImage none = WordLengthChart({}, QSize(250, 50), 1.0);
    EXPECT_EQ(none.pixel(10, 48), grey);
}

TEST(NotepadCase, ThreeCaseChanges)
{
    const struct {
        const char* name;
        QString (*change)(QString);
        QString in;
        QString out;
    } cases[] = {
        {"capitalise", CapitaliseWords, "hello big world", "Hello Big World"},
        {"capitalise after one leading blank", CapitaliseWords, " hello world", " hello World"},
        {"capitalise after two leading blanks", CapitaliseWords, "  hello", "  Hello"},
        {"capitalise per line", CapitaliseWords, "one two\nthree  four\n\n\u00E9t\u00E9 x", "One Two\nThree  Four\n\n\u00C9t\u00E9 X"},
        {"capitalise a character outside the BMP", CapitaliseWords, QString::fromUcs4(U"a \U00010428x"), QString::fromUcs4(U"A \U00010400x")},
        {"upper case: ASCII only", UppercaseWords, "\u00E9t\u00E9", "\u00E9T\u00E9"},
        {"lower case: ASCII only", LowercaseWords, "\u00C9T\u00C9 Big", "\u00C9t\u00C9 big"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.change(c.in), c.out) << c.name;
}

TEST(NotepadSearch, FindsWithMatchCaseAndWholeWord)
{
    const QString text = QStringLiteral("Cat concat cat_x cat. CAT");
    const struct {
        const char* name;
        const char* what;
        qsizetype from;
        FindOptions options;
        qsizetype at;
    } cases[] = {
        {"any case", "cat", 0, {}, 0},
        {"match case", "cat", 0, {true, false}, 7},
        {"whole word skips concat and cat_x", "cat", 1, {false, true}, 17},
        {"whole word and match case", "CAT", 0, {true, true}, 22},
        {"from the end", "cat", 23, {}, -1},
        {"longer than the text", "Cat concat cat_x cat. CAT and more", 0, {}, -1},
        {"empty", "", 0, {}, -1},
        {"from beyond the end", "cat", 999, {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindInText(text, QString::fromLatin1(c.what), c.from, c.options), c.at) << c.name;
}

TEST(NotepadSearch, FindMissKeepsPlaceReplaceDialogStartsAgainAtTheTop)
{
    const QString text = QStringLiteral("dog cat dog");
    NotepadSearch find;
    auto hit = find.FindNextString(text, {}, u"dog", {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->start, 0);
    hit = find.FindNextString(text, *hit, u"dog", {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->start, 8);
    // no further match: the find dialog does not go round, also not on the next try
    EXPECT_FALSE(find.FindNextString(text, *hit, u"dog", {}));
    EXPECT_FALSE(find.FindNextString(text, *hit, u"dog", {}));

    NotepadSearch replace;
    const TextSpan last{8, 3};
    EXPECT_FALSE(replace.FindReplaceNextString(text, last, u"dog", {}));
    EXPECT_EQ(replace.SearchPosition, 0);
    EXPECT_FALSE(replace.takeReplacePending());
    // the last match is still selected; the next search starts at the top all the same
    hit = replace.FindReplaceNextString(text, last, u"dog", {});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->start, 0);
    EXPECT_TRUE(replace.takeReplacePending());
    EXPECT_FALSE(replace.takeReplacePending()); // one "Replace" per hit
}

TEST(NotepadSearch, ReplaceAllGoesOnAfterEachReplacement)
{
    const struct {
        const char* name;
        const char* text;
        const char* what;
        const char* with;
        qsizetype from;
        FindOptions options;
        const char* result;
        int count;
    } cases[] = {
        {"replacement holds the search text", "a cat, a cat", "cat", "concat", 0, {}, "a concat, a concat", 2},
        {"from the selection on", "cat cat cat", "cat", "dog", 4, {}, "cat dog dog", 2},
        {"case-insensitive", "Cat CAT", "cat", "dog", 0, {}, "dog dog", 2},
        {"whole words only", "cat concat cat", "cat", "dog", 0, {false, true}, "dog concat dog", 2},
        {"whole words only, not inside one", "aa a", "a", "b", 0, {false, true}, "aa b", 1},
        // the second '-' follows the 'b' just put in: no longer a whole word
        {"whole word after a replacement that ends in a letter", "--", "-", "b", 0, {false, true}, "b-", 1},
        {"nothing found", "cat", "dog", "x", 0, {}, "cat", 0},
        {"replacement empty", "a-b-c", "-", "", 0, {}, "abc", 2},
    };
    for (const auto& c : cases) {
        const ReplaceAllResult r = ReplaceAllFrom(QString::fromLatin1(c.text), QString::fromLatin1(c.what),
                                                  QString::fromLatin1(c.with), c.from, c.options);
        EXPECT_EQ(r.text, QString::fromLatin1(c.result)) << c.name;
        EXPECT_EQ(r.count, c.count) << c.name;
    }
    const ReplaceAllResult r = ReplaceAllFrom(u"x cat y cat z", u"cat", u"dog", 0, {});
    EXPECT_EQ(r.last.start, 8);
    EXPECT_EQ(r.last.length, 3);
}

TEST(NotepadEncoding, LabelFollowsHowTheTextWasRead)
{
    const struct {
        QByteArray bytes;
        TextEncoding encoding;
        const char* label;
    } cases[] = {
        {"plain ASCII\n", TextEncoding::Utf8, "Encoding: UTF-8"},
        {"caf\xC3\xA9\n", TextEncoding::Utf8, "Encoding: UTF-8"},
        {"\xEF\xBB\xBF" "caf\xC3\xA9\n", TextEncoding::Utf8, "Encoding: UTF-8"},
        {"caf\xE9\n", TextEncoding::Ansi, "Encoding: ANSI"},
        {QByteArray("\xFF\xFEh\0i\0", 6), TextEncoding::Unicode, "Encoding: Unicode"},
        {QByteArray("\xFE\xFF\0h\0i", 6), TextEncoding::UnicodeBigEndian, "Encoding: Unicode Big-Endian"},
    };
    for (const auto& c : cases) {
        DecodedAs how;
        DecodeText(c.bytes, &how);
        const auto choice = EncodingFromName(CodePageName(how));
        ASSERT_TRUE(choice) << c.label;
        EXPECT_EQ(choice->encoding, c.encoding) << c.label;
        EXPECT_EQ(choice->label, QString::fromLatin1(c.label));
    }
    // the rules in their order, a later match overriding an earlier one
    EXPECT_EQ(EncodingFromName(QStringLiteral("20127 (US-ASCII)"))->encoding, TextEncoding::Ascii);
    EXPECT_EQ(EncodingFromName(QStringLiteral("Unicode (UTF-8)"))->encoding, TextEncoding::Utf8);
    EXPECT_FALSE(EncodingFromName(QString()));
}

TEST(NotepadEncoding, BytesInEachEncoding)
{
    const QString text = QStringLiteral("caf\u00E9 \u20AC\n");
    EXPECT_EQ(*EncodeText(text, TextEncoding::Ansi), QByteArray("caf\xE9 \x80\n"));
    EXPECT_EQ(*EncodeText(text, TextEncoding::Utf8), text.toUtf8());
    EXPECT_EQ(*EncodeText(QStringLiteral("hi"), TextEncoding::Unicode), QByteArray("\xFF\xFEh\0i\0", 6));
    EXPECT_EQ(*EncodeText(QStringLiteral("hi"), TextEncoding::UnicodeBigEndian), QByteArray("\xFE\xFF\0h\0i", 6));
    EXPECT_FALSE(EncodeText(QStringLiteral("\u4E2D"), TextEncoding::Ansi));
    EXPECT_FALSE(EncodeText(text, TextEncoding::Ascii));
    // every byte of Windows-1252 comes back as it went in
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(*EncodeText(DecodeWindows1252(all), TextEncoding::Ansi), all);
}

TEST(Notepad, InitiatePreparesTextLabelAndCaption)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "old.txt", "caf\xE9 one\nline two\n"));
    s.text.Notepad.Search.SearchPosition = 7;
    ASSERT_TRUE(Initiate(s));
    EXPECT_EQ(s.text.Notepad.EditorBackup, QStringList({QStringLiteral("caf\u00E9 one"), "line two"}));
    EXPECT_EQ(s.text.Notepad.Search.SearchPosition, 0);
    EXPECT_EQ(s.text.Notepad.EditorEncoding, TextEncoding::Ansi);
    EXPECT_EQ(NotepadCaption(s.lang, s.text), "Source text editor (old.txt - Encoding: ANSI)");

    // an encoding name that says nothing: the log says so and the last choice stays
    s.text.TextEncodingName.clear();
    ASSERT_TRUE(Initiate(s));
    EXPECT_EQ(s.text.Notepad.EncodingLabel, "Encoding: ANSI");
    ASSERT_FALSE(t.host.logLines.isEmpty());
    EXPECT_TRUE(t.host.logLines.last().contains("Error in reading the encoding text: ")) << t.host.logLines.last().toStdString();
}

TEST(Notepad, UpdateTakesTheTextAndSetsTheAmount)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "old.txt", "alpha beta\ngamma delta\n"));
    const int oldWords = s.gen.LastWordIndex;

    // one line: refused, the old list stays
    t.host.answers = {true};
    EXPECT_FALSE(UpdateText(s, QStringLiteral("the cat saw the dog")));
    EXPECT_EQ(t.host.messages.last(), "The text file contains too few lines.     \nPlease add more lines (minimum: 2).     ");
    EXPECT_EQ(s.gen.LastWordIndex, oldWords);
    EXPECT_EQ(s.text.TextLines.first(), "alpha beta");

    // No to the question: nothing changes
    t.host.answers = {false};
    EXPECT_FALSE(UpdateText(s, Words(100, "word") + "\nword0 word1"));
    EXPECT_EQ(s.gen.LastWordIndex, oldWords);

    // 100 unique words: the Amount is 99 div 5
    t.host.answers = {true};
    s.gen.TooFewLines = true;
    ASSERT_TRUE(UpdateText(s, Words(100, "word") + "\nword0 word1"));
    EXPECT_EQ(t.host.questions.last(), "Are you sure to replace the current text with the new content?     ");
    EXPECT_EQ(t.host.messages.last(), "The modified text has successfully been updated in Verbolith.     ");
    EXPECT_EQ(s.gen.LastWordIndex, 99);
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 19);
    EXPECT_EQ(s.form.text(Ctl::AmountLbl), "Amount: 19");
    EXPECT_EQ(s.form.text(Ctl::Label3), "Lines: 2");
    EXPECT_EQ(s.text.SourceLines.size(), 2);
    EXPECT_EQ(s.form.FreqGrid.rows(), 101);
    EXPECT_FALSE(s.gen.TooFewLines);

    // a data text: ": " becomes ":" and it ranks by the given frequencies
    t.host.answers = {true};
    ASSERT_TRUE(UpdateText(s, "apple: 12\npear: 7"));
    EXPECT_TRUE(s.gen.DataMode);
    EXPECT_EQ(s.text.TextLines, QStringList({"apple:12", "pear:7"}));
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 1);
}

TEST(Notepad, SaveWritesTheSourceInItsEncodingAndRefusesRichSources)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "latin.txt", "caf\xE9 one\nline two\n"));
    const QString file = s.text.TextFileName;
    ASSERT_TRUE(Initiate(s));

    t.host.answers = {false};
    EXPECT_FALSE(SaveTextFile(s, QStringLiteral("changed\ntext")));
    EXPECT_EQ(ReadAll(file), QByteArray("caf\xE9 one\nline two\n"));

    t.host.answers = {true};
    ASSERT_TRUE(SaveTextFile(s, QStringLiteral("caf\u00E9 \u20AC\nsecond")));
    EXPECT_EQ(t.host.questions.last(), "Are you sure to replace the current text file with the new content?     ");
    EXPECT_EQ(ReadAll(file), QByteArray("caf\xE9 \x80\nsecond\n"));
    // the working text is not changed by saving
    EXPECT_EQ(s.text.TextLines.first(), QStringLiteral("caf\u00E9 one"));

    // a character Windows-1252 has no byte for: written in UTF-8, and the user is told
    t.host.answers = {true};
    ASSERT_TRUE(SaveTextFile(s, QStringLiteral("\u4E2D\u6587\nx")));
    EXPECT_EQ(ReadAll(file), QStringLiteral("\u4E2D\u6587\nx\n").toUtf8());
    EXPECT_TRUE(t.host.messages.last().startsWith("Some characters cannot be written"));

    // a rich text source is not overwritten with plain text; "Save as ..." is offered
    const QByteArray rtf = "{\\rtf1\\ansi Hello world\\par second line\\par}";
    ASSERT_TRUE(OpenSource(t, "letter.rtf", rtf));
    const QString rtfFile = s.text.TextFileName;
    ASSERT_TRUE(Initiate(s));
    t.host.answers = {false};
    EXPECT_FALSE(SaveTextFile(s, QStringLiteral("plain\ntext")));
    EXPECT_TRUE(t.host.questions.last().startsWith("The source is a rich text file or a spreadsheet")) << t.host.questions.last().toStdString();
    EXPECT_EQ(ReadAll(rtfFile), rtf);
    t.host.answers = {true};
    t.host.files = {t.dir.path() + "/copy.text"};
    ASSERT_TRUE(SaveTextFile(s, QStringLiteral("plain\ntext")));
    EXPECT_EQ(ReadAll(rtfFile), rtf);
    EXPECT_EQ(ReadAll(t.dir.path() + "/copy.txt"), QByteArray("plain\ntext\n"));
}

TEST(Notepad, SavingTheTextUnchangedLeavesTheFileAsItWas)
{
    // The editor shows the text as the file holds it, also after a run cleaned the working copy
    // of its exclusion characters; "Save" with nothing edited gives the file's own bytes.
    const QByteArray licence = "    Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>\n"
                               "  Everyone is permitted to copy; (and) distribute: verbatim copies\n"
                               "\tof this license document, but changing it is not allowed.\n";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with indentation and exclusion characters", licence},
        {"no break after the last line", licence.chopped(1)},
        {"empty lines at the start and the end", "\n\n" + licence + "\n\n"},
        {"CR LF", QByteArray(licence).replace("\n", "\r\n")},
        {"lone CR", QByteArray(licence).replace("\n", "\r")},
        {"UTF-8 with a byte order mark, CR LF", "\xEF\xBB\xBF" + QString::fromUtf8(licence).replace("\n", "\r\n").toUtf8()},
        {"UTF-16 LE with its mark, CR LF", Utf16(QString::fromUtf8(licence).replace("\n", "\r\n"), false)},
        {"UTF-16 BE with its mark", Utf16(QString::fromUtf8(licence + "caf\xC3\xA9 \xE2\x82\xAC"), true)},
        {"Windows-1252 with CR LF", "caf\xE9: (na\xEFve) <r\xE9sum\xE9>\r\n\tsecond, line;\r\n"},
        {"a data file: blank lines, \": \" and a tab", "\napple: 12\n\npear:  7\n\tplum: 3\n"},
    };
    for (const auto& c : cases) {
        TestSession t;
        Session& s = t.s();
        ASSERT_TRUE(OpenSource(t, "source.txt", c.bytes)) << c.name;
        const QString file = s.text.TextFileName;
        s.form.setValue(Ctl::CanvasSizeBar, 1);
        RunControlHandler(s, Ctl::CanvasSizeBar);
        StartLexait(s); // removes the exclusion characters from the working lines
        ASSERT_TRUE(s.gen.HasLexait) << c.name << t.host.messages.join("|").toStdString();
        ASSERT_TRUE(Initiate(s)) << c.name;
        t.host.answers = {true};
        ASSERT_TRUE(SaveTextFile(s, EditorText(s.text.Notepad.EditorBackup))) << c.name;
        EXPECT_EQ(ReadAll(file), c.bytes) << c.name;
    }
}

TEST(Notepad, WebPageTextIsSavedAsANewFileNotOverTheTextBeforeIt)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "before.txt", "first line\nsecond line\n"));
    const QString before = s.text.TextFileName;
    s.form.setChecked(Ctl::CBURL, true); // the page's text is now the working text
    ASSERT_TRUE(Initiate(s));
    t.host.answers = {true};
    t.host.files = {t.dir.path() + "/page"};
    ASSERT_TRUE(SaveTextFile(s, QStringLiteral("page text\nmore")));
    EXPECT_EQ(ReadAll(before), QByteArray("first line\nsecond line\n"));
    EXPECT_EQ(ReadAll(t.dir.path() + "/page.txt"), QByteArray("page text\nmore\n"));
}

TEST(Notepad, UnicodeSourceIsSavedWithItsByteOrderMark)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "wide.txt", QByteArray("\xFE\xFF\0a\0\n\0b\0\n", 10)));
    const QString file = s.text.TextFileName;
    ASSERT_TRUE(Initiate(s));
    EXPECT_EQ(s.text.Notepad.EncodingLabel, "Encoding: Unicode Big-Endian");
    t.host.answers = {true};
    ASSERT_TRUE(SaveTextFile(s, QStringLiteral("x\ny")));
    EXPECT_EQ(ReadAll(file), QByteArray("\xFE\xFF\0x\0\n\0y\0\n", 10));
}

TEST(Notepad, FrequencyFileAndReopen)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(OpenSource(t, "words.txt", "New~York New~York New~York Paris\nParis Rome\n"));
    ASSERT_TRUE(Initiate(s));
    t.host.files = {t.dir.path() + "/freq"};
    ASSERT_TRUE(SaveFreqFile(s));
    // the grid sorted by falling frequency, written from its last row up
    EXPECT_EQ(ReadAll(t.dir.path() + "/freq.txt"), QByteArray("Rome: 1\nParis: 2\nNew~York: 3\n"));

    // "Reopen original file" reads the file again, whatever the working text became
    t.host.answers = {true};
    ASSERT_TRUE(UpdateText(s, "other\ntext"));
    EXPECT_EQ(ReopenTextFile(s), QStringLiteral("New~York New~York New~York Paris\nParis Rome"));
    s.text.TextFileName = t.dir.path() + "/gone.txt";
    EXPECT_FALSE(ReopenTextFile(s));
    EXPECT_EQ(t.host.messages.last(), "The text file cannot be read (corrupt or wrong file format)     ");
}

TEST(Notepad, FontIsKeptInTheSettings)
{
    TestSession t;
    Session& s = t.s();
    StoreNotepadFont(s, {QStringLiteral("DejaVu Serif"), 14});
    EXPECT_EQ(s.settings.value("Settings", "NotepadFontname", QString()), "DejaVu Serif");
    EXPECT_EQ(s.settings.value("Settings", "NotepadFontSize", QString()), "14");
    EXPECT_EQ(StoredNotepadFont(s.settings).family, "DejaVu Serif");
    EXPECT_EQ(StoredNotepadFont(s.settings).pointSize, 14);
}
