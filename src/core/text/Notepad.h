#pragma once
// The text editor window's work on the session: preparing it for the current text, sending
// the edited text back, saving the text or the frequency data, and its font setting. The
// window itself (src/ui) only moves text between these and its widgets.

#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class LanguageTexts;
class Session;
struct TextState;

// Prepares the editor for the current text source: the text to show (EditorBackup: the text
// as the user's file holds it, never the working copy a run cleaned of characters), the
// encoding the editor saves in and its label, and the next search starting at the top.
// False when the text cannot be prepared.
bool Initiate(Session& s);
// The window caption: "Source text editor (file.txt - Encoding: UTF-8)".
QString NotepadCaption(const LanguageTexts& lang, const TextState& text);
// The text of lines as the editor shows it.
QString EditorText(const QStringList& lines);

// "Update to Verbolith": after the question, the editor text becomes the text source and is
// analysed; the Amount becomes a fifth of the unique words (1..250). A text of fewer than two
// lines is refused with a message and nothing changes. True when the text was taken.
bool UpdateText(Session& s, const QString& editorText);

// "Save": after the question, writes the text over the text source file in the editor's
// encoding and the file's form (byte order mark, line breaks, a break after the last line), so
// a text saved unchanged leaves the file as it was. A rich text file or a workbook is not
// overwritten with plain text: the user is offered "Save as ..." instead. True when a file was written.
bool SaveTextFile(Session& s, const QString& editorText);
// "Save as ...": a new ".txt" file chosen by the user, in UTF-8 with the source's line breaks.
bool SaveAsTextFile(Session& s, const QString& editorText);
// "Save as frequency file": the frequency grid, sorted by frequency, as a data file in the
// editor's encoding.
bool SaveFreqFile(Session& s);
// "Reopen original file": the text of the file the text source came from; nullopt (after a
// message) when it cannot be read.
std::optional<QString> ReopenTextFile(Session& s);

// The editor font as the settings file keeps it; empty family: none kept.
struct NotepadFont {
    QString family;
    int pointSize = 0;
};
void StoreNotepadFont(Session& s, const NotepadFont& font);
NotepadFont StoredNotepadFont(const IniFile& settings);
