#pragma once
// The document information of our PDF files. The PDF writer sets the title and the creator
// only; the subject, keywords, author and creation date are added afterwards as an
// incremental update: a new information dictionary and a cross-reference section for it,
// appended to the finished file, which readers take in place of the first.

#include <QByteArray>
#include <QDateTime>
#include <QString>

inline const QString kPdfAuthor = QStringLiteral("Verbolith, the word cloud maker of the Verbolith project");

// Appends the information dictionary to a complete PDF written with a cross-reference table;
// false (and `pdf` as it was) when the file's trailer cannot be found.
bool AddPdfInformation(QByteArray& pdf, const QDateTime& created);

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray PdfTextString(const QString& text);

// Whether `pdf` is a whole file as a PDF writer ends it: "%%EOF" after a last cross-reference
// table whose every object starts where the table says. A file cut short or missing a block
// in the middle (a write that failed on a full disk) is not.
bool IsCompletePdf(const QByteArray& pdf);
