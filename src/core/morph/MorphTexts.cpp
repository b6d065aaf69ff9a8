/*
 * Keeps the list of morph text files, its check marks and the text box in step, and turns file
 * contents into lines that are cleaned and counted. Files and Checked in the morph state are
 * parallel lists: code that fills or extends one does the same to the other, then copies the names
 * to the list box before an entry is shown. Showing an entry reads its file from disk again and
 * ends in ShowSummary, which counts what stands in the text box. Saving goes the other way, from
 * the text box to the file of the selected row.
 */
#include "MorphTexts.h"

#include "support/AtomicFile.h"
#include "session/Session.h"
#include "support/TextDecoding.h"
#include "session/SaveFeedback.h"
#include "text/TextContent.h"
#include "text/WordBreaking.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace {

constexpr qint64 kMorphTextBytes = 1 << 20;

QString Now() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss ")); }

// Shows entry `index` of the list in the text box.
void ShowEntry(Session& s, int index)
{
    MorphState& m = s.morph;
    if (index < 0 || index >= m.Files.size())
        return;
    // The file is read before a control is touched, so an unreadable one leaves the earlier
    // selection, text and summary in place.
    const auto lines = ReadMorphLines(m.Files[index]);
    if (!lines)
        return;
    s.form.setValue(Ctl::MorphListBox, index);
    s.form.setText(Ctl::RichMorph, lines->join(QLatin1Char('\n')));
    m.ListHint = m.Files[index];
    ShowSummary(s);
}

void SyncListItems(Session& s)
{
    // Callers run this before ShowEntry, so that the range already covers the index to be
    // selected. An empty list gives a maximum of -1.
    s.form.setItems(Ctl::MorphListBox, s.morph.Files);
    s.form.setMaximum(Ctl::MorphListBox, int(s.morph.Files.size()) - 1);
}

} // namespace

const QString& MorphExcludedCharacters()
{
    static const QString chars = QStringLiteral(",.;:\"[]{}|\\_-)(*&^%$#@!?`~+' ");
    return chars;
}

bool IsExcludedCharacter(const QString& character)
{
    // A surrogate pair from SplitCharacters has size 2, so it is never excluded, and neither is an
    // empty string.
    return character.size() == 1 && MorphExcludedCharacters().contains(character[0]);
}

QStringList SplitCharacters(const QString& line)
{
    QStringList out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        // The extra step skips the second half of a pair. An unpaired surrogate becomes an entry
        // of its own. A letter, a pair and a letter are four units and give three entries.
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            out.append(line.mid(i, 2));
            ++i;
        } else {
            out.append(QString(line[i]));
        }
    }
    return out;
}

std::optional<QStringList> ReadMorphLines(const QString& fileName)
{
    QFile f(fileName);
    if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // (binary data is no text to morph)
    const std::optional<QString> decoded = DecodeTextContent(f.read(kMorphTextBytes));
    if (!decoded)
        return std::nullopt;
    QString text = *decoded;
    // Pairs go first: replacing the single carriage returns first would make two line breaks out
    // of each pair.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Just one final break is dropped: "a\n\n" gives "a" and an empty line, while a file holding a
    // single line break gives no lines.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.isEmpty())
        return QStringList();
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // Tabs and break characters become spaces before the length test, so the pieces on both
        // sides of them count as separate tokens.
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        // a token longer than any word, or a control character no text holds, is not morphed
        for (QChar& c : line)
            if (IsWordBreakUnit(c.unicode()))
                c = QLatin1Char(' ');
        if (line.size() > kLongestWord) {
            QStringList tokens = line.split(QLatin1Char(' '));
            tokens.removeIf([](const QString& t) { return t.size() > kLongestWord; });
            line = tokens.join(QLatin1Char(' '));
        }
    }
    return lines;
}

QString CleanMorphText(const QStringList& lines)
{
    // The lines "a-b" and "c d" give "abcd".
    QString out;
    for (const QString& line : lines)
        for (const QString& c : SplitCharacters(line))
            if (!IsExcludedCharacter(c))
                out += c;
    return out;
}

void FillMorphList(Session& s)
{
    MorphState& m = s.morph;
    m.Files = s.prefs.MorphFiles;
    // One flag for each file: SetMorphFileChecked bounds its index by the size of Checked alone.
    m.Checked.assign(size_t(m.Files.size()), true);
    SyncListItems(s);
    if (!m.Files.isEmpty())
        ShowEntry(s, 0);
}

void AddMorphFile(Session& s, const QString& fileName)
{
    MorphState& m = s.morph;
    m.Files.append(fileName);
    m.Checked.push_back(true);
    SyncListItems(s);
    // Set here as well as in ShowEntry, so the hint names the new file even when its text cannot
    // be read.
    m.ListHint = fileName;
    if (s.prefs.ImAnAdmin)
        s.LogActivity(Now() + QStringLiteral("Morph file (\"") + fileName + QStringLiteral("\") opened"));
    ShowEntry(s, int(m.Files.size()) - 1);
}

void OpenNewMorphFile(Session& s)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open text file");
    request.folder = s.folders.PersonalDocuments;
    request.filters = {QStringLiteral("Text files (*.txt)"), QStringLiteral("All files (*)")};
    const QString chosen = s.host.chooseOpenFile(request);
    if (!chosen.isEmpty())
        AddMorphFile(s, chosen);
}

void ReadMorphFile(Session& s, int index)
{
    if (index >= 0 && index < s.morph.Files.size() && QFileInfo(s.morph.Files[index]).isFile())
        ShowEntry(s, index);
}

void SaveMorphFile(Session& s)
{
    const int index = s.form.value(Ctl::MorphListBox);
    if (index < 0 || index >= s.morph.Files.size())
        return;
    if (!s.askYesNo({Msg::AreYouSureToReplace_156, Msg::ThisCannotBeUndone_157}))
        return;
    AtomicFile f(s.morph.Files[index]);
    // The steps stop at the first failure, so commit runs only after a successful write. The text
    // goes out as UTF-8, whatever encoding it was read from.
    if (!f.open(QIODevice::WriteOnly) || f.write(s.form.text(Ctl::RichMorph).toUtf8()) < 0 || !f.commit())
        s.LogActivity(QStringLiteral("The text file could not be saved: ") + s.morph.Files[index]);
    else
        ReportSaved(s, s.morph.Files[index]);
}

void ShowSummary(Session& s)
{
    const QString text = s.form.text(Ctl::RichMorph);
    // Splitting an empty string would give one empty line, so an empty box is handled apart and
    // counts as zero lines.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    int n1 = 0;
    for (const QString& line : lines)
        n1 += int(SplitCharacters(line).size());
    // Line breaks are in neither count. For the lines "a-b" and "c d", n1 is 6 and n2 is 4, so 2
    // characters are reported as non-alphabet; digits are not among the excluded ones.
    const int n2 = int(SplitCharacters(CleanMorphText(lines)).size());
    QStringList out;
    out << s.mtext(Msg::Summary) + QLatin1Char(':');
    out << QString::asprintf("- %d %s", int(lines.size()), qPrintable(s.mtext(Msg::Lines)));
    out << QString::asprintf("- %d %s", n1, qPrintable(s.mtext(Msg::Characters)));
    out << QString::asprintf("- %d %s", n1 - n2, qPrintable(s.mtext(Msg::NonAlphabetCharacters)));
    s.form.setText(Ctl::Summary, out.join(QLatin1Char('\n')));
}

void SetMorphFileChecked(Session& s, int index, bool on)
{
    if (index >= 0 && size_t(index) < s.morph.Checked.size())
        s.morph.Checked[size_t(index)] = on;
}
