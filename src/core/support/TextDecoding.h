#pragma once
// Bytes of a plain text file to text: a byte order mark selects UTF-8 or UTF-16; without one
// the bytes are read as UTF-8, and any byte that is not part of valid UTF-8 is read as
// Windows-1252 (the code page older texts were written in).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How a text was read: the decoder's choice, named as the platform names code pages.
enum class DecodedAs { Utf8, Utf16LE, Utf16BE, Windows1252 };
QString CodePageName(DecodedAs how);

// `how`, when given, tells which reading was used (Windows1252 when any byte was not UTF-8).
QString DecodeText(const QByteArray& bytes, DecodedAs* how = nullptr);

// True for the byte order marks DecodeText knows (UTF-8, UTF-16 LE and BE).
bool StartsWithByteOrderMark(QByteArrayView bytes);
// Text without a byte order mark decoded a piece at a time, as DecodeText decodes it whole:
// the text of the pieces joined is DecodeText of the bytes joined. Appends to `out`; unless
// `last`, up to three bytes at the end that may begin a character are left for the next
// piece. Returns the number of bytes decoded; `fellBack`, when given, is set once a byte was
// not valid UTF-8.
qsizetype DecodeTextPiece(QByteArrayView bytes, bool last, QString& out, bool* fellBack = nullptr);

// Bytes in Windows-1252, whatever they hold.
QString DecodeWindows1252(const QByteArray& bytes);
// Text to Windows-1252; false when some character has no byte there (`out` is then partial).
bool EncodeWindows1252(QStringView text, QByteArray& out);
