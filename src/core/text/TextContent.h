#pragma once
// What a file holds, by its first bytes rather than its name: rich text, a workbook, or plain
// text in UTF-8 (with Windows-1252 for bytes that are not UTF-8) or UTF-16 with or without a byte
// order mark; and whether bytes are text at all (a program, a picture or an archive is not).

#include "support/TextDecoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

enum class FileContent { PlainText, RichText, Workbook };

// By the first bytes: "{\rtf" is rich text, the compound-file signature (.xls) or a zip archive
// (.xlsx) is a workbook, anything else is read as plain text.
FileContent ContentOf(QByteArrayView head);
// The content of a file that is there, read from its first bytes; nullopt when it cannot be read.
std::optional<FileContent> ContentOfFile(const QString& fileName);

// How a text without a byte order mark reads, from a sample of its first bytes: as UTF-8 (or
// Windows-1252), or as UTF-16 when it reads as UTF-16 and not as 8-bit text; nullopt when it
// reads as neither, being mostly control characters, NUL bytes or undefined codes (binary data).
std::optional<DecodedAs> SniffTextEncoding(QByteArrayView sample);
// The bytes a sniff looks at.
constexpr qsizetype kTextSniffBytes = 64 * 1024;

// A whole text's bytes as text: by its byte order mark, else as SniffTextEncoding finds it;
// nullopt for binary data.
std::optional<QString> DecodeTextContent(const QByteArray& bytes, DecodedAs* how = nullptr);
