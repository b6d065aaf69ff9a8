#pragma once
// Opening a text source and making it the current one: plain text, rich text and the first
// worksheet of a workbook. Web pages are in WebPage.h, the recent-file lists in RecentFiles.h.

#include <QString>
#include <QStringList>
#include <optional>

class Session;
struct SheetLimits;
struct TextFileForm;

// What a source file holds, by its first bytes (SourceContent in TextContent.h); a file that
// cannot be read goes by its extension, in any case (.xls and .xlsx workbooks, .rtf rich text,
// else plain text).
enum class FileContent;
FileContent SourceContent(const QString& fileName);
// Opens a file by what it holds, whatever its name: rich text, a workbook, else plain text (a
// file of binary data is refused with a message); true when a loader ran.
bool OpenTextSource(Session& s, const QString& fileName);
// The loaders. After start-up the text loaders ask before reading a file over 1,000,000 bytes;
// a missing file is replaced by the built-in text (written to the documents folder).
bool LoadPlainText(Session& s, const QString& fileName);
// A file that is not rich text at all is refused with a message and changes nothing.
bool LoadRichText(Session& s, const QString& fileName);
// A workbook that cannot be read shows a message, returns false and changes nothing.
bool LoadSpreadsheet(Session& s, const QString& fileName);
// The common end of the loaders. `setCaption`: the window caption names the file.
// The steps every source ends with: data-file detection, the stored text, the analysis and the
// line count label.
// The lines are taken over (a large text is not copied).
void StoreLoadedLines(Session& s, QStringList lines);
void TakeLoadedText(Session& s, QStringList lines, const QString& fileName, bool setCaption);

// The lines of a text file as its loader reads them (by what it holds: workbooks, rich text,
// else plain text), without making it the text source; nullopt when it cannot be read.
// `encodingName`: the name of the code page the text was read in; `form`: how the file holds
// its lines.
std::optional<QStringList> ReadSourceFileLines(const SheetLimits& limits, const QString& fileName, QString* encodingName = nullptr,
                                               TextFileForm* form = nullptr);

// The built-in replacement text used when a chosen text file is missing.
QString ReplacementText();
// Writes it to `fileName`; false when that fails.
bool WriteReplacementText(const QString& fileName);
