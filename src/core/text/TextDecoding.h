#pragma once
// Bytes of a plain text file to text: a byte order mark selects UTF-8 or UTF-16; without one
// the bytes are read as UTF-8, and any byte that is not part of valid UTF-8 is read as
// Windows-1252 (the code page older texts were written in).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeText(const QByteArray& bytes);

// True for the byte order marks DecodeText knows (UTF-8, UTF-16 LE and BE).
bool StartsWithByteOrderMark(QByteArrayView bytes);
// Text without a byte order mark decoded a piece at a time, as DecodeText decodes it whole:
// the text of the pieces joined is DecodeText of the bytes joined. Appends to `out`; unless
// `last`, up to three bytes at the end that may begin a character are left for the next
// piece. Returns the number of bytes decoded.
qsizetype DecodeTextPiece(QByteArrayView bytes, bool last, QString& out);

// Bytes in Windows-1252, whatever they hold.
QString DecodeWindows1252(const QByteArray& bytes);
