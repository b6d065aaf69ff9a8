// The recent text files and exclusion lists: menus, settings keys and the files they open.
#include "TestSupport.h"

#include "shell/ControlHandlers.h"
#include "text/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The "Files" keys with their values, as "Key=value", sorted.
QStringList FileKeys(const Session& s)
{
    // The result holds the whole "Files" section, so a key that ought to be gone makes a
    // comparison fail just as a missing one does.
    QStringList out;
    for (const QString& key : s.settings.keys("Files"))
        out.append(key + "=" + s.settings.value("Files", key, {}));
    // Sorting frees the comparison from the order in which the settings return their keys. It is a
    // plain string sort, which puts "TextFile10=" before "TextFile1=", so it matches the numbered
    // order of Keys only for fewer than ten files.
    out.sort();
    return out;
}

// Builds what FileKeys should return for a list: the keys count from 1 while the list counts from
// 0, so files[0] becomes "TextFile1=...". The path is filled in last, so a "%1" inside it would
// not be taken for a placeholder.
QStringList Keys(const char* prefix, const QStringList& files)
{
    QStringList out;
    for (int i = 0; i < files.size(); ++i)
        out.append(QString("%1%2=%3").arg(prefix).arg(i + 1).arg(files[i]));
    return out;
}

// s refers into t, so t has to stay declared before it: members are initialised in the order of
// their declaration.
struct RecentFixture {
    TestSession t;
    Session& s = t.s();

    // Text files named after their first word, each with two lines.
    QString text(const QString& word)
    {
        // For "apple" this writes apple.txt with the lines "apple apple one" and "apple two". Two
        // lines are the minimum for a text to be accepted, and the first line tells a test which
        // file was loaded.
        return t.writeText(word + ".txt", word + " " + word + " one\n" + word + " two\n");
    }
    // The paths come back in the order of the words, so files[0] belongs to the first word.
    QStringList texts(std::initializer_list<const char*> words)
    {
        QStringList files;
        for (const char* w : words)
            files.append(text(w));
        return files;
    }
};

// The replacement takes part in the list and the menu like any other entry, but the settings keys
// are numbered without it.
TEST(RecentTextFiles, StartUpWithoutEntriesUsesTheReplacementButNeverStoresIt)
{
    RecentFixture f;
    Session& s = f.s;
    RestoreRecentTextFiles(s);
    const QString replacement = s.folders.TempFolder + "/Verbolith_E.txt";
    EXPECT_EQ(s.text.RecentTextFiles, QStringList({replacement}));
    EXPECT_TRUE(QFileInfo(replacement).size() > 1000);
    EXPECT_EQ(s.text.TextFileName, replacement);
    EXPECT_EQ(s.form.items(Ctl::RecentTextMenu), QStringList({"1.  Verbolith_E.txt"}));
    EXPECT_EQ(s.form.value(Ctl::RecentTextMenu), 0);

    const QString a = f.text("apple");
    AddRecentTextFile(s, a);
    EXPECT_EQ(s.text.RecentTextFiles, QStringList({a, replacement}));
    // The list has two entries here but only one key: the replacement at place 2 gets no
    // "TextFile2".
    EXPECT_EQ(FileKeys(s), Keys("TextFile", {a}));
    ReOpenTextFile(s, 1); // the replacement again, now entry 1
    EXPECT_EQ(s.text.RecentTextFiles, QStringList({replacement, a}));
    // Now the replacement is in front and apple.txt is second, yet apple.txt keeps "TextFile1",
    // because only the stored entries are counted.
    EXPECT_EQ(FileKeys(s), Keys("TextFile", {a}));
    // apple.txt has just two lines, so more than 20 shows that the replacement was really read
    // again.
    EXPECT_GT(s.text.LineCount, 20);
}

// Restoring deletes the key of a missing file but leaves the numbers of the others alone. They
// close up only when the list is next written.
TEST(RecentTextFiles, StartUpKeepsExistingFilesAndDropsTheKeysOfMissingOnes)
{
    RecentFixture f;
    Session& s = f.s;
    const QStringList files = f.texts({"apple", "pear"});
    s.settings.setValue("Files", "TextFile1", f.t.dir.path() + "/gone.txt");
    s.settings.setValue("Files", "TextFile2", files[0]);
    s.settings.setValue("Files", "TextFile3", files[1]);
    // This file exists on disk, so only its number can keep it out of the list.
    s.settings.setValue("Files", "TextFile9", f.text("beyond")); // past RecentFilesMax (8)
    RestoreRecentTextFiles(s);
    // The list closes the gap at once: the file of key 2 becomes entry 1 in the menu and is the
    // text that gets opened.
    EXPECT_EQ(s.text.RecentTextFiles, files);
    EXPECT_FALSE(s.settings.value("Files", "TextFile1").has_value());
    EXPECT_EQ(s.form.items(Ctl::RecentTextMenu), QStringList({"1.  apple.txt", "2.  pear.txt"}));
    EXPECT_EQ(s.text.TextFileName, files[0]);

    // The first change writes the keys without the gap, so the next start sees the same list.
    ReOpenTextFile(s, 1);
    // Four keys were set and two remain. Writing the list has to remove "TextFile3" and
    // "TextFile9" too, otherwise the old entries would return at the next start.
    EXPECT_EQ(FileKeys(s), Keys("TextFile", {files[1], files[0]}));
}

TEST(RecentTextFiles, ASixthFileDropsTheOldestOfFive)
{
    RecentFixture f;
    Session& s = f.s;
    // The limit is lowered before the first file is added, so the sixth addition is the one that
    // exceeds it.
    s.text.RecentFilesMax = 5;
    const QStringList files = f.texts({"one", "two", "three", "four", "five", "six"});
    for (const QString& file : files)
        AddRecentTextFile(s, file);
    // Each file goes to the front, so the newest comes first, and files[0], the first one added,
    // is pushed out of both the list and the keys.
    const QStringList expected = {files[5], files[4], files[3], files[2], files[1]};
    EXPECT_EQ(s.text.RecentTextFiles, expected);
    EXPECT_EQ(FileKeys(s), Keys("TextFile", expected));
    EXPECT_EQ(s.form.items(Ctl::RecentTextMenu),
              QStringList({"1.  six.txt", "2.  five.txt", "3.  four.txt", "4.  three.txt", "5.  two.txt"}));
    EXPECT_EQ(s.text.SourceLines, QStringList({"six six one", "six two"}));
    EXPECT_EQ(s.text.TextFileName, files[5]);
}

TEST(RecentTextFiles, ReopeningEntryThreeOfFiveMovesItToTheFront)
{
    RecentFixture f;
    Session& s = f.s;
    const QStringList files = f.texts({"a1", "a2", "a3", "a4", "a5"});
    for (int i = 0; i < files.size(); ++i)
        s.settings.setValue("Files", QString("TextFile%1").arg(i + 1), files[i]);
    RestoreRecentTextFiles(s);
    // Checked beforehand so that the last check on it can show that opening another text clears
    // it.
    s.form.setChecked(Ctl::CBEdit, true);

    // Through the menu as the window chooses an item: set the value, run the handler.
    s.form.setValue(Ctl::RecentTextMenu, 2);
    RunControlHandler(s, Ctl::RecentTextMenu);
    // Menu value 2 counts from 0 and means the third entry. a3 moves to the front and the others
    // keep their order: a1 a2 a3 a4 a5 becomes a3 a1 a2 a4 a5.
    const QStringList expected = {files[2], files[0], files[1], files[3], files[4]};
    EXPECT_EQ(s.text.RecentTextFiles, expected);
    EXPECT_EQ(FileKeys(s), Keys("TextFile", expected));
    EXPECT_EQ(s.form.items(Ctl::RecentTextMenu).mid(0, 3), QStringList({"1.  a3.txt", "2.  a1.txt", "3.  a2.txt"}));
    // The menu was set to 2, but its selection has to follow the opened file to the front.
    EXPECT_EQ(s.form.value(Ctl::RecentTextMenu), 0);
    EXPECT_EQ(s.text.TextFileName, files[2]);
    EXPECT_EQ(s.text.RecentTextIndex, 1);
    EXPECT_EQ(s.text.SourceLines.value(0), "a3 a3 one");
    EXPECT_FALSE(s.form.checked(Ctl::CBEdit));

    // Adding a file already listed opens it as its item would, without a second entry.
    AddRecentTextFile(s, files[3]);
    // files[3] was fourth and is now first. The list still has five entries, since a listed file
    // is moved and not inserted again.
    EXPECT_EQ(s.text.RecentTextFiles, QStringList({files[3], files[2], files[0], files[1], files[4]}));
}

TEST(RecentTextFiles, NewTextFileOpensTheChosenFileOrNothing)
{
    RecentFixture f;
    Session& s = f.s;
    RestoreRecentTextFiles(s);
    NewTextFile(s); // cancelled
    EXPECT_EQ(s.text.RecentTextFiles.size(), 1);
    // the only entry is the replacement text in the working folder: the dialog starts in the
    // text folder, not there
    ASSERT_EQ(f.t.host.requests.size(), 1u);
    EXPECT_EQ(f.t.host.requests[0].folder, s.folders.Sources());

    const QString sheet = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/sheets/pairs.xlsx");
    // The test host hands out these names in place of a file dialog. With none left, as in the
    // first call above, the dialog counts as cancelled.
    f.t.host.files = {sheet};
    NewTextFile(s);
    EXPECT_EQ(s.text.RecentTextFiles.value(0), sheet);
    EXPECT_EQ(s.text.SourceLines, QStringList({"apple:12", "pear:7"}));
    EXPECT_EQ(s.settings.value("Files", "TextFile1"), sheet);
    // with a text of the user's own, the dialog starts in that text's folder
    NewTextFile(s);
    // The one prepared name was used up by the call before, so this call opens nothing and only
    // its request matters. Comparing as QDir ignores differences in spelling such as a trailing
    // slash.
    EXPECT_EQ(QDir(f.t.host.requests.back().folder), QFileInfo(sheet).absoluteDir());
}

// A text that is refused (too few lines, or it cannot be read) never goes to the top of the
// list, whether it is new or already listed; a taken one does.
TEST(RecentTextFiles, RefusedTextsKeepTheListAsItWas)
{
    RecentFixture f;
    Session& s = f.s;
    const QStringList files = f.texts({"b1", "b2"});
    const QString oneLine = f.t.writeText("one.txt", "only one line\n");
    for (int i = 0; i < files.size(); ++i)
        s.settings.setValue("Files", QString("TextFile%1").arg(i + 1), files[i]);
    // A listed file of one line survives the start, because restoring the list drops missing files
    // and not short ones. It is refused only when it is opened.
    s.settings.setValue("Files", "TextFile3", oneLine);
    RestoreRecentTextFiles(s);
    const QStringList before = s.text.RecentTextFiles;
    const QString folderNamedText = f.t.dir.path() + "/folder.txt";
    // A folder with a text file's name exists but cannot be read as a file, which makes it a
    // different case from a missing one.
    ASSERT_TRUE(QDir().mkpath(folderNamedText));

    // The two ways of being refused: the first file can be read but has too few lines, the second
    // cannot be read at all.
    for (const QString& refused : {f.t.writeText("new-one.txt", "one line\n"), folderNamedText}) {
        AddRecentTextFile(s, refused);
        EXPECT_EQ(s.text.RecentTextFiles, before) << refused.toStdString();
        EXPECT_EQ(FileKeys(s), Keys("TextFile", before));
    }
    // Item 2 is one.txt, so this is the same refusal for an entry that is already listed: it must
    // not move up.
    s.form.setValue(Ctl::RecentTextMenu, 2);
    RunControlHandler(s, Ctl::RecentTextMenu);
    EXPECT_EQ(s.text.RecentTextFiles, before);
    EXPECT_EQ(FileKeys(s), Keys("TextFile", before));

    const QString taken = f.text("b3");
    AddRecentTextFile(s, taken);
    // An accepted text goes to the front, and the one-line file keeps its place at the end: its
    // refusal did not remove it either.
    EXPECT_EQ(s.text.RecentTextFiles, QStringList({taken, files[0], files[1], oneLine}));
    EXPECT_EQ(s.text.TextFileName, taken);
}

TEST(RecentExclusionLists, StartUpReadsTenKeysAndRestoresTheLastList)
{
    RecentFixture f;
    Session& s = f.s;
    QStringList lists;
    for (int i = 1; i <= 11; ++i) {
        lists.append(f.t.writeText(QString("stop%1.lst.txt").arg(i), QString("word%1\nthe\n").arg(i)));
        s.settings.setValue("Files", QString("ExclusionFile%1").arg(i), lists.last());
    }
    // Key 2 now names a missing file, which leaves a gap in the middle of the keys that are read.
    s.settings.setValue("Files", "ExclusionFile2", f.t.dir.path() + "/gone.txt");
    const QString text = f.text("apple");
    s.settings.setValue("Files", "TextFile1", text);
    RestoreRecentTextFiles(s);
    RestoreRecentExclusionFiles(s);
    // Up to here only the recent entries have been read. No list is in force until
    // RestoreExclusionList loads the front one.
    EXPECT_EQ(s.form.text(Ctl::CBExclude), "No exclusion list");
    ASSERT_EQ(s.text.RecentExclusionFiles.size(), 9); // keys 1 and 3..10
    // lists[9] belongs to key 10. The file of key 11 exists as well but is past the range that is
    // read.
    EXPECT_EQ(s.text.RecentExclusionFiles.last(), lists[9]);
    EXPECT_FALSE(s.settings.value("Files", "ExclusionFile2").has_value());

    RestoreExclusionList(s);
    EXPECT_EQ(s.text.ExclusionFileName, lists[0]);
    EXPECT_EQ(s.text.ExclusionWords, QStringList({"word1", "the"}));
    // The file is stop1.lst.txt, and only its last extension is left off the label.
    EXPECT_EQ(s.form.text(Ctl::CBExclude), "Exclusion list: stop1.lst");
    EXPECT_EQ(s.text.SourceLines.value(0), "apple apple one");
    EXPECT_EQ(s.form.value(Ctl::RecentExclusionMenu), 0);
}

TEST(RecentExclusionLists, ChoosingAListLoadsItAndReReadsTheText)
{
    RecentFixture f;
    Session& s = f.s;
    const QString text = f.text("apple");
    const QString first = f.t.writeText("first.txt", "apple\n");
    const QString second = f.t.writeText("second.txt", "one\ntwo\n");
    s.settings.setValue("Files", "TextFile1", text);
    s.settings.setValue("Files", "ExclusionFile1", first);
    s.settings.setValue("Files", "ExclusionFile2", second);
    RestoreRecentTextFiles(s);
    RestoreRecentExclusionFiles(s);
    s.form.setChecked(Ctl::CBExclude, true);
    // Emptied so that the later check on the first line can succeed only if OpenExclusionFile
    // reads the text again.
    s.text.SourceLines.clear();

    OpenExclusionFile(s, 1);
    EXPECT_EQ(s.text.ExclusionFileName, second);
    EXPECT_EQ(s.text.ExclusionWords, QStringList({"one", "two"}));
    EXPECT_EQ(s.form.text(Ctl::CBExclude), "Exclusion list:  second");
    EXPECT_TRUE(s.gen.UseExclusionList);
    EXPECT_EQ(s.text.SourceLines.value(0), "apple apple one");
    EXPECT_EQ(s.text.RecentExclusionFiles, QStringList({second, first}));
    // The section holds both kinds of key. "ExclusionFile" sorts before "TextFile", so the two
    // expected parts are joined in that order to match FileKeys.
    EXPECT_EQ(FileKeys(s), Keys("ExclusionFile", {second, first}) + Keys("TextFile", {text}));

    // A new list goes to the front and is opened; a listed one is only reopened.
    const QString third = f.t.writeText("third.txt", "pear\n");
    // Each call of NewExclusionFile takes the next name: first a list that is new, then one that
    // is already listed.
    f.t.host.files = {third, first};
    NewExclusionFile(s);
    EXPECT_EQ(s.text.RecentExclusionFiles, QStringList({third, second, first}));
    EXPECT_EQ(s.text.ExclusionWords, QStringList({"pear"}));
    NewExclusionFile(s);
    // first.txt was third and moves to the front. There are still three entries, so nothing was
    // added twice.
    EXPECT_EQ(s.text.RecentExclusionFiles, QStringList({first, third, second}));
    EXPECT_EQ(s.text.ExclusionFileName, first);
    EXPECT_EQ(s.form.items(Ctl::RecentExclusionMenu), QStringList({"1.  first.txt", "2.  third.txt", "3.  second.txt"}));
}

} // namespace
