/*
 * Picks a save encoding from a code page name and turns text into its bytes, giving nullopt
 * instead of substitute characters so that a caller can fall back to another encoding.
 */
#include "TextEncoding.h"

#include "support/TextDecoding.h"

#include <QStringEncoder>

std::optional<EncodingChoice> EncodingFromName(const QString& name)
{
    static const struct {
        const char* part;
        TextEncoding encoding;
        const char* label;
    } rules[] = {
        {"ANSI", TextEncoding::Ansi, "Encoding: ANSI"},
        {"ASCII", TextEncoding::Ascii, "Encoding: ASCII"},
        {"Unicode", TextEncoding::Unicode, "Encoding: Unicode"},
        {"Endian", TextEncoding::UnicodeBigEndian, "Encoding: Unicode Big-Endian"},
        {"UTF", TextEncoding::Utf8, "Encoding: UTF-8"},
    };
    // The loop runs through all rules on purpose: a name with both "Unicode" and "Endian" matches
    // two of them, and the later big-endian rule must win. Matching is case-sensitive, so "utf-8"
    // selects nothing.
    std::optional<EncodingChoice> choice;
    for (const auto& r : rules)
        if (name.contains(QLatin1String(r.part)))
            choice = EncodingChoice{r.encoding, QString::fromLatin1(r.label)};
    return choice;
}

std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding)
{
    QByteArray out;
    switch (encoding) {
    case TextEncoding::Ansi:
        if (!EncodeWindows1252(text, out))
            return std::nullopt;
        return out;
    case TextEncoding::Ascii:
        // Checked first because toLatin1 would not fail: it keeps codes 0x80 to 0xFF as single
        // bytes and replaces higher ones.
        for (const QChar c : text)
            if (c.unicode() >= 0x80)
                return std::nullopt;
        return text.toLatin1();
    case TextEncoding::Unicode:
    case TextEncoding::UnicodeBigEndian: {
        const bool big = encoding == TextEncoding::UnicodeBigEndian;
        QStringEncoder e(big ? QStringEncoder::Utf16BE : QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        out = e(text);
        return out;
    }
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}
