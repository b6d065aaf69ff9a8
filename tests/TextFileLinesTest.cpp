// Reading a text file's lines a piece at a time gives the lines of decoding it whole.
#include "support/TextDecoding.h"
#include "text/TextFileLines.h"
#include "text/TextHelpers.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QStringList Pieces(const QByteArray& bytes, qsizetype pieceBytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadTextFileLines(buffer, pieceBytes);
}

QStringList Whole(const QByteArray& bytes) { return SplitTextLines(DecodeText(bytes)); }

// Piece sizes that put every boundary inside a character and between CR and LF somewhere.
const qsizetype kPieceSizes[] = {1, 2, 3, 4, 5, 7, 64, 1 << 20};

TEST(TextFileLines, PiecesGiveTheLinesOfTheWholeText)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "a"},
        {"line breaks of every kind", "one\ntwo\r\nthree\rfour\n\r\nfive\r\r\nsix"},
        {"ends with a break", "a\r\nb\r\n"},
        {"ends with a lone CR", "a\rb\r"},
        {"UTF-8 of two, three and four bytes", "caf\xC3\xA9 \xE2\x82\xAC 5\n\xF0\x9F\x98\x80 smile\n"},
        {"Windows-1252", "caf\xE9 \x93quoted\x94\r\nna\xEFve\n"},
        {"valid UTF-8 but for the last byte", "caf\xC3\xA9\n\xE2\x82\xAC\nend\xE9"},
        {"a character cut at the end", "abc\xE2\x82"},
        {"encoded surrogate and overlong", "a\xED\xA0\x80 b\xC0\x80 c\xF4\x90\x80\x80\n"},
        {"noncharacters", "x\xEF\xBF\xBE y\xEF\xBF\xBF\n"},
        {"NUL bytes", QByteArray("a\0b\nc\0", 6)},
        {"byte order mark UTF-8", "\xEF\xBB\xBF" "caf\xC3\xA9\nx"},
        {"byte order mark UTF-16 LE", QByteArray("\xFF\xFE" "a\0\n\0b\0", 8)},
        {"byte order mark UTF-16 BE", QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10)},
        {"half a byte order mark", "\xEF\xBB"},
        {"a byte order mark later on", "a\n\xEF\xBB\xBF" "b\n"},
    };
    for (const auto& c : cases)
        for (const qsizetype size : kPieceSizes)
            EXPECT_EQ(Pieces(c.bytes, size), Whole(c.bytes)) << c.name << ", pieces of " << size;
}

TEST(TextFileLines, RandomTextsAgreeWithTheWholeText)
{
    // what texts are made of: letters, line breaks, whole characters, and (in half of the
    // texts, which are then not valid UTF-8) parts of characters and stray bytes
    const QList<QByteArray> valid = {"a", "word ", "\n", "\r", "\r\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
    const QList<QByteArray> broken = valid + QList<QByteArray>{"\xC3", "\xA9", "\xE2\x82", "\xF0\x9F", "\x98\x80", "\xE9", "\xFF"};
    quint32 seed = 19;
    auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 300; ++round) {
        const QList<QByteArray>& fragments = round % 2 == 0 ? valid : broken;
        QByteArray bytes;
        for (quint32 i = next(60); i > 0; --i)
            bytes += fragments[next(fragments.size())];
        const QStringList whole = Whole(bytes);
        for (const qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(1 + next(16))})
            ASSERT_EQ(Pieces(bytes, size), whole) << "round " << round << ", pieces of " << size << ": " << bytes.toHex().constData();
    }
}

} // namespace
