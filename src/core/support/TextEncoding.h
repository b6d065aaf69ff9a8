#pragma once
// The encodings the text editor saves in, chosen from the name of the code page the text was
// read in, and the bytes of a text in each of them.

#include <QByteArray>
#include <QString>
#include <optional>

enum class TextEncoding { Ansi, Ascii, Unicode, UnicodeBigEndian, Utf8 };

struct EncodingChoice {
    TextEncoding encoding;
    QString label; // "Encoding: ANSI"...
};

// Tests the name for "ANSI", "ASCII", "Unicode", "Endian" and "UTF" in this order; each match
// sets the choice, a later one overriding an earlier one. nullopt when nothing matches.
std::optional<EncodingChoice> EncodingFromName(const QString& codePageName);

// The bytes of a text in the encoding: Windows-1252 for ANSI, UTF-16 with its byte order mark
// for the two Unicode ones, UTF-8 without a mark. nullopt when the encoding has no bytes for
// some character of the text.
std::optional<QByteArray> EncodeText(const QString& text, TextEncoding encoding);
