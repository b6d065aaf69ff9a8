// The main window's logic that needs no window: status-bar texts, language files and their
// lists, help-tip measures, the settings groups, the keyboard table, zoom and menu actions.
#include "TestSupport.h"

#include "support/IniFile.h"
#include "shell/HelpTips.h"
#include "shell/LanguageFiles.h"
#include "shell/SettingsGroups.h"
#include "shell/ShellActions.h"
#include "shell/ShellKeys.h"
#include "shell/StatusBarTexts.h"
#include "session/ViewerZoom.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The parent folders are made first because opening a QFile for writing creates the file but not
// its folders. A file that is already there is emptied. ASSERT_TRUE leaves only this function, so
// the calling test runs on after a failure here.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(StatusBarTexts, EstimatedTimeLeft)
{
    struct Case {
        qint64 elapsed;
        int position;
        int maximum;
        const char* expected;
    };
    // The expected texts follow from elapsed time divided by the position, times the steps still
    // to go: 2000 ms over 4 steps is 500 ms each, and 1204 - 4 = 1200 steps make 600 s, shown as
    // 10:00. Position zero gives an empty text, while a finished count gives 00:00.
    const Case cases[] = {
        {5000, 0, 100, ""},            // nothing to estimate from, no division
        {1000, 1, 60, "ETA: 00:59"},   // 59 steps of one second
        {1000, 1, 61, "ETA: 01:00"},
        {2000, 4, 1204, "ETA: 10:00"}, // 500 ms a step, 1200 steps left
        {500, 10, 20, "ETA: 00:01"},   // 0.5 s rounds up
        {9000, 30, 30, "ETA: 00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EstimatedTimeText(c.elapsed, c.position, c.maximum), QString::fromLatin1(c.expected))
            << c.elapsed << " " << c.position << "/" << c.maximum;
}

TEST(StatusBarTexts, EstimateGoesToTheStatusPanelOnlyDuringARun)
{
    TestSession t;
    Session& s = t.s();
    s.setStatus(QStringLiteral("Ready"));
    s.progress = ProgressState{true, QString(), QString(), 20, 10};
    // Moving the start back by 10000 ticks makes the run look ten seconds old. At step 10 of 20
    // that leaves about ten seconds more. The check further down compares only the beginning of
    // the text, since the clock goes on between the two calls and 00:11 would be right as well.
    s.gen.PlacementStart = s.ElapsedTicks() - 10000;
    ShowEstimatedTime(s);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
    // The progress figures stay as they were, so this flag alone decides that the estimate now
    // replaces the status text.
    s.gen.RunActive = true;
    ShowEstimatedTime(s);
    EXPECT_TRUE(s.form.text(Ctl::StatusPanel).startsWith(QStringLiteral("ETA: 00:1"))) << s.form.text(Ctl::StatusPanel).toStdString();
    // With no step done the estimate is an empty text. The panel then has to keep what it showed
    // and not be blanked.
    s.progress.value = 0;
    s.setStatus(QStringLiteral("Ready"));
    ShowEstimatedTime(s);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
}

TEST(StatusBarTexts, DateAndMemoryPanels)
{
    // The seconds are dropped from the panel, not rounded into the minute. The locale is given
    // explicitly so that the month name and the order of the parts do not depend on the machine
    // that runs the test.
    const QDateTime when(QDate(2026, 3, 5), QTime(9, 7, 42));
    const QString date = DatePanelText(when, QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(date, QStringLiteral(" 5 March 2026   09:07"));
    EXPECT_EQ(DatePanelWidth(date), 137); // 21 characters x 6.5, rounded

    // A temporary folder laid out like /proc gives known figures on every machine.
    QTemporaryDir proc;
    // The second field of statm counts resident pages. With pages of 4096 bytes, 512 of them are 2
    // MB; the expectation asks the system for its page size because that differs between machines.
    WriteAll(proc.path() + QStringLiteral("/self/statm"), "90000 512 100 1 0 300 0\n");
    // 2097152 kB / 1024 = 2048 MB. MemFree is set to 1 kB so that reading the wrong line would
    // show up as 0.
    WriteAll(proc.path() + QStringLiteral("/meminfo"), "MemTotal:  16000000 kB\nMemFree: 1 kB\nMemAvailable:    2097152 kB\n");
    const MemoryUse use = ReadMemoryUse(proc.path());
    EXPECT_EQ(use.workingSetMB, int(std::lround(512.0 * sysconf(_SC_PAGESIZE) / 1048576.0)));
    EXPECT_EQ(use.availableMB, 2048);
    EXPECT_EQ(MemoryPanelText({120, 2048}), QStringLiteral(" 120 MB / 2048 MB"));

    // Files that cannot be read give zeros and no error, so the panel can always be filled.
    const MemoryUse none = ReadMemoryUse(proc.path() + QStringLiteral("/missing"));
    EXPECT_EQ(none.workingSetMB, 0);
    EXPECT_EQ(none.availableMB, 0);
    // Without a folder the function has to find the real figures of the running process, whose
    // size is unknown here but not zero.
    EXPECT_GT(ReadMemoryUse().workingSetMB, 0);
}

TEST(LanguageFiles, EmptyFolderGetsTheBuiltInEnglishFile)
{
    TestSession t;
    Session& s = t.s();
    // No file exists for this language, so filling the list must write the English file, select it
    // and change the preference as well.
    s.prefs.Language = QStringLiteral("Nederlands");
    FillLanguageList(s);
    EXPECT_EQ(ReadAll(s.folders.Languages() + QStringLiteral("/English.lan")), LanguageTexts::builtInEnglishFile());
    EXPECT_EQ(s.form.items(Ctl::LangCombo), QStringList{QStringLiteral("English")});
    EXPECT_EQ(s.form.value(Ctl::LangCombo), 0);
    EXPECT_EQ(s.prefs.Language, QStringLiteral("English"));
    EXPECT_TRUE(s.log.lines().last().endsWith(QStringLiteral("Language file does not exist. Backup translation has been copied")));
}

TEST(LanguageFiles, SwitchingKeepsListsAndSelections)
{
    TestSession t;
    Session& s = t.s();
    // QFile::copy does not create the target folder, so it has to exist before the two files go
    // in.
    QDir().mkpath(s.folders.Languages());
    QFile::copy(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/languages/Nederlands.lan"),
                s.folders.Languages() + QStringLiteral("/Nederlands.lan"));
    QFile::copy(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/languages/English.lan"),
                s.folders.Languages() + QStringLiteral("/English.lan"));
    // Both selections are made before the lists are filled. The checks at the end show that
    // refilling the lists in another language leaves the chosen index alone.
    s.form.setValue(Ctl::SizeEngineCombo, 6);
    s.form.setValue(Ctl::DynamicCombo, 64);
    s.prefs.Language = QStringLiteral("Nederlands");
    // The three calls build on each other: this one lists the files and selects the preferred
    // language, LoadLanguage reads its texts, and FillLanguageLists puts those texts into the
    // other combo boxes. Filling before loading would leave the lists in the previous language.
    FillLanguageList(s);
    EXPECT_EQ(s.form.items(Ctl::LangCombo), (QStringList{QStringLiteral("English"), QStringLiteral("Nederlands")}));
    EXPECT_EQ(s.form.value(Ctl::LangCombo), 1);
    LoadLanguage(s);
    FillLanguageLists(s);
    EXPECT_EQ(s.mtext(Msg::Ready), QStringLiteral("Gereed"));
    // Entry 0 is the random choice, so 72 entries are effects 0 to 71. The morph list runs one
    // further, to 72.
    EXPECT_EQ(s.form.items(Ctl::DynamicCombo).size(), 72);
    EXPECT_EQ(s.form.items(Ctl::MorphPathCombo).size(), 73);
    EXPECT_EQ(s.form.items(Ctl::MaskPathCombo).size(), 7);
    EXPECT_EQ(s.form.value(Ctl::SizeEngineCombo), 6);
    EXPECT_EQ(s.form.value(Ctl::DynamicCombo), 64);
    const QStringList sizes = s.form.items(Ctl::SizeEngineCombo);
    ASSERT_EQ(sizes.size(), 9);
    // The first four entries end in the frequency text and the next four in the rank text. The
    // ninth follows neither pattern and is left out of the loop.
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(sizes[i].endsWith(s.itext(i < 4 ? Ui::Freq : Ui::Rank))) << sizes[i].toStdString();
}

TEST(LanguageFiles, EnglishEffectAndPathLists)
{
    TestSession t;
    Session& s = t.s();
    // No language is loaded before this call: a new session already holds the English texts.
    FillLanguageLists(s);
    const QStringList effects = s.form.items(Ctl::DynamicCombo);
    const QStringList morph = s.form.items(Ctl::MorphPathCombo);
    const QStringList mask = s.form.items(Ctl::MaskPathCombo);
    EXPECT_EQ(effects[0], QStringLiteral("Use a random effect"));
    // Numbers below ten get a leading space so that they line up. The number in the text equals
    // the index in the list, so inserting or moving an entry shifts the selections that are kept
    // by index.
    EXPECT_EQ(effects[1], QStringLiteral(" 1. Random - Linear"));
    EXPECT_EQ(effects[50], QStringLiteral("50. Blowing right - Rain"));
    EXPECT_EQ(effects[51], QStringLiteral("51. Vibrate"));
    EXPECT_EQ(effects[56], QStringLiteral("56. Pattern - Downward"));
    EXPECT_EQ(effects[63], QStringLiteral("63. Roundabout - Clockwise"));
    EXPECT_EQ(effects[64], QStringLiteral("64. Satellites - Linear (3D in)"));
    EXPECT_EQ(effects[71], QStringLiteral("71. Satellites - Curve (3D out)"));
    // Entries 0 to 63 are the same in both lists. From 64 on they part: satellites among the
    // effects, radar and rectangles among the morph paths.
    EXPECT_EQ(morph.mid(0, 64), effects.mid(0, 64));
    EXPECT_EQ(morph[64], QStringLiteral("64. Radar"));
    EXPECT_EQ(morph[66], QStringLiteral("66. Rectangle variant 1"));
    EXPECT_EQ(morph[72], QStringLiteral("72. Rectangle random"));
    EXPECT_EQ(mask[6], QStringLiteral(" 6. Globe"));
}

TEST(LanguageFiles, DamagedOrPartialFiles)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool english; // English comes back
    };
    // The binary case passes its length of 8 because its first byte is zero and would otherwise
    // end the literal at once. Keys without a section header do not count as texts. One known
    // section is enough for a file to be accepted, and what it lacks then stays empty instead of
    // being filled from English. Key 88 is the number of Msg::Ready.
    const Case cases[] = {
        {"Empty", QByteArray(), true},
        {"Binary", QByteArray("\x00\xff\xfe\x01\x02[\x00]", 8).repeated(500), true},
        {"NoSections", QByteArray("1=Hallo\n2=Wereld\n"), true},
        {"OnlyMessages", QByteArray("[interactions]\n88=Klaar\n"), false},
    };
    for (const Case& c : cases) {
        // Each case gets its own session, so texts and preferences from one file cannot hide a
        // failure in the next.
        TestSession t;
        Session& s = t.s();
        WriteAll(s.folders.Languages() + QLatin1Char('/') + QLatin1String(c.name) + QStringLiteral(".lan"), c.bytes);
        s.prefs.Language = QLatin1String(c.name);
        FillLanguageList(s);
        LoadLanguage(s);
        FillLanguageLists(s);
        // The number of entries does not depend on the texts, so indexes kept from earlier stay
        // within the list even when the file is damaged.
        EXPECT_EQ(s.form.items(Ctl::DynamicCombo).size(), 72) << c.name;
        if (c.english) {
            EXPECT_EQ(s.itext(Ui::Start), QStringLiteral("Start")) << c.name;
            // The fallback also changes the preference, so the setting names the language that is
            // really shown.
            EXPECT_EQ(s.prefs.Language, QStringLiteral("English")) << c.name;
        } else {
            EXPECT_EQ(s.itext(Ui::Start), QString()) << c.name;      // captions empty
            EXPECT_EQ(s.mtext(Msg::Ready), QStringLiteral("Klaar")); // messages translated
            EXPECT_EQ(s.prefs.Language, QLatin1String(c.name));
        }
    }
    // A language named in the settings whose file is gone: English, nothing selected.
    TestSession t;
    Session& s = t.s();
    s.prefs.Language = QStringLiteral("Klingon");
    FillLanguageList(s);
    EXPECT_EQ(s.form.value(Ctl::LangCombo), 0); // English.lan was written and is selected after the fallback
    LoadLanguage(s);
    EXPECT_EQ(s.itext(Ui::Start), QStringLiteral("Start"));
}

TEST(LanguageFiles, OverlongTextsAreCut)
{
    IniFile ini;
    // Key 204 is the number of Ui::Start. Its 50000 characters exceed the limit, and the text must
    // be cut to exactly MaxTextLength, not rejected.
    ini.parse(QStringLiteral("[Interface]\n204=") + QString(50000, QLatin1Char('x')) + QLatin1Char('\n'));
    LanguageTexts lang;
    lang.loadFrom(ini);
    EXPECT_EQ(lang.interface(Ui::Start).size(), LanguageTexts::MaxTextLength);
}

TEST(HelpTips, WindowMeasuresAndPage)
{
    // The widths go up in steps, and the limits 250 and 500 still belong to the narrower step. The
    // pairs on either side of each limit catch a comparison that is off by one.
    EXPECT_EQ(HelpTextWidth(250), 300);
    EXPECT_EQ(HelpTextWidth(251), 400);
    EXPECT_EQ(HelpTextWidth(500), 400);
    EXPECT_EQ(HelpTextWidth(501), 500);
    EXPECT_EQ(HelpExtraLines(QStringLiteral("<ul><li>a</li></ul>")), 4);
    EXPECT_EQ(HelpExtraLines(QStringLiteral("plain")), 2);
    EXPECT_EQ(HelpClientHeight(1, 2, 10.0), 100); // a short text still gets 100 pixels
    // The height is the sum of both line counts times the line height: (10 + 4) x 20 = 280. The
    // call before it would come to 30 and is raised to the minimum.
    EXPECT_EQ(HelpClientHeight(10, 4, 20.0), 280);

    // The text goes into the page as HTML, so its own tags must come through unescaped.
    const QString plain = HelpPage(QStringLiteral("<b>Hi</b>"), true, 1.0);
    EXPECT_TRUE(plain.contains(QStringLiteral("<body bgColor=#FAFAFA>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<font size=2 color=#000000 face=\"Trebuchet MS,Helvetica,sans-serif\"><b>Hi</b></font>")));
    const QString scaled = HelpPage(QStringLiteral("x"), false, 1.5);
    EXPECT_TRUE(scaled.contains(QStringLiteral("<span style='FONT-SIZE: 12pt;'>x</span>")));

    // The window is placed 24 pixels right of and below the given point, times the scale: 100 + 24
    // = 124, and at scale 2 it is 100 + 48 = 148. In the second call 824 + 300 exceeds 1000, so
    // the window moves to the left of the point, at 800 - 300 = 500, while the vertical offset
    // stays.
    EXPECT_EQ(HelpWindowPosition({100, 50}, 300, 1000, 1.0), QPoint(124, 74));
    EXPECT_EQ(HelpWindowPosition({800, 50}, 300, 1000, 1.0), QPoint(500, 74)); // would pass the right edge
    EXPECT_EQ(HelpWindowPosition({100, 50}, 300, 1000, 2.0), QPoint(148, 98));
}

TEST(HelpTips, ElementsAndTheirTexts)
{
    struct Case {
        const char* element;
        const char* tab;
        int key;
    };
    // The same help button leads to different texts depending on the open tab, which is why the
    // tab is part of the question. Key 0 means that there is no text.
    const Case cases[] = {
        {"BendTextGroup", "", 1},   {"VideoSizeGroup", "", 25},  {"MainHelpBtn", "TabMask", 26},
        {"TabHelpBtn", "TabViewer", 27}, {"TabHelpBtn", "TabMask", 28}, {"TabHelpBtn", "TabMorph", 31},
        {"TabHelpBtn", "TabLog", 0}, {"EduCustomGroup", "", 40}, {"StartBtn", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InformationKey(QLatin1String(c.element), QLatin1String(c.tab)), c.key) << c.element << " " << c.tab;
    TestSession t;
    for (int key = 1; key <= 40; ++key)
        EXPECT_FALSE(t.s().lang.information(key).isEmpty()) << key;
    // An element with key 0 gives an empty text and not the text of some other key.
    EXPECT_EQ(ShowInformation(t.s(), QStringLiteral("TabHelpBtn"), QStringLiteral("TabLog")), QString());
}

TEST(SettingsGroups, OpenersPanelsAndCaptions)
{
    EXPECT_EQ(GroupForOpener(QStringLiteral("ShapeBtn"))->index, 0);
    EXPECT_EQ(GroupForOpener(QStringLiteral("PrefsBtn"))->index, 10);
    // A button that opens no group gives a null pointer, so callers have to check before they use
    // the result.
    EXPECT_EQ(GroupForOpener(QStringLiteral("StartBtn")), nullptr);
    const SettingsGroup& video = *GroupForOpener(QStringLiteral("VideoBtn"));
    EXPECT_EQ(FloatingCaption(video, QStringLiteral("&Animation"), QStringLiteral("Text Animations and Recording")),
              QStringLiteral("Text Animations and Recording"));
    // Neither the & that marks a shortcut key nor the trailing space of the longer title may
    // appear in the caption.
    EXPECT_EQ(FloatingCaption(*GroupForOpener(QStringLiteral("ColorBtn")), QStringLiteral("&Colours"), QStringLiteral("Colours ")),
              QStringLiteral("Colours"));
}

TEST(ShellKeys, KeyboardTable)
{
    using A = KeyAction;
    struct Case {
        int key;
        KeyModifiers mods;
        ShellTab tab;
        bool editPanel;
        QList<KeyAction> expected;
    };
    // The three flags stand for Shift, Ctrl and Alt in that order, as the Shift and Alt rows below
    // show.
    const KeyModifiers ctrl{false, true, false};
    // The lists are compared in order, so the order of the actions counts as well. Undo depends on
    // the tab, while open, print and save are each tried on one tab only. Alt shows the fact box
    // only with the edit panel open; in every other row the box is hidden as the last action.
    const Case cases[] = {
        {Qt::Key_Z, ctrl, ShellTab::Mask, false, {A::MaskUndo, A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_Z, ctrl, ShellTab::Viewer, false, {A::ViewerUndo, A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_Z, ctrl, ShellTab::Other, false, {A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_Z, {true, true, false}, ShellTab::Mask, false, {A::HideFactBox}}, // Ctrl+Shift+Z does nothing
        {Qt::Key_Shift, {true, false, false}, ShellTab::Other, false, {A::Eraser, A::HideFactBox}},
        {Qt::Key_O, ctrl, ShellTab::Other, false, {A::OpenPicture, A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_P, ctrl, ShellTab::Viewer, false, {A::PrintPicture, A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_S, ctrl, ShellTab::Mask, false, {A::SavePicture, A::CtrlSelecting, A::HideFactBox}},
        {Qt::Key_Alt, {false, false, true}, ShellTab::Viewer, true, {A::ShowFactBox}},
        {Qt::Key_Alt, {false, false, true}, ShellTab::Viewer, false, {A::HideFactBox}},
        {Qt::Key_A, {}, ShellTab::Viewer, true, {A::HideFactBox}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyDownActions(c.key, c.mods, c.tab, c.editPanel), c.expected) << c.key;
}

TEST(ViewerZoom, FitOneAndTwo)
{
    TestSession t;
    Session& s = t.s();
    // The width needs 500 / 1000 = 0.5 and the height would allow 500 / 400 = 1.25. The smaller
    // factor wins, so that the whole picture fits, and the bar shows it as 50 percent.
    s.canvas.ResultBitmap = QImage(1000, 400, QImage::Format_RGB32);
    s.ViewerClientWidth = 500;
    s.ViewerClientHeight = 500;
    SetZoom(s);
    EXPECT_FLOAT_EQ(s.FitZoom, 0.5f);
    EXPECT_EQ(s.form.value(Ctl::ZoomBar), 50);
    EXPECT_EQ(s.form.text(Ctl::ZoomLbl), QStringLiteral("50%"));
    // The form receives the picture at full size; zooming does not resample it.
    EXPECT_EQ(s.form.image(Ctl::Viewer).size(), QSize(1000, 400));
    ViewerZoom(s, ZoomSender::TwoX);
    EXPECT_EQ(s.form.text(Ctl::ZoomLbl), QStringLiteral("200%"));
    ViewerZoom(s, ZoomSender::OneX);
    EXPECT_EQ(s.form.value(Ctl::ZoomBar), 100);
    // Coming back to 50 after two other zooms shows that they did not lose the fitting factor.
    ViewerZoom(s, ZoomSender::Fit);
    EXPECT_EQ(s.form.value(Ctl::ZoomBar), 50);
}

TEST(ShellActions, VersionLogFoldersAndManual)
{
    // The last of the four numbers is the build and is split off from the version.
    EXPECT_EQ(VersionText(QStringLiteral("6.0.19.7")), QStringLiteral("v6.0.19 build 7"));

    TestSession t;
    Session& s = t.s();
    s.LogActivity(QStringLiteral("first"));
    s.LogActivity(QStringLiteral("second"));
    const QString log = SaveLogToDesktop(s, false);
    EXPECT_TRUE(log.endsWith(QStringLiteral("/desktop/Verbolith.log")));
    const QList<QByteArray> lines = ReadAll(log).split('\n');
    // Two entries make three pieces, because the text after the last line break counts as an empty
    // one.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith("second"));
    EXPECT_TRUE(SaveLogToDesktop(s, true).endsWith(QStringLiteral("Verbolith.csv")));

    // A desktop that cannot be written: the save message, no file claimed.
    s.folders.Desktop = QStringLiteral("/proc/verbolith-no-desktop");
    // Nobody can create a folder under /proc, not even root, so this save fails whatever rights
    // the test runs with.
    EXPECT_EQ(SaveLogToDesktop(s, false), QString());
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::ErrorInSavingTheFile)));

    QDir().mkpath(s.folders.Masks());
    OpenWinFolders(s, FolderItem::Masks);
    EXPECT_EQ(t.host.opened.last(), s.folders.Masks());
    s.folders.ProjectFolder = t.dir.path() + QStringLiteral("/gone");
    // The count is taken first so that the check proves exactly one new message, not an old one
    // that happens to match.
    const int shown = int(t.host.messages.size());
    OpenWinFolders(s, FolderItem::Projects);
    ASSERT_EQ(t.host.messages.size(), shown + 1);
    EXPECT_EQ(t.host.messages.last(), QStringLiteral("Warning: the selected folder: \n\"%1\"\ndoes not exist. Please check your settings.")
                                          .arg(s.folders.ProjectFolder));

    ShowHelp(s); // the installed manual
    EXPECT_TRUE(t.host.opened.last().endsWith(QStringLiteral("manual/Verbolith Pro Manual.pdf")));
    t.host.openResult = false; // no program opens it: the user is told where it is
    ShowHelp(s);
    EXPECT_TRUE(t.host.messages.last().endsWith(QStringLiteral("manual/Verbolith Pro Manual.pdf")));
    t.host.openResult = true;
    // Opening works again at this point, so the message that follows can only come from the
    // missing manual. It differs from the one for a manual that no program opens.
    s.folders.InstalledData = t.dir.path() + QStringLiteral("/nothing");
    ShowHelp(s);
    EXPECT_EQ(t.host.messages.last(), s.mtext(Msg::WarningTheManualCouldNot));
}
