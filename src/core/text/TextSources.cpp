#include "TextSources.h"

#include "support/AtomicFile.h"
#include "session/Session.h"
#include "text/FrequencyData.h"
#include "text/RtfReader.h"
#include "text/SpreadsheetReader.h"
#include "text/TextContent.h"
#include "support/TextDecoding.h"
#include "state/TextFileForm.h"
#include "text/TextFileLines.h"
#include "text/TextHelpers.h"
#include "text/WordAnalysis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

namespace {

enum class TextKind { Plain, Rich };

void SetCaption(Session& s, const QString& fileName)
{
    s.form.setText(Ctl::MainCaption, s.ProgramTitle + QStringLiteral(" - ") + QFileInfo(fileName).fileName());
}

// The lines of a text file; nullopt when it cannot be read as its kind. `how`: how a plain
// text was decoded (rich text is read as its own code pages say); `binary`: set when a plain
// text's bytes are no text at all.
std::optional<QStringList> ReadTextLines(const QString& fileName, TextKind kind, DecodedAs* how = nullptr, bool* binary = nullptr)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (kind == TextKind::Plain) {
        bool noText = false;
        QStringList lines = ReadTextFileLines(f, 1 << 20, how, &noText);
        if (binary)
            *binary = noText;
        if (noText)
            return std::nullopt;
        return lines;
    }
    const QByteArray bytes = f.readAll();
    bool isRtf = false;
    QString text = RtfToPlainText(bytes, &isRtf);
    if (!isRtf)
        return std::nullopt;
    return SplitTextLines(text);
}

bool LoadTextFile(Session& s, const QString& requested, TextKind kind)
{
    const QFileInfo info(requested);
    const bool own = !s.text.OwnResultFile.isEmpty() && info == QFileInfo(s.text.OwnResultFile);
    if (s.StartupFinished && !own && info.isFile() && info.size() > 1000000 && !s.askYesNo({Msg::TheSelectedFileIsQuite, Msg::PleaseConsiderUsingTheSupersize, Msg::DoYouStillWantTo}))
        return true;

    QString fileName = requested;
    std::optional<QStringList> lines;
    DecodedAs how = DecodedAs::Utf8;
    // A file that is there but cannot be opened (no permission, or a folder of that name) is
    // not missing: it is said so, and nothing changes.
    if (info.exists() && (!info.isFile() || !QFile(requested).open(QIODevice::ReadOnly))) {
        s.warn({Msg::WarningTheSelectedFileCannot});
        return false;
    }
    if (info.isFile()) {
        bool binary = false;
        lines = ReadTextLines(fileName, kind, &how, &binary);
        if (!lines) {
            // Not rich text at all, no text at all (or unreadable after all): nothing changes.
            if (binary)
                s.warn({Msg::ThisFileHoldsNoText});
            else
                s.warn({Msg::TheTextFileCannotBe});
            return false;
        }
    } else {
        // The replacement is plain text, whichever kind was asked for.
        fileName = s.folders.PersonalDocuments + QStringLiteral("/EmergencyText.txt");
        WriteReplacementText(fileName);
        s.warn({Msg::WarningTheSelectedFileDoesn, Msg::AReplacementTextIsUsed});
        lines = SplitTextLines(ReplacementText());
    }
    if (lines->size() < 2) {
        s.warn({Msg::TheTextFileContainsToo, Msg::PleaseAddMoreLinesMinimum});
        s.gen.TooFewLines = true;
        return true;
    }
    TakeLoadedText(s, std::move(*lines), fileName, true);
    s.text.TextEncodingName = CodePageName(how);
    if (kind == TextKind::Plain)
        s.text.FileForm = ReadTextFileForm(fileName, how);
    return true;
}

} // namespace

std::optional<QStringList> ReadSourceFileLines(const SheetLimits& limits, const QString& fileName, QString* encodingName,
                                               TextFileForm* form)
{
    const FileContent content = SourceContent(fileName);
    DecodedAs how = DecodedAs::Utf8;
    std::optional<QStringList> lines;
    try {
        if (content == FileContent::Workbook) {
            if (const std::optional<SheetRange> range = ReadFirstWorksheet(fileName, nullptr, limits))
                lines = SpreadsheetLines(*range);
        } else {
            lines = ReadTextLines(fileName, content == FileContent::RichText ? TextKind::Rich : TextKind::Plain, &how);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (lines && encodingName)
        *encodingName = CodePageName(how);
    if (lines && form)
        *form = content == FileContent::PlainText ? ReadTextFileForm(fileName, how) : TextFileForm();
    return lines;
}

QString ReplacementText()
{
    QFile f(QStringLiteral(":/samples/replacement.txt"));
    // Without the resource the result is an empty string, which splits into no lines and so ends
    // in the loader's too-few-lines warning.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool WriteReplacementText(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).path());
    // a link planted in the temporary folder is replaced, never written through
    AtomicFile f(fileName, AtomicFile::Links::Replace);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(ReplacementText().toUtf8());
    return f.commit();
}

FileContent SourceContent(const QString& fileName)
{
    if (const std::optional<FileContent> content = ContentOfFile(fileName))
        return *content;
    // (a file that is not there, or not readable, goes by its extension)
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"))
        return FileContent::Workbook;
    return suffix == QLatin1String("rtf") ? FileContent::RichText : FileContent::PlainText;
}

bool OpenTextSource(Session& s, const QString& fileName)
{
    try {
        switch (SourceContent(fileName)) {
        case FileContent::Workbook: return LoadSpreadsheet(s, fileName);
        case FileContent::RichText: return LoadRichText(s, fileName);
        case FileContent::PlainText: return LoadPlainText(s, fileName);
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

bool LoadPlainText(Session& s, const QString& fileName) { return LoadTextFile(s, fileName, TextKind::Plain); }

bool LoadRichText(Session& s, const QString& fileName) { return LoadTextFile(s, fileName, TextKind::Rich); }

bool LoadSpreadsheet(Session& s, const QString& fileName)
{
    // A workbook that cannot be read (missing, damaged, not a workbook, beyond the limits)
    // says so rather than failing silently.
    QString reason;
    const std::optional<SheetRange> range = ReadFirstWorksheet(fileName, &reason, s.text.SpreadsheetLimits);
    if (!range) {
        s.LogActivity(QStringLiteral("Workbook not read: ") + reason);
        s.warn({Msg::WarningTheExcelFileCould});
        return false;
    }
    try {
        QStringList lines = SpreadsheetLines(*range);
        if (lines.size() >= 2) {
            TakeLoadedText(s, std::move(lines), fileName, false);
        } else {
            s.warn({Msg::TheTextFileContainsToo, Msg::PleaseAddMoreLinesMinimum});
            s.gen.TooFewLines = true;
        }
    } catch (const std::exception&) {
        s.warn({Msg::WarningTheExcelFileCould});
        return false;
    }
    s.text.TextFileName = fileName;
    SetCaption(s, fileName);
    return true;
}

void StoreLoadedLines(Session& s, QStringList lines)
{
    // (the copies share their lines until the working copy changes one)
    s.text.FileLines = lines;
    s.text.FileForm = TextFileForm();
    s.text.TextLines = std::move(lines);
    s.text.TextEncodingName = CodePageName(DecodedAs::Utf8);
    const TextProgress progress = ProgressOf(s);
    DetectDataMode(s.text, s.gen, progress);
    s.form.setText(Ctl::TypePanel, s.mtext(s.gen.DataMode ? Msg::Data : Msg::Text));
    // the exclusion characters of this text: a frequency file keeps its colons (each of a run's
    // sources is read in its own mode)
    s.form.setText(Ctl::PuncEdit, ExclusionCharacters(ReadRunControls(s.form), s.gen.DataMode));
    if (s.gen.DataMode)
        for (QString& line : s.text.TextLines)
            line.replace(QLatin1String(": "), QLatin1String(":"));
    s.text.SourceLines = s.text.TextLines;
    s.text.LineCount = static_cast<int>(s.text.TextLines.size());
    ShowAnalysis(s, AnalyseWords(ReadRunControls(s.form), s.form.StringGrid, s.text, s.gen, s.lang, progress));
    s.form.setText(Ctl::Label3, s.itext(Ui::Lines) + QString::asprintf(": %d", s.text.LineCount));
}

void TakeLoadedText(Session& s, QStringList lines, const QString& fileName, bool setCaption)
{
    StoreLoadedLines(s, std::move(lines));
    FillFrequencyGrid(s.text, s.form.FreqGrid);

    const int amount = std::clamp(s.form.maximum(Ctl::AmountBar), 1, 250);
    s.form.setValue(Ctl::AmountBar, amount);
    if (setCaption)
        SetCaption(s, fileName);
    if (s.text.LineCount > 1)
        s.gen.TooFewLines = false;
}
