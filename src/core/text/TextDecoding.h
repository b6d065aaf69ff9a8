#pragma once
// Bytes of a plain text file to text: a byte order mark selects UTF-8 or UTF-16; without one
// the bytes are read as UTF-8, and any byte that is not part of valid UTF-8 is read as
// Windows-1252 (the code page older texts were written in).

#include <QByteArray>
#include <QString>

QString DecodeText(const QByteArray& bytes);

// Bytes in Windows-1252, whatever they hold.
QString DecodeWindows1252(const QByteArray& bytes);
