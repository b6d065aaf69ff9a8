// The data root and its first start, the settings file, the font lists.
#include "shell/ProgramStart.h"
#include "TestSupport.h"

#include "engine/ProgramFonts.h"
#include "support/IniFile.h"
#include "files/ProjectFile.h"
#include "files/Settings.h"
#include "shell/ControlHandlers.h"
#include "text/RecentFiles.h"
#include "text/TextSources.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Puts the given bytes at the place where the session looks for its settings file, without loading
// them. The folder is made first because QFile::open creates no folders. The file closes as the
// function returns, so the caller can load or compare it at once.
QString WriteSettings(TestSession& t, const QByteArray& text)
{
    QDir().mkpath(t.s().folders.Settings());
    const QString path = t.s().folders.SettingsFile();
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Compares each entry with the one before it. Names that differ only in case count as equal and
// may stand in either order, and a list of no or one entry is sorted.
bool SortedCaseBlind(const QStringList& l)
{
    for (qsizetype i = 1; i < l.size(); ++i)
        if (l[i - 1].compare(l[i], Qt::CaseInsensitive) > 0)
            return false;
    return true;
}

TEST(Settings, AFreshAccountStartsWithACompleteDataRoot)
{
    TestSession t;
    Session& s = t.s();
    // The rest of the test counts as a first start only while the data root is absent, so this is
    // checked before anything can create it.
    ASSERT_FALSE(QFileInfo::exists(s.folders.DataRoot));
    ASSERT_TRUE(StartUpDataAndSettings(s));
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join("|").toStdString();

    const Folders& f = s.folders;
    for (const QString& dir : {f.Projects(), f.Masks(), f.Fonts(), f.Colours(), f.Settings(), f.TempFolder, f.Sources(), f.Pictures()})
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    EXPECT_EQ(ReadAll(f.Projects() + "/Default.mpr"), DefaultMpr());
    EXPECT_TRUE(QFileInfo::exists(f.Languages() + "/English.lan"));

    // the settings file with its defaults, this start counted
    IniFile settings;
    ASSERT_TRUE(settings.load(f.SettingsFile()));
    IniFile installed;
    ASSERT_TRUE(installed.load(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/settings/Verbolith.ini")));
    // The expected file is the installed one with a single difference, Starts=1. Both sides are
    // compared as the text IniFile makes of them, so differences between the raw files that
    // IniFile drops on loading do not matter.
    installed.setValue("Settings", "Starts", 1);
    EXPECT_EQ(settings.toText(), installed.toText());

    // the Fonts folder holds the program's fonts, named after their families, and they are
    // the fonts the lists offer first
    int listed = 0;
    // Only fonts whose files exist on this machine are counted, so the expected number follows the
    // platform. The lower limit of 18 further down keeps the test from passing on a machine where
    // hardly a font was found.
    for (const auto& [family, path] : InstalledFontList())
        if (QFileInfo::exists(path)) {
            ++listed;
            // The copy is named after the family and keeps only the suffix of the source, in lower
            // case: a family "Abc" from "x1.TTF" must be listed as "Abc.ttf".
            EXPECT_TRUE(s.fonts.FontFiles.contains(family + "." + QFileInfo(path).suffix().toLower())) << family.toStdString();
        }
    EXPECT_GE(listed, 18);
    EXPECT_EQ(s.fonts.FontFiles.size(), listed);
    // An index counted from zero: with 18 files listed it is 17.
    EXPECT_EQ(s.fonts.LastFontFileIndex, listed - 1);
    EXPECT_GE(s.fonts.ProgramFamilies.size(), 18);
    // Only the head of the list is compared, since other fonts may follow the program's own.
    EXPECT_EQ(s.form.items(Ctl::FontsCombo).mid(0, s.fonts.ProgramFamilies.size()), s.fonts.ProgramFamilies);
    // the default project was applied
    EXPECT_EQ(s.form.value(Ctl::DensityBar), 55);
    EXPECT_EQ(s.form.text(Ctl::ProjectPanel), "Default");

    // the temporary folder is private
    EXPECT_EQ(QFileInfo(f.TempFolder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    // A second start is no first start: what the user removed stays removed.
    const QString removed = f.Fonts() + "/" + s.fonts.FontFiles.first();
    ASSERT_TRUE(QFile::remove(removed));
    ScriptedHost host2;
    // A new session over the same folders stands for the next start. It has a host of its own, so
    // the messages checked at the end are those of the second start alone.
    Session again(host2, f);
    SetUpSession(again);
    ASSERT_TRUE(StartUpDataAndSettings(again));
    EXPECT_FALSE(QFileInfo::exists(removed));
    EXPECT_EQ(again.prefs.Starts, 2);
    // One less than at the first start: the removed font is neither copied again nor still listed.
    EXPECT_EQ(again.fonts.FontFiles.size(), listed - 1);
    EXPECT_TRUE(host2.messages.isEmpty());
}

TEST(Settings, AnUpdatedProgramBringsItsNewLanguageTextsAndKeepsAUsersOwn)
{
    TestSession t;
    Session& s = t.s();
    const QString installed = t.dir.path() + "/installed";
    ASSERT_TRUE(QDir().mkpath(installed + "/languages"));
    // Points the session at a small installation made by the test, so that the test decides both
    // the text and the age of the shipped language file.
    s.folders.InstalledData = installed;
    ASSERT_TRUE(QDir().mkpath(s.folders.Languages()));
    // The assertions need a function that returns nothing, and a failure in here leaves only the
    // lambda, not the whole test.
    auto write = [](const QString& path, const QByteArray& text, const QDateTime& modified) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.flush(); // written before the time is set, or closing would set it again
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // Taken once, so that the ages have a fixed order: the old copy is 30 days old, the shipped
    // file one day, and the later edit is from now. The copy is thus first older and then newer
    // than the shipped file.
    const QDateTime now = QDateTime::currentDateTime();
    const QString shipped = installed + "/languages/English.lan";
    const QString copy = s.folders.Languages() + "/English.lan";
    write(shipped, "[Interface]\n1=new\n380=Amount of lines\n", now.addDays(-1));
    write(copy, "[Interface]\n1=old\n", now.addDays(-30));
    write(s.folders.Languages() + "/Mine.lan", "[Interface]\n1=mine\n", now.addDays(-30));

    // a copy older than the program's file is brought up to date, at any start
    ASSERT_TRUE(PrepareDataRoot(s));
    EXPECT_EQ(ReadAll(copy), QByteArray("[Interface]\n1=new\n380=Amount of lines\n"));
    // This file is as old as the outdated copy, but the installation has no file of that name, so
    // its age alone must not get it replaced or removed.
    EXPECT_EQ(ReadAll(s.folders.Languages() + "/Mine.lan"), QByteArray("[Interface]\n1=mine\n"));

    // the user's edit made after the program's file was installed is kept
    write(copy, "[Interface]\n1=edited\n", now);
    ASSERT_TRUE(PrepareDataRoot(s));
    EXPECT_EQ(ReadAll(copy), QByteArray("[Interface]\n1=edited\n"));

    // a language file the data root has lost comes back
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(PrepareDataRoot(s));
    EXPECT_TRUE(QFileInfo::exists(copy));
}

TEST(Settings, ALinkInPlaceOfTheTemporaryFolderIsNotFollowed)
{
    TestSession t;
    Session& s = t.s();
    const QString elsewhere = t.dir.path() + "/elsewhere";
    QDir().mkpath(elsewhere);
    // The link takes the very name of the temporary folder, which therefore must not exist yet. It
    // points at a real folder, so a check that merely asks whether the path is a folder would
    // accept it.
    ASSERT_TRUE(QFile::link(elsewhere, s.folders.TempFolder));
    ASSERT_TRUE(StartUpDataAndSettings(s));
    EXPECT_NE(s.folders.TempFolder, t.dir.path() + "/temp");
    EXPECT_FALSE(QFileInfo(s.folders.TempFolder).isSymLink());
    EXPECT_TRUE(QFileInfo(s.folders.TempFolder).isDir());
    // The start picked this folder in place of the one the test knows, so the test removes it
    // itself.
    QDir(s.folders.TempFolder).removeRecursively();
}

// A link planted in the temporary folder never leads the replacement text elsewhere: a
// folder that was open to others starts afresh, and a link in the private folder is replaced.
TEST(Settings, ALinkInTheTemporaryFolderIsNeverWrittenThrough)
{
    // The two rounds differ in when the link is planted: before the start in a folder open to
    // others, and after the start in a folder that is already private.
    for (const bool openFolder : {true, false}) {
        SCOPED_TRACE(openFolder ? "folder open to others" : "private folder");
        TestSession t;
        Session& s = t.s();
        const QString victim = t.writeFile("victim.txt", "not to be overwritten");
        // A copy of the path, because the start may change TempFolder and the old name is needed
        // for the comparison afterwards.
        const QString folder = s.folders.TempFolder;
        ASSERT_TRUE(QDir().mkpath(folder));
        if (openFolder) {
            ASSERT_TRUE(QFile::link(victim, folder + "/Verbolith_E.txt"));
            // The mode given to a new folder is cut down by the umask, while chmod sets it
            // exactly. Without this call the folder might not be writable by others and the case
            // would not arise.
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        }
        ASSERT_TRUE(StartUpDataAndSettings(s));
        EXPECT_EQ(QFileInfo(s.folders.TempFolder).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        EXPECT_FALSE(QFileInfo(s.folders.TempFolder).isSymLink());
        if (openFolder) {
            // the same name, a new folder: what stood in the old one is gone
            EXPECT_EQ(s.folders.TempFolder, folder);
            EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());
            // No folder moved out of the way during the start may be left lying beside the new
            // one.
            EXPECT_TRUE(QDir(t.dir.path()).entryList({"Verbolith-aside-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        } else {
            // Planted only now, at the exact path the next call writes to, so it is the writing
            // and not the start that has to deal with it.
            ASSERT_TRUE(QFile::link(victim, RecentReplacementFile(s.folders)));
        }
        ASSERT_TRUE(WriteReplacementText(RecentReplacementFile(s.folders)));
        EXPECT_EQ(ReadAll(victim), QByteArray("not to be overwritten"));
        // The size check below is not enough by itself: QFileInfo::size() follows links, and the
        // 21 bytes of the victim would also be more than zero.
        EXPECT_FALSE(QFileInfo(RecentReplacementFile(s.folders)).isSymLink());
        EXPECT_GT(QFileInfo(RecentReplacementFile(s.folders)).size(), 0);
    }
}

TEST(Settings, ADataRootThatCannotBeCreatedIsAnInstallationFault)
{
    TestSession t;
    Session& s = t.s();
    // A plain file stands where a parent folder would be needed. Creating a folder beneath it
    // fails whatever rights the test runs with, which would not hold for a folder that is merely
    // write-protected.
    const QString file = t.writeText("plain-file", "not a folder");
    s.folders.DataRoot = file + "/Verbolith";
    EXPECT_FALSE(StartUpDataAndSettings(s));
    // The spaces at the end belong to the message, as the texts are compared whole. The one-entry
    // lists also show that the message comes once.
    const QString fatal = "Fatal error: the application is not properly installed and will now terminate.     ";
    EXPECT_EQ(t.host.messages, QStringList({fatal}));

    // and a settings file that went missing from an existing data root
    TestSession u;
    // Only the folder is made, not the file. LoadSettings is called alone because
    // StartUpDataAndSettings would first seed a new data root.
    QDir().mkpath(u.s().folders.Settings());
    EXPECT_FALSE(LoadSettings(u.s()));
    EXPECT_EQ(u.host.messages, QStringList({fatal}));
}

TEST(Settings, PreferencesAreReadWithTheirDefaults)
{
    TestSession t;
    Session& s = t.s();
    // Ordinary values are mixed with awkward ones: the empty Language becomes "English", the empty
    // TextFolder becomes the Sources folder, LoadSystemFonts=abc ends as 0 and ConfirmUndo=2 as 1.
    // The project folder has no key at all and falls back to Projects.
    const QString path = WriteSettings(t, "[Settings]\n"
                                          "UseHighDPI=0\nStarts=41\nLanguage=\nShowAdmin=1\nLoadSystemFonts=abc\n"
                                          "ConfirmUndo=2\nCheckAtStart=0\nPaperType=0\nEducational=1\nNoColours=1\n"
                                          "ActualFont=5\nSaveAtExit=0\nSaveToolTips=0\nAnimateWords=1\nCopyMask=0\n"
                                          "UseVisualStyles=0\nVisualStyle=Carbon\nRawLayoutPassphrase=my own words\n"
                                          "[Admin]\nShowLog=1\nImAnAdmin=1\n"
                                          "[Folders]\nSaveFolder=/x/save\nTextFolder=\n");
    ASSERT_TRUE(LoadSettings(s));
    const struct {
        Ctl control;
        int expected;
    } controls[] = {
        {Ctl::SWHighDPI, 0}, {Ctl::SWSysfonts, 0}, {Ctl::SWConfirmUndo, 1}, {Ctl::SWUpdate, 0},
        {Ctl::SWDataType, 0}, {Ctl::SWEducat, 1}, {Ctl::SWNoCols, 1}, {Ctl::SWExitSave, 0},
        {Ctl::SWShowTips, 0}, {Ctl::SWAnimate, 1}, {Ctl::CBCopy, 0},
    };
    for (const auto& c : controls)
        EXPECT_EQ(s.form.value(c.control), c.expected) << ControlInfo(c.control).name;
    EXPECT_EQ(s.prefs.Language, "English");
    EXPECT_TRUE(s.prefs.ShowAdmin);
    EXPECT_EQ(s.prefs.ActualFont, 5);
    EXPECT_TRUE(s.prefs.ShowLog);
    EXPECT_TRUE(s.prefs.ImAnAdmin);
    EXPECT_FALSE(s.prefs.UseVisualStyles);
    EXPECT_EQ(s.prefs.VisualStyle, "Carbon");
    EXPECT_EQ(s.prefs.RawLayoutPassphrase, "my own words");
    EXPECT_EQ(s.form.text(Ctl::MainCaption), "Verbolith Educational");
    EXPECT_EQ(s.folders.SaveFolder, "/x/save");
    EXPECT_EQ(s.folders.TextFolder, s.folders.Sources());
    EXPECT_EQ(s.form.text(Ctl::EduSaveEdit), "/x/save");
    EXPECT_EQ(s.form.text(Ctl::EduProjEdit), s.folders.Projects());
    // the start is counted in the file at once
    IniFile onDisk;
    // Read through a separate IniFile, so the check sees the disk and not the session's memory.
    // Nothing was saved explicitly: LoadSettings itself turned 41 into 42.
    ASSERT_TRUE(onDisk.load(path));
    EXPECT_EQ(onDisk.value("Settings", "Starts", ""), "42");

    // An empty and a binary settings file load with the defaults.
    QByteArray binary;
    // As 97 is odd, the first 256 steps give each byte value once, zero bytes and line ends
    // included, and then the pattern repeats. It begins 13, 110, 207, 48.
    for (int i = 0; i < 3000; ++i)
        binary.append(char((i * 97 + 13) % 256));
    for (const QByteArray& damaged : {QByteArray(), binary}) {
        TestSession u;
        WriteSettings(u, damaged);
        ASSERT_TRUE(LoadSettings(u.s()));
        for (Ctl on : {Ctl::SWHighDPI, Ctl::SWUpdate, Ctl::SWDataType, Ctl::SWExitSave, Ctl::SWShowTips, Ctl::CBCopy})
            EXPECT_TRUE(u.s().form.checked(on)) << ControlInfo(on).name;
        EXPECT_EQ(u.s().prefs.Language, "English");
        EXPECT_EQ(u.s().prefs.Starts, 1);
        EXPECT_EQ(u.s().prefs.RawLayoutPassphrase, "veoccdt5w95ovbyvo");
        EXPECT_EQ(u.s().folders.ProjectFolder, u.s().folders.Projects());
        EXPECT_TRUE(u.host.messages.isEmpty());
        // Odd content is not a reason to set the file aside; at this size it is simply read, with
        // nothing usable found in it.
        EXPECT_FALSE(QFileInfo::exists(u.s().folders.SettingsFile() + ".damaged"));
    }
}

TEST(Settings, AFileThatCannotBeReadWhollyIsKeptAndNeverWrittenOver)
{
    // A user's file of 19 keys, and what spoils it.
    const QByteArray keys = "[Settings]\nUseHighDPI=0\nStarts=41\nShowAdmin=1\nConfirmUndo=1\nCheckAtStart=0\n"
                            "PaperType=0\nEducational=1\nNoColours=1\nActualFont=5\nSaveToolTips=0\nAnimateWords=1\n"
                            "CopyMask=0\nUseVisualStyles=0\nVisualStyle=Carbon\n[Admin]\nShowLog=1\nImAnAdmin=1\n"
                            "[Folders]\nSaveFolder=/x/save\nTextFolder=/x/texts\n";
    // One single line takes the file over the size limit. It stands after the user's keys and can
    // be shortened, so those keys survive.
    const QByteArray longLine = "[Files]\nTextFile1=" + QByteArray(IniFile::MaxFileSize + 10, 'x') + "\n";
    QByteArray manyLines;
    // Here the limit is passed by many short lines, none of which could be shortened to help. The
    // loop ends with the first line that takes the text above MaxFileSize.
    while (manyLines.size() <= IniFile::MaxFileSize)
        manyLines += "; a comment that takes room\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool keysRead;  // the user's keys are used (else the defaults)
        QString message;
    };
    const Case cases[] = {
        {"a line longer than the whole-file limit", keys + longLine, true,
         "Some lines of the settings file were too long and have been shortened. The file as it was is kept as "},
        {"more text than the reader takes", keys + manyLines, false,
         "The settings file could not be read. It was kept as "},
    };
    for (const Case& c : cases) {
        TestSession t;
        Session& s = t.s();
        const QString path = WriteSettings(t, c.bytes);
        ASSERT_TRUE(LoadSettings(s)) << c.name;

        // the file as it was stays, and the user hears of it once
        EXPECT_EQ(ReadAll(path + ".damaged"), c.bytes) << c.name;
        // Stops the test here unless there is exactly one message, since the next check reads
        // entry 0.
        ASSERT_EQ(t.host.messages.size(), 1) << c.name;
        EXPECT_EQ(t.host.messages[0], c.message + QDir::toNativeSeparators(path + ".damaged") + (c.keysRead ? "." : ", and the program starts with the default settings."))
            << c.name;
        EXPECT_EQ(s.prefs.VisualStyle, c.keysRead ? "Carbon" : "Sky") << c.name;
        EXPECT_EQ(s.prefs.Starts, c.keysRead ? 42 : 1) << c.name;
        EXPECT_EQ(s.folders.TextFolder, c.keysRead ? "/x/texts" : s.folders.Sources()) << c.name;

        // the settings file now holds all the keys read, counted start included
        IniFile onDisk;
        ASSERT_TRUE(onDisk.load(path)) << c.name;
        // The shortened line is what was written back, so reading the new file cuts nothing and
        // raises no second warning.
        EXPECT_EQ(onDisk.cutLines(), 0) << c.name;
        EXPECT_EQ(onDisk.keys("Settings").size(), c.keysRead ? 14 : 18) << c.name;
        EXPECT_EQ(onDisk.value("Settings", "Starts", ""), c.keysRead ? "42" : "1") << c.name;
        EXPECT_EQ(onDisk.value("Folders", "SaveFolder", ""), c.keysRead ? "/x/save" : "") << c.name;
        // The limit applies to the line as a whole. The key with its equals sign, "TextFile1=",
        // takes 10 characters, which leaves MaxLineLength - 10 for the value.
        EXPECT_EQ(onDisk.value("Files", "TextFile1", "").size(), c.keysRead ? IniFile::MaxLineLength - 10 : 0) << c.name;

        // the next start reads it without a word
        ScriptedHost nextHost;
        // The folders are derived afresh from the directory, because loading has already changed
        // the save and text folders of the first session. Both sessions still reach the same
        // settings file.
        Session next(nextHost, Folders::under(t.dir.path()));
        SetUpSession(next);
        ASSERT_TRUE(LoadSettings(next)) << c.name;
        EXPECT_TRUE(nextHost.messages.isEmpty()) << c.name;
        EXPECT_EQ(next.prefs.Starts, c.keysRead ? 43 : 2) << c.name;
        EXPECT_EQ(ReadAll(path + ".damaged"), c.bytes) << c.name;
    }
}

TEST(Settings, AFileThatCanBeNeitherReadNorKeptIsLeftAlone)
{
    TestSession t;
    Session& s = t.s();
    QByteArray text = "[Settings]\nStarts=7\nVisualStyle=Carbon\n";
    while (text.size() <= IniFile::MaxFileSize)
        text += "; a comment that takes room\n";
    const QString path = WriteSettings(t, text);
    // The inner folder is what blocks the name: a folder with something in it can be neither
    // deleted by a plain remove nor replaced by a file.
    QDir().mkpath(path + ".damaged/in-the-way"); // a folder that cannot be removed
    ASSERT_TRUE(LoadSettings(s));
    EXPECT_EQ(t.host.messages.size(), 1);
    // Both ways of writing are tried, a single value and the whole set of preferences. The file
    // must stay the same byte for byte, so even the counted start does not show: Starts is still
    // 7.
    s.storeSetting("Settings", "Starts", "1");
    SaveSettings(s);
    EXPECT_EQ(ReadAll(path), text);
}

TEST(Settings, SaveAtExitWritesThePreferencesOrNothing)
{
    TestSession t;
    Session& s = t.s();
    const QString path = WriteSettings(t, "[Settings]\nStarts=3\n[Files]\nTextFile1=/texts/a.txt\n[Custom]\nMine=1\n");
    ASSERT_TRUE(LoadSettings(s));
    s.form.setChecked(Ctl::SWSysfonts, true);
    s.form.setChecked(Ctl::CBCopy, false);
    s.form.setValue(Ctl::FontsCombo, 6);
    // The entries have to be there before the value, which is an index into them: 2 selects
    // "Carbon", and that name is what gets saved.
    s.form.setItems(Ctl::StyleCombo, {"Windows", "Sky", "Carbon"});
    s.form.setValue(Ctl::StyleCombo, 2);
    SaveSettings(s);
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // The order counts as well. Starts stood in the file already and stays in front, and the keys
    // that were missing follow it.
    EXPECT_EQ(ini.keys("Settings"), QStringList({"Starts", "Language", "LoadSystemFonts", "ConfirmUndo", "Educational",
                                                 "NoColours", "ShowAdmin", "PaperType", "ActualFont", "ActualFontName", "CheckAtStart",
                                                 "SaveAtExit", "SaveToolTips", "AnimateWords", "CopyMask", "UseHighDPI",
                                                 "VisualStyle"}));
    EXPECT_EQ(ini.value("Settings", "Starts", ""), "4");
    EXPECT_EQ(ini.value("Settings", "LoadSystemFonts", ""), "1");
    EXPECT_EQ(ini.value("Settings", "CopyMask", ""), "0");
    EXPECT_EQ(ini.value("Settings", "ActualFont", ""), "6");
    EXPECT_EQ(ini.value("Settings", "VisualStyle", ""), "Carbon");
    EXPECT_EQ(ini.value("Files", "TextFile1", ""), "/texts/a.txt");
    // Saving changes keys within the loaded file and does not build a new one, so sections that
    // have nothing to do with the preferences come through.
    EXPECT_EQ(ini.value("Custom", "Mine", ""), "1");

    // "Save at exit" switched off: the old preferences stay, the switch included
    const QByteArray before = ReadAll(path);
    s.form.setChecked(Ctl::SWExitSave, false);
    // A second change, so that there would be something to write if the switch were ignored.
    s.form.setChecked(Ctl::SWSysfonts, false);
    SaveSettings(s);
    EXPECT_EQ(ReadAll(path), before);
}

// A run that changes nothing leaves the settings file alone: no rewrite, the old time.
TEST(Settings, UnchangedSettingsAreNotWrittenAgain)
{
    TestSession t;
    Session& s = t.s();
    const QString path = WriteSettings(t, "[Settings]\nStarts=3\n");
    ASSERT_TRUE(LoadSettings(s)); // writes Starts=4 at once
    SaveSettings(s);               // the preferences once
    const QByteArray written = ReadAll(path);
    // A whole second far in the past: file systems that store coarse times keep it exactly, and no
    // write during the test can produce it by chance. UTC makes the comparison independent of the
    // local time zone.
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    auto setOld = [&] {
        QFile f(path);
        // ReadWrite keeps the content, whereas WriteOnly would empty the file before its time is
        // set.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    };
    setOld();
    SaveSettings(s);
    // The file already holds this value, as loading counted 3 up to 4, so storing it again must
    // not touch the file.
    s.storeSetting("Settings", "Starts", "4");
    EXPECT_EQ(QFileInfo(path).lastModified().toUTC(), old);
    EXPECT_EQ(ReadAll(path), written);

    // a changed value is written
    s.storeSetting("Settings", "Starts", "5");
    EXPECT_NE(QFileInfo(path).lastModified().toUTC(), old);
    EXPECT_TRUE(ReadAll(path).contains("Starts=5\n"));
}

TEST(Settings, MorphSourcesThatNoLongerExistAreForgotten)
{
    TestSession t;
    Session& s = t.s();
    const QString kept = t.writeText("poem.txt", "a\nb\n");
    // Four cases in one file: a source that exists, one that is gone, an empty entry, and a number
    // beyond those the program reads.
    const QString path = WriteSettings(t, "[Files]\nMorphFile1=" + kept.toUtf8() + "\nMorphFile2=" + t.dir.path().toUtf8()
                                              + "/gone.txt\nMorphFile3=\nMorphFile9=/not/read\n");
    ASSERT_TRUE(LoadSettings(s));
    RestoreMorphFiles(s);
    EXPECT_EQ(s.prefs.MorphFiles, QStringList({kept}));
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // The missing and the empty entry are gone from the file too, not just from the list in
    // memory. MorphFile9 stays although its path does not exist, because it is not looked at.
    EXPECT_EQ(ini.keys("Files"), QStringList({"MorphFile1", "MorphFile9"}));
}

TEST(Settings, NarrowedFontListsOfferTheProgramsFontsAndTheCommonNames)
{
    TestSession t;
    Session& s = t.s();
    QSet<QString> allowed;
    // Collected in lower case, because the names from the different sources may differ in case.
    for (const QString& n : BuiltInFontNames())
        allowed.insert(n.toLower());
    for (const QString& f : s.fonts.ProgramFamilies)
        allowed.insert(f.toLower());
    QString other; // a font of the platform that is neither
    for (const QString& f : s.fonts.SystemFontNames)
        if (!allowed.contains(f.toLower()))
            other = f;

    NarrowFontLists(s);
    const QStringList offered = s.form.items(Ctl::FontsCombo);
    EXPECT_EQ(s.form.items(Ctl::FontsSelBox), offered);
    EXPECT_TRUE(SortedCaseBlind(offered));
    for (const QString& f : offered)
        EXPECT_TRUE(allowed.contains(f.toLower())) << f.toStdString();
    // The program's own families must all be offered. For the common names the loop above only
    // shows that they are permitted, since a platform may lack some of them.
    for (const QString& f : s.fonts.ProgramFamilies)
        EXPECT_TRUE(offered.contains(f)) << f.toStdString();
    // The bar holds a number of fonts and the list an index: with 20 fonts offered their maxima
    // are 20 and 19.
    EXPECT_EQ(s.form.maximum(Ctl::FontBar), offered.size());
    EXPECT_EQ(s.form.maximum(Ctl::FontsCombo), offered.size() - 1);

    if (other.isEmpty())
        GTEST_SKIP() << "the platform has no font besides the program's";
    EXPECT_FALSE(offered.contains(other));
    // A new session, as the lists of the first are already narrowed. The switch has to be on
    // before the call, which reads it while it builds the lists.
    TestSession u;
    u.s().form.setChecked(Ctl::SWSysfonts, true);
    NarrowFontLists(u.s());
    EXPECT_TRUE(u.s().form.items(Ctl::FontsCombo).contains(other));
}

TEST(Settings, TheFirstShownFontIsTheSettingsNotTheDefaultProjects)
{
    TestSession t;
    Session& s = t.s();
    ASSERT_TRUE(StartUpDataAndSettings(s)); // seeds the settings file
    s.settings.setValue("Settings", "ActualFont", 4);
    // The name matches no font on purpose, so that index 4 alone can lead to the result.
    s.settings.setValue("Settings", "ActualFontName", "No Such Font"); // the index decides
    ASSERT_TRUE(s.settings.save(s.folders.SettingsFile()));
    ScriptedHost host;
    Session next(host, s.folders);
    SetUpSession(next);
    ASSERT_TRUE(StartUpDataAndSettings(next));
    // A step of its own after the start. By then the default project has been applied, and the
    // font from the settings must still win.
    FillFontListsOnFirstShow(next);
    EXPECT_EQ(next.form.value(Ctl::FontsCombo), 4);
    EXPECT_EQ(next.fonts.SelFontsList, QStringList({next.form.items(Ctl::FontsCombo)[4]}));
}

TEST(Settings, FontSelectionButtons)
{
    TestSession t;
    Session& s = t.s();
    NarrowFontLists(s);
    const QStringList offered = s.form.items(Ctl::FontsSelBox);
    ASSERT_GE(offered.size(), 18);
    FontLists& ft = s.fonts;

    s.form.setValue(Ctl::FontsCombo, 3);
    AddOrDelFont(s, FontButton::DeleteAll);
    // Deleting all does not leave the selection empty: the font currently chosen in the list,
    // number 3, remains.
    EXPECT_EQ(ft.SelFontsList, QStringList({offered[3]}));
    AddOrDelFont(s, FontButton::Delete, 0); // the last one stays
    EXPECT_EQ(ft.SelFontsList, QStringList({offered[3]}));

    s.form.setValue(Ctl::FontsSelBox, 7);
    AddOrDelFont(s, FontButton::Add);
    EXPECT_EQ(ft.SelFontsList, QStringList({offered[3], offered[7]}));
    // The indexes are kept as text in a second list, in step with the names. Each change has to
    // alter both.
    EXPECT_EQ(ft.SelIndexList, QStringList({"3", "7"}));
    // The number is a position in the selection, not a font index: 0 takes away offered[3] and
    // leaves offered[7].
    AddOrDelFont(s, FontButton::Delete, 0);
    EXPECT_EQ(ft.SelFontsList, QStringList({offered[7]}));
    EXPECT_EQ(ft.SelIndexList, QStringList({"7"}));

    s.form.setValue(Ctl::FontBar, 5);
    AddOrDelFont(s, FontButton::AddAll);
    // The bar asks for 5 more and one was selected before, which makes 6. The set of the same size
    // shows that no font was picked twice.
    EXPECT_EQ(ft.SelFontsList.size(), 6);
    EXPECT_EQ(QSet<QString>(ft.SelFontsList.begin(), ft.SelFontsList.end()).size(), 6);
    // asking for more than there are ends with every font once
    s.form.setValue(Ctl::FontBar, s.form.maximum(Ctl::FontBar));
    AddOrDelFont(s, FontButton::AddAll);
    AddOrDelFont(s, FontButton::AddAll);
    EXPECT_EQ(QSet<QString>(ft.SelFontsList.begin(), ft.SelFontsList.end()), QSet<QString>(offered.begin(), offered.end()));
    // Measured against the set and not the list, so the check also holds if a name is offered
    // twice.
    EXPECT_EQ(ft.SelFontsList.size(), QSet<QString>(offered.begin(), offered.end()).size());

    // a font chosen in the list becomes the only selected one
    s.form.setValue(Ctl::FontsCombo, 2);
    // Setting a value does not run the handler by itself, so the user's choice is played by
    // calling it.
    RunControlHandler(s, Ctl::FontsCombo);
    EXPECT_EQ(ft.SelFontsList, QStringList({offered[2]}));
    EXPECT_EQ(s.form.value(Ctl::FontsSelBox), 2);
}

TEST(Settings, SwitchesThatActAtTheNextStartSaySo)
{
    TestSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::SWSysfonts, true);
    RunControlHandler(s, Ctl::SWSysfonts);
    EXPECT_TRUE(t.host.messages.isEmpty()); // not while the program starts
    s.StartupFinished = true;
    RunControlHandler(s, Ctl::SWSysfonts);
    RunControlHandler(s, Ctl::SWHighDPI);
    // Two messages for three calls, as the one before StartupFinished was silent. The texts differ
    // only in the spaces that end the first.
    EXPECT_EQ(t.host.messages, QStringList({"You need to restart the application to take effect.     ",
                                            "You need to restart the application to take effect."}));
}

} // namespace
