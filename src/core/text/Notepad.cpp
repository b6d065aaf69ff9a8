#include "Notepad.h"

#include "support/AtomicFile.h"
#include "session/Session.h"
#include "text/FrequencyData.h"
#include "state/TextFileForm.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"
#include "text/WordAnalysis.h"
#include "session/SaveFeedback.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

const QString kSettings = QStringLiteral("Settings");

// Writes the lines in the encoding and the form; when the encoding has no bytes for some
// character the file is written in UTF-8 and the user is told. False (after a message) when it
// fails.
bool WriteLines(Session& s, const QString& fileName, const QStringList& lines, TextEncoding encoding,
                const TextFileForm& form = TextFileForm())
{
    std::optional<QByteArray> bytes = FileBytes(lines, form, encoding);
    const bool complete = bytes.has_value();
    if (!complete)
        bytes = FileBytes(lines, form, TextEncoding::Utf8);
    AtomicFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit()) {
        s.warn({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142});
        return false;
    }
    if (!complete) {
        s.LogActivity(QStringLiteral("Text editor: ") + fileName + QStringLiteral(" was written in UTF-8"));
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::SomeCharactersCannotBeWritten}));
    }
    ReportSaved(s, fileName);
    return true;
}

// The form a text saved as a new UTF-8 file keeps of its source: the line breaks.
TextFileForm NewFileForm(const Session& s)
{
    TextFileForm form = s.text.FileForm;
    form.byteOrderMark = false;
    return form;
}

// Only the last suffix is replaced: "/a/my.notes.doc" becomes "/a/my.notes.txt", and a name
// without a suffix just gets ".txt".
QString WithTxtExtension(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
}

QString ChooseTextFile(Session& s)
{
    FileDialogRequest request;
    // The dialog starts beside the current text file, or in the documents folder while there is
    // none. Callers take an empty result as a cancelled dialog.
    request.folder = s.text.TextFileName.isEmpty() ? s.folders.DocumentsRoot : QFileInfo(s.text.TextFileName).path();
    request.filters = {QStringLiteral("Text files (*.txt)")};
    int filter = 0;
    return s.host.chooseSaveFile(request, &filter);
}

} // namespace

// Breaks stand only between the lines, so unlike FileText there is none after the last one.
QString EditorText(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

bool Initiate(Session& s)
{
    NotepadState& n = s.text.Notepad;
    try {
        n.Search.reset();
        // the text as the file holds it, not the working copy a run cleaned
        n.EditorBackup = s.text.FileLines;
        if (const std::optional<EncodingChoice> choice = EncodingFromName(s.text.TextEncodingName)) {
            n.EditorEncoding = choice->encoding;
            n.EncodingLabel = choice->label;
        } else {
            s.LogActivity(QStringLiteral("Error in reading the encoding text: no known encoding in \"")
                          + s.text.TextEncodingName + QStringLiteral("\""));
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString NotepadCaption(const LanguageTexts& lang, const TextState& text)
{
    return lang.interaction(Msg::SourceTextEditor) + QStringLiteral(" (") + QFileInfo(text.TextFileName).fileName() + QStringLiteral(" - ")
           + text.Notepad.EncodingLabel + QLatin1Char(')');
}

bool UpdateText(Session& s, const QString& editorText)
{
    if (!s.askYesNo({Msg::AreYouSureToReplace_71}))
        return false;
    QStringList lines = SplitTextLines(editorText);
    if (lines.size() < 2) {
        s.warn({Msg::TheTextFileContainsToo, Msg::PleaseAddMoreLinesMinimum});
        return false;
    }
    const QString encoding = s.text.TextEncodingName;
    const TextFileForm form = s.text.FileForm;
    StoreLoadedLines(s, std::move(lines));
    // the text is still the one of that file, read in that encoding; the editor shows it as sent
    s.text.TextEncodingName = encoding;
    s.text.FileForm = form;
    s.text.FileLines = EditorLines(editorText);
    FillFrequencyGrid(s.text, s.form.FreqGrid);
    s.form.setValue(Ctl::AmountBar, std::clamp(s.gen.LastWordIndex / 5, 1, 250));
    s.form.setText(Ctl::Label3, s.itext(Ui::Lines) + QString::asprintf(": %d", s.text.LineCount));
    // a text the loader found too short can be mended here
    if (s.text.LineCount > 1)
        s.gen.TooFewLines = false;
    s.host.showMessage(MessageKind::Information, s.lang.message({Msg::TheModifiedTextHasSuccessfully}));
    return true;
}

bool SaveTextFile(Session& s, const QString& editorText)
{
    // A web page's text has no file of its own: the file name still names the text opened
    // before it, which must not be overwritten with the page.
    if (s.form.checked(Ctl::CBURL) || s.text.TextFileName.isEmpty())
        return SaveAsTextFile(s, editorText);
    const QString suffix = QFileInfo(s.text.TextFileName).suffix().toLower();
    if (suffix == QLatin1String("rtf") || suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx")) {
        // plain text would destroy a rich text file or a workbook
        if (s.askYesNo({Msg::TheSourceIsARich, Msg::DoYouWantToSave}))
            return SaveAsTextFile(s, editorText);
        return false;
    }
    if (!s.askYesNo({Msg::AreYouSureToReplace}))
        return false;
    return WriteLines(s, s.text.TextFileName, EditorLines(editorText), s.text.Notepad.EditorEncoding, s.text.FileForm);
}

bool SaveAsTextFile(Session& s, const QString& editorText)
{
    const QString chosen = ChooseTextFile(s);
    if (chosen.isEmpty())
        return false;
    return WriteLines(s, WithTxtExtension(chosen), EditorLines(editorText), TextEncoding::Utf8, NewFileForm(s));
}

bool SaveFreqFile(Session& s)
{
    const QString chosen = ChooseTextFile(s);
    if (chosen.isEmpty())
        return false;
    TextGrid& grid = s.form.FreqGrid;
    // This reorders the session's own grid, not a copy. It comes after the dialog so that
    // cancelling leaves the rows in place.
    SortGridByColumn(grid, 3, s.text.FreqSortAscending[3]);
    QStringList lines;
    // Rows are taken from the bottom up, so an ascending grid puts the highest frequency first in
    // the file. Row 0 is the header and is left out.
    for (int r = grid.rows() - 1; r >= 1; --r)
        lines.append(DataFileLine(grid.cell(r, 1), grid.cell(r, 3)));
    return WriteLines(s, WithTxtExtension(chosen), lines, s.text.Notepad.EditorEncoding);
}

std::optional<QString> ReopenTextFile(Session& s)
{
    TextFileForm form;
    const std::optional<QStringList> lines = ReadSourceFileLines(s.text.SpreadsheetLimits, s.text.TextFileName, nullptr, &form);
    if (!lines) {
        s.warn({Msg::TheTextFileCannotBe});
        return std::nullopt;
    }
    // a save now writes the file in the form it has now
    s.text.FileForm = form;
    return EditorText(*lines);
}

void StoreNotepadFont(Session& s, const NotepadFont& font)
{
    s.settings.setValue(kSettings, QStringLiteral("NotepadFontname"), font.family);
    s.storeSetting(kSettings, QStringLiteral("NotepadFontSize"), QString::number(font.pointSize));
}

NotepadFont StoredNotepadFont(const IniFile& settings)
{
    NotepadFont font;
    font.family = settings.value(kSettings, QStringLiteral("NotepadFontname"), QString());
    font.pointSize = settings.intValue(kSettings, QStringLiteral("NotepadFontSize"), 0);
    return font;
}
