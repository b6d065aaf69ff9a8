// The program as a desktop window: menus reached from the keyboard in every language, the keys
// shown beside their entries, what a save tells the user, and where the other windows open.
#include "shell/ProgramStart.h"
#include "FloatingWindow.h"
#include "GuiHost.h"
#include "HelpTipWindow.h"
#include "MainWindow.h"
#include "MenuMnemonics.h"
#include "FormBinder.h"
#include "NotepadWindow.h"
#include "ViewerWindow.h"
#include "WindowPlacement.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Desktop {
    QTemporaryDir dir;
    ScriptedHost script;
    GuiHost host;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;

    Desktop()
    {
        host.script = &script;
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        session->seed(4242);
        window = std::make_unique<MainWindow>(*session, host);
        ok = window->FormCreate();
        window->resize(1200, 800);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    ~Desktop()
    {
        if (window)
            window->close();
    }
    Session& s() { return *session; }
    QAction* action(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void language(const QString& name)
    {
        auto* combo = qobject_cast<QComboBox*>(window->binder->widgetFor(Ctl::LangCombo));
        combo->setCurrentIndex(combo->findText(name));
        QApplication::processEvents();
    }
    bool ok = false;
};

// The letter a text marks, or a null character.
QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Every visible entry of the actions has a letter, and no two share one.
void ExpectLettersOfTheirOwn(const QList<QAction*>& actions, const QString& where)
{
    QSet<QChar> seen;
    for (QAction* a : actions) {
        if (a->isSeparator() || !a->isVisible() || a->property("plainMenuText").toBool())
            continue;
        const QChar letter = Mnemonic(a->text());
        EXPECT_FALSE(letter.isNull()) << where.toStdString() << ": " << a->text().toStdString();
        EXPECT_FALSE(seen.contains(letter)) << where.toStdString() << ": " << a->text().toStdString();
        seen.insert(letter);
        if (a->menu())
            ExpectLettersOfTheirOwn(a->menu()->actions(), WithoutMnemonic(a->text()));
    }
}

} // namespace

TEST(DesktopWindow, EveryMenuAndEntryHasALetterInEachLanguageAndMode)
{
    Desktop d;
    ASSERT_TRUE(d.ok);
    for (const char* language : {"English", "Nederlands", "English"}) {
        SCOPED_TRACE(language);
        d.language(QString::fromLatin1(language));
        ASSERT_EQ(d.s().prefs.Language, QString::fromLatin1(language));
        ExpectLettersOfTheirOwn(d.window->menuBar()->actions(), QStringLiteral("menu bar"));
        ExpectLettersOfTheirOwn(d.window->Form3->menuBar()->actions(), QStringLiteral("editor"));
    }
    d.window->EnterEducationalMode();
    ExpectLettersOfTheirOwn(d.window->menuBar()->actions(), QStringLiteral("educational menu bar"));
    d.window->LeaveEducationalMode();
    ExpectLettersOfTheirOwn(d.window->menuBar()->actions(), QStringLiteral("menu bar again"));
    // a file name shows as it is
    EXPECT_EQ(WithoutMnemonic(EscapedForMenu(QStringLiteral("Tom & Jerry.txt"))), QStringLiteral("Tom & Jerry.txt"));
}

TEST(DesktopWindow, AltAndALetterOrF10OpenAMenu)
{
    Desktop d;
    d.language(QStringLiteral("Nederlands"));
    QMenu* files = d.window->findChild<QMenu*>(QStringLiteral("FilesMenu"));
    ASSERT_NE(files, nullptr);
    const QChar letter = Mnemonic(files->title());
    ASSERT_FALSE(letter.isNull());
    QTest::keyClick(d.window.get(), char(letter.toLatin1()), Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(files->isVisible());
    files->close();
    QApplication::processEvents();
    ASSERT_FALSE(files->isVisible());
    QTest::keyClick(d.window.get(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_TRUE(files->isVisible());
    files->close();
}

TEST(DesktopWindow, KeysStandBesideTheirEntriesAndDoNotClash)
{
    Desktop d;
    const struct {
        const char* item;
        QKeySequence key;
    } keys[] = {{"OpenPictureItem", QKeySequence(Qt::CTRL | Qt::Key_O)},
                {"SavePictureItem", QKeySequence(Qt::CTRL | Qt::Key_S)},
                {"PrintPictureItem", QKeySequence(Qt::CTRL | Qt::Key_P)},
                {"StartItem", QKeySequence(Qt::Key_F5)},
                {"OpenTextDialogItem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}};
    for (const auto& k : keys) {
        QAction* a = d.action(k.item);
        ASSERT_NE(a, nullptr) << k.item;
        EXPECT_EQ(a->shortcut(), k.key) << k.item;
        EXPECT_TRUE(a->isVisible()) << k.item;
    }
    EXPECT_TRUE(d.action("StartItem")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    QSet<QString> seen;
    for (QAction* a : d.window->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts()) {
            EXPECT_FALSE(seen.contains(key.toString())) << key.toString().toStdString();
            seen.insert(key.toString());
        }

    // the keys work as a user presses them
    Session& s = d.s();
    QTest::keyClick(d.window.get(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(s.gen.HasLexait);
    EXPECT_GT(s.gen.PlacedCount, 0);
    // (the progress panel took the focus; headless nothing gives it back)
    QApplication::setActiveWindow(d.window.get());
    const size_t asked = d.script.requests.size();
    QTest::keyClick(d.window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(d.script.requests.size(), asked + 1);
    EXPECT_TRUE(d.script.requests.back().filters.join(QLatin1Char(' ')).contains(QStringLiteral("*.txt")));
    QTest::keyClick(d.window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(d.script.requests.size(), asked + 2);
    EXPECT_FALSE(d.script.requests.back().filters.join(QLatin1Char(' ')).contains(QStringLiteral("*.txt")));
}

// A window too big for the screen is made smaller; it stands centred on the main window, and
// where that would put an edge off the screen it moves in.
TEST(DesktopWindow, WindowsOpenCentredOnTheMainWindowAndOnTheScreen)
{
    const QRect room(0, 0, 1400, 950);
    const struct {
        QSize outer;
        QRect over;
        QRect expected;
    } cases[] = {
        {{400, 300}, {100, 100, 1000, 700}, {400, 300, 400, 300}},   // centred
        {{760, 1100}, {0, 0, 1400, 950}, {320, 0, 760, 950}},       // too tall: as tall as the screen
        {{600, 400}, {900, 600, 500, 350}, {800, 550, 600, 400}},    // would stick out: moved in
        {{2000, 2000}, {0, 0, 800, 600}, {0, 0, 1400, 950}},         // larger than the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredPlacement(c.outer, c.over, room), c.expected) << c.outer.width() << "x" << c.outer.height();

    Desktop d;
    d.window->OpenInNotepad();
    NotepadWindow* editor = d.window->Form3;
    ASSERT_TRUE(editor->isVisible());
    const QRect screen = d.window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(editor->frameGeometry())) << editor->frameGeometry().bottom() << " " << screen.bottom();
    EXPECT_EQ(editor->frameGeometry(), CentredPlacement(editor->frameGeometry().size(), d.window->frameGeometry(), screen));
    // the detached viewer opens the same way
    d.window->StartBtn->click();
    qobject_cast<QCheckBox*>(d.window->binder->widgetFor(Ctl::SWDetach))->setChecked(true);
    ViewerWindow* viewer = d.window->Form8;
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->frameGeometry(), CentredPlacement(viewer->frameGeometry().size(), d.window->frameGeometry(), screen));
}

// A question or a message belongs to the window the user works in: it does not bring the main
// window over the text editor or the viewer. The help page is a tool window of the main window,
// under the dialogs.
TEST(DesktopWindow, DialogsBelongToTheActiveWindowAndHelpStaysUnderThem)
{
    Desktop d;
    d.window->OpenInNotepad();
    NotepadWindow* editor = d.window->Form3;
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), editor);
    GuiHost host;
    host.window = d.window.get();
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&parent] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(host.askYesNo(QStringLiteral("Save the text?")));
    EXPECT_EQ(parent, editor);
    editor->hide();
    QApplication::setActiveWindow(d.window.get());
    EXPECT_EQ(host.dialogParent(), d.window.get());

    HelpTipWindow* help = d.window->Form7;
    EXPECT_EQ(help->windowType(), Qt::Tool);
    EXPECT_EQ(help->parentWidget(), d.window.get());
    EXPECT_FALSE(help->windowFlags() & Qt::WindowStaysOnTopHint);
}

// What the window shows is never left over from before: the curve preview is drawn from the
// start, reopening a project takes the old cloud's count away, and the log tab and its buttons
// speak the chosen language.
TEST(DesktopWindow, NothingStaleAndEveryTabInTheLanguage)
{
    Desktop d;
    Session& s = d.s();
    const QImage preview = s.form.image(Ctl::Viewer32);
    ASSERT_FALSE(preview.isNull());
    bool inked = false;
    for (int y = 0; y < preview.height() && !inked; ++y)
        for (int x = 0; x < preview.width() && !inked; ++x)
            inked = (preview.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(inked);

    d.script.files.push_back(d.dir.filePath(QStringLiteral("plain.mpr")));
    d.action("SaveProjectItem")->trigger(); // a project without a cloud: no layout beside it
    d.window->StartBtn->click();
    ASSERT_TRUE(s.gen.HasLexait);
    ASSERT_FALSE(s.form.text(Ctl::DataPanel).isEmpty());
    d.script.files.push_back(d.dir.filePath(QStringLiteral("plain.mpr")));
    d.action("OpenProjectItem")->trigger();
    EXPECT_FALSE(s.gen.HasLexait);
    EXPECT_EQ(s.form.text(Ctl::DataPanel), QString());

    d.language(QStringLiteral("Nederlands"));
    QTabWidget* tabs = d.window->PageControl2;
    EXPECT_EQ(tabs->tabText(tabs->indexOf(d.window->TabLog)), QStringLiteral("Activiteitenlogboek"));
    EXPECT_EQ(d.window->findChild<QPushButton*>(QStringLiteral("SaveLogBtn"))->text(), QStringLiteral("Opslaan op bureaublad"));
}

// Ticking "Open Viewer" brings "Show viewer in full screen" without moving the switch under the
// mouse; a style with other control sizes leaves the open group without a scroll bar.
TEST(DesktopWindow, ControlsStayPutAndGroupsFitAfterAStyleChange)
{
    Desktop d;
    auto* detach = qobject_cast<QCheckBox*>(d.window->binder->widgetFor(Ctl::SWDetach));
    QWidget* rimless = d.window->findChild<QWidget*>(QStringLiteral("CBRimless"));
    ASSERT_FALSE(rimless->isVisible());
    const QPoint before = detach->mapTo(d.window.get(), QPoint(0, 0));
    detach->setChecked(true);
    QApplication::processEvents();
    ASSERT_TRUE(rimless->isVisible());
    EXPECT_EQ(detach->mapTo(d.window.get(), QPoint(0, 0)), before);
    const QPoint at = rimless->mapTo(d.window.get(), QPoint(0, 0));
    qobject_cast<QCheckBox*>(rimless)->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(rimless->mapTo(d.window.get(), QPoint(0, 0)), at);
    qobject_cast<QCheckBox*>(rimless)->setChecked(false);
    detach->setChecked(false);

    d.action("PrefsBtn")->trigger();
    QApplication::processEvents();
    auto* scroll = d.window->Form5->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    auto* style = qobject_cast<QComboBox*>(d.window->binder->widgetFor(Ctl::StyleCombo));
    for (const char* name : {"Windows", "Sky", "Windows"}) {
        style->setCurrentIndex(style->findText(QString::fromLatin1(name)));
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << name;
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << name;
    }
}
