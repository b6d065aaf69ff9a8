#pragma once
// The lines of a plain text file, read and decoded a piece at a time. The lines are the ones
// SplitTextLines(DecodeText(bytes)) gives for the whole file, but neither the file's bytes nor
// its whole text is held beside them, so a large file needs little more than its lines.

#include "support/TextDecoding.h"

#include <QStringList>

class QIODevice;

// Reads the device from its position to the end. A file with a byte order mark, or one in
// UTF-16 without a mark, is read whole (such files are rare). `how`, when given, tells how the
// text was read; `binary`, when given, is set (and nothing read) when the bytes are no text.
QStringList ReadTextFileLines(QIODevice& device, qsizetype pieceBytes = 1 << 20, DecodedAs* how = nullptr, bool* binary = nullptr);
