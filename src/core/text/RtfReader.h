#pragma once
// Rich text (RTF) to plain text: the visible text of the document body, one line per paragraph.
//
// Groups keep their own font and \uc count; bytes written as \'hh (or raw 8-bit bytes) are
// decoded through the code page of the current font (its \fcharset or \cpg), else the
// document's \ansicpg. \uN escapes replace the fallback characters that follow them. Tables
// and destinations that hold no body text (font and colour tables, style sheet, document
// information, pictures, objects, headers and footers, footnotes, field instructions, any
// {\* ...} group) are left out; field results are kept. Paragraph, line, section and page
// breaks become "\n", tabs and table cells "\t".
//
// The reader never recurses, keeps a bounded group stack and runs in linear time, so damaged
// or hostile input only costs text, not the program: missing closing braces end the text at
// the end of the input, and anything after the closing brace of the document is ignored.

#include <QByteArray>
#include <QString>

// The plain text of an RTF document. *ok (when given) becomes false, with an empty result,
// when the bytes do not start with "{\rtf".
QString RtfToPlainText(const QByteArray& rtf, bool* ok = nullptr);
