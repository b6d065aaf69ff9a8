// The educational mode in the window: entering it from the preference and at start, the
// reduced menu and the pupils' panel, "Surprise!", and leaving it with the exit password.
#include "shell/ProgramStart.h"
#include "FloatingWindow.h"
#include "FormBinder.h"
#include "GuiHost.h"
#include "MainWindow.h"
#include "PopupWindow.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "shell/ExitPassword.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A program start in `folder`; dialogs are answered by a script.
struct EduProgram {
    // Declared in the order they depend on each other. Destruction runs the other way, so the
    // window goes before the session it was built on, and the host before the script it points to.
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

    // The folder belongs to the caller and outlives the program, so a second EduProgram on the
    // same folder starts with the settings and the password file the first one left.
    explicit EduProgram(const QString& folder)
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(folder));
        SetUpSession(*session);
        session->seed(99);
        window = std::make_unique<MainWindow>(*session, host);
        // Kept for the test to check, as ASSERT macros cannot be used in a constructor.
        ok = window->FormCreate();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    ~EduProgram()
    {
        // Closing comes before the members are destroyed, while the session and the host still
        // exist for whatever the window does on closing.
        if (window)
            window->close();
    }
    Session& s() { return *session; }
    template <typename T>
    T* find(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    // The names of the menus the menu bar shows.
    QStringList shownMenus() const
    {
        // The names keep the order of the menu bar, and the tests compare whole lists, so a menu
        // in another place fails as well as a missing one.
        QStringList names;
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible() && a->menu())
                names << a->menu()->objectName();
        return names;
    }
    // Every item a user can reach through the shown menus.
    QStringList reachableItems() const
    {
        QStringList names;
        // A std::function, because the walk calls itself for submenus. A hidden entry is left out
        // together with all that lies under it.
        std::function<void(QMenu*)> walk = [&](QMenu* m) {
            for (QAction* a : m->actions()) {
                if (!a->isVisible())
                    continue;
                // An entry without an object name adds an empty string, which does not disturb the
                // contains() checks.
                names << a->objectName();
                if (a->menu())
                    walk(a->menu());
            }
        };
        // Starts from the shown menus only: an item that is itself visible but sits in a hidden
        // menu does not count as reachable.
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible() && a->menu())
                walk(a->menu());
        return names;
    }
    void typeIn(QLineEdit* edit, const QString& text)
    {
        // Clears what an earlier attempt may have left, so that the field holds exactly `text`
        // when Return is pressed.
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    bool ok = false;
};

// In the order of the menu bar, since the list is compared as a whole.
const QStringList kEduMenus{"EduFilesMenu", "EduMasksMenu", "EduProjectsMenu", "EduFoldersMenu", "EduToolsMenu"};

// The full picture of the mode, used after entering it, after a refused exit and after a new
// start. It uses EXPECT throughout, so one wrong detail does not hide the others. The captions are
// English, so the program must be running in that language.
void ExpectEducational(EduProgram& p)
{
    MainWindow* w = p.window.get();
    EXPECT_TRUE(w->educational());
    EXPECT_TRUE(w->EduTab->isVisible());
    EXPECT_FALSE(w->NormalPanel->isVisible());
    // A hidden tab stays in the tab widget and keeps its index, so visibility has to be asked for;
    // indexOf alone would still find it.
    EXPECT_FALSE(w->PageControl2->isTabVisible(w->PageControl2->indexOf(w->TabTekst)));
    EXPECT_EQ(w->StartBtn->text(), QStringLiteral("Create my 'word cloud'"));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Verbolith Educational"))) << w->windowTitle().toStdString();
    EXPECT_EQ(w->EduPageControl->currentIndex(), 0);
    EXPECT_EQ(p.shownMenus(), kEduMenus);
    const QStringList items = p.reachableItems();
    EXPECT_TRUE(items.contains("ExitEduItem"));
    for (const char* hidden : {"PrefsBtn", "EduMgtBtn", "SuperBtn", "SaveRawItem", "NewExclusionItem"})
        EXPECT_FALSE(items.contains(hidden)) << hidden;
    // Form5 is the window PrefsBtn opens. It must be gone even when the mode was switched on from
    // inside it.
    EXPECT_FALSE(w->Form5->isVisible());
    EXPECT_EQ(w->MultiMask->count(), p.s().masks.MaskFiles.size());
    // The equality above would also hold with no masks at all; this rules that out.
    EXPECT_GT(w->MultiMask->count(), 5);
    // A list without a current row returns -1.
    EXPECT_GE(w->MultiMask->currentRow(), 0);
}

} // namespace

// Follows one program through the whole cycle: switching on without a password, a refused new
// password, an accepted one, a failed exit and a successful one. The steps build on each other, so
// their order cannot be changed.
TEST(EducationalMode, PreferenceEntersAndThePasswordLeaves)
{
    QTemporaryDir dir;
    EduProgram p(dir.path());
    ASSERT_TRUE(p.ok);
    Session& s = p.s();
    MainWindow* w = p.window.get();
    PopupWindow* popup = w->Form4;
    EXPECT_FALSE(w->educational());
    EXPECT_FALSE(w->EduTab->isVisible());
    EXPECT_TRUE(p.find<QAction>("EduMgtBtn")->isEnabled());

    // The administrator switches the mode on in the preferences; there is no password yet, so
    // the mode waits until one is set.
    p.find<QAction>("PrefsBtn")->trigger();
    ASSERT_TRUE(w->Form5->isVisible());
    auto* educat = qobject_cast<QCheckBox*>(w->binder->widgetFor(Ctl::SWEducat));
    ASSERT_TRUE(educat && educat->isEnabled());
    educat->click();
    EXPECT_FALSE(w->educational());
    // The switch has gone back to off although it was clicked. The second click further down
    // relies on this: on a switch still checked it would turn the mode off instead of asking
    // again.
    EXPECT_FALSE(s.form.checked(Ctl::SWEducat));
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->NewPassPanel->isVisible());
    EXPECT_EQ(popup->windowTitle(), s.mtext(Msg::PleaseSetTheExitPassword));
    // There is no old password yet, so there is nothing to enter here.
    EXPECT_FALSE(popup->OldEdit->isEnabled());
    QTest::keyClicks(popup->NewEdit, "class 7");
    QTest::keyClicks(popup->ConfirmEdit, "class 7");
    popup->OKPassBtn->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(p.script.messages.last().startsWith(s.mtext(Msg::TheNewPasswordContainsInvalid))); // a blank
    EXPECT_FALSE(ReadExitPassword(s.folders).record);
    EXPECT_FALSE(w->educational());
    educat->click();
    ASSERT_TRUE(popup->NewPassPanel->isVisible());
    // NewEdit is not cleared first, so the popup must reopen with it empty: a "class 7" left
    // behind would give "class 7class7b", which differs from the confirmation.
    QTest::keyClicks(popup->NewEdit, "class7b");
    p.typeIn(popup->ConfirmEdit, "class7b"); // Enter in a field is OK
    EXPECT_TRUE(p.script.messages.last().startsWith(s.mtext(Msg::TheNewPasswordHasSuccessfully)));
    EXPECT_TRUE(ReadExitPassword(s.folders).record);
    // No further click on the switch is needed: accepting the password completes the entry that
    // was waiting.
    ExpectEducational(p);
    EXPECT_TRUE(s.form.checked(Ctl::SWEducat));
    // Read while the program is still running, so the setting is written on entering and not only
    // on exit.
    EXPECT_EQ(s.settings.value("Settings", "Educational", QString()), "1");

    // A wrong password keeps the mode.
    p.find<QAction>("ExitEduItem")->trigger();
    ASSERT_TRUE(popup->PassPanel->isVisible());
    EXPECT_EQ(popup->windowTitle(), s.mtext(Msg::ModeExitPassword));
    // The right password without its last letter, so a matching beginning must not be enough.
    p.typeIn(popup->PWEdit, "class7");
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(p.script.messages.last().startsWith(s.mtext(Msg::YouSuppliedTheWrongPassword)));
    EXPECT_FALSE(w->ExitPasswordAccepted);
    ExpectEducational(p);

    // The right one leaves it.
    p.find<QAction>("ExitEduItem")->trigger();
    // Checked before typeIn, which clears the field itself and would hide a leftover from the
    // failed attempt.
    EXPECT_TRUE(popup->PWEdit->text().isEmpty());
    p.typeIn(popup->PWEdit, "class7b");
    EXPECT_TRUE(w->ExitPasswordAccepted);
    EXPECT_FALSE(w->educational());
    EXPECT_FALSE(s.form.checked(Ctl::SWEducat));
    EXPECT_FALSE(w->EduTab->isVisible());
    EXPECT_TRUE(w->NormalPanel->isVisible());
    EXPECT_TRUE(w->PageControl2->isTabVisible(w->PageControl2->indexOf(w->TabTekst)));
    EXPECT_EQ(w->StartBtn->text(), QStringLiteral("Start"));
    EXPECT_EQ(w->windowTitle().left(9), QStringLiteral("Verbolith"));
    // The nine letters compared above also begin the educational title, so that check alone would
    // not show that the title changed back.
    EXPECT_FALSE(w->windowTitle().startsWith(QStringLiteral("Verbolith Educational"))) << w->windowTitle().toStdString();
    // The extra parentheses keep the macro from taking the commas of the braced list as separators
    // between its arguments.
    EXPECT_EQ(p.shownMenus(), (QStringList{"FilesMenu", "MasksMenu", "ProjectsMenu", "FoldersMenu", "ToolsMenu"}));
    EXPECT_EQ(s.settings.value("Settings", "Educational", QString()), "0");
}

// Two program starts on one folder: the first switches the mode on, the second must come up in it
// without a click.
TEST(EducationalMode, EnteredAtStartWhileTheSwitchIsOn)
{
    QTemporaryDir dir;
    {
        EduProgram first(dir.path());
        ASSERT_TRUE(first.ok);
        first.s().form.setValue(Ctl::SWExitSave, 0); // kept even when the preferences are not saved
        // Writes the password directly instead of through the popup. With one on file, the click
        // below enters the mode at once.
        ASSERT_TRUE(WriteExitPassword(first.s().folders, QStringLiteral("teacher1"), 1000));
        qobject_cast<QCheckBox*>(first.window->binder->widgetFor(Ctl::SWEducat))->click();
        ASSERT_TRUE(first.window->educational());
    }
    // The block above has ended, so the first program is closed and destroyed before this one
    // reads the folder.
    EduProgram p(dir.path());
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.s().form.checked(Ctl::SWEducat));
    ExpectEducational(p);
    EXPECT_EQ(p.window->windowTitle().left(21), QStringLiteral("Verbolith Educational"));

    // Start's keys work in the mode, whose menus hide the Files menu with Start in it.
    QSignalSpy started(p.window->StartBtn, &QPushButton::clicked);
    p.window->StartBtn->setEnabled(false); // the click is seen, no run is made
    QTest::keyClick(p.window.get(), Qt::Key_F5);
    EXPECT_EQ(started.count(), 0);
    p.window->StartBtn->setEnabled(true);
    // Turns the button off at its first click. The spy was connected earlier and slots run in
    // connection order, so that click is already counted.
    QObject::connect(p.window->StartBtn, &QPushButton::clicked, p.window.get(), [&p] { p.window->StartBtn->setEnabled(false); });
    QTest::keyClick(p.window.get(), Qt::Key_F5);
    EXPECT_EQ(started.count(), 1);
}

TEST(EducationalMode, SurpriseMakesAWordCloudWithinTheRanges)
{
    QTemporaryDir dir;
    EduProgram p(dir.path());
    ASSERT_TRUE(p.ok);
    Session& s = p.s();
    ASSERT_TRUE(WriteExitPassword(s.folders, QStringLiteral("teacher1"), 1000));
    qobject_cast<QCheckBox*>(p.window->binder->widgetFor(Ctl::SWEducat))->click();
    ASSERT_TRUE(p.window->educational());
    for (int run = 0; run < 2; ++run) {
        p.find<QPushButton>("SurpriseBtn")->click();
        EXPECT_TRUE(s.gen.HasLexait);
        EXPECT_GT(s.gen.PlacedCount, 0);
        // The lower bound follows the control: with a maximum of 12 it is 12, with a maximum of
        // 150 it is 20.
        EXPECT_GE(s.form.value(Ctl::EduAmountBar), std::min(20, s.form.maximum(Ctl::EduAmountBar)));
        EXPECT_GE(s.form.value(Ctl::EduFontSizeBar), 10);
        EXPECT_LE(s.form.value(Ctl::EduFontSizeBar), 22);
        EXPECT_LT(s.form.value(Ctl::EduWordAngleBar), 90);
        // The pupils' controls and the ordinary ones must agree after a run, here for the angle
        // and below for the font size.
        EXPECT_EQ(s.form.value(Ctl::WordAngleBar), s.form.value(Ctl::EduWordAngleBar));
        EXPECT_EQ(s.form.value(Ctl::FontSizeBox), s.form.value(Ctl::EduFontSizeBar));
    }
    // the pupils' colours become a palette of both palette lists
    p.script.texts = {QString("Class colours")};
    // The scripted text above answers the question for a name; it becomes both the file name and
    // the palette's entry in the list.
    p.find<QPushButton>("EduSaveBtn")->click();
    EXPECT_TRUE(QFileInfo::exists(s.folders.Colours() + "/Class colours.gif"));
    EXPECT_TRUE(s.form.items(Ctl::GifColorEduCombo).contains("Class colours"));
    // a mask thumbnail chooses the mask
    const int row = p.window->MultiMask->count() - 1;
    QListWidgetItem* item = p.window->MultiMask->item(row);
    // Emits the list's signal directly, so no mouse position has to be worked out for the
    // thumbnail.
    emit p.window->MultiMask->itemClicked(item);
    // The combo stands one ahead of the list: with eight thumbnails the last row is 7 and the
    // combo's value 8.
    EXPECT_EQ(s.form.value(Ctl::MaskCombo), row + 1);
}

TEST(EducationalMode, TheWayOutNeverSetsAPassword)
{
    QTemporaryDir dir;
    EduProgram p(dir.path());
    ASSERT_TRUE(p.ok);
    Session& s = p.s();
    MainWindow* w = p.window.get();
    ASSERT_TRUE(WriteExitPassword(s.folders, QStringLiteral("teacher1"), 1000));
    qobject_cast<QCheckBox*>(w->binder->widgetFor(Ctl::SWEducat))->click();
    ASSERT_TRUE(w->educational());

    // a pupil removes or damages the password file: the way out says so and offers nothing
    for (const bool damaged : {false, true}) {
        // The backup goes too, so that neither file holds a password when the exit is tried. On
        // the second pass both are already gone, and remove() then just returns false.
        QFile::remove(ExitPasswordBackup(s.folders));
        QFile::remove(ExitPasswordFile(s.folders));
        if (damaged) {
            // The file is closed at the end of this block, so its content is on disk before the
            // exit action reads it.
            QFile f(ExitPasswordFile(s.folders));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a password file");
        }
        p.find<QAction>("ExitEduItem")->trigger();
        EXPECT_TRUE(p.script.messages.last().contains(s.mtext(Msg::NoExitPasswordIsSet))) << damaged;
        EXPECT_FALSE(w->Form4->isVisible()) << damaged;
        // "Change password" has no old password to check: nothing is changed
        w->ChangeEduPword();
        EXPECT_FALSE(w->Form4->isVisible()) << damaged;
        EXPECT_TRUE(p.script.messages.last().startsWith(s.mtext(Msg::NoExitPasswordIsSet_402))) << damaged;
        // Neither attempt may have written a new record, and the damaged file must not be read as
        // one.
        EXPECT_FALSE(ReadExitPassword(s.folders).record) << damaged;
        // Both refusals leave the mode fully in place, which the second pass of the loop also
        // starts from.
        ExpectEducational(p);
    }
}
