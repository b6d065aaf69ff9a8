#include "TextContent.h"

#include <QFile>
#include <QStringDecoder>

FileContent ContentOf(QByteArrayView head)
{
    if (head.startsWith("{\\rtf"))
        return FileContent::RichText;
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || head.startsWith("PK\x03\x04"))
        return FileContent::Workbook;
    return FileContent::PlainText;
}

std::optional<FileContent> ContentOfFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ContentOf(f.read(8));
}

namespace {
// A character that does not occur in text: the control characters but tab, line feed, vertical
// tab, form feed and carriage return (C1 too: Windows-1252 keeps its undefined bytes as C1).
bool NotText(char16_t c)
{
    if (c < 0x20)
        return c < 0x09 || (c > 0x0D && c != 0x1A && c != 0x1B);
    return c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xFFFE || c == 0xFFFF;
}

// Units of a sample that are not text, read as 8-bit text.
qsizetype NotTextAs8Bit(QByteArrayView sample, qsizetype* characters)
{
    QString text;
    DecodeTextPiece(sample, true, text);
    qsizetype bad = 0;
    for (const QChar c : text)
        bad += NotText(c.unicode());
    *characters = text.size();
    return bad;
}

// Units of a sample that are not text, read as UTF-16 of the given byte order.
qsizetype NotTextAs16Bit(QByteArrayView sample, bool bigEndian, qsizetype* characters)
{
    const qsizetype n = sample.size() / 2;
    qsizetype bad = 0;
    auto unit = [&](qsizetype i) {
        const auto a = static_cast<unsigned char>(sample[2 * i]);
        const auto b = static_cast<unsigned char>(sample[2 * i + 1]);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = unit(i);
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(unit(i + 1))) {
            ++i;
            continue;
        }
        const QChar::Category category = QChar::category(char32_t(c));
        bad += NotText(c) || QChar::isSurrogate(c) || category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse;
    }
    *characters = n;
    return bad;
}
} // namespace

std::optional<DecodedAs> SniffTextEncoding(QByteArrayView sample)
{
    sample = sample.first(std::min(sample.size(), kTextSniffBytes));
    if (sample.isEmpty())
        return DecodedAs::Utf8;
    qsizetype characters = 0;
    const qsizetype bad8 = NotTextAs8Bit(sample, &characters);
    // Ordinary text has no such character at all; a few are a damaged text, still read as it
    // is. (A handful is no evidence either way: a short text stays 8-bit text.)
    const bool much = bad8 * 20 > characters;
    if (!much || bad8 < 4)
        return DecodedAs::Utf8;
    qsizetype units = 0;
    const qsizetype badLE = NotTextAs16Bit(sample, false, &units);
    const qsizetype badBE = NotTextAs16Bit(sample, true, &units);
    const qsizetype bad16 = std::min(badLE, badBE);
    if (units > 0 && bad16 * 20 <= units && bad16 * characters < bad8 * units)
        return badLE <= badBE ? DecodedAs::Utf16LE : DecodedAs::Utf16BE;
    if (bad8 < 8)
        return DecodedAs::Utf8;
    return std::nullopt;
}

std::optional<QString> DecodeTextContent(const QByteArray& bytes, DecodedAs* how)
{
    if (StartsWithByteOrderMark(bytes))
        return DecodeText(bytes, how);
    const std::optional<DecodedAs> reading = SniffTextEncoding(bytes);
    if (!reading)
        return std::nullopt;
    if (*reading == DecodedAs::Utf16LE || *reading == DecodedAs::Utf16BE) {
        QStringDecoder d(*reading == DecodedAs::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        if (how)
            *how = *reading;
        return QString(d(bytes));
    }
    return DecodeText(bytes, how);
}
