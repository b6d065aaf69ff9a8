/*
 * Feeds small RTF byte strings to RtfToPlainText and compares the returned text and the ok flag
 * with what is expected. Tables of cases run through ExpectCases, which demands success even for
 * damaged input, because a document that starts properly still yields its readable part. Input
 * that does not start as RTF must give an empty text and a false flag, so it is tested apart. The
 * last test reads a sample file from the source tree, where fonts, code pages, Unicode escapes and
 * fields meet in one text.
 */
#include "QtPrinters.h"

#include "text/RtfReader.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QByteArray rtf;
    QString text;
};

// The flag starts false for each case, so a reader that forgot to set it would fail. EXPECT is
// used instead of ASSERT so that one bad case does not hide the later ones; the name tells them
// apart.
void ExpectCases(const std::initializer_list<Case>& cases)
{
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(RtfToPlainText(c.rtf, &ok), c.text) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(RtfReader, ParagraphsControlWordsAndSymbols)
{
    // Only one space ends a control word: of the two after \b0 the first is eaten and the second
    // is the blank in "ab cd". In the source line break case, "\ref" is a C++ carriage return
    // followed by the text "ef". A backslash before CR LF counts as one paragraph, not two.
    ExpectCases({
        {"paragraphs", "{\\rtf1\\ansi First line.\\par Second line.\\par}", "First line.\nSecond line.\n"},
        {"one delimiter space is eaten", "{\\rtf1 a\\b b\\b0  c\\i1 d}", "ab cd"},
        {"negative parameter", "{\\rtf1 x\\fi-360 y}", "xy"},
        {"hyphen after a word is text", "{\\rtf1 \\b- x}", "- x"},
        {"other breaks", "{\\rtf1 a\\line b\\sect c\\page d\\tab e}", "a\nb\nc\nd\te"},
        {"source line breaks are not text", "{\\rtf1 ab\r\ncd\ref\ngh}", "abcdefgh"},
        {"backslash before a line break is a paragraph", "{\\rtf1 a\\\nb\\\r\nc}", "a\nb\nc"},
        {"escaped symbols", "{\\rtf1 \\{x\\}\\\\y\\~z a\\-b c\\_d}", "{x}\\y z ab c-d"},
        {"named characters", "{\\rtf1 \\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
         QString::fromUtf8("—–‘’“”•")},
        {"table cells and rows", "{\\rtf1 \\trowd\\intbl a\\cell b\\cell\\row c\\par}", "a\tb\t\nc\n"},
        {"text after the document is ignored", "{\\rtf1 in}out", "in"},
    });
}

TEST(RtfReader, HexBytesFollowTheCodePageOfTheFont)
{
    // This table is spliced into several cases. \f1 selects Cyrillic and \f2 Japanese by charset,
    // while \f3 names both a charset and \cpg1251, to show which of the two decides.
    const QByteArray fonts = "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset204 Times Cyr;}"
                             "{\\f2\\fnil\\fcharset128 MS Mincho;}{\\f3\\fnil\\fcharset238\\cpg1251 Odd;}}";
    // The same byte changes its meaning with the font: E9 is é under \f0 and й under \f1, and the
    // closing brace brings \f0 back. In the code page 932 case the letter A (41) is the trail byte
    // of 83, so 83 41 gives ア, 83 5C gives ソ, and B stands alone.
    ExpectCases({
        {"windows-1252", "{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 na\\'EFve \\'80}", QString::fromUtf8("café naïve €")},
        {"raw 8-bit byte", "{\\rtf1\\ansi caf\xe9}", QString::fromUtf8("café")},
        {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", QString::fromUtf8("При")},
        {"unknown code page reads as 1252", "{\\rtf1\\ansi\\ansicpg4242 caf\\'e9}", QString::fromUtf8("café")},
        {"font charset, restored after the group",
         "{\\rtf1\\ansi\\ansicpg1252\\deff0" + fonts + "\\'e9 {\\f1 \\'cf\\'f0\\'e8} \\'e9\\f1\\'e9}",
         QString::fromUtf8("é При éй")},
        {"default font", "{\\rtf1\\ansi\\deff1" + fonts + "\\'cf{\\f0\\'cf}\\plain\\'cf}", QString::fromUtf8("ПÏП")},
        {"cpg wins over the charset", "{\\rtf1\\ansi" + fonts + "\\f3\\'cf}", QString::fromUtf8("П")},
        {"font table without entry groups",
         "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil\\fcharset0 Arial;\\f1\\fnil\\fcharset204 Arial Cyr;}\\f1\\'e0}",
         QString::fromUtf8("а")},
        {"double-byte pair", "{\\rtf1\\ansi" + fonts + "\\f2\\'82\\'a0\\'82\\'a2}", QString::fromUtf8("あい")},
        {"trail byte written as a character", "{\\rtf1\\ansi\\ansicpg932 \\'83A\\'83\\'5cB}", QString::fromUtf8("アソB")},
        {"double-byte document code page", "{\\rtf1\\ansi\\ansicpg936 \\'d6\\'d0\\'ce\\'c4}", QString::fromUtf8("中文")},
    });
}

TEST(RtfReader, UnicodeEscapesAndTheirFallbacks)
{
    ExpectCases({
        {"one fallback character", "{\\rtf1\\uc1 \\u8364?5}", QString::fromUtf8("€5")},
        {"fallback as a hex byte", "{\\rtf1 na\\u239\\'efve}", QString::fromUtf8("naïve")},
        {"two fallback bytes", "{\\rtf1\\uc2\\u12354\\'82\\'a0!}", QString::fromUtf8("あ!")},
        {"no fallback", "{\\rtf1\\uc0\\u233 x}", QString::fromUtf8("éx")},
        {"surrogate pair from negative values", "{\\rtf1 \\u-10179?\\u-8704?!}", QString::fromUtf8("😀!")},
        {"count belongs to its group", "{\\rtf1 {\\uc2\\u233 ab}\\u233 cd}", QString::fromUtf8("ééd")},
        {"group end stops the skipping", "{\\rtf1 {\\u233}x}", QString::fromUtf8("éx")},
        {"lone surrogate", "{\\rtf1 \\u-10179?x}", QString::fromUtf8("\uFFFDx")},
    });
}

TEST(RtfReader, DestinationsWithoutBodyTextAreSkipped)
{
    // With \bin5 the five bytes after the delimiter space are }}{\x, and the next brace closes the
    // picture. Counting those braces would end the document too early and lose the "b".
    ExpectCases({
        {"header tables",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Riched20 10.0;}{\\info{\\title Secret}{\\author Me}}Body}",
         "Body"},
        {"unknown ignorable destination", "{\\rtf1 a{\\*\\somethingnew {b} c}d}", "ad"},
        {"picture with hex data", "{\\rtf1 a{\\pict\\wmetafile8\\picw10 0102abcdef}b}", "ab"},
        {"header and footnote", "{\\rtf1 {\\header page head}a{\\footnote note}b{\\footerl foot}}", "ab"},
        {"field result stays, instruction goes",
         "{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt here}} and "
         "{\\field{\\fldinst PAGE}{\\fldrslt 3}}}",
         "see here and 3"},
        {"binary data may hold braces", "{\\rtf1 a{\\pict\\bin5 }}{\\x}b}", "ab"},
        {"binary data in the body", "{\\rtf1 a\\bin3 xyzb}", "ab"},
        {"binary count beyond the end", "{\\rtf1 a\\bin99 xyz", "a"},
        {"skip marker in the outer group is ignored", "{\\rtf1\\*\\generator x}", "x"},
    });
}

TEST(RtfReader, DamagedInputGivesWhatCanBeRead)
{
    // A hundred thousand open groups would exhaust the stack of a reader that calls itself for
    // each brace. The second nesting case also checks that the skipped destination ends at its own
    // brace, so "y" is body text again.
    const int depth = 100000;
    ExpectCases({
        {"missing closing braces", "{\\rtf1 abc{\\b def", "abcdef"},
        {"extra closing brace", "{\\rtf1 abc}}def}", "abc"},
        {"cut inside a control word", "{\\rtf1 abc\\pa", "abc"},
        {"cut after a backslash", "{\\rtf1 abc\\", "abc"},
        {"cut inside a hex byte", "{\\rtf1 abc\\'e", "abc"},
        {"hex escape without two digits", "{\\rtf1 a\\'zz\\'7}", "azz"},
        {"lead byte without trail", "{\\rtf1\\ansicpg932 a\\'82}", "a"},
        {"huge parameters", "{\\rtf1 a\\uc99999999999999999999 \\u99999999999999 b\\u-99999999999 c}", "a"},
        {"deep nesting", "{\\rtf1 " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "y}", "xy"},
        {"deep nesting keeps the outer state",
         "{\\rtf1{\\*\\gen " + QByteArray(depth, '{') + "x" + QByteArray(depth, '}') + "}y}", "y"},
    });
}

TEST(RtfReader, InputThatIsNotRichText)
{
    // Here the flag starts true, so the reader must clear it itself. The signature has to stand at
    // the very first byte: one leading space is enough for a refusal, and so is a cut "{\rt".
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"),
                                    QByteArray(" {\\rtf1 x}"), QByteArray("<html>{\\rtf1}</html>")}) {
        bool ok = true;
        EXPECT_EQ(RtfToPlainText(bytes, &ok), QString()) << bytes.constData();
        EXPECT_FALSE(ok) << bytes.constData();
    }
}

TEST(RtfReader, WordProcessorDocument)
{
    QFile f(QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/rtf/sample.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool ok = false;
    const QString text = RtfToPlainText(f.readAll(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, QString::fromUtf8("A Visit to the Market\n"
                                      "The café on the corner serves crème brûlée and piña colada.\n"
                                      "Prices start at 5 € – “cheap”, the owner says.\n"
                                      "Привет, мир — greetings from the Cyrillic shelf.\n"
                                      "apples\tpears\n"
                                      "Read more at the town page.\n"
                                      "Naïve visitors leave happy.\n"));
}

} // namespace
