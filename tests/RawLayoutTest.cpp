// The raw layout file: its cipher, its lines, reading a layout back onto the canvas, the files
// it refuses, and the layout saved and reopened with a project.
#include "TestSupport.h"

#include "engine/PlacedWordEditing.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "shell/ProjectApply.h"
#include "files/RawLayout.h"
#include "files/RawLayoutCipher.h"
#include "files/Windows1252.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <set>

namespace {

// WriteEnciphered uses this by default, and two tests decipher files that WriteRawLayout or
// SaveAsRaw wrote with it. It must therefore stay equal to the passphrase the program itself uses.
const QString kPassphrase = QStringLiteral("veoccdt5w95ovbyvo");

// The part of a placed word that a saved layout has to bring back. The defaulted comparison goes
// field by field and compares Angle exactly, so a test that sets a fractional angle has to put the
// rounded one in its expectation.
struct WordFields {
    int X, Y;
    std::uint32_t Color;
    QString Tekst;
    int Frequency, FontID, FontSize;
    float Angle;
    bool operator==(const WordFields&) const = default;
};

// Placed words are numbered from 1 and entry 0 of PlacedWords is passed over, while the result
// counts from 0: word 4 is found at index 3. PlacedWords must hold at least PlacedCount + 1
// entries.
std::vector<WordFields> Words(const Session& s)
{
    std::vector<WordFields> out;
    for (int i = 1; i <= s.gen.PlacedCount; ++i) {
        const TPlaced& w = s.placement.PlacedWords[size_t(i)];
        out.push_back({w.X, w.Y, w.Color, w.Tekst, w.Frequency, w.FontID, w.FontSize, w.Angle});
    }
    return out;
}

// The path stays set in the session, so a ReadRawLayout that follows reads the file just written.
QString SaveLayout(TestSession& t, const QString& name)
{
    t.s().project.RawLayoutPath = t.dir.path() + "/" + name;
    EXPECT_TRUE(WriteRawLayout(t.s()));
    return t.s().project.RawLayoutPath;
}

// The plain lines of the current layout, to be changed and enciphered by a test.
QStringList PlainLines(const Session& s)
{
    // Latin-1 maps each byte to the character of the same number, so the encoded bytes pass
    // through the strings unchanged and toLatin1 in WriteEnciphered gives them back.
    QStringList lines = QString::fromLatin1(RawLayoutText(s)).split("\r\n");
    // The text ends in a line break, so the split leaves an empty item after the last line.
    // Without this step the line count would be one too high.
    lines.removeLast();
    return lines;
}

QString WriteEnciphered(TestSession& t, const QString& name, const QStringList& lines, const QString& passphrase = kPassphrase)
{
    // Puts back the final line break that PlainLines took off, so unchanged lines give exactly the
    // bytes of RawLayoutText.
    const QByteArray plain = (lines.join("\r\n") + "\r\n").toLatin1();
    return t.writeFile(name, *EncipherRawLayout(plain, passphrase));
}

} // namespace

TEST(RawLayoutCipher, MatchesAes192CbcWithTheEncipheredZeroBlockAndAPartialFinalBlock)
{
    // Made with the openssl command line: SHA-1 of the UTF-16LE passphrase plus four zero bytes
    // as the key, `enc -aes-192-cbc -nopad` with the enciphered zero block as the chaining value
    // for the 32 bytes of full blocks, and the last 12 bytes XORed with the encipherment of the
    // last cipher block.
    const QByteArray plain = "FFFFFF\r\n1600\r\n1131\r\n0\r\nThe quick brown fox\r\n";
    const QByteArray expected = QByteArray::fromHex(
        "4d369a104af78daefb6931935db2cf6dc46e7576bdcc62b8a5385d4e173f2fe7eeb00f855298dad8941a41da");
    // 44 is two blocks of 16 and a rest of 12, so the sample goes through both the chained blocks
    // and the partial one. The expected cipher is also 44 bytes, as nothing is padded.
    ASSERT_EQ(plain.size(), 44);
    EXPECT_EQ(EncipherRawLayout(plain, kPassphrase), expected);
    EXPECT_EQ(DecipherRawLayout(expected, kPassphrase), plain);
}

TEST(RawLayoutCipher, EveryLengthComesBackWhole)
{
    // empty, shorter than a block, exact blocks, a partial block after full ones, and more
    // than one 8192-byte piece
    for (int length : {0, 1, 15, 16, 17, 31, 8192, 8192 + 16 + 5, 3 * 8192 + 9}) {
        QByteArray plain(length, Qt::Uninitialized);
        // The multiplier is odd, so 256 bytes in a row are all different: 11, 48, 85 and so on. A
        // block that is dropped, repeated or moved within such a stretch would show.
        for (int i = 0; i < length; ++i)
            plain[i] = char((i * 37 + 11) & 0xFF);
        const auto cipher = EncipherRawLayout(plain, kPassphrase);
        ASSERT_TRUE(cipher) << length;
        EXPECT_EQ(cipher->size(), length);
        // Only texts with at least one full block are compared here. A single enciphered byte
        // could equal its plain byte by chance.
        if (length >= 16) {
            EXPECT_NE(cipher->left(16), plain.left(16)) << length;
        }
        EXPECT_EQ(DecipherRawLayout(*cipher, kPassphrase), plain) << length;
        // An empty text deciphers to an empty text under any passphrase, so length 0 has to be
        // left out. The other passphrase differs only in its last character.
        if (length > 0) {
            EXPECT_NE(DecipherRawLayout(*cipher, "vexmolp2q58tnbwrd"), plain) << length;
        }
    }
    // The partial block depends on the chaining value: the same five bytes at the end of
    // different streams encipher differently, and a change in them touches only them.
    const QByteArray a = *EncipherRawLayout(QByteArray(32, 'a') + "tail!", kPassphrase);
    const QByteArray b = *EncipherRawLayout(QByteArray(32, 'b') + "tail!", kPassphrase);
    const QByteArray c = *EncipherRawLayout(QByteArray(32, 'a') + "tail?", kPassphrase);
    EXPECT_NE(a.right(5), b.right(5));
    // The streams are 37 bytes long, so the first 36 take in both full blocks and the four letters
    // of "tail". Only the last byte may differ between a and c.
    EXPECT_EQ(a.left(36), c.left(36));
    EXPECT_NE(a.right(1), c.right(1));
}

TEST(RawLayout, TheLinesOfALayout)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    TPlaced& first = s.placement.PlacedWords[1];
    first.Angle = 12.6f;
    // The lowest byte is written first: 0x00563412 holds 12, 34 and 56 from the bottom up and
    // becomes "123456" in the file.
    first.Color = 0x00563412;
    const QStringList lines = PlainLines(s);
    // The header is followed by one line for each word, so with 33 header lines word 1 stands at
    // index 33, word 2 at 34 and so on. The tests that change lines count on this.
    ASSERT_EQ(lines.size(), RawLayoutHeaderLines + s.gen.PlacedCount);
    EXPECT_EQ(lines[1], QString::number(s.canvas.CanvasWidth));
    EXPECT_EQ(lines[2], QString::number(s.canvas.CanvasHeight));
    EXPECT_EQ(lines[3], QString::number(s.gen.PlacedCount));
    const QString font = s.form.items(Ctl::FontsCombo).value(first.FontID, "Liberation Sans");
    // A word's line has ten fields: number, x, y, colour, text, frequency, font index, font name,
    // font size and angle. The colour, the text and the font name are quoted, the numbers are
    // bare. The angle of 12.6 is written rounded, as 13.
    EXPECT_EQ(lines[33], QStringLiteral("1,%1,%2,\"123456\",\"%3\",%4,%5,\"%6\",%7,13")
                             .arg(first.X)
                             .arg(first.Y)
                             .arg(first.Tekst)
                             .arg(first.Frequency)
                             .arg(first.FontID)
                             .arg(font)
                             .arg(first.FontSize));
    // the whole file ends in a line break; colours are six upper-case digits
    EXPECT_TRUE(RawLayoutText(s).endsWith("\r\n"));
    for (int line : {0, 5, 11, 15, 17, 18, 19, 22, 23, 32})
        EXPECT_TRUE(QRegularExpression("^[0-9A-F]{6}$").match(lines[line]).hasMatch()) << line << " " << lines[line].toStdString();

    // A comma inside quotes belongs to the field and a doubled quote stands for one quote. A field
    // with nothing in it and a field of two quotes both come back as empty strings.
    EXPECT_EQ(SplitRawLayoutLine(R"(1,2,"a,b c","say ""hi""",,"")"), QStringList({"1", "2", "a,b c", "say \"hi\"", "", ""}));
}

TEST(RawLayout, ALayoutComesBackWithItsWordsPixelsAndIndexMap)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // words with commas, quotes and characters outside Latin-1, and an angle that is not whole
    auto& words = s.placement.PlacedWords;
    words[1].Tekst = "a,b";
    words[2].Tekst = "say \"hi\"";
    words[3].Tekst = QString::fromUtf8("Straße");
    words[4].Tekst = QString::fromUtf8("日本");
    words[5].Angle = 12.6f;
    words[6].Tekst = QString::fromUtf8("€uro’s ŠŒ…");
    RedrawLexait(s, RedrawSender::RedrawBtn);
    // Taken before the save and then corrected for what the file cannot hold. The list counts from
    // 0, so index 3 is word 4, whose two characters become two question marks, and index 4 is word
    // 5, whose 12.6 becomes 13.
    std::vector<WordFields> expected = Words(s);
    expected[3].Tekst = "??";
    expected[4].Angle = 13;
    SaveLayout(t, "layout.dat");
    // the angle is whole in the file, so draw the picture the reader will draw
    words[5].Angle = 13;
    words[4].Tekst = "??";
    // Drawn after the save, from the values the file can hold. A picture of the original text and
    // angle would differ from the one the reader draws.
    RedrawLexait(s, RedrawSender::RedrawBtn);
    const QImage picture = s.canvas.ResultBitmap;
    const int count = s.gen.PlacedCount;

    // another layout in the way: fewer words, other colours, an empty picture
    s.placement.PlacedWords.resize(3);
    s.placement.PlacedWords[1].Color = 0xFF;
    s.gen.PlacedCount = 2;
    s.canvas.ResultBitmap.fill(Qt::black);
    s.canvas.IndexMap.fill(Qt::white);
    ASSERT_TRUE(ReadRawLayout(s));
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join("|").toStdString();
    EXPECT_EQ(s.gen.PlacedCount, count);
    EXPECT_EQ(Words(s), expected);
    EXPECT_EQ(s.canvas.ResultBitmap, picture);
    EXPECT_TRUE(s.gen.HasLexait);
    EXPECT_FALSE(s.gen.KeepLayout);
    // Grid row 2 belongs to word 2, which is index 1 in the expected list. Its text has quotes, so
    // the row also shows that the doubled quotes of the file were undone.
    EXPECT_EQ(s.form.StringGrid.row(2), QStringList({"2", "say \"hi\"", QString::number(expected[1].Frequency),
                                                     QString::number(expected[1].FontSize), "x"}));

    // every word is found in the index map again, so hovering and recolouring work
    std::set<int> found;
    // Gathers each number that occurs in the index map. A word that was read but not entered in
    // the map would be missing from the set.
    for (int y = 0; y < s.canvas.IndexMap.height(); ++y)
        for (int x = 0; x < s.canvas.IndexMap.width(); ++x)
            found.insert(IndexAt(s.canvas.IndexMap, x, y));
    for (int i = 1; i <= count; ++i)
        EXPECT_TRUE(found.count(i)) << i;
    // the viewer finds the word under the mouse at one of its cells
    const int cs = s.canvas.CellSize;
    for (int y = 0; y < s.canvas.IndexMap.height(); ++y)
        for (int x = 0; x < s.canvas.IndexMap.width(); ++x)
            if (IndexAt(s.canvas.IndexMap, x, y) == 2) {
                // A cell times the cell size is a position in the picture, and the factor 0.5
                // matches the zoom of 50 passed last. With a cell size of 4, cell 10 is at 40 in
                // the picture and at 20 in the viewer.
                EXPECT_EQ(WordNumberAt(s, QPointF(x * cs, y * cs) * 0.5, QPointF(0, 0), 50), 2);
                // The break leaves only the inner loop. Setting y to the height ends the outer one
                // too, so one cell of word 2 is tried and no more.
                y = s.canvas.IndexMap.height();
                break;
            }
}

// The layout's text is in the Western code page: its own characters in 0x80-0x9F come back,
// characters outside it become one question mark each, its undefined bytes read and write as
// themselves.
TEST(RawLayout, TheWesternCodePageRoundTrip)
{
    // The text read back has its own member because a character outside the code page does not
    // survive the trip.
    struct Case {
        const char* text;
        QByteArray bytes;
        const char* back;
    };
    // The emoji takes two UTF-16 units but must give a single question mark. The literal with \xdf
    // is split before the "e", since a hex escape would otherwise take that letter as another
    // digit.
    const Case cases[] = {
        {"plain ASCII", "plain ASCII", "plain ASCII"},
        {"€uro ’quote’ „Š” Œ ž Ÿ — … ™", "\x80uro \x92quote\x92 \x84\x8a\x94 \x8c \x9e \x9f \x97 \x85 \x99",
         "€uro ’quote’ „Š” Œ ž Ÿ — … ™"},
        {"Straße é ÿ ¤", "Stra\xdf" "e \xe9 \xff \xa4", "Straße é ÿ ¤"},
        {"日本 😀 ŁĐ", "?? ? ??", "?? ? ??"},
        {"\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d", "\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = ToWindows1252(QString::fromUtf8(c.text));
        EXPECT_EQ(bytes, c.bytes) << c.text;
        EXPECT_EQ(FromWindows1252(bytes), QString::fromUtf8(c.back)) << c.text;
    }
    // Holds each byte value once, the zero byte included. Coming back unchanged means that no two
    // bytes decode to the same character.
    QByteArray every(256, 0);
    for (int b = 0; b < 256; ++b)
        every[b] = char(b);
    EXPECT_EQ(ToWindows1252(FromWindows1252(every)), every);
}

TEST(RawLayout, ALayoutOfNoWordsIsTheHeaderAlone)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const QImage before = s.canvas.ResultBitmap;
    const int count = s.gen.PlacedCount;
    // Only the count is set to 0 and the words stay in the list, so the writer has to go by
    // PlacedCount and not by the length of the list.
    s.gen.PlacedCount = 0;
    const QString path = SaveLayout(t, "empty.dat");
    EXPECT_EQ(QString::fromLatin1(*DecipherRawLayout(ReadAll(path), kPassphrase)).count("\r\n"), RawLayoutHeaderLines);
    // The old count is put back so that the 0 checked after the read must come from the file.
    s.gen.PlacedCount = count;
    ASSERT_TRUE(ReadRawLayout(s));
    EXPECT_TRUE(t.host.messages.isEmpty());
    EXPECT_EQ(s.gen.PlacedCount, 0);
    // With no words the picture has to be plain background. Comparing images also compares their
    // size and format, hence the size of the earlier picture and ARGB32.
    QImage ground(before.size(), QImage::Format_ARGB32);
    ground.fill(ColourOf(s.canvas.BackColour));
    EXPECT_EQ(s.canvas.ResultBitmap, ground);
}

TEST(RawLayout, ABadFileGivesTheWarningAndChangesNothing)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const QStringList good = PlainLines(s);
    const QByteArray goodFile = *EncipherRawLayout((good.join("\r\n") + "\r\n").toLatin1(), kPassphrase);

    // Each case changes its own copy of the good lines, so a file differs from a readable one in
    // just the fault its name gives.
    auto changed = [&](std::function<void(QStringList&)> change) {
        QStringList lines = good;
        change(lines);
        return lines;
    };
    struct Case {
        const char* name;
        QString path;
    };
    // All the files are written before the first read. In the lines, indexes 1 and 2 are the
    // canvas size and 33, 34 and 35 are words 1, 2 and 3. The patterns that end in $ take hold of
    // the last two fields, the font size and the angle, and replace only the size.
    const std::vector<Case> cases = {
        {"missing file", t.dir.path() + "/none.dat"},
        {"empty file", t.writeFile("empty.dat", QByteArray())},
        {"truncated", t.writeFile("cut.dat", goodFile.left(200))},
        {"37 bytes of noise", t.writeFile("noise.dat", QByteArray(37, '\x5A'))},
        {"another passphrase", WriteEnciphered(t, "pass.dat", good, "another-phrase-17")},
        {"another canvas width", WriteEnciphered(t, "w.dat", changed([](QStringList& l) { l[1] = QString::number(l[1].toInt() + 1); }))},
        {"another canvas height", WriteEnciphered(t, "h.dat", changed([](QStringList& l) { l[2] = "99999"; }))},
        {"no canvas width", WriteEnciphered(t, "nw.dat", changed([](QStringList& l) { l[1] = "wide"; }))},
        {"32 lines", WriteEnciphered(t, "short.dat", good.mid(0, 32))},
        {"a word of nine fields", WriteEnciphered(t, "nine.dat", changed([](QStringList& l) { l[34] = l[34].section(',', 0, 8); }))},
        {"an x that is no number", WriteEnciphered(t, "x.dat", changed([](QStringList& l) { l[35].replace(QRegularExpression("^(\\d+),\\d+"), "\\1,left"); }))},
        {"a colour that is no colour", WriteEnciphered(t, "c.dat", changed([](QStringList& l) { l[33].replace(QRegularExpression("\"[0-9A-F]{6}\""), "\"12345G\""); }))},
        {"a font size of 0", WriteEnciphered(t, "s.dat", changed([](QStringList& l) { l[33].replace(QRegularExpression(",\\d+,(-?\\d+)$"), ",0,\\1"); }))},
        {"a font size beyond the canvas", WriteEnciphered(t, "big.dat", changed([](QStringList& l) { l[33].replace(QRegularExpression(",\\d+,(-?\\d+)$"), ",2000000000,\\1"); }))},
        {"a word too long for its canvas", WriteEnciphered(t, "long.dat", changed([&](QStringList& l) {
             // Each field is well formed by itself. What has to be refused is the room that 150
             // wide letters need at a font size as large as the canvas is high.
             l[33] = QStringLiteral("1,800,560,\"000000\",\"%1\",9,0,\"DejaVu Sans\",%2,0").arg(QString(150, 'W')).arg(s.canvas.CanvasHeight);
         }))},
        {"a turned word too large to draw", WriteEnciphered(t, "turned.dat", changed([&](QStringList& l) {
             // Six letters at a third of the canvas height, turned by 45 degrees, so here the size
             // of the turned word counts and not only its length.
             l[33] = QStringLiteral("1,800,560,\"000000\",\"%1\",9,0,\"DejaVu Sans\",%2,45").arg(QString(6, 'W')).arg(s.canvas.CanvasHeight / 3);
         }))},
        {"a text of a million characters", WriteEnciphered(t, "million.dat", changed([&](QStringList& l) {
             // The font size is only 1, so the number of characters is what makes this word too
             // much.
             l[33] = QStringLiteral("1,800,560,\"000000\",\"%1\",9,0,\"DejaVu Sans\",1,0").arg(QString(1000000, 'i'));
         }))},
        {"an angle with a fraction", WriteEnciphered(t, "a.dat", changed([](QStringList& l) { l[33] += ".5"; }))},
    };
    for (const Case& c : cases) {
        t.host.messages.clear();
        // Taken afresh for each case, so a file that changes something fails under its own name
        // and does not make the later cases fail with it.
        const std::vector<WordFields> words = Words(s);
        const QImage picture = s.canvas.ResultBitmap;
        const int colours = s.form.value(Ctl::ColorsBar);
        s.project.RawLayoutPath = c.path;
        EXPECT_FALSE(ReadRawLayout(s)) << c.name;
        // The whole list is compared, so a second message would fail as well as none.
        EXPECT_EQ(t.host.messages, QStringList({s.lang.message({Msg::WarningTheRawDataFile})})) << c.name;
        EXPECT_EQ(Words(s), words) << c.name;
        EXPECT_EQ(s.canvas.ResultBitmap, picture) << c.name;
        // The header holds this value and comes before the words. A reader that applied the header
        // before it had checked the word lines would be caught here.
        EXPECT_EQ(s.form.value(Ctl::ColorsBar), colours) << c.name;
    }
    // and the good file still reads
    t.host.messages.clear();
    // Shows that the refusals came from the changes to the files, and that the refused reads left
    // the session able to read a good one.
    s.project.RawLayoutPath = t.writeFile("good.dat", goodFile);
    EXPECT_TRUE(ReadRawLayout(s));
    EXPECT_TRUE(t.host.messages.isEmpty());
}

TEST(RawLayout, TheHeaderRestoresTheColourControls)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    s.form.setValue(Ctl::ColorsBar, 7);
    s.form.setValue(Ctl::Panel5, 0x00102030);
    s.colours.CustomColors[3] = 0x00ABCDEF;
    s.colours.FadeColor = 0x00010203;
    SaveLayout(t, "colours.dat");
    // Other values go in between the save and the read. Without them the checks would pass even if
    // the read restored nothing.
    s.form.setValue(Ctl::ColorsBar, 2);
    s.form.setValue(Ctl::Panel5, 0);
    s.colours.CustomColors[3] = 0;
    s.colours.FadeColor = 0;
    ASSERT_TRUE(ReadRawLayout(s));
    EXPECT_EQ(s.form.value(Ctl::ColorsBar), 7);
    EXPECT_EQ(s.form.value(Ctl::Panel5), 0x00102030);
    EXPECT_EQ(s.colours.CustomColors[3], 0x00ABCDEFu);
    EXPECT_EQ(s.colours.FadeColor, 0x00010203u);
}

TEST(RawLayout, AProjectSavedAndReopenedGivesTheSamePicture)
{
    QString text;
    // Each word is repeated once less than the one before, from 12 times down to 3, so no two have
    // the same frequency.
    for (int i = 0; i < 10; ++i)
        text += (QString::fromLatin1(kWords[i]) + QLatin1Char(' ')).repeated(12 - i) + QLatin1Char('\n');
    // Declared outside the loop's inner block because they carry the first session's results over
    // to the second session, which is compared with them.
    QImage picture, indexMap;
    std::vector<WordFields> words;
    std::vector<std::pair<int, QString>> bentChars; // index and character of every word's first record
    int bentCount = 0;
    // The project lies in a folder of its own, which outlives the session that saves it. The
    // second pass saves over the files of the first.
    QTemporaryDir shared;
    const QString project = shared.path() + "/Mine";
    for (bool bent : {false, true}) {
        {
            // This session ends with its block, so the one below can get the layout only from the
            // saved files.
            TestSession t;
            Session& s = t.s();
            MakeLexait(t, {{Ctl::SWBend, bent ? 1 : 0}});
            ActuallySaveProjectFile(s, project);
            ASSERT_TRUE(QFileInfo::exists(project + ".dat"));
            picture = s.canvas.ResultBitmap;
            indexMap = s.canvas.IndexMap;
            words = Words(s);
            bentCount = s.placement.BentCharCount;
            bentChars.clear();
            for (int i = 1; i <= s.gen.PlacedCount; ++i) {
                const int index = s.placement.PlacedWords[size_t(i)].Index;
                // Index leads from a word to its first record in BentChars. With bending off the
                // records are not looked at and an empty string takes the place of the character.
                bentChars.emplace_back(index, bent ? s.placement.BentChars[size_t(index)].Tekst : QString());
            }
        }
        TestSession t;
        Session& s = t.s();
        ASSERT_TRUE(OpenTextSource(s, t.writeText("words.txt", text)));
        s.seed(99); // a new placement would differ
        t.host.files.push_back(project + ".mpr");
        ReOpenProject(s);
        EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join("|").toStdString();
        EXPECT_EQ(s.project.RawLayoutPath, project + ".dat");
        EXPECT_EQ(Words(s), words) << bent;
        EXPECT_EQ(s.canvas.ResultBitmap, picture) << bent;
        EXPECT_EQ(s.form.image(Ctl::Viewer), picture) << bent;
        // the index map holds every word where the placement put it
        EXPECT_EQ(s.canvas.IndexMap, indexMap) << bent;
        // bent words have their characters recorded again, as the placement recorded them
        EXPECT_EQ(s.placement.BentCharCount, bentCount);
        // Makes sure the setting took effect: there are character records in the bent pass and
        // none in the other. Otherwise both passes could compare the same straight words.
        EXPECT_EQ(bent, bentCount > 0);
        // With bending off the condition is false at once and no record is read.
        for (int i = 1; i <= s.gen.PlacedCount && bent; ++i) {
            const int index = s.placement.PlacedWords[size_t(i)].Index;
            EXPECT_EQ(std::make_pair(index, s.placement.BentChars[size_t(index)].Tekst), bentChars[size_t(i - 1)]) << i;
        }
    }
}

TEST(RawLayout, SaveRawDataWritesTheChosenNameAsDat)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // The chosen name ends in .txt, and the path checked below shows that the ending is replaced
    // and not added to.
    t.host.files.push_back(t.dir.path() + "/chosen.txt");
    SaveAsRaw(s);
    EXPECT_EQ(s.project.RawLayoutPath, t.dir.path() + "/chosen.dat");
    EXPECT_EQ(DecipherRawLayout(ReadAll(s.project.RawLayoutPath), kPassphrase), RawLayoutText(s));

    // a write that fails keeps the file that was there and says so
    const QByteArray before = ReadAll(s.project.RawLayoutPath);
    // Moves a word so that the new layout differs from the saved one. If the failed save still
    // replaced the file, the comparison with the old bytes would show it.
    s.placement.PlacedWords[1].X += 1;
    t.host.files.push_back(t.dir.path() + "/chosen.dat");
    {
        // The limit is held in a block of its own so that it covers this save alone and not the
        // checks after it.
        FileSizeLimit limit(200);
        SaveAsRaw(s);
    }
    // The messages were not cleared after the first save, so this also shows that the successful
    // save gave none.
    EXPECT_EQ(t.host.messages, QStringList({s.lang.message({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe})}));
    EXPECT_EQ(ReadAll(s.project.RawLayoutPath), before);
}
