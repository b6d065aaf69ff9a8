#pragma once
// The Windows-1252 code page ("Western European"): Latin-1 with printable characters in
// 0x80-0x9F (the euro sign, curly quotes, dashes, Š, Œ, Ž ...). The five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same number,
// as Windows reads them, and write back as those bytes.

#include <QByteArray>
#include <QString>

// Every character the code page has becomes its byte; any other character (one code point,
// also a surrogate pair) becomes a question mark.
QByteArray ToWindows1252(const QString& text);

// Every byte becomes its character.
QString FromWindows1252(const QByteArray& bytes);
