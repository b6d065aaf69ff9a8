#pragma once
// How a text file holds its lines apart from their text: the byte order mark it starts with,
// the line break it uses and whether its last line ends with one. The text editor writes a
// text back in the form of its file, so a text saved unchanged gives the file's own bytes.

#include "support/TextDecoding.h"
#include "support/TextEncoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

struct TextFileForm {
    bool byteOrderMark = false;             // UTF-8 only: UTF-16 files always start with one
    QString lineBreak = QStringLiteral("\n"); // the file's first line break ("\r\n", "\n", "\r")
    bool finalBreak = true;                   // the last line ends with a break
};

// The form of a plain text file read as `how` says; the default form when it cannot be read.
// Only the file's first line break and its last bytes are read.
TextFileForm ReadTextFileForm(const QString& fileName, DecodedAs how);

// The editor's text as lines: every break ("\r\n", "\n" or a lone "\r") ends a line, so a
// text that ends with a break ends with an empty line. Joined with "\n", the lines give the
// text back (with its breaks as "\n").
QStringList EditorLines(const QString& text);

// The bytes of the lines in the form and the encoding: the lines joined by the form's line
// break, one more after the last when the form ends with one, and a UTF-8 byte order mark
// when the form has it. nullopt when the encoding has no bytes for some character.
std::optional<QByteArray> FileBytes(const QStringList& lines, const TextFileForm& form, TextEncoding encoding);
