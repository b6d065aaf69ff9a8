// Words of every script: texts without blanks between words split into their words, case and
// punctuation of every alphabet, words too long to be words, and English as it always was.

#include "CliSupport.h"
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "text/TextSources.h"
#include "text/WordBreaking.h"
#include "text/WordLists.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QStringList Words(const QString& token)
{
    WordBreaker breaker;
    QStringList out;
    breaker.split(token, [&](QStringView w) { out << w.toString(); });
    return out;
}

// The run's words, highest first, as "count word".
QStringList RunList(Session& s)
{
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    QStringList out;
    for (int i = 1; i <= s.gen.WordAmount; ++i)
        out << QStringLiteral("%1 %2").arg(s.gen.RankedFreqs[i]).arg(s.gen.RankedWords[i]);
    return out;
}

} // namespace

// Unspaced scripts split by their dictionaries; a token without them stays as the blanks made it.
TEST(WordsOfEveryScript, UnspacedScriptsSplitIntoTheirWords)
{
    const struct {
        const char* token;
        QStringList words;
    } cases[] = {
        {"我们喜欢北京", {"我们", "喜欢", "北京"}},
        {"私は学生です", {"私", "は", "学生", "です"}},
        {"ฉันชอบกินข้าว", {"ฉัน", "ชอบ", "กิน", "ข้าว"}},
        {"ຂ້ອຍຮັກປະເທດລາວ", {"ຂ້ອຍ", "ຮັກ", "ປະເທດ", "ລາວ"}},
        {"ខ្ញុំស្រឡាញ់ប្រទេសកម្ពុជា", {"ខ្ញុំ", "ស្រឡាញ់", "ប្រទេស", "កម្ពុជា"}},
        {"ကျွန်တော်ကျောင်းသွားတယ်", {"ကျွန်တော်", "ကျောင်း", "သွား", "တယ်"}},
        {"東京。", {"東京"}},            // punctuation between them is no word
        {"iPhone手机", {"iPhone", "手机"}}, // the Latin part as it stands
        {"«l'été»,", {"«l'été»,"}},        // spaced scripts: the blanks alone decide
        {"don't", {"don't"}},
        {"Москва—столица", {"Москва—столица"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Words(QString::fromUtf8(c.token)), c.words) << c.token;
    EXPECT_EQ(WordCutLength(u"北京"), 4);
    EXPECT_EQ(WordCutLength(u"été"), 3);
}

// A Chinese, Japanese and Thai text gives its words, not its lines; a Russian, French and German
// text groups the spellings of a word whatever their case, without the quotes and dashes around.
TEST(WordsOfEveryScript, TextsOfEveryScriptGiveTheirWords)
{
    const struct {
        const char* name;
        QStringList lines;
        QStringList top;
    } cases[] = {
        {"Chinese", {"春天来了，公园里的花都开了。我喜欢去公园。", "公园里的空气很新鲜，我们在公园看花。"}, {"4 公园"}},
        {"Japanese", {"公園の桜がきれいです。公園へ行きました。", "東京の公園はとても大きいです。"}, {"3 公園"}},
        {"Thai", {"ฉันชอบอาหารไทย อาหารไทยอร่อยมาก", "คนไทยชอบกินอาหาร"}, {"3 อาหาร"}},
        {"Russian", {"Мир велик. «Мир» — это слово.", "МИР и мир — вот что важно."}, {"4 Мир"}}, // (the most common spelling)
        {"French", {"L'été est là. «Été» — été…", "ÉTÉ, été ¿Dónde?"}, {"5 été"}},
        {"German", {"„Schön“ ist schön — SCHÖN!", "Die Straße, die Straße."}, {"3 SCHÖN", "2 Straße"}}, // (a tie: the spelling met last)
    };
    for (const auto& c : cases) {
        TestSession t;
        Session& s = t.s();
        TakeLoadedText(s, c.lines, QStringLiteral("x.txt"), true);
        const QStringList list = RunList(s);
        EXPECT_EQ(list.mid(0, c.top.size()), c.top) << c.name << ": " << list.join(" | ").toStdString();
        for (const QString& entry : list)
            EXPECT_FALSE(entry.contains(QRegularExpression(QStringLiteral("[«»„“—…¿，。]")))) << c.name << entry.toStdString();
    }
}

// The exclusion list leaves out a word in any case of any script.
TEST(WordsOfEveryScript, TheExclusionListHoldsWordsOfEveryScript)
{
    TestSession t;
    Session& s = t.s();
    s.text.ExclusionFileName = t.writeText("list.txt", QStringLiteral("МИР\nÉté\nthe\n"));
    TakeLoadedText(s, {"мир Мир дом дом été ÉTÉ The the summer", "дом summer"}, QStringLiteral("x.txt"), true);
    s.form.setChecked(Ctl::CBExclude, true);
    s.gen.UseExclusionList = true;
    EXPECT_EQ(RunList(s), QStringList({"3 дом", "2 summer"}));
}

// Tokens longer than any word are left out and counted in the log; a word of 100 characters
// still counts, and control characters that no text holds never become part of a word.
TEST(WordsOfEveryScript, WordsTooLongOrOfControlCharactersAreLeftOut)
{
    TestSession t;
    Session& s = t.s();
    const QString hundred(100, QLatin1Char('h'));
    const QString longer(101, QLatin1Char('l'));
    const QString huge(1000000, QLatin1Char('x'));
    TakeLoadedText(s, {hundred + " " + longer + " " + huge + " tree", QStringLiteral("tree") + QChar(0) + QStringLiteral("tree\x01leaf") + " " + hundred},
                   QStringLiteral("x.txt"), true);
    EXPECT_EQ(RunList(s), QStringList({"3 tree", "2 " + hundred, "1 leaf"}));
    EXPECT_TRUE(s.log.lines().join('\n').contains(QStringLiteral("Words longer than 100 characters left out: 2"))) << s.log.lines().join('\n').toStdString();
    // the exclusion list has the same limit
    const QString list = t.writeText("list.txt", longer + "\ntree\n");
    EXPECT_EQ(ReadExclusionWords(list), QStringList({"tree"}));
}

// English results stay exactly as they were: the ranked lists of an English text with each case
// option, as the program made them before words of other scripts were split.
TEST(WordsOfEveryScript, EnglishRankedListsAreAsBefore)
{
    const QString dir = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/english/");
    for (const char* option : {"", "RadioBtn1", "RadioBtn3"}) {
        QStringList args = {"analyse", dir + "gpl-3.txt", "--set", "AmountBar=1324", "--set", "CBExclude=0"};
        if (*option)
            args << "--set" << QString::fromLatin1(option) + "=1";
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString golden = QString::fromUtf8(ReadAll(dir + (*option ? QStringLiteral("gpl-3.ranked.%1.txt").arg(option) : QStringLiteral("gpl-3.ranked.txt"))));
        ASSERT_FALSE(golden.isEmpty());
        EXPECT_TRUE(r.out == golden) << option;
    }
}

// Supersize reads files by what they hold, as the analysis does: binary data is refused, a text in
// UTF-16 without a mark is read as UTF-16, and a token longer than any word is no word.
TEST(WordsOfEveryScript, SupersizeTakesTextByWhatItHolds)
{
    QTemporaryDir dir;
    QByteArray utf16;
    for (const QChar c : QStringLiteral("Straße Straße\nweg\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const struct {
        const char* name;
        QByteArray bytes;
        int status;
        QByteArray frequencies;
    } cases[] = {
        {"NUL bytes", QByteArray(300000, '\0'), 1, {}},
        {"UTF-16 without a mark", utf16, 0, "straße: 2\nweg: 1\n"},
        {"a token longer than any word", QByteArray(101, 'x') + " tree tree\n" + QByteArray(1000000, 'y') + "\n", 0, "tree: 2\n"},
    };
    for (const auto& c : cases) {
        const QString file = Write(dir, QStringLiteral("%1.txt").arg(&c - cases), c.bytes);
        const CliResult r = RunCli({"supersize", file});
        EXPECT_EQ(r.status, c.status) << c.name << r.err.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(r.err.contains("This file holds no text")) << c.name << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(ReadAll(QString(file).replace(".txt", "_Freq.txt")), c.frequencies) << c.name;
    }
}

// Supersize splits and folds words as the analysis does: texts without blanks give their words,
// the spellings of a word in every alphabet are one word, written in small letters.
TEST(WordsOfEveryScript, SupersizeGivesTheWordsOfEveryScript)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* text;
        const char* frequencies;
    } cases[] = {
        {"Chinese", "我们喜欢北京。北京很大\n", "北京: 2\n喜欢: 1\n很大: 1\n我们: 1\n"},
        {"Japanese and Thai", "私は学生です ฉันชอบกินข้าว\n", "กิน: 1\nข้าว: 1\nฉัน: 1\nชอบ: 1\nです: 1\nは: 1\n学生: 1\n私: 1\n"},
        {"mixed", "iPhone手机 IPHONE\n", "iphone: 2\n手机: 1\n"},
        {"French and Russian", "Été été ÉTÉ мир Мир МИР\n", "été: 3\nмир: 3\n"},
        {"Greek", "ΣΟΦΟΣ σοφος Σοφός\n", "σοφος: 2\nσοφός: 1\n"},
    };
    for (const auto& c : cases) {
        const QString file = Write(dir, QStringLiteral("script%1.txt").arg(&c - cases), c.text);
        const CliResult r = RunCli({"supersize", file});
        ASSERT_EQ(r.status, 0) << c.name << r.err.toStdString();
        EXPECT_EQ(QString::fromUtf8(ReadAll(QString(file).replace(".txt", "_Freq.txt"))), QString::fromUtf8(c.frequencies)) << c.name;
    }
}

// An English text gives the frequency file it always gave, with and without the exclusion characters.
TEST(WordsOfEveryScript, SupersizeOfEnglishIsAsBefore)
{
    QTemporaryDir dir;
    const QString english = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/english/");
    const QString file = dir.filePath(QStringLiteral("gpl-3.txt"));
    ASSERT_TRUE(QFile::copy(english + "gpl-3.txt", file));
    for (const char* golden : {"gpl-3.super.txt", "gpl-3.super.kept.txt"}) {
        QStringList args = {"supersize", file};
        if (QByteArray(golden).contains("kept"))
            args << "--no-exclusion-chars";
        const CliResult r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QByteArray expected = ReadAll(english + golden);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("gpl-3_Freq.txt"))) == expected) << golden;
    }
}
