#include "RecentFiles.h"

#include "session/Session.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"
#include "text/WordLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kFilesSection = QStringLiteral("Files");
const QString kTextKey = QStringLiteral("TextFile");
const QString kExclusionKey = QStringLiteral("ExclusionFile");
// Exclusion lists are read up to this number of keys, whatever the recent-file limit says.
constexpr int kExclusionKeysRead = 10;

QString Key(const QString& prefix, int number) { return prefix + QString::number(number); }

// Reads the keys prefix1..prefixN: files that still exist become entries, the keys of
// missing ones are deleted.
QStringList ReadRecentKeys(Session& s, const QString& prefix, int count)
{
    QStringList entries;
    for (int j = 1; j <= count; ++j) {
        const std::optional<QString> value = s.settings.value(kFilesSection, Key(prefix, j));
        if (!value)
            continue;
        if (QFileInfo(*value).isFile())
            entries.append(*value);
        else
            s.removeSetting(kFilesSection, Key(prefix, j));
    }
    return entries;
}

// Writes the entries as prefix1..prefixN, most recent first, leaving out `skip`, and deletes
// the keys after them, so the settings always hold exactly what the menu shows (a gap left by
// a missing file or by the left-out name would otherwise bring an old entry back at the next
// start).
void WriteRecentKeys(Session& s, const QString& prefix, const QStringList& entries, const QString& skip)
{
    int n = 0;
    for (const QString& entry : entries) {
        if (!skip.isEmpty() && entry == skip)
            continue;
        const QString key = Key(prefix, ++n);
        if (s.settings.value(kFilesSection, key) != entry)
            s.storeSetting(kFilesSection, key, entry);
    }
    const int last = std::max({kExclusionKeysRead, s.text.RecentFilesMax, static_cast<int>(entries.size())});
    for (int j = n + 1; j <= last; ++j)
        if (s.settings.value(kFilesSection, Key(prefix, j)))
            s.removeSetting(kFilesSection, Key(prefix, j));
}

// The submenu: one radio item per entry, the entry `index` (1-based) checked.
void RefreshMenu(Session& s, Ctl menu, const QStringList& entries, int index)
{
    QStringList captions;
    for (int i = 0; i < entries.size(); ++i)
        captions.append(RecentFileCaption(i + 1, entries[i]));
    s.form.setItems(menu, captions);
    s.form.setMaximum(menu, static_cast<int>(entries.size()) - 1);
    s.form.setValue(menu, index >= 1 && index <= entries.size() ? index - 1 : -1);
}

// Entry k (1-based) becomes entry 1; entries 1..k-1 move one place down.
void MoveToFront(QStringList& entries, int k)
{
    if (k >= 2 && k <= entries.size())
        entries.move(k - 1, 0);
}

void InsertAtFront(Session& s, QStringList& entries, const QString& fileName)
{
    entries.prepend(fileName);
    while (entries.size() > std::max(1, s.text.RecentFilesMax))
        entries.removeLast();
}

void RefreshTextMenu(Session& s)
{
    RefreshMenu(s, Ctl::RecentTextMenu, s.text.RecentTextFiles, s.text.RecentTextIndex);
}

void RefreshExclusionMenu(Session& s)
{
    RefreshMenu(s, Ctl::RecentExclusionMenu, s.text.RecentExclusionFiles, s.text.RecentExclusionIndex);
}

void WriteTextKeys(Session& s)
{
    WriteRecentKeys(s, kTextKey, s.text.RecentTextFiles, RecentReplacementFile(s.folders));
}

void WriteExclusionKeys(Session& s) { WriteRecentKeys(s, kExclusionKey, s.text.RecentExclusionFiles, {}); }

// Loads the current exclusion list, names it on the check box and lets the box decide, as
// always, whether it applies.
void LoadExclusionList(Session& s, const QString& separator)
{
    TextState& t = s.text;
    t.ExclusionWords = ReadExclusionWords(t.ExclusionFileName);
    s.form.setText(Ctl::CBExclude, s.itext(Ui::ExclusionList) + separator + QFileInfo(t.ExclusionFileName).completeBaseName());
    s.form.setEnabled(Ctl::CBExclude, QFileInfo(t.ExclusionFileName).isFile());
    s.gen.UseExclusionList = s.form.checked(Ctl::CBExclude) && QFileInfo(t.ExclusionFileName).isFile();
}

FileDialogRequest OpenTextDialog(const Session& s)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open new text file");
    // (the built-in replacement text lives in the program's working folder, which holds
    // nothing a user would open: the dialog then starts in the text folder)
    const auto inWorkingFolder = [&s](const QFileInfo& file) {
        return !s.folders.TempFolder.isEmpty() && file.absoluteDir() == QDir(s.folders.TempFolder);
    };
    const QFileInfo current(s.text.TextFileName);
    request.folder = s.text.TextFileName.isEmpty() || inWorkingFolder(current) ? s.folders.Sources()
                                                                               : current.absolutePath();
    // Only a file that is there is proposed, by its name in its own folder: a name the folder
    // does not hold would leave the dialog with nothing to open.
    const QFileInfo proposed(s.text.OpenDialogFileName);
    if (!s.text.OpenDialogFileName.isEmpty() && proposed.isFile() && !inWorkingFolder(proposed)) {
        request.folder = proposed.absolutePath();
        request.fileName = proposed.fileName();
    }
    request.filters = {QStringLiteral("All text files (*.txt *.rtf *.xls *.xlsx)"), QStringLiteral("Text files (*.txt)"),
                       QStringLiteral("Rich text files (*.rtf)"), QStringLiteral("Excel files (*.xls *.xlsx)"),
                       QStringLiteral("All files (*)")};
    return request;
}

QString FullName(const QString& fileName) { return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath()); }


// One recent-file list (text files or exclusion lists) with the steps that differ between them.
struct RecentList {
    QStringList& files;
    int& index;        // 1-based position of the current entry
    QString& current;  // the file in use
    void (*write)(Session&);
    void (*refresh)(Session&);
    void (*open)(Session&, int item);
};

RecentList TextList(Session& s)
{
    TextState& t = s.text;
    return {t.RecentTextFiles, t.RecentTextIndex, t.TextFileName, WriteTextKeys, RefreshTextMenu, ReOpenTextFile};
}

RecentList ExclusionList(Session& s)
{
    TextState& t = s.text;
    return {t.RecentExclusionFiles, t.RecentExclusionIndex, t.ExclusionFileName, WriteExclusionKeys,
            RefreshExclusionMenu, OpenExclusionFile};
}

// The current entry becomes the first one.
void MoveCurrentToFront(Session& s, const RecentList& l)
{
    if (l.files.isEmpty())
        return;
    MoveToFront(l.files, l.index);
    l.index = 1;
    l.current = l.files.first();
    l.write(s);
    l.refresh(s);
}

// A chosen file: opened from its place when the list has it, else put first and opened.
void AddToList(Session& s, const RecentList& l, const QString& chosen)
{
    const QString fileName = FullName(chosen);
    const qsizetype known = l.files.indexOf(fileName);
    if (known >= 0) {
        l.open(s, static_cast<int>(known));
        return;
    }
    InsertAtFront(s, l.files, fileName);
    l.index = 1;
    l.current = l.files.first();
    l.write(s);
    l.refresh(s);
    l.open(s, 0);
}

} // namespace

QString RecentFileCaption(int number, const QString& fileName)
{
    return QString::asprintf("%d.  ", number) + QFileInfo(fileName).fileName();
}

QString RecentReplacementFile(const Folders& folders) { return folders.TempFolder + QStringLiteral("/Verbolith_E.txt"); }

// ---- recent text files -------------------------------------------------------------------

void RestoreRecentTextFiles(Session& s)
{
    TextState& t = s.text;
    t.RecentTextFiles = ReadRecentKeys(s, kTextKey, t.RecentFilesMax);
    if (t.RecentTextFiles.isEmpty()) {
        const QString replacement = RecentReplacementFile(s.folders);
        WriteReplacementText(replacement);
        t.RecentTextFiles = {replacement};
    }
    t.RecentTextIndex = 1;
    t.TextFileName = t.RecentTextFiles.first();
    t.OpenDialogFileName = t.TextFileName;
    RefreshTextMenu(s);
}

void ReOpenTextFile(Session& s, int item)
{
    TextState& t = s.text;
    if (item < 0 || item >= t.RecentTextFiles.size())
        return;
    t.RecentTextIndex = item + 1;
    t.TextFileName = t.RecentTextFiles[item];
    t.OpenDialogFileName = t.TextFileName;
    RefreshTextMenu(s);
    const bool taken = OpenTextSource(s, t.TextFileName) && !s.gen.TooFewLines;
    s.form.setChecked(Ctl::CBEdit, false);
    // a text that was refused keeps its place
    if (taken && t.RecentTextFiles.size() > 1)
        MoveRecentTextToFront(s);
}

void MoveRecentTextToFront(Session& s) { MoveCurrentToFront(s, TextList(s)); }

void AddRecentTextFile(Session& s, const QString& chosen)
{
    TextState& t = s.text;
    const QString fileName = FullName(chosen);
    if (t.RecentTextFiles.contains(fileName)) {
        AddToList(s, TextList(s), fileName);
        return;
    }
    // A new file joins the list only once it has been taken: a text that cannot be read or
    // has too few lines leaves the list as it was.
    if (!OpenTextSource(s, fileName) || s.gen.TooFewLines)
        return;
    InsertAtFront(s, t.RecentTextFiles, fileName);
    t.RecentTextIndex = 1;
    t.TextFileName = fileName;
    t.OpenDialogFileName = fileName;
    WriteTextKeys(s);
    RefreshTextMenu(s);
    s.form.setChecked(Ctl::CBEdit, false);
}

void NewTextFile(Session& s)
{
    const QString chosen = s.host.chooseOpenFile(OpenTextDialog(s));
    if (!chosen.isEmpty())
        AddRecentTextFile(s, chosen);
}

// ---- recent exclusion lists ---------------------------------------------------------------

void RestoreRecentExclusionFiles(Session& s)
{
    TextState& t = s.text;
    t.RecentExclusionFiles = ReadRecentKeys(s, kExclusionKey, kExclusionKeysRead);
    if (t.RecentExclusionFiles.isEmpty()) {
        t.RecentExclusionIndex = 255;
    } else {
        t.RecentExclusionIndex = 1;
        t.ExclusionFileName = t.RecentExclusionFiles.first();
    }
    // the box has nothing to apply until a list is opened
    s.form.setText(Ctl::CBExclude, s.mtext(Msg::NoExclusionList));
    s.form.setEnabled(Ctl::CBExclude, false);
    RefreshExclusionMenu(s);
}

void RestoreExclusionList(Session& s)
{
    TextState& t = s.text;
    if (t.ExclusionFileName.isEmpty() || !QFileInfo(t.ExclusionFileName).isFile())
        return;
    const qsizetype p = t.RecentExclusionFiles.indexOf(t.ExclusionFileName);
    if (p < 0)
        return;
    t.RecentExclusionIndex = static_cast<int>(p) + 1;
    t.OpenDialogFileName = t.ExclusionFileName;
    RefreshExclusionMenu(s);
    LoadExclusionList(s, QStringLiteral(": "));
    OpenTextSource(s, t.TextFileName);
    if (t.RecentExclusionFiles.size() > 1)
        MoveRecentExclusionToFront(s);
}

void OpenExclusionFile(Session& s, int item)
{
    TextState& t = s.text;
    if (item < 0 || item >= t.RecentExclusionFiles.size())
        return;
    t.RecentExclusionIndex = item + 1;
    t.ExclusionFileName = t.RecentExclusionFiles[item];
    t.OpenDialogFileName = t.ExclusionFileName;
    RefreshExclusionMenu(s);
    LoadExclusionList(s, QStringLiteral(":  "));
    OpenTextSource(s, t.TextFileName);
    if (t.RecentExclusionFiles.size() > 1)
        MoveRecentExclusionToFront(s);
}

void MoveRecentExclusionToFront(Session& s) { MoveCurrentToFront(s, ExclusionList(s)); }

void AddRecentExclusionFile(Session& s, const QString& chosen) { AddToList(s, ExclusionList(s), chosen); }

void NewExclusionFile(Session& s)
{
    const QString chosen = s.host.chooseOpenFile(OpenTextDialog(s));
    if (!chosen.isEmpty())
        AddRecentExclusionFile(s, chosen);
}
