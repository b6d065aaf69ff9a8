#pragma once
// The lines of a plain text file, read and decoded a piece at a time. The lines are the ones
// SplitTextLines(DecodeText(bytes)) gives for the whole file, but neither the file's bytes nor
// its whole text is held beside them, so a large file needs little more than its lines.

#include "text/TextDecoding.h"

#include <QStringList>

class QIODevice;

// Reads the device from its position to the end. A file with a byte order mark is read
// whole (such files are rare and decoded by their mark). `how`, when given, tells how the
// text was read.
QStringList ReadTextFileLines(QIODevice& device, qsizetype pieceBytes = 1 << 20, DecodedAs* how = nullptr);
