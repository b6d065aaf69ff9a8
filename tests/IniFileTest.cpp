// The INI reader and writer shared by the settings file, projects and language files.
#include "TestSupport.h"

#include "support/IniFile.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Parses text directly, without the decoding and size limits that go with loading a file.
IniFile Parsed(const QString& text)
{
    IniFile ini;
    ini.parse(text);
    return ini;
}

TEST(IniFile, AnUpdatedFileKeepsWhatItDoesNotWrite)
{
    IniFile ini = Parsed("; written by hand\n"
                         "[Project]\n"
                         "Data001=1\n"
                         "  Data002 = 7  \n"
                         "# a note\n"
                         "not a key line\n"
                         "Data001=99\n"
                         "\n"
                         "[Extra]\n"
                         "Keep=C:\\Path\\With\\Backslashes\n"
                         "\n"
                         "[project]\n"
                         "Data003=3\n");
    // Section and key are found in spite of the different case, and the line is rewritten in
    // place. It keeps the file's spelling Data002 but loses the spaces around the key and value.
    ini.setValue("PROJECT", "data002", "8");
    // A new key joins the block of the first matching header, after that block's last line and
    // before the blank line, not the later [project] block.
    ini.setValue("Project", "Data004", "4");
    // A missing section is added at the end of the text, with a blank line in front.
    ini.setValue("Fonts", "Amount", 1);
    EXPECT_EQ(ini.toText(), "; written by hand\n"
                            "[Project]\n"
                            "Data001=1\n"
                            "Data002=8\n"
                            "# a note\n"
                            "not a key line\n"
                            "Data001=99\n"
                            "Data004=4\n"
                            "\n"
                            "[Extra]\n"
                            "Keep=C:\\Path\\With\\Backslashes\n"
                            "\n"
                            "[project]\n"
                            "Data003=3\n"
                            "\n"
                            "[Fonts]\n"
                            "Amount=1\n");
}

TEST(IniFile, LookupsAreCaseBlindAndTheFirstOfTwinKeysCounts)
{
    const IniFile ini = Parsed("[Project]\r\n"
                               "Chars2=* _ - + = ^ < >\r\n"
                               "Text=  two spaces in front\r\n"
                               "Twice=first\r\n"
                               "Twice=second\r\n"
                               "[Other]\r\n"
                               "Twice=elsewhere\r\n"
                               "[PROJECT]\r\n"
                               "Later=from the second header\r\n");
    // The value itself contains an equals sign, so the line must be split at the first one. The
    // carriage return of the line break is not part of the value.
    EXPECT_EQ(ini.value("project", "CHARS2", ""), "* _ - + = ^ < >");
    EXPECT_EQ(ini.value("Project", "Text", ""), "  two spaces in front");
    EXPECT_EQ(ini.value("Project", "Twice", ""), "first");
    // Headers that differ in case are one section, so a key under the second header is found
    // through the first.
    EXPECT_EQ(ini.value("Project", "Later", ""), "from the second header");
    EXPECT_EQ(ini.value("Project", "Missing", "fallback"), "fallback");
    EXPECT_EQ(ini.value("Nowhere", "Twice", "fallback"), "fallback");
    // A twin key is listed once, and both lists keep the first spelling in the order of
    // appearance.
    EXPECT_EQ(ini.keys("project"), QStringList({"Chars2", "Text", "Twice", "Later"}));
    EXPECT_EQ(ini.sections(), QStringList({"Project", "Other"}));
}

// The lookups fold names one character at a time instead of building folded strings: for
// every name they must agree with QString::toCaseFolded(), surrogate pairs and the letters
// that fold onto ASCII (KELVIN SIGN, LONG S) included.
TEST(IniFile, CharacterFoldingAgreesWithFoldedStrings)
{
    int checked = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of a pair and not characters on their own, so they are skipped.
        // That leaves 1112063 code points, which the count below confirms roughly.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        const QString folded = one.toCaseFolded();
        const QString upper = one.toUpper();
        ASSERT_TRUE(IniFile::sameFolded(one, folded)) << unsigned(c);
        // Names that count as equal must also hash equally, or a lookup by hash would miss them.
        ASSERT_EQ(IniFile::foldedHash(one), IniFile::foldedHash(folded)) << unsigned(c);
        // Upper-casing can change the length, as with the German sharp s, which becomes SS; those
        // are left out. For the rest the expected answer is worked out from the folded strings,
        // since not every upper-case form folds back to the same letter.
        if (upper.size() == one.size()) {
            ASSERT_EQ(IniFile::sameFolded(one, upper), upper.toCaseFolded() == folded) << unsigned(c);
        }
        ++checked;
    }
    EXPECT_GT(checked, 1000000);
    EXPECT_TRUE(IniFile::sameFolded(u"Ma\u212Aer", u"MAKER"));
    // A name that is only the start of another must not match.
    EXPECT_FALSE(IniFile::sameFolded(u"Make", u"Maker"));
    EXPECT_FALSE(IniFile::sameFolded(u"\xD801", u"\xD801\xDC00")); // a lone surrogate is itself
}

// Lookups, keys() and sections() against a plain reading of the same text: the lines split
// by hand, every name compared through QString::toCaseFolded(), the first occurrence counting.
TEST(IniFile, LookupsAgreeWithAPlainScan)
{
    struct Entry { QString section, key, value; };
    // A deliberately simple second reader that serves as the reference. It keeps every entry,
    // twins included, in file order, and leaves the choice of the first match to the loops below.
    const auto plainEntries = [](const QString& text) {
        std::vector<Entry> out;
        QString section;
        bool header = false;
        // The pair is replaced before the lone carriage return; the other way round, each CR LF
        // would become two line breaks.
        for (const QString& line : QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
            const QString t = line.trimmed();
            if (t.startsWith('[')) {
                // Without a closing bracket the length is -1, which makes mid() take the rest of
                // the line as the name.
                const qsizetype close = t.indexOf(']');
                section = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
                header = true;
                continue;
            }
            const qsizetype eq = line.indexOf('=');
            const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
            // Keys before the first header are dropped, as are comments and lines without a name
            // before the equals sign. The value is cut from the untrimmed line, so its spaces
            // stay.
            if (header && !key.isEmpty() && !t.startsWith(';') && !t.startsWith('#'))
                out.push_back({section, key, line.mid(eq + 1)});
        }
        return out;
    };
    const QStringList texts = {
        "[Project]\nData001=1\ndata001=2\n[PROJECT]\nDATA002=3\n[project ]\n Data003 = 4\n",
        "before=1\n[S]\n=no key\n;k=comment\n#k=comment\nk=1\n[s]\nK=2\nk2=3\n",
        QString::fromUtf16(u"[Ma\u212Aer]\nLong\u017F=1\n[MAKER]\nLONGS=2\nlongs=3\n[\u00C9t\u00E9]\n\u00C9=4\n"),
        QString::fromUtf16(u"[\xD801\xDC00]\n\xD801\xDC01key=1\n[\xD801\xDC28]\n\xD801\xDC29KEY=2\nx=3\n"),
        QString::fromUtf16(u"[\u03A3\u03B9\u03C2]\n\u03A3=1\n[\u03C3\u03B9\u03C3]\n\u03C2=2\n\u03C3=3\n"),
        "[A]\r\nk=1\r[B]\rk=2\n[a]\nk=3\nK=4\n[b]\nj=5\n",
        // a NUL inside names: section "a<NUL>b" with key "c" is not section "a" with key "b<NUL>c"
        QString("[a") + QChar(0) + "b]\nc=1\n[a]\nb" + QChar(0) + "c=2\n",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const IniFile ini = Parsed(text);
        const std::vector<Entry> entries = plainEntries(text);
        QStringList plainSections;
        for (const Entry& e : entries) {
            // every name asked as written, upper, lower and folded
            for (const QString& section : {e.section, e.section.toUpper(), e.section.toLower(), e.section.toCaseFolded()})
                for (const QString& key : {e.key, e.key.toUpper(), e.key.toLower(), e.key.toCaseFolded()}) {
                    // Empty until a match is found, so a missing key and a key with an empty value
                    // stay different; the first match wins because later ones are skipped.
                    std::optional<QString> plain;
                    for (const Entry& f : entries)
                        if (!plain && f.section.toCaseFolded() == section.toCaseFolded() && f.key.toCaseFolded() == key.toCaseFolded())
                            plain = f.value;
                    EXPECT_EQ(ini.value(section, key), plain) << section.toStdString() << " / " << key.toStdString();
                }
            QStringList plainKeys;
            for (const Entry& f : entries)
                if (f.section.compare(e.section, Qt::CaseInsensitive) == 0 && !plainKeys.contains(f.key, Qt::CaseInsensitive))
                    plainKeys.append(f.key);
            EXPECT_EQ(ini.keys(e.section), plainKeys);
            EXPECT_TRUE(ini.hasSection(e.section.toUpper()));
        }
        // Sections are collected from the header lines and not from the entries, so a section
        // without keys would be expected too.
        for (const QString& line : text.split(QRegularExpression("[\r\n]+")))
            if (line.trimmed().startsWith('[')) {
                const QString t = line.trimmed();
                const QString name = t.mid(1, t.indexOf(']') - 1).trimmed();
                if (!plainSections.contains(name, Qt::CaseInsensitive))
                    plainSections.append(name);
            }
        EXPECT_EQ(ini.sections(), plainSections);
    }
}

TEST(IniFile, WholeNumbersOnly)
{
    // Blanks and a plus sign around a whole number are accepted. Fractions, trailing letters,
    // hexadecimal and numbers too large for an int give the fallback -1 instead of a part of the
    // number.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"42", 42}, {" -7 ", -7}, {"+5", 5}, {"0", 0}, {"2147483647", 2147483647},
        {"12.7", -1}, {"abc", -1}, {"", -1}, {"12abc", -1}, {"99999999999", -1}, {"0x10", -1},
    };
    for (const auto& c : cases) {
        const IniFile ini = Parsed(QStringLiteral("[S]\nK=%1\n").arg(c.text));
        EXPECT_EQ(ini.intValue("S", "K", -1), c.expected) << c.text;
    }
}

TEST(IniFile, AValueCannotAddLinesOrSections)
{
    IniFile ini = Parsed("[Settings]\nLanguage=English\n[Files]\n");
    // Each line break character becomes one space on writing, so the text stays on one line. The
    // CR LF before "x" is two characters and therefore leaves two spaces.
    ini.setValue("Files", "TextFile1", "/home/u/evil\n[Settings]\nLanguage=Klingon\r\nx");
    // In a key, the equals sign and the line break are removed altogether. If the equals sign
    // stayed, reading back would split the line there and give the key "Bad".
    ini.setValue("Files", "Bad=Key\n", "v");
    // The check goes through a second parse, because what matters is how the written text reads.
    const IniFile again = Parsed(ini.toText());
    EXPECT_EQ(again.value("Settings", "Language", ""), "English");
    EXPECT_EQ(again.value("Files", "TextFile1", ""), "/home/u/evil [Settings] Language=Klingon  x");
    EXPECT_EQ(again.value("Files", "BadKey", ""), "v");
    EXPECT_EQ(again.sections(), QStringList({"Settings", "Files"}));
}

// Damaged input reads as what can be made of it, and reading what was written gives the same
// text again.
TEST(IniFile, DamagedTextsReadAndRewriteStably)
{
    QByteArray binary;
    // The factor is odd, so any 256 bytes in a row contain every byte value once, line breaks,
    // brackets and NUL among them.
    for (int i = 0; i < 2000; ++i)
        binary.append(char((i * 7919) % 256));
    // The leading line break puts the header on a line of its own, whatever bytes come before it.
    binary.insert(100, "\n[Project]\nData009=12\n");
    // The byte arrays with NUL inside are given an explicit length, since a plain literal would
    // end at the first NUL.
    const struct {
        const char* name;
        QByteArray bytes;
        QString section, key, expected;
    } cases[] = {
        {"truncated in a header", "[Project]\nData001=1\n[Fon", "Project", "Data001", "1"},
        {"truncated in a key", "[Project]\nData001=1\nData0", "Project", "Data001", "1"},
        {"no line break at the end", "[Project]\nData001=5", "Project", "Data001", "5"},
        {"lone carriage returns", "[Project]\rData001=6\rData002=2", "Project", "Data002", "2"},
        {"key before any section", "Data001=9\n[Project]\nData002=3\n", "Project", "Data001", ""},
        {"UTF-16 with byte order mark", QByteArray("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xE9\0", 16), "S", "K", "\u00E9"},
        {"Windows-1252 bytes", "[S]\nK=caf\xE9\n", "S", "K", "caf\u00E9"},
        {"binary around a section", binary, "Project", "Data009", "12"},
        {"NUL bytes", QByteArray("[S]\nK=a\0b\n", 10), "S", "K", QString("a") + QChar(0) + "b"},
    };
    for (const auto& c : cases) {
        IniFile ini;
        ini.parse(IniFile::decode(c.bytes));
        EXPECT_EQ(ini.value(c.section, c.key, ""), c.expected) << c.name;
        // The first rewrite may differ from the damaged input; from then on, reading and writing
        // must change nothing.
        const QString once = ini.toText();
        EXPECT_EQ(Parsed(once).toText(), once) << c.name;
    }
}

TEST(IniFile, OversizedAndMissingFilesReadAsEmpty)
{
    QTemporaryDir dir;
    const QString huge = dir.path() + "/huge.mpr";
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray line = "[Project]\nData009=12\n";
        // Many short lines take the file just past the limit, so it is the size of the whole file
        // that is refused and not the length of a line.
        for (qint64 written = 0; written <= IniFile::MaxFileSize; written += line.size())
            f.write(line);
    }
    IniFile ini;
    EXPECT_FALSE(ini.load(huge));
    // A refused file leaves nothing behind, not even the sections at its start that could have
    // been read.
    EXPECT_FALSE(ini.hasSection("Project"));
    EXPECT_FALSE(ini.load(dir.path() + "/missing.ini"));
    EXPECT_FALSE(ini.load(dir.path())); // a folder
    EXPECT_FALSE(ini.load("/dev/zero")); // one line without end
}

// Opening for writing empties an existing file, so test cases can use the same name again. The
// caller must keep the folder alive while it uses the returned path.
QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Writes the byte order mark and then each 16-bit unit with its low byte first. A character
// outside the basic plane comes out as its two surrogates, as UTF-16 requires.
QByteArray Utf16Le(const QString& text)
{
    QByteArray out("\xFF\xFE");
    for (const QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

TEST(IniFile, LongLinesAreCutAndTheLinesAfterThemRead)
{
    // The limit counts bytes of the file, not characters. If it were 100, the UTF-8 line would
    // keep 95 bytes after "Long=", which is 47 two-byte characters and half of one that is
    // dropped; the UTF-16 line would keep 50 characters, 45 of them in the value.
    const qint64 max = IniFile::MaxLineLength;
    const struct {
        const char* name;
        QByteArray bytes;
        QString longValue; // what is left of the long line's value
    } cases[] = {
        // "Long=" takes 5 bytes; the cut falls inside a two-byte character, which goes whole
        {"UTF-8, cut inside a character", "[S]\nLong=" + QString(max, u'\u00E9').toUtf8() + "\nAfter=1\n",
         QString((max - 5) / 2, u'\u00E9')},
        {"CR LF, twice the whole-file limit", "[S]\r\nLong=" + QByteArray(2 * IniFile::MaxFileSize, 'x') + "\r\nAfter=1\r\n",
         QString(max - 5, 'x')},
        {"UTF-16, two bytes a character", Utf16Le("[S]\nLong=" + QString(max, 'y') + "\nAfter=1\n"), QString(max / 2 - 5, 'y')},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        IniFile ini;
        ASSERT_TRUE(ini.load(WriteBytes(dir, "long.ini", c.bytes))) << c.name;
        EXPECT_EQ(ini.cutLines(), 1) << c.name;
        EXPECT_EQ(ini.value("S", "Long", ""), c.longValue) << c.name;
        // The rest of a cut line is skipped up to its line break, so reading resumes at the next
        // key. In the second case the file is larger than the whole-file limit, yet it loads,
        // because the part cut away does not count.
        EXPECT_EQ(ini.value("S", "After", ""), "1") << c.name;
    }
}

// Files with lines of every length up to the limit, read in pieces, read as the whole text does.
TEST(IniFile, ReadingInPiecesGivesTheWholeText)
{
    QString text = "[S]\n";
    // The lengths jump about below 9000 and every third line ends in CR LF, so the borders between
    // pieces can fall in many places, also inside a character or a line break.
    for (int i = 0; text.size() < 600 * 1024; ++i)
        text += QStringLiteral("K%1=%2%3").arg(i).arg(QString((i * 7919) % 9000, u'\u00E9')).arg(i % 3 == 0 ? "\r\n" : "\n");
    // "Last=" is 5 characters, so the line has MaxLineLength / 2 - 1 characters, or two bytes less
    // than the limit in UTF-16. It must not be counted as cut.
    text += "[S]\nLast=" + QString(IniFile::MaxLineLength / 2 - 6, 'z') + "\n"; // just under the limit in UTF-16
    QTemporaryDir dir;
    for (const QByteArray& bytes : {text.toUtf8(), Utf16Le(text)}) {
        IniFile whole;
        whole.parse(IniFile::decode(bytes));
        IniFile pieces;
        ASSERT_TRUE(pieces.load(WriteBytes(dir, "pieces.ini", bytes)));
        EXPECT_EQ(pieces.cutLines(), 0);
        EXPECT_EQ(pieces.toText(), whole.toText());
    }
}

// Keys added, changed and removed one by one give what reading the written text gives: the
// lookup index kept up to date by each change agrees with one built afresh.
TEST(IniFile, ChangesKeyByKeyAgreeWithAFreshRead)
{
    IniFile ini = Parsed("; head\n[A]\nk1=1\n\n\n[b]\nK2=2\n; note\n  \n[A]\nk3=3\n");
    const QStringList sections = {"A", "a", "B", "C", "d"};
    quint32 seed = 7;
    // A small generator with a fixed seed, so a failing step comes back in every run. The unsigned
    // product wraps round by definition, and the result is taken from the high bits because the
    // low ones repeat after short periods.
    auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 400; ++step) {
        const QString section = sections[next(sections.size())];
        // Names come in both cases from a pool of 12, so steps often hit an existing key under
        // another spelling. About one step in ten removes a key instead of setting it.
        const QString key = QStringLiteral("%1%2").arg(next(2) ? "k" : "K").arg(next(12));
        if (next(10) == 0)
            ini.removeKey(section, key);
        else
            ini.setValue(section, key, QString::number(step));
        // Reading the written text again builds a new index, which the one updated step by step
        // must match after every change, for missing names too.
        const IniFile fresh = Parsed(ini.toText());
        for (const QString& s : sections)
            for (int k = 0; k < 12; ++k) {
                const QString name = QStringLiteral("k%1").arg(k);
                ASSERT_EQ(ini.value(s, name), fresh.value(s, name)) << "step " << step << " " << s.toStdString() << "/" << k;
            }
        ASSERT_EQ(ini.sections(), fresh.sections()) << "step " << step;
        ASSERT_EQ(Parsed(fresh.toText()).toText(), ini.toText()) << "step " << step;
    }
    // new keys go after a section's last key, before the blank lines that end it
    IniFile tail = Parsed("[A]\nk=1\n; kept\n\n  \n[B]\nx=1\n");
    // The new key lands after the "; kept" note as well, so the note stays with the key above it.
    tail.setValue("A", "n1", "2");
    tail.setValue("A", "n2", "3");
    tail.setValue("C", "c", "4");
    // Finds the section [C] that the line above created, despite the case, and does not add a
    // second header.
    tail.setValue("c", "d", "5");
    EXPECT_EQ(tail.toText(), "[A]\nk=1\n; kept\nn1=2\nn2=3\n\n  \n[B]\nx=1\n\n[C]\nc=4\nd=5\n");
}

TEST(IniFile, AFailingSaveLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Verbolith.ini";
    IniFile ini = Parsed("[Settings]\nLanguage=English\n");
    ASSERT_TRUE(ini.save(path));
    const QByteArray before = ReadAll(path);

    // Makes the file roughly 25 KB, far past the 1024 bytes allowed below, so the write fails
    // after it has begun.
    for (int i = 0; i < 500; ++i)
        ini.setValue("Files", QStringLiteral("TextFile%1").arg(i), QString(40, QLatin1Char('x')));
    {
        // The limit ends with this block, which lets the later save succeed.
        FileSizeLimit limit(1024); // the disk fills up halfway through the write
        EXPECT_FALSE(ini.save(path));
    }
    EXPECT_EQ(ReadAll(path), before);
    // Hidden files are listed too, so a temporary file left by the failed save would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Verbolith.ini"}));

    // The failed save must not have changed the data in memory: the same object saves now and
    // reads back in full.
    EXPECT_TRUE(ini.save(path));
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.toText(), ini.toText());
}

} // namespace
