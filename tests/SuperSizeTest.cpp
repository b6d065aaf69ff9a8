// Supersize files: the streamed conversion against a plain read-all-and-sort reference, the
// panel's handlers (log, button, cancel, the result as the current text) and bad input.
#include "FileSizeLimit.h"
#include "PartFiles.h"
#include "TestSupport.h"
#include "text/WordBreaking.h"

#include "text/SuperSizeFiles.h"
#include "text/SuperSizeJob.h"
#include "text/SuperState.h"
#include "text/SuperTextReader.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"
#include "text/WordAnalysis.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <random>
#include <unistd.h>

namespace {

// A word as a conversion keeps it: every letter's simple case folding, in lower case, a sigma
// that ends a word written as the final sigma.
QString Counted(const QString& word)
{
    // The work is done on whole code points, so that a letter beyond 16 bits is folded as one
    // character and not as two surrogates.
    QList<uint> c = word.toUcs4();
    // Folding comes first because it brings variants together, the Kelvin sign to k for instance.
    // For Cherokee it yields the capital, Ꮳ for ꮳ, and toLower then gives the small letter for
    // both.
    for (uint& u : c)
        u = QChar::toLower(QChar::toCaseFolded(u));
    auto letter = [](uint u) { return QChar::isLetter(u) || QChar::isMark(u); };
    // Folding has turned a final ς into σ, so it is restored here by position: ΣΟΦΟΣ becomes σοφοσ
    // and then σοφος. The loop starts at 1 because a sigma with no letter before it, such as one
    // standing alone, stays σ.
    for (qsizetype i = 1; i < c.size(); ++i)
        if (c[i] == U'σ' && letter(c[i - 1]) && (i + 1 == c.size() || !letter(c[i + 1])))
            c[i] = U'ς';
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(c.constData()), c.size());
}

// The conversion as the original describes it: every line read at once, the characters to
// remove deleted, double blanks made single, every token collected (a token of an unspaced
// script split into its words as the word list analysis splits it), all tokens sorted
// (case-insensitive collation, then code points of the counted word), neighbours equal once
// counted as one word.
QByteArray ReferenceFrequencies(const QByteArray& bytes, const QString& remove)
{
    QStringList tokens;
    WordBreaker breaker;
    for (QString line : SplitTextLines(DecodeText(bytes))) {
        // Removal joins what stood on both sides instead of splitting there: with - in the set,
        // co-op becomes coop and is counted with it. It has to come before the split, or a token
        // made only of removed characters would survive as a word.
        for (QChar c : remove)
            line.remove(c);
        // One pass turns four blanks into two, not one. SkipEmptyParts below drops the empty
        // pieces that remain.
        line.replace(QLatin1String("  "), QLatin1String(" "));
        for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            breaker.split(token, [&](QStringView w) { tokens << Counted(w.toString()); });
    }
    // (a token longer than any word is no word)
    tokens.removeIf([](const QString& t) { return t.toUcs4().size() > kLongestWord; });
    // A fixed locale keeps the order independent of the machine's own settings.
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // With punctuation ignored, co-op and coop compare as equal here, so the collator alone cannot
    // keep equal words together.
    collator.setIgnorePunctuation(true);
    std::stable_sort(tokens.begin(), tokens.end(), [&](const QString& a, const QString& b) {
        if (const int c = collator.compare(a, b))
            return c < 0;
        // The tie break makes identical words neighbours, which the counting below relies on:
        // co-op, coop, co-op left in that order would give two entries for co-op. Code points are
        // compared because UTF-16 units would put surrogate pairs before U+E000 to U+FFFF.
        return a.toUcs4() < b.toUcs4();
    });
    QByteArray out;
    for (qsizetype i = 0; i < tokens.size();) {
        const QString& word = tokens[i];
        qsizetype j = i + 1;
        // The range from i up to j holds one word. With sorted tokens cat, hat, the, the, the last
        // round has i = 2 and j = 4 and writes "the: 2".
        while (j < tokens.size() && tokens[j] == word)
            ++j;
        out += (word + QStringLiteral(": ") + QString::number(j - i) + QLatin1Char('\n')).toUtf8();
        i = j;
    }
    return out;
}

// Bytes are empty both for an empty output file and for none at all, as ReadAll does not tell them
// apart. The outcome therefore has to be checked before the bytes are compared.
struct Converted {
    SuperResult result;
    QByteArray bytes;
};

// (with `spillFolder`: a table holds at most `words` words before it goes to a run there)
Converted Convert(const QString& input, const QString& remove, qsizetype blockBytes, const QString& spillFolder = {}, std::size_t words = 0)
{
    const QString output = SuperFrequencyFileName(input);
    // Callers convert the same input name again and again, so the last output is removed first.
    // Otherwise a conversion that wrote nothing could pass with the file of the one before.
    QFile::remove(output);
    SuperSizeJob job(input, output, remove, blockBytes);
    // The spill settings have to be in place before start(). Without a folder the job keeps its
    // own defaults.
    if (!spillFolder.isEmpty())
        job.setSpilling(spillFolder, {words, 1u << 30, 3});
    // There is nothing to wait for when start() returns false. The result is read in either case,
    // so a refusal to start reaches the test as an outcome.
    if (job.start())
        job.wait();
    return {job.result(), ReadAll(output)};
}

// Writes the byte order mark and then each UTF-16 unit in the chosen order. A character beyond 16
// bits goes out as its two surrogates, high one first, in both orders.
QByteArray Utf16(const QString& text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        // The length of 1 is given explicitly because the byte may be zero: é is U+00E9, so its
        // little-endian bytes are E9 00, and a plain C string would lose the 00.
        out += littleEndian ? QByteArray{&lo, 1} + QByteArray{&hi, 1} : QByteArray{&hi, 1} + QByteArray{&lo, 1};
    }
    return out;
}

QByteArray RandomBytes(unsigned seed, int size)
{
    // The standard fixes the sequence of mt19937 for a given seed, and the plain remainder below
    // keeps it, so a failing text comes back the same on every run and platform.
    std::mt19937 rng(seed);
    // The second part holds the bytes of é, € and an emoji plus stray ones. They are drawn singly,
    // so valid, broken and truncated sequences mix. The length 14 keeps the zero byte at its end,
    // which would otherwise be taken for the terminator.
    const QByteArray pool = QByteArray("aAbBcC  \n\r\t,.'-") + QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xBF\xFF\xE9\x00", 14);
    QByteArray out;
    for (int i = 0; i < size; ++i)
        out += pool[int(rng() % pool.size())];
    return out;
}

QByteArray ManyWords(int distinct, int repeats)
{
    QByteArray out;
    // Multiplying by 7919 shuffles the numbers without repeating one, as it shares no factor with
    // the 3000 or 30000 used here: for 3000 the words start word0, word1919, word838. Rounds
    // alternate between word and Word, so two rounds give every word a count of 2 once case is
    // folded.
    for (int r = 0; r < repeats; ++r)
        for (int i = 0; i < distinct; ++i)
            out += (r % 2 ? "Word" : "word") + QByteArray::number((i * 7919) % distinct) + (i % 13 == 0 ? "\n" : " ");
    return out;
}

// The text is kept as raw bytes, since recognising the encoding is part of what is compared. The
// name only labels failures.
struct Tricky {
    const char* name;
    QByteArray bytes;
};

std::vector<Tricky> TrickyTexts()
{
    // The literal is cut before "clair" because c is a hex digit and would be read as part of the
    // escape \x89 or \xA9. The text ends its lines with CR LF, a lone CR and LF in turn.
    const QString mixed = QString::fromUtf8("Caf\xC3\xA9 caf\xC3\xA9 CAF\xC3\x89 \xC3\x89" "clair \xC3\xA9" "clair eclair\r\n"
                                            "co-op coop co'op l\xE2\x80\x99\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \xF0\x9F\x98\x80x\r"
                                            "\xE2\x80\x98quoted\xE2\x80\x99 100 10 9 a\tb\n");
    QByteArray longLine;
    // There is no line break in these 20000 words. As 997 and 5 share no factor, each of the 997
    // words turns up both bare and with a comma behind it.
    for (int i = 0; i < 20000; ++i)
        longLine += "w" + QByteArray::number(i % 997) + (i % 5 ? " " : ", ");
    // The entry with nul bytes passes its length, 12, because a QByteArray made from the bare
    // literal would stop at the first nul. The odd-byte entry ends with half a UTF-16 unit.
    return {
        {"empty", ""},
        {"blanks only", "   \n\n \r\n\t  "},
        {"the cat", "The cat, the hat\n"},
        {"case and punctuation", "Apple apple APPLE aPPle apple, (apple) 'apple' don't dont DON'T\n-- - ! ?\n"},
        {"blanks and breaks", "a   b    c\r\nd\re\n\nf\r\r\ng  \n  h\n"},
        {"tabs and removals", "a\tb\tc a,b a.b.c\t, :colon: semi;colon\n"},
        {"utf-8 tricky", mixed.toUtf8()},
        {"windows-1252", "caf\xE9 na\xEFve \x93quoted\x94 \x80uro caf\xC3\xA9 caf\xE9\n\x85\x96\x97 \x81\x8D\n"},
        {"invalid utf-8", "\xC0\xAF \xED\xA0\x80 x\xE2\x82 \x80\x80 \xF8\x88\x80\x80\x80 \xF4\x90\x80\x80 \xE2\x82\xAC ok\n"},
        {"nul and controls", QByteArray("a\0b c\0 \x01\x02 \x0C\x0B", 12) + QByteArray(" and plain words after them").repeated(4)},
        {"utf-8 with mark", "\xEF\xBB\xBF" + mixed.toUtf8()},
        {"utf-8 with mark and bad bytes", "\xEF\xBB\xBF" "caf\xE9 caf\xC3\xA9 \xE2\x82 \x80 x\xF0\x9F\x98 end\n"},
        {"two marks", "\xEF\xBB\xBF\xEF\xBB\xBFword word\n"},
        {"utf-16 le", Utf16(mixed, true)},
        {"utf-16 be", Utf16(mixed, false)},
        {"utf-16 odd byte", Utf16(QStringLiteral("one two one"), true) + "x"},
        {"long line", longLine},
        {"long word", QByteArray(30000, 'Q') + " q " + QByteArray(30000, 'q') + "\n"},
        {"random bytes", RandomBytes(1, 4000)},
        {"random bytes with mark", "\xEF\xBB\xBF" + RandomBytes(2, 4000)},
        {"many words", ManyWords(30000, 2)},
        {"every script",
         "我们喜欢北京。北京很大 私は学生です ฉันชอบกินข้าว iPhone手机 ຂ້ອຍຮັກລາວ\n"
         "Été été ÉTÉ мир Мир МИР ΣΟΦΟΣ σοφος σοφός ß ẞ İstanbul K Kelvin Ꮳ ꮳ Ǆ ǅ ǆ Ⱥ ⱥ\r\n"
         "«mot» „Schön“ ¿Dónde? 東京、東京！ ကျွန်တော်ကျောင်းသွားတယ်\n"},
    };
}

} // namespace

// The reference does not depend on the block size, so it is worked out once for each text and
// removal set. Every block size, and then a run with spilling, has to give the same bytes.
TEST(SuperSize, StreamedConversionEqualsReadAllAndSort)
{
    QTemporaryDir dir;
    // The runs get a folder of their own, so that the check for an empty folder sees nothing but
    // them.
    QTemporaryDir spill;
    const QString defaultSet = QStringLiteral("@#$%&!?*_-+=^<>(){[}]|\\/:;\",.''\t");
    // ’ and é take several bytes in UTF-8, so a block can end in the middle of a character that is
    // to be removed. With this set l’été becomes lt.
    const QString wideSet = QStringLiteral("\u2019\u00E9,\t");
    for (const Tricky& t : TrickyTexts()) {
        const QString input = dir.path() + QStringLiteral("/text.txt");
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t.bytes);
        // Closing writes out what QFile still buffers. The job opens the file by name and would
        // otherwise see only part of it.
        f.close();
        const bool large = t.bytes.size() > 20000;
        // blocks that cut words, characters and CR LF pairs everywhere
        const std::vector<qsizetype> blocks = large ? std::vector<qsizetype>{7, 4096} : std::vector<qsizetype>{4, 5, 6, 7, 64, 1 << 20};
        for (const QString& remove : {QStringLiteral("\t"), defaultSet, wideSet}) {
            const QByteArray expected = ReferenceFrequencies(t.bytes, remove);
            for (qsizetype block : blocks) {
                const Converted c = Convert(input, remove, block);
                ASSERT_EQ(c.result.outcome, SuperResult::Outcome::Written) << t.name;
                EXPECT_EQ(c.bytes, expected) << t.name << " / block " << block << " / removing " << remove.toStdString();
                // Each word has one line in the output, so the line breaks of the reference give
                // the number of unique words.
                EXPECT_EQ(c.result.uniqueWords, expected.count('\n')) << t.name;
            }
            // beyond the memory budget the words go through runs (merged in rounds of three)
            // to the same file, and no run is left behind
            const Converted c = Convert(input, remove, large ? 4096 : 16, spill.path(), large ? 1000 : 3);
            ASSERT_EQ(c.result.outcome, SuperResult::Outcome::Written) << t.name;
            EXPECT_EQ(c.bytes, expected) << t.name << " through runs / removing " << remove.toStdString();
            EXPECT_EQ(c.result.uniqueWords, expected.count('\n')) << t.name;
            EXPECT_TRUE(QDir(spill.path()).isEmpty());
        }
    }
}

// Words that the temporary folder cannot take (a full disk, a folder that is gone) fail the
// conversion with their own message: no frequency file, nothing left behind.
TEST(SuperSize, RunsThatCannotBeWrittenFailTheConversion)
{
    QTemporaryDir dir;
    QTemporaryDir spill;
    const QString input = dir.filePath(QStringLiteral("many.txt"));
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These are 3000 distinct words against the table of 200 set below, so the job cannot finish
    // without writing runs.
    f.write(ManyWords(3000, 2));
    f.close();
    const QString output = SuperFrequencyFileName(input);
    const struct {
        const char* name;
        QString folder;
        bool full;
    } cases[] = {
        {"a full disk", spill.path(), true},
        {"no such folder", dir.filePath(QStringLiteral("gone")), false},
    };
    for (const auto& c : cases) {
        SuperSizeJob job(input, output, QStringLiteral("\t"), 4096);
        job.setSpilling(c.folder, {200, 1u << 30, 32});
        {
            // The limit lives only in this block and is gone before the checks below. The optional
            // stays empty in the second case, where the missing folder alone has to cause the
            // failure.
            std::optional<FileSizeLimit> limit;
            if (c.full)
                limit.emplace(8192);
            if (job.start())
                job.wait();
        }
        EXPECT_EQ(job.result().outcome, SuperResult::Outcome::CannotSpill) << c.name;
        EXPECT_FALSE(QFileInfo::exists(output)) << c.name;
        EXPECT_TRUE(PartsBeside(input).isEmpty()) << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"many.txt"})) << c.name;
        EXPECT_TRUE(QDir(spill.path()).isEmpty()) << c.name;
    }
}

TEST(SuperSize, LinesAreCountedAsATextReaderSplitsThem)
{
    QTemporaryDir dir;
    for (const Tricky& t : TrickyTexts()) {
        const QString input = dir.path() + QStringLiteral("/lines.txt");
        QFile f(input);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(t.bytes);
        f.close();
        for (qsizetype block : {4, 5, 4096}) {
            SuperTextReader reader(block);
            ASSERT_TRUE(reader.open(input)) << t.name;
            // No count can be -1, so a reader that reports success without setting the value is
            // noticed even for the empty file, whose count is 0.
            qint64 lines = -1;
            ASSERT_TRUE(reader.countLines(&lines)) << t.name;
            EXPECT_EQ(lines, SplitTextLines(DecodeText(t.bytes)).size()) << t.name << " / block " << block;
        }
    }
}

TEST(SuperSize, FrequencyFileNameReplacesTheLastExtension)
{
    // Only a dot in the file name itself starts an extension: the one in /my.docs stays untouched.
    // A name that already ends in _Freq gets a second one, so a result is never written over its
    // own input.
    const std::pair<const char*, const char*> cases[] = {
        {"/docs/book.txt", "/docs/book_Freq.txt"},
        {"/docs/book.tar.txt", "/docs/book.tar_Freq.txt"},
        {"/my.docs/book", "/my.docs/book_Freq.txt"},
        {"/docs/book_Freq.txt", "/docs/book_Freq_Freq.txt"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(SuperFrequencyFileName(in), out);
}

namespace {

struct SuperFixture {
    TestSession t;
    // This refers into t, so t has to stay declared before it.
    Session& s = t.s();

    // Chooses the file through the panel's open dialog.
    void choose(const QString& file)
    {
        // The answer has to be queued before the handler runs, because the handler asks the host
        // for a file during the call.
        t.host.files.push_back(file);
        SuperTextFile(s);
    }
    void run()
    {
        // The same handler starts and cancels, depending on whether a job is running. run()
        // therefore needs an idle panel; called during a job it would cancel it.
        AnalyseSuperFile(s);
        WaitForSuperFile(s);
    }
    // The log without its time stamps.
    SuperState& panel() { return SuperState::of(s); }
    // The first nine characters of each line are cut off, so the lines compare equal whatever the
    // clock shows.
    QStringList log()
    {
        QStringList out;
        for (const QString& line : panel().SuperList)
            out.append(line.mid(9));
        return out;
    }
    // Only files are listed, not folders, and they are sorted by name so that the result can be
    // compared with a fixed list.
    QStringList filesBeside(const QString& file) const { return QFileInfo(file).dir().entryList(QDir::Files, QDir::Name); }
};

} // namespace

// The log's line of the default exclusion characters: the four groups, ASCII and their kin of
// other scripts, and the ' the log adds.
const QString kExclusionsLine = QString::fromUtf8("Exclusions: @#$%&!?¡¿！？§¶©®™€£¥*_-+=^<>‐‑–—―−•·×÷±～(){[}]|\\/（）［］｛｝【】〔〕〈〉《》「」『』"
                                                  ":;\",.'«»‹›„“”‚‘’…、。，．：；・'\t");

TEST(SuperSizePanel, BookGivesBookFreqBesideItWhichBecomesTheCurrentDataSource)
{
    SuperFixture f;
    Session& s = f.s;
    // The, the and THE fold to one word, which gives the: 3 and, with and, bat, cat and hat, five
    // unique words on two lines.
    const QString book = f.t.writeText("book.txt", "The cat, the hat\nand THE bat\n");
    f.panel().CBOpenFreqFile = true;
    f.choose(book);
    EXPECT_EQ(SuperState::of(s).SuperEdit, "book.txt");
    ASSERT_EQ(f.log().size(), 1);
    EXPECT_EQ(f.log()[0], "Supersize file (\"book.txt\") opened");
    EXPECT_EQ(f.t.host.requests.back().folder, s.folders.PersonalDocuments);

    // The handler is called directly instead of through run(), because the button has to be seen
    // between the start and the end of the job.
    AnalyseSuperFile(s);
    EXPECT_EQ(SuperState::of(s).SuperStartBtn, "Cancel");
    WaitForSuperFile(s);

    const QString freq = QFileInfo(book).dir().filePath("book_Freq.txt");
    EXPECT_EQ(ReadAll(freq), "and: 1\nbat: 1\ncat: 1\nhat: 1\nthe: 3\n");
    EXPECT_EQ(f.filesBeside(book), QStringList({"book.txt", "book_Freq.txt"}));
    EXPECT_EQ(SuperState::of(s).SuperStartBtn, "Start");
    EXPECT_EQ(SuperState::of(s).SuperGauge, 0);
    EXPECT_FALSE(SuperState::of(s).SuperRunning);
    // The line about the opened file is no longer among these: a start begins the log anew.
    const QStringList expected = {
        kExclusionsLine,
        "Processing lines: 2",
        "Line processing: 100%",
        "Word sorting started (can take some time)",
        "Word sorting completed",
        "Counting words: 100%",
        "Number of unique words: 5",
        "Creating frequencies data",
        "Frequency data saved",
        "Done",
        "The new text file is now in your file history",
    };
    EXPECT_EQ(f.log(), expected);
    EXPECT_TRUE(f.t.host.messages.isEmpty()) << f.t.host.messages.join("|").toStdString();

    // the result is the current text source, read as a data file
    EXPECT_EQ(QFileInfo(s.text.TextFileName).fileName(), "book_Freq.txt");
    EXPECT_EQ(QFileInfo(s.text.RecentTextFiles.value(0)).fileName(), "book_Freq.txt");
    EXPECT_TRUE(s.gen.DataMode);
    EXPECT_EQ(s.form.text(Ctl::TypePanel), "Data");
    std::vector<std::pair<int, QString>> ranked;
    for (const RankedEntry& e : s.text.RankedList)
        ranked.emplace_back(e.frequency, e.word);
    const std::vector<std::pair<int, QString>> counts = {{1, "and"}, {1, "bat"}, {1, "cat"}, {1, "hat"}, {3, "the"}};
    EXPECT_EQ(ranked, counts);
    // "Open frequency file" hands it to the desktop's editor
    EXPECT_EQ(f.t.host.opened, QStringList({freq}));
}

TEST(SuperSizePanel, ExclusionCharactersDecideWhetherPunctuationStaysInTheWords)
{
    // Without the exclusion characters only the tab is removed, so the comma stays on "cat,". The
    // order is the same in both cases, since the collation ignores punctuation.
    const std::pair<bool, QByteArray> cases[] = {
        {true, "cat: 1\nhat: 1\nthe: 2\n"},
        {false, "cat,: 1\nhat: 1\nthe: 2\n"},
    };
    for (const auto& [apply, expected] : cases) {
        SuperFixture f;
        const QString book = f.t.writeText("cat.txt", "The cat, the hat");
        f.panel().CBAppyExclChars = apply;
        // a data file as the current text keeps its colons, the supersize file does not
        f.s.gen.DataMode = true;
        f.choose(book);
        f.run();
        EXPECT_EQ(ReadAll(SuperFrequencyFileName(book)), expected) << apply;
        EXPECT_EQ(f.log().value(0), apply ? kExclusionsLine : QStringLiteral("Exclusions: \t"));
    }
}

TEST(SuperSizePanel, CancelAtEveryStageLeavesNoFileAndTheButtonReadsStart)
{
    QByteArray text;
    for (int i = 0; i < 60000; ++i)
        text += "word" + QByteArray::number(i % 20011) + (i % 11 ? " " : "\n");
    // A negative number means pressing Cancel when the stage is reached. Any other means pressing
    // it at the first progress reported for that stage; the value itself is not compared.
    const std::pair<SuperStage, int> stages[] = {
        {SuperStage::Lines, -1}, {SuperStage::Processing, 1}, {SuperStage::Sorting, -1}, {SuperStage::Counting, -1}, {SuperStage::Counting, 1}};
    for (auto [stage, percent] : stages) {
        SuperFixture f;
        Session& s = f.s;
        const QString book = f.t.writeFile("big.txt", text);
        // an older frequency file stays as it was
        f.t.writeFile("big_Freq.txt", "old: 1\n");
        f.choose(book);
        AnalyseSuperFile(s);
        // The connections below need the job that the start has just created, so the test stops
        // here if there is none.
        ASSERT_TRUE(SuperState::of(s).Job);
        // Signals can still arrive after the cancel. Without the check of SuperRunning a second
        // press would start a new conversion instead.
        auto press = [&s](SuperStage reached, SuperStage wanted) {
            if (reached == wanted && SuperState::of(s).SuperRunning)
                AnalyseSuperFile(s);
        };
        if (percent < 0)
            QObject::connect(SuperState::of(s).Job, &SuperSizeJob::stageReached, [=](SuperStage st, qint64) { press(st, stage); });
        else
            QObject::connect(SuperState::of(s).Job, &SuperSizeJob::progressed, [=](SuperStage st, int) { press(st, stage); });
        WaitForSuperFile(s);
        EXPECT_FALSE(SuperState::of(s).SuperRunning);
        EXPECT_EQ(SuperState::of(s).SuperStartBtn, "Start");
        EXPECT_EQ(f.log().last(), "The super file canceled by the user") << int(stage);
        EXPECT_EQ(ReadAll(SuperFrequencyFileName(book)), "old: 1\n") << int(stage);
        EXPECT_EQ(f.filesBeside(book), QStringList({"big.txt", "big_Freq.txt"})) << int(stage);
        EXPECT_NE(QFileInfo(s.text.TextFileName).fileName(), "big_Freq.txt");
    }
}

TEST(SuperSizePanel, StartAgainRightAfterCancelWritesTheFileOnce)
{
    SuperFixture f;
    Session& s = f.s;
    QByteArray text;
    for (int i = 0; i < 50000; ++i)
        text += "w" + QByteArray::number(i % 1000) + " ";
    const QString book = f.t.writeFile("again.txt", text);
    f.choose(book);
    AnalyseSuperFile(s);
    AnalyseSuperFile(s); // Cancel
    AnalyseSuperFile(s); // Start again while the first may still be ending
    WaitForSuperFile(s);
    // The text has the words w0 to w999, so one whole result has exactly 1000 lines.
    EXPECT_EQ(ReadAll(SuperFrequencyFileName(book)).count('\n'), 1000);
    EXPECT_EQ(f.filesBeside(book), QStringList({"again.txt", "again_Freq.txt"}));
    // The cancelled job must not add its own closing line after the success of the second one.
    EXPECT_EQ(f.log().last(), "The new text file is now in your file history");
}

TEST(SuperSizePanel, BadInputGetsAClearMessageAndNoFile)
{
    {
        // no file chosen, or the file is gone: Start does nothing
        SuperFixture f;
        AnalyseSuperFile(f.s);
        f.choose(f.t.dir.path() + "/gone.txt");
        f.run();
        // The one line comes from choosing the file. Neither of the two starts adds any.
        EXPECT_EQ(f.log().size(), 1);
        EXPECT_FALSE(f.panel().SuperRunning);
        EXPECT_TRUE(f.t.host.messages.isEmpty());
    }
    {
        // an empty file gives an empty frequency file (which is too short to be a text)
        SuperFixture f;
        const QString empty = f.t.writeFile("empty.txt", "");
        f.choose(empty);
        f.run();
        // The size is 0 for a missing file as well, so its existence is checked on its own.
        EXPECT_TRUE(QFileInfo(SuperFrequencyFileName(empty)).isFile());
        EXPECT_EQ(QFileInfo(SuperFrequencyFileName(empty)).size(), 0);
        EXPECT_TRUE(f.log().contains("Processing lines: 0"));
        EXPECT_TRUE(f.log().contains("Number of unique words: 0"));
    }
    {
        // the frequency file cannot be put in place (a folder has its name)
        SuperFixture f;
        const QString book = f.t.writeText("blocked.txt", "one two\n");
        QDir(f.t.dir.path()).mkdir("blocked_Freq.txt");
        f.choose(book);
        f.run();
        // value(0) gives an empty string when no message came, so the test fails here instead of
        // reading past the end of the list.
        EXPECT_EQ(f.t.host.messages.value(0).trimmed(), f.s.mtext(Msg::TheFrequencyFileCannotBe));
        EXPECT_EQ(f.log().last(), f.s.mtext(Msg::TheFrequencyFileCannotBe));
        EXPECT_EQ(f.filesBeside(book), QStringList({"blocked.txt"}));
        EXPECT_EQ(f.panel().SuperStartBtn, "Start");
    }
    {
        // the disk fills up while the frequency file is written: the old one stays, whole
        SuperFixture f;
        QByteArray words;
        // The result needs 6490 bytes: 10 lines of 9, 90 of 10 and 500 of 11, like "word123: 1".
        // The limit of 1024 below is therefore hit while it is being written.
        for (int i = 0; i < 600; ++i)
            words += "word" + QByteArray::number(i) + (i % 10 == 9 ? "\n" : " ");
        const QString book = f.t.writeFile("full.txt", words);
        const QByteArray old("old: 1\n");
        const QString freq = f.t.writeFile("full_Freq.txt", old);
        f.choose(book);
        {
            // The limit covers the run alone and is lifted before the files are examined.
            FileSizeLimit limit(1024);
            f.run();
        }
        EXPECT_EQ(f.t.host.messages.value(0).trimmed(), f.s.mtext(Msg::TheFrequencyFileCannotBe));
        QFile kept(freq);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), old);
        EXPECT_EQ(f.filesBeside(book), QStringList({"full.txt", "full_Freq.txt"}));
        EXPECT_TRUE(PartsBeside(book).isEmpty());
    }
    // Root is not held back by permission bits, so these failures cannot be brought about as root.
    if (geteuid() != 0) {
        // without permission to read the file, or to write in its folder
        SuperFixture f;
        const QString locked = f.t.writeText("locked.txt", "one two\n");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        f.choose(locked);
        f.run();
        EXPECT_EQ(f.t.host.messages.value(0).trimmed(), f.s.mtext(Msg::TheSupersizeFileCannotBe));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The folder can still be entered and its files read, but no file can be created in it.
        // The input is readable again, so this time it is the output that fails.
        QFile::setPermissions(f.t.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        f.run();
        EXPECT_EQ(f.t.host.messages.value(1).trimmed(), f.s.mtext(Msg::TheFrequencyFileCannotBe));
        // Write permission has to come back before the fixture ends, or the temporary folder could
        // not delete its contents.
        QFile::setPermissions(f.t.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(QFileInfo(SuperFrequencyFileName(locked)).exists());
    }
}

TEST(SuperSizeReader, AFileThatChangesWhileItIsReadIsReadAsItWasOrRefused)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/moving.txt";
    const QByteArray original = QByteArray("alpha beta gamma\n").repeated(100);
    auto write = [&] {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(original);
    };
    // An empty view ends the loop whether the file is finished or refused, so callers look at
    // status() afterwards. Each view is copied before the next call, which may reuse the memory
    // behind it.
    auto readAll = [](SuperTextReader& r) {
        QByteArray all;
        for (QByteArrayView v = r.next(); !v.isEmpty(); v = r.next())
            all += v.toByteArray();
        return all;
    };
    {
        // it grows: the part that was there when it was opened
        write();
        SuperTextReader r(64);
        ASSERT_TRUE(r.open(path));
        QFile f(path);
        f.open(QIODevice::Append);
        f.write(QByteArray("more ").repeated(1000));
        // Closing puts the 5000 added bytes on disk before the first read. The reader still has to
        // stop after the 1700 bytes of the original.
        f.close();
        EXPECT_EQ(readAll(r), original);
        EXPECT_EQ(r.status(), SuperTextReader::Status::End);
    }
    {
        // it vanishes: the open file is still read whole
        write();
        SuperTextReader r(64);
        ASSERT_TRUE(r.open(path));
        // On POSIX systems removing a file takes away only its name; the data stays until the last
        // open handle is closed.
        QFile::remove(path);
        EXPECT_EQ(readAll(r), original);
        EXPECT_EQ(r.status(), SuperTextReader::Status::End);
    }
    {
        // it shrinks: refused
        write();
        SuperTextReader r(64);
        ASSERT_TRUE(r.open(path));
        // One block is taken before the file shrinks, so the change happens in the middle of
        // reading.
        EXPECT_FALSE(r.next().isEmpty());
        QFile f(path);
        // The file falls from 1700 to 100 bytes, less than the size it had when opened.
        f.resize(100);
        readAll(r);
        EXPECT_EQ(r.status(), SuperTextReader::Status::Changed);
    }
}

// The program's own result of a large file is more than 1 MB as well: it becomes the text
// without the question that proposes the supersize feature, which a user opening the same file
// later still gets.
TEST(SuperSizePanel, ALargeResultOpensWithoutTheLargeFileQuestion)
{
    SuperFixture f;
    Session& s = f.s;
    s.StartupFinished = true;
    QString text;
    for (int i = 0; i < 120000; ++i) {
        QString word(6, QLatin1Char('a'));
        // Writes i in base 26 with the letters a to z, last letter first: 27 gives aaaabb. Six
        // letters allow far more than 120000 values, so every word is different.
        for (int k = 5, n = i; k >= 0; --k, n /= 26)
            word[k] = QLatin1Char(char('a' + n % 26));
        text += word + (i % 10 == 9 ? QLatin1Char('\n') : QLatin1Char(' '));
    }
    const QString book = f.t.writeText("large.txt", text);
    f.choose(book);
    f.run();
    const QString freq = QFileInfo(book).dir().filePath("large_Freq.txt");
    // Each word gives a line of ten bytes, such as "aaaabb: 1" and its break, 1200000 in all. This
    // makes sure the result really is above the limit in question.
    ASSERT_GT(QFileInfo(freq).size(), 1000000);
    EXPECT_EQ(QFileInfo(s.text.TextFileName).fileName(), "large_Freq.txt");
    EXPECT_TRUE(f.t.host.questions.isEmpty()) << f.t.host.questions.join("|").toStdString();
    EXPECT_TRUE(s.text.OwnResultFile.isEmpty());
    // The mark for the program's own result is already cleared, so opening the same file again is
    // treated like a user's choice and brings the question.
    OpenTextSource(s, freq);
    EXPECT_EQ(f.t.host.questions.size(), 1);
}
