// The main window driven headless: start-up, a run, Cancel, the floating window, language and
// style switches, the keyboard table, help tips, the status bar, the detached viewer, closing.
#include "shell/ProgramStart.h"
#include "QtPrinters.h"

#include "Application.h"
#include "FloatingWindow.h"
#include "FormBinder.h"
#include "GuiHost.h"
#include "HelpTipWindow.h"
#include "MainWindow.h"
#include "MenuMnemonics.h"
#include "PictureView.h"
#include "PopupWindow.h"
#include "ViewerWindow.h"
#include "VisualStyles.h"
#include "WindowFixture.h"
#include "support/IniFile.h"
#include "files/Settings.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "masks/PictureMasks.h"
#include "text/RecentFiles.h"
#include "text/SuperState.h"
#include "shell/LanguageFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QScrollBar>
#include <QSet>
#include <QScrollArea>
#include <QSet>
#include <QScreen>
#include <QRadioButton>
#include <QMenu>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A program start in a throw-away folder; dialogs are answered by a script.
struct Program : Window {
    template <typename T>
    T* bound(Ctl id) { return qobject_cast<T*>(window->binder->widgetFor(id)); }
    void key(QEvent::Type type, int k, Qt::KeyboardModifiers mods, QWidget* target = nullptr)
    {
        QKeyEvent e(type, k, mods);
        QApplication::sendEvent(target ? target : window.get(), &e);
    }
};

} // namespace

TEST(MainWindow, StartsInOrder)
{
    Program p;
    ASSERT_TRUE(p.ok);
    Session& s = p.s();
    EXPECT_TRUE(p.window->StartupDone);
    EXPECT_TRUE(p.window->WindowActivated);
    EXPECT_TRUE(s.StartupFinished);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
    EXPECT_EQ(p.find<QLabel>("StatusPanel")->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(QFile::exists(s.folders.Languages() + QStringLiteral("/English.lan")));
    EXPECT_TRUE(s.form.items(Ctl::LangCombo).contains(QStringLiteral("Nederlands")));
    EXPECT_EQ(p.bound<QComboBox>(Ctl::StyleCombo)->count(), 48);
    EXPECT_EQ(p.window->StartBtn->text(), QStringLiteral("Start"));
    EXPECT_EQ(p.find<QPushButton>("ShapeBtn")->text(), QStringLiteral("Shape"));
    EXPECT_EQ(WithoutMnemonic(p.find<QAction>("ExitItem")->text()), QStringLiteral("Exit"));
    EXPECT_TRUE(p.find<QAction>("PrintPictureItem")->isEnabled());
    EXPECT_TRUE(p.find<QAction>("SaveRawItem")->isEnabled());
    EXPECT_GT(p.window->binder->boundCount(), 150);
    EXPECT_EQ(p.bound<QComboBox>(Ctl::DynamicCombo)->count(), 72);
    EXPECT_EQ(p.window->PageControl2->currentWidget(), p.window->TabViewer);
    EXPECT_FALSE(p.window->PageControl2->isTabVisible(p.window->PageControl2->indexOf(p.window->TabLog)));
    // The data folder takes files: no notice.
    QApplication::processEvents();
    EXPECT_FALSE(p.window->Form4->isVisible());
    EXPECT_TRUE(s.form.text(Ctl::DatePanel).startsWith(QLatin1Char(' ')));
    EXPECT_TRUE(s.form.text(Ctl::RAMPanel).endsWith(QStringLiteral(" MB")));
    EXPECT_FALSE(p.find<QLabel>("TypePanel")->text().isEmpty());
    EXPECT_FALSE(p.bound<QWidget>(Ctl::AmountBar)->toolTip().isEmpty());
}

TEST(MainWindow, NoticeWhenTheDataFolderCannotBeWritten)
{
    // A file where the Languages folder should be: the program starts (with its built-in
    // English) but cannot keep languages; the notice says so, modal over the shown window.
    QTemporaryDir dir;
    const Folders folders = Folders::under(dir.path());
    QDir().mkpath(folders.DataRoot);
    QFile blocker(folders.Languages());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedHost script;
    GuiHost host;
    host.script = &script;
    Session s(host, folders);
    SetUpSession(s);
    MainWindow window(s, host);
    ASSERT_TRUE(window.FormCreate());
    window.show();
    EXPECT_FALSE(window.Form4->isVisible()); // not before the window stands
    QApplication::processEvents();
    ASSERT_TRUE(window.Form4->isVisible());
    EXPECT_TRUE(window.Form4->AdminPanel->isVisible());
    EXPECT_EQ(window.Form4->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(window.Form4->windowTitle(), QStringLiteral("Important notice"));
    EXPECT_TRUE(window.Form4->AdminNotice->text().contains(folders.Languages()));
    // Close with "Do not show again" keeps it away next time.
    window.Form4->CBAdmin->setChecked(true);
    window.Form4->OKAdminBtn->click();
    EXPECT_FALSE(window.Form4->isVisible());
    EXPECT_EQ(window.Form4->windowModality(), Qt::NonModal);
    EXPECT_TRUE(s.prefs.ShowAdmin);
    // kept with the preferences at exit ("Save at exit" is on)
    window.close();
    IniFile ini;
    ASSERT_TRUE(ini.load(folders.SettingsFile()));
    EXPECT_EQ(ini.value(QStringLiteral("Settings"), QStringLiteral("ShowAdmin"), QString()), QStringLiteral("1"));
}

TEST(MainWindow, StartMakesAPictureInTheViewer)
{
    Program p;
    Session& s = p.s();
    p.bound<QSlider>(Ctl::AmountBar)->setValue(40);
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 40);
    EXPECT_TRUE(s.form.text(Ctl::AmountLbl).contains(QStringLiteral("40")));
    p.window->StartBtn->click();
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_TRUE(s.gen.HasLexait);
    EXPECT_GT(s.gen.PlacedCount, 20);
    EXPECT_FALSE(p.window->Viewer->picture().isNull());
    EXPECT_EQ(p.window->Viewer->picture().size(), s.canvas.ResultBitmap.size());
    EXPECT_EQ(p.find<QLabel>("ZoomLbl")->text(), QString::number(s.form.value(Ctl::ZoomBar)) + QLatin1Char('%'));
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
    EXPECT_FALSE(p.window->Form4->ProgPanel->isVisible() && p.window->Form4->isVisible());
    p.find<QPushButton>("ZoomBtn2")->click();
    EXPECT_DOUBLE_EQ(p.window->Viewer->zoomPercent(), 200.0);
    p.find<QPushButton>("ZoomBtn0")->click();
    EXPECT_EQ(s.form.value(Ctl::ZoomBar), int(std::floor(s.FitZoom * 100 + 1e-4)));
}

// A run made after words were grown on the Interactive tab shows its own picture in the viewer.
TEST(MainWindow, ARunAfterGrownWordsShowsItsPicture)
{
    Program p;
    Session& s = p.s();
    p.bound<QSlider>(Ctl::AmountBar)->setValue(40);
    p.window->StartBtn->click();
    p.window->PageControl2->setCurrentWidget(p.window->TabPro);
    QApplication::processEvents();
    p.find<QPushButton>("ProResetBtn")->click();
    s.form.setValue(Ctl::ProSpeedBar, 100);
    s.form.setText(Ctl::ProWordEdit, QStringLiteral("lighthouse"));
    p.find<QPushButton>("ProAddBtn")->click();
    QApplication::processEvents();
    ASSERT_EQ(s.gen.PlacedCount, 1);
    p.window->PageControl2->setCurrentWidget(p.window->TabViewer);
    QApplication::processEvents();
    p.window->StartBtn->click();
    QApplication::processEvents();
    EXPECT_GT(s.gen.PlacedCount, 20);
    EXPECT_TRUE(p.window->Viewer->isVisible());
    EXPECT_FALSE(p.window->AnimView32->isVisible());
    EXPECT_EQ(p.window->Viewer->picture().cacheKey(), s.canvas.ResultBitmap.cacheKey());

    // a run started from the Interactive tab: the tab goes on showing a picture, the run's own
    p.window->PageControl2->setCurrentWidget(p.window->TabPro);
    QApplication::processEvents();
    p.window->StartBtn->click();
    QApplication::processEvents();
    EXPECT_TRUE(p.window->AnimView32->isVisible());
    EXPECT_EQ(p.window->AnimView32->picture().cacheKey(), s.canvas.ResultBitmap.cacheKey());
}

// While a run makes the picture the viewer shows it as it grows, without holding a copy: a copy
// would make the run copy the whole canvas at its next word (a 2A0 canvas is 280 MB).
TEST(MainWindow, LiveViewShowsTheRunsPictureWithoutSharingIt)
{
    Program p;
    Session& s = p.s();
    p.bound<QSlider>(Ctl::AmountBar)->setValue(120);
    // the placement that draws each word as it finds its place
    p.bound<QComboBox>(Ctl::OptimCombo)->setCurrentIndex(1);
    bool looked = false;
    bool shared = true;
    QImage seen;
    p.script.onProcessEvents = [&] {
        if (looked || s.gen.PlacedCount < 5)
            return;
        looked = true;
        QTest::qWait(400); // the live view's timer turns meanwhile
        shared = !s.canvas.ResultBitmap.isDetached();
        seen = p.window->Viewer->canvasWidget()->grab().toImage();
    };
    p.window->StartBtn->click();
    p.script.onProcessEvents = nullptr;
    ASSERT_TRUE(looked);
    EXPECT_FALSE(shared);
    // the viewer painted words, not only its ground
    ASSERT_FALSE(seen.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < seen.height(); y += 3)
        for (int x = 0; x < seen.width(); x += 3)
            colours.insert(seen.pixel(x, y));
    EXPECT_GT(colours.size(), 2);
    // after the run the viewer holds the finished picture
    EXPECT_EQ(p.window->Viewer->picture().size(), s.canvas.ResultBitmap.size());
    EXPECT_EQ(p.window->Viewer->picture(), s.canvas.ResultBitmap);
}

TEST(MainWindow, EscHidesTheProgressAndCancelStopsTheRun)
{
    Program p;
    Session& s = p.s();
    PopupWindow* popup = p.window->Form4;
    // Esc: the popup goes and stays away while the run goes on to its end.
    p.bound<QSlider>(Ctl::AmountBar)->setValue(80);
    bool escaped = false;
    int shownAfterEsc = 0;
    p.script.onProcessEvents = [&] {
        if (escaped) {
            shownAfterEsc += popup->isVisible();
            return;
        }
        if (popup->isVisible() && popup->ProgPanel->isVisible() && popup->ProgGauge->value() >= 3) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(popup, &esc);
            escaped = true;
        }
    };
    p.window->StartBtn->click();
    EXPECT_TRUE(escaped);
    EXPECT_EQ(shownAfterEsc, 0);
    EXPECT_EQ(s.gen.PlacedCount, s.gen.WordAmount); // the run went on
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));

    // Cancel during a large run: the run stops and the window is ready again.
    p.bound<QSlider>(Ctl::AmountBar)->setValue(250);
    int clicks = 0;
    bool startDisabled = true;
    p.script.onProcessEvents = [&] {
        startDisabled = startDisabled && !p.window->StartBtn->isEnabled();
        if (clicks == 0 && popup->isVisible() && popup->ProgPanel->isVisible() && popup->ProgGauge->value() >= 3) {
            ++clicks;
            popup->CancelBtn->click();
        }
    };
    p.window->StartBtn->click();
    p.script.onProcessEvents = nullptr;
    EXPECT_EQ(clicks, 1); // the progress panel came back for the new run
    EXPECT_TRUE(startDisabled);
    EXPECT_TRUE(p.window->StartBtn->isEnabled());
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_LT(s.gen.PlacedCount, s.gen.WordAmount);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
    EXPECT_FALSE(popup->isVisible());
}

TEST(MainWindow, WidgetsFollowTheModel)
{
    Program p;
    Session& s = p.s();
    // A radio group shows exactly the button the model has on, also after clicking it twice.
    auto* draw = p.bound<QRadioButton>(Ctl::RBDraw);
    auto* erase = p.bound<QRadioButton>(Ctl::RBErase);
    erase->click();
    EXPECT_TRUE(s.form.checked(Ctl::RBErase));
    EXPECT_TRUE(erase->isChecked());
    EXPECT_FALSE(draw->isChecked());
    erase->click();
    EXPECT_TRUE(erase->isChecked());
    EXPECT_TRUE(s.form.checked(Ctl::RBErase));
    draw->click();
    EXPECT_TRUE(draw->isChecked());
    EXPECT_FALSE(erase->isChecked());
    // Menus stay closed; disabled controls stay disabled.
    EXPECT_FALSE(p.find<QMenu>("RecentTextMenu")->isVisible());
    EXPECT_FALSE(p.find<QMenu>("RecentExclusionMenu")->isVisible());
    // A picture taken away leaves an empty preview.
    auto* thumb = p.bound<QLabel>(Ctl::MaskImg32);
    QImage mask(40, 30, QImage::Format_RGB32);
    mask.fill(Qt::white);
    s.form.setImage(Ctl::MaskImg32, mask);
    EXPECT_FALSE(thumb->pixmap().isNull());
    s.form.setImage(Ctl::MaskImg32, QImage());
    EXPECT_TRUE(thumb->pixmap().isNull());
    // The help page loads nothing from disk.
    EXPECT_FALSE(p.window->Form7->TipWeb->loadResource(QTextDocument::ImageResource,
                                                       QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))).isValid());
}

// The Shape panel's font selection: pick a font and Add it, choose a selected font and Delete
// it; the list of selected fonts follows.
TEST(MainWindow, FontSelectionAddAndDelete)
{
    Program p;
    Session& s = p.s();
    auto* offered = p.bound<QComboBox>(Ctl::FontsSelBox);
    auto* selected = p.bound<QComboBox>(Ctl::SelFontsBox);
    ASSERT_NE(offered, nullptr);
    ASSERT_NE(selected, nullptr);
    ASSERT_GE(offered->count(), 4);
    EXPECT_EQ(selected->count(), 1);
    offered->setCurrentIndex(2);
    p.find<QPushButton>("AddFontBtn")->click();
    offered->setCurrentIndex(3);
    p.find<QPushButton>("AddFontBtn")->click();
    ASSERT_EQ(selected->count(), 3);
    EXPECT_EQ(selected->itemText(1), offered->itemText(2));
    EXPECT_EQ(s.fonts.SelIndexList.mid(1), QStringList({"2", "3"}));
    selected->setCurrentIndex(1);
    p.find<QPushButton>("DelFontBtn")->click();
    EXPECT_EQ(s.fonts.SelIndexList.mid(1), QStringList({"3"}));
    EXPECT_EQ(selected->count(), 2);
    p.find<QPushButton>("DelAllFontsBtn")->click();
    EXPECT_EQ(selected->count(), 1);
    EXPECT_EQ(p.find<QPushButton>("AddAllFontsBtn")->text(), QStringLiteral("Add all"));
}

TEST(MainWindow, FloatingWindowDocksOneGroupAtATime)
{
    Program p;
    Session& s = p.s();
    FloatingWindow* floating = p.window->Form5;
    auto* shape = p.find<QPushButton>("ShapeBtn");
    shape->click();
    ASSERT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("Shape"));
    EXPECT_EQ(floating->DockedGroup, 0);
    QWidget* dockShape = floating->dockedPanel();
    ASSERT_NE(dockShape, nullptr);
    EXPECT_EQ(dockShape->objectName(), QStringLiteral("DockShape"));
    EXPECT_TRUE(dockShape->isVisible());
    // A control of the docked group still drives the model.
    auto* density = floating->findChild<QSlider*>(QStringLiteral("DensityBar"));
    ASSERT_NE(density, nullptr);
    density->setValue(70);
    EXPECT_EQ(s.form.value(Ctl::DensityBar), 70);

    floating->move(40, 0);
    const QPoint moved = floating->pos();
    p.find<QPushButton>("ColorBtn")->click();
    EXPECT_EQ(floating->pos(), moved); // the window stays where the user put it
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("Colours"));
    EXPECT_EQ(floating->DockedGroup, 1);
    EXPECT_EQ(dockShape->parentWidget()->objectName(), QStringLiteral("TabShape"));
    EXPECT_FALSE(dockShape->isVisible());

    p.find<QPushButton>("VideoBtn")->click();
    EXPECT_EQ(floating->windowTitle(), s.itext(Ui::WordAnimationAndRecording)); // the panel's caption, not the button's
    p.find<QAction>("PrefsBtn")->trigger();
    EXPECT_EQ(floating->DockedGroup, 10);
    EXPECT_EQ(floating->windowTitle(), QStringLiteral("Preferences"));
    // A group taller than the screen scrolls inside a window that fits.
    p.find<QPushButton>("ColorBtn")->click();
    const QSize screen = floating->screen()->availableSize();
    EXPECT_LE(floating->height(), screen.height());
    if (floating->dockedPanel()->sizeHint().height() > screen.height()) {
        EXPECT_GT(floating->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0);
    }
    shape->click();
    shape->click(); // the same group twice only re-docks it
    EXPECT_EQ(floating->dockedPanel(), dockShape);
    EXPECT_EQ(floating->pos(), moved);
}

TEST(MainWindow, LanguageSwitchRelabelsEverything)
{
    Program p;
    Session& s = p.s();
    auto* lang = p.bound<QComboBox>(Ctl::LangCombo);
    ASSERT_NE(lang, nullptr);
    auto* sizes = p.bound<QComboBox>(Ctl::SizeEngineCombo);
    sizes->setCurrentIndex(5);
    const QString englishTip = p.window->StartBtn->toolTip();
    lang->setCurrentIndex(lang->findText(QStringLiteral("Nederlands")));
    EXPECT_EQ(s.prefs.Language, QStringLiteral("Nederlands"));
    EXPECT_EQ(p.find<QPushButton>("ShapeBtn")->text(), QStringLiteral("Vorm"));
    EXPECT_EQ(p.find<QLabel>("StatusPanel")->text(), QStringLiteral("Gereed"));
    EXPECT_NE(p.window->StartBtn->toolTip(), englishTip);
    EXPECT_FALSE(p.window->StartBtn->toolTip().isEmpty());
    EXPECT_EQ(p.bound<QComboBox>(Ctl::DynamicCombo)->count(), 72);
    EXPECT_EQ(s.form.items(Ctl::MorphPathCombo).size(), 73);
    EXPECT_EQ(sizes->currentIndex(), 5);
    EXPECT_TRUE(sizes->currentText().endsWith(s.itext(Ui::Rank)));
    EXPECT_TRUE(s.form.text(Ctl::AmountLbl).startsWith(s.itext(Ui::Amount))) << s.form.text(Ctl::AmountLbl).toStdString();
    EXPECT_EQ(p.find<QLabel>("DetachLbl")->text(), s.itext(Ui::OpenViewer));
    EXPECT_EQ(p.find<QLabel>("TypePanel")->text(), s.mtext(Msg::Text));
    lang->setCurrentIndex(lang->findText(QStringLiteral("English")));
    EXPECT_EQ(p.find<QPushButton>("ShapeBtn")->text(), QStringLiteral("Shape"));
    EXPECT_EQ(p.window->StartBtn->toolTip(), englishTip);
    // Tooltips off: no hints at all.
    p.bound<QCheckBox>(Ctl::SWShowTips)->setChecked(false);
    EXPECT_TRUE(p.window->StartBtn->toolTip().isEmpty());
}

namespace {

// The captions a user can see in a window and the windows it opens (a closed one gets its
// texts when it opens): labels, buttons, group titles, menus and their items, tab names and
// window titles, without the '&' of their accelerators. The settings groups not in the
// floating window count too.
QStringList Captions(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList out;
    const auto add = [&out](QString text) { out << text.remove(QLatin1Char('&')).trimmed(); };
    for (QWidget* w : widgets) {
        if (w->window() != root && !w->window()->isVisible() && !qobject_cast<QMenu*>(w->window()))
            continue;
        if (w->isWindow())
            add(w->windowTitle());
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        else if (auto* m = qobject_cast<QMenu*>(w))
            add(m->title());
        else if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    }
    for (QAction* a : root->findChildren<QAction*>())
        add(a->text());
    return out;
}

} // namespace

TEST(MainWindow, LanguageWithEveryTextChangedLeavesNoEnglishBehind)
{
    Program p;
    Session& s = p.s();
    p.window->StartBtn->click(); // the counts of the text and of the placed words are shown
    p.find<QPushButton>("ColorBtn")->click();
    ASSERT_GT(s.gen.PlacedCount, 0);

    // Every interface and interaction text of English with "Qx " in front.
    IniFile english;
    ASSERT_TRUE(english.load(s.folders.Languages() + QStringLiteral("/English.lan")));
    QFile out(s.folders.Languages() + QStringLiteral("/Qx.lan"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    QSet<QString> englishTexts;
    for (const char* section : {"Interface", "Interactions", "Tooltips", "Information"}) {
        const QString name = QString::fromLatin1(section);
        out.write(QStringLiteral("[%1]\r\n").arg(name).toUtf8());
        for (int key = 1; key < 800; ++key) {
            const QString text = english.value(name, QString::number(key), QString());
            if (text.isEmpty())
                continue;
            out.write(QStringLiteral("%1=Qx %2\r\n").arg(key).arg(text).toUtf8());
            const QString bare = QString(text).remove(QLatin1Char('&')).trimmed();
            if (name.startsWith(QLatin1String("Inter")) && bare.size() >= 3)
                englishTexts.insert(bare);
        }
    }
    out.close();
    FillLanguageList(s);
    auto* lang = p.bound<QComboBox>(Ctl::LangCombo);
    lang->setCurrentIndex(lang->findText(QStringLiteral("Qx")));
    ASSERT_EQ(s.prefs.Language, QStringLiteral("Qx"));

    QStringList leftBehind;
    for (QWidget* window : {static_cast<QWidget*>(p.window.get()), static_cast<QWidget*>(p.window->Form8)})
        for (const QString& caption : Captions(window)) {
            if (caption.startsWith(QLatin1String("Qx ")))
                continue;
            for (const QString& text : englishTexts)
                if (caption == text || caption.startsWith(text + QLatin1Char(':'))) {
                    leftBehind << caption;
                    break;
                }
        }
    leftBehind.removeDuplicates();
    EXPECT_TRUE(leftBehind.isEmpty()) << leftBehind.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(p.window->Form5->windowTitle().startsWith(QLatin1String("Qx ")));
}

TEST(MainWindow, ColourAndTextBoxesShowWhatTheyHold)
{
    Program p;
    Session& s = p.s();
    p.find<QPushButton>("ColorBtn")->click();
    QWidget* floating = p.window->Form5;
    const auto inGroup = [&](Ctl id, const char* group) {
        QWidget* w = p.window->binder->widgetFor(id);
        return w && w->parentWidget() && w->parentWidget()->objectName() == QLatin1String(group);
    };
    // the palette's own preview in the palettes group, the variations' strip in theirs
    EXPECT_TRUE(inGroup(Ctl::PaletteImg32, "PalettesGroup"));
    EXPECT_TRUE(inGroup(Ctl::PaletteImg, "VariationsGroup"));
    auto* palettes = p.bound<QComboBox>(Ctl::GifColorCombo);
    ASSERT_GT(palettes->count(), 1);
    palettes->setCurrentIndex(1);
    EXPECT_FALSE(p.bound<QLabel>(Ctl::PaletteImg32)->pixmap().isNull());
    EXPECT_EQ(p.bound<QLabel>(Ctl::PaletteImg32)->pixmap().toImage().pixel(2, 10),
              QPixmap::fromImage(s.form.image(Ctl::PaletteImg32)).scaled(260, 20).toImage().pixel(2, 10));
    // the amount of custom colours with its number; the fade-out box's own caption
    p.bound<QSlider>(Ctl::CustomBar)->setValue(6);
    EXPECT_EQ(p.bound<QLabel>(Ctl::Label14)->text(), s.mtext(Msg::AmountOfColours) + QStringLiteral(": 6"));
    EXPECT_EQ(p.bound<QCheckBox>(Ctl::CBFadeOut_)->text(), QStringLiteral("Luminance only"));
    EXPECT_TRUE(floating->isVisible());

    // "Use colours from picture" waits for a picture; the exclusion box names its list, at the
    // first start the stop words of the program's language, ticked.
    auto* fromPicture = p.bound<QCheckBox>(Ctl::SWPicture);
    auto* exclude = p.bound<QCheckBox>(Ctl::CBExclude);
    EXPECT_FALSE(fromPicture->isEnabled());
    EXPECT_FALSE(fromPicture->isChecked());
    EXPECT_TRUE(exclude->isEnabled());
    EXPECT_TRUE(exclude->isChecked());
    EXPECT_EQ(exclude->text(), QStringLiteral("Exclusion list:  en"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString pictureFile = p.dir.filePath(QStringLiteral("green.png"));
    ASSERT_TRUE(picture.save(pictureFile));
    ASSERT_TRUE(OpenPictureFile(s, pictureFile));
    EXPECT_TRUE(fromPicture->isEnabled());
    QFile list(p.dir.filePath(QStringLiteral("stopwords.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("the\nand\n");
    list.close();
    AddRecentExclusionFile(s, list.fileName());
    EXPECT_TRUE(exclude->isEnabled());
    EXPECT_EQ(exclude->text(), QStringLiteral("Exclusion list:  stopwords"));
}

// "Open exclusion list" offers the stop words of each language after the recent lists; choosing
// one opens it as the exclusion list, and the menu keeps offering them.
TEST(MainWindow, TheExclusionMenuOffersTheStopWordsOfEachLanguage)
{
    Program p;
    auto* recent = p.find<QMenu>("RecentExclusionMenu");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isEnabled());
    for (int round = 0; round < 2; ++round) {
        auto* lists = recent->findChild<QMenu*>(QStringLiteral("StopWordListsMenu"));
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(WithoutMnemonic(lists->title()), p.s().itext(Ui::StopWordsOfALanguage));
        QAction* dutch = lists->findChild<QAction*>(QStringLiteral("StopWords_nl"));
        ASSERT_NE(dutch, nullptr);
        EXPECT_EQ(WithoutMnemonic(dutch->text()), QStringLiteral("Nederlands (nl)"));
        dutch->trigger();
        QApplication::processEvents();
        EXPECT_EQ(p.bound<QCheckBox>(Ctl::CBExclude)->text(), QStringLiteral("Exclusion list:  nl"));
        EXPECT_TRUE(p.s().text.ExclusionWords.contains(QStringLiteral("het")));
        // (the English list of the first start stays among the recent lists)
        EXPECT_EQ(p.s().text.RecentExclusionFiles.size(), 2);
    }
}

TEST(MainWindow, OpenHeadsTheRecentTextsAndProposesOnlyFilesThatExist)
{
    Program p;
    Session& s = p.s();
    auto* recent = p.find<QMenu>("RecentTextMenu");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_FALSE(recent->actions().isEmpty());
    QAction* open = recent->actions().first();
    EXPECT_EQ(open->objectName(), QStringLiteral("OpenTextDialogItem"));
    EXPECT_EQ(WithoutMnemonic(open->text()), s.itext(Ui::Open));
    QFile text(p.dir.filePath(QStringLiteral("fox.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("the quick brown fox\njumps over the lazy dog\nand the fox runs\naway from the dog\ninto the woods\n");
    text.close();
    p.script.files.push_back(text.fileName());
    open->trigger();
    EXPECT_EQ(QFileInfo(s.text.TextFileName).fileName(), QStringLiteral("fox.txt"));
    // the list still starts with Open..., the text follows
    open = recent->actions().first();
    EXPECT_EQ(open->objectName(), QStringLiteral("OpenTextDialogItem"));
    ASSERT_GE(recent->actions().size(), 3);
    EXPECT_TRUE(recent->actions()[1]->isSeparator());
    EXPECT_TRUE(recent->actions()[2]->text().endsWith(QStringLiteral("fox.txt"))); // the newest first
    // The next dialog proposes the text by its name in its folder; a vanished file is not proposed.
    open->trigger();
    ASSERT_FALSE(p.script.requests.empty());
    EXPECT_EQ(p.script.requests.back().folder, QFileInfo(text.fileName()).absolutePath());
    EXPECT_EQ(p.script.requests.back().fileName, QStringLiteral("fox.txt"));
    QFile::remove(text.fileName());
    p.find<QAction>("NewTextItem")->trigger();
    EXPECT_TRUE(p.script.requests.back().fileName.isEmpty());
}

TEST(MainWindow, StyleSwitchRecoloursAndIsStored)
{
    Program p;
    Session& s = p.s();
    auto* style = p.bound<QComboBox>(Ctl::StyleCombo);
    style->setCurrentIndex(style->findText(QStringLiteral("Carbon")));
    EXPECT_EQ(CurrentVisualStyle(), QStringLiteral("Carbon"));
    EXPECT_LT(qApp->palette().color(QPalette::Window).lightness(), 100);
    IniFile ini;
    ASSERT_TRUE(ini.load(s.folders.SettingsFile()));
    EXPECT_EQ(ini.value(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), QString()), QStringLiteral("Carbon"));
    style->setCurrentIndex(style->findText(QStringLiteral("Sky")));
    EXPECT_GT(qApp->palette().color(QPalette::Window).lightness(), 150);
}

TEST(MainWindow, AMaskCopiedIntoTheEditorKeepsItsProportions)
{
    Program p;
    Session& s = p.s();
    p.window->PageControl2->setCurrentWidget(p.window->TabMask);
    // a view much taller than the masks' proportions
    emit p.window->MaskView->resized(QSize(800, 750));
    auto* masks = p.bound<QComboBox>(Ctl::MaskCombo);
    ASSERT_NE(masks, nullptr);
    const int heart = masks->findText(QStringLiteral("m_Heart"));
    ASSERT_GT(heart, 0);
    ASSERT_TRUE(s.form.checked(Ctl::CBCopy));
    masks->setCurrentIndex(heart);
    QApplication::processEvents();
    const QImage editor = s.form.image(Ctl::MaskImgView);
    EXPECT_EQ(editor.width(), 800);
    EXPECT_NEAR(editor.height(), 800 * 513 / 725, 1);
}

TEST(MainWindow, TheInteractiveTabShowsTheWholeFrameAfterTheWindowIsResized)
{
    Program p;
    Session& s = p.s();
    p.window->PageControl2->setCurrentWidget(p.window->TabPro);
    QApplication::processEvents();
    QImage frame(1754, 1240, QImage::Format_ARGB32);
    frame.fill(Qt::black);
    s.form.setImage(Ctl::AnimView32, frame);
    QApplication::processEvents();
    PictureView* view = p.window->AnimView32;
    ASSERT_EQ(view->parentWidget(), p.window->ProViewArea);
    const auto fits = [&] {
        const QSize area = p.window->ProViewArea->size();
        const double z = view->zoomPercent() / 100.0;
        // the whole frame, and no smaller than it needs to be
        return frame.width() * z <= area.width() + 1 && frame.height() * z <= area.height() + 1
               && (frame.width() * z >= area.width() - 2 || frame.height() * z >= area.height() - 2);
    };
    EXPECT_TRUE(fits());
    for (const QSize size : {QSize(900, 620), QSize(1300, 900)}) {
        p.window->resize(size);
        QApplication::processEvents();
        EXPECT_TRUE(fits()) << size.width() << " x " << size.height();
    }
}

TEST(MainWindow, KeyboardTable)
{
    Program p;
    Session& s = p.s();
    p.window->PageControl2->setCurrentWidget(p.window->TabMask);
    const QImage before = s.form.image(Ctl::MaskImgView);
    ASSERT_FALSE(before.isNull());
    // One stroke with the mouse on the mask view.
    PictureView* view = p.window->MaskView;
    emit view->mousePressed({30, 30}, {0, 0}, 100.0, Qt::LeftButton);
    emit view->mouseMoved({120, 90}, {0, 0}, 100.0, Qt::LeftButton);
    emit view->mouseReleased({120, 90});
    const QImage drawn = s.form.image(Ctl::MaskImgView);
    ASSERT_NE(drawn, before);
    p.key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    p.key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.form.image(Ctl::MaskImgView), drawn); // Ctrl+Shift+Z does nothing
    p.key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(p.window->CtrlSelecting);
    p.key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(p.window->CtrlSelecting);
    EXPECT_EQ(s.form.image(Ctl::MaskImgView), before); // Ctrl+Z took the stroke back
    // Shift makes the pen erase until a key is released.
    p.key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(s.masks.editor.penColour() & 0xFFFFFFu, 0u);
    p.key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(s.masks.editor.penColour() & 0xFFFFFFu, 0xFFFFFFu);
    // Ctrl+O asks for a picture (the script cancels the dialog).
    const int asked = int(p.script.files.size());
    p.key(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
    p.key(QEvent::KeyRelease, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(int(p.script.files.size()), asked);
}

TEST(MainWindow, HelpTipsOpenFromCaptionStrips)
{
    Program p;
    Session& s = p.s();
    p.find<QPushButton>("BendBtn")->click();
    auto* group = p.window->Form5->findChild<QGroupBox*>(QStringLiteral("BendTextGroup"));
    ASSERT_NE(group, nullptr);
    HelpTipWindow* tips = p.window->Form7;
    QMouseEvent below(QEvent::MouseButtonPress, QPointF(40, 25), group->mapToGlobal(QPointF(40, 25)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(group, &below);
    EXPECT_FALSE(tips->isVisible());
    QMouseEvent strip(QEvent::MouseButtonPress, QPointF(40, 8), group->mapToGlobal(QPointF(40, 8)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(group, &strip);
    ASSERT_TRUE(tips->isVisible());
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("Information on ") + s.itext(Ui::TextCurveType).trimmed());
    const QString text = s.lang.information(Info::TextCurveTypeHereYou);
    EXPECT_EQ(tips->lastClientSize().width(), text.size() > 500 ? 500 : text.size() > 250 ? 400 : 300);
    EXPECT_GE(tips->lastClientSize().height(), 100);
    QTextDocument plain;
    plain.setHtml(text);
    EXPECT_TRUE(tips->TipWeb->toPlainText().contains(plain.toPlainText().left(30)));

    p.window->PageControl2->setCurrentWidget(p.window->TabMask);
    p.find<QPushButton>("TabHelpBtn")->click();
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("Information on Mask"));
    p.find<QPushButton>("MainHelpBtn")->click();
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("Information on Main interface"));
}

TEST(MainWindow, StatusBarShowsTheTimeLeft)
{
    Program p;
    Session& s = p.s();
    s.gen.RunActive = true;
    s.progress = ProgressState{true, QString(), QString(), 70, 10};
    s.gen.PlacementStart = s.ElapsedTicks() - 10000; // 1 s a step, 60 steps left
    p.window->ShowDate();
    EXPECT_EQ(p.find<QLabel>("StatusPanel")->text(), QStringLiteral("ETA: 01:00"));
    s.gen.RunActive = false;
}

TEST(MainWindow, DetachedViewerComesBackWhenClosed)
{
    Program p;
    Session& s = p.s();
    p.window->StartBtn->click();
    ViewerWindow* viewer = p.window->Form8;
    p.window->PageControl2->setCurrentWidget(p.window->TabMask); // detached from another tab
    p.bound<QCheckBox>(Ctl::SWDetach)->setChecked(true);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(p.window->AnimView32->window(), viewer);
    EXPECT_FALSE(p.window->AnimView32->picture().isNull());
    EXPECT_TRUE(s.form.visible(Ctl::CBRimless));
    QKeyEvent f(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier);
    QApplication::sendEvent(viewer, &f);
    EXPECT_TRUE(s.form.checked(Ctl::CBRimless));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(viewer, &esc);
    EXPECT_FALSE(s.form.checked(Ctl::CBRimless));
    viewer->close();
    EXPECT_FALSE(s.form.checked(Ctl::SWDetach));
    EXPECT_FALSE(p.bound<QCheckBox>(Ctl::SWDetach)->isChecked());
    EXPECT_EQ(s.form.text(Ctl::DetachLbl), QStringLiteral("Open Viewer"));
    EXPECT_EQ(p.window->AnimView32->window(), p.window.get());
    EXPECT_FALSE(s.form.visible(Ctl::CBRimless));
    p.window->PageControl2->setCurrentWidget(p.window->TabViewer);
    EXPECT_TRUE(p.window->Viewer->isVisible());
}

TEST(MainWindow, ClosingKeepsThePreferences)
{
    QTemporaryDir dir;
    {
        ScriptedHost script;
        GuiHost host;
        host.script = &script;
        Session s(host, Folders::under(dir.path()));
        SetUpSession(s);
        MainWindow w(s, host);
        ASSERT_TRUE(w.FormCreate());
        w.show();
        QApplication::processEvents();
        qobject_cast<QCheckBox*>(w.binder->widgetFor(Ctl::SWConfirmUndo))->setChecked(true);
        qobject_cast<QCheckBox*>(w.binder->widgetFor(Ctl::SWShowTips))->setChecked(false);
        w.showMaximized();
        QApplication::processEvents();
        w.close();
        EXPECT_FALSE(QFile::exists(s.folders.Masks() + QStringLiteral("/m_OnTheFly.jpg")));
    }
    ScriptedHost script;
    Session again(script, Folders::under(dir.path()));
    SetUpSession(again);
    ASSERT_TRUE(StartUpDataAndSettings(again));
    EXPECT_TRUE(again.form.checked(Ctl::SWConfirmUndo));
    EXPECT_FALSE(again.form.checked(Ctl::SWShowTips));
    // the window opens maximised again
    EXPECT_EQ(again.settings.value(QStringLiteral("Window"), QStringLiteral("Maximized"), QString()), QStringLiteral("1"));
}

TEST(MainWindow, EditingTheFinishedPicture)
{
    Program p;
    Session& s = p.s();
    p.bound<QSlider>(Ctl::AmountBar)->setValue(60);
    p.window->StartBtn->click();
    ASSERT_TRUE(s.gen.HasLexait);
    auto* box = p.find<QWidget>("FactBox");
    auto* panel = p.find<QWidget>("EditPanel");
    EXPECT_FALSE(panel->isVisible());
    p.find<QPushButton>("EditBtn")->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(p.find<QPushButton>("RedrawBtn")->isVisible());

    // Alt with the edit panel open shows the word box; the mouse over a word names it.
    p.key(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(box->isVisible());
    const TPlaced& w = s.placement.PlacedWords[1];
    PictureView* viewer = p.window->Viewer;
    const double zoom = viewer->zoomPercent();
    const int cs = std::max(1, s.canvas.CellSize);
    QPoint hit(-1, -1); // a cell of the first word near its centre
    for (int y = w.Y - 20; y <= w.Y + 20 && hit.x() < 0; ++y)
        for (int x = w.X - 60; x <= w.X + 60; ++x)
            if (IndexAt(s.canvas.IndexMap, RoundHalfEven(double(x) / cs), RoundHalfEven(double(y) / cs)) == 1) {
                hit = {x, y};
                break;
            }
    ASSERT_GE(hit.x(), 0);
    emit viewer->mouseMoved(QPointF(hit.x() * zoom / 100.0, hit.y() * zoom / 100.0), {0, 0}, zoom, Qt::NoButton);
    EXPECT_EQ(p.find<QLabel>("FactLbl")->text(), QStringLiteral("  %1 pt: %2    ").arg(w.FontSize).arg(w.Tekst));
    EXPECT_EQ(s.edit.SelectedWord, 1);
    p.key(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(box->isVisible());

    // Ctrl + a rectangle in an empty corner squeezes a word in; Ctrl+Z takes it back.
    const int placed = s.gen.PlacedCount;
    p.key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(viewer->selecting());
    emit viewer->selected(QRect(8, 8, 420, 60));
    p.key(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(viewer->selecting());
    ASSERT_EQ(s.gen.PlacedCount, placed + 1) << p.script.messages.join("|").toStdString();
    p.key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    p.key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.gen.PlacedCount, placed);

    // Ctrl + the mouse over the patch strip gives the word the colour shown under the pointer;
    // Ctrl+Z takes the recolouring back.
    auto* strip = p.find<QLabel>("EditImg");
    ASSERT_TRUE(strip->isVisible());
    const QImage shown = strip->grab().toImage();
    const QImage patches = s.form.image(Ctl::EditImg);
    QSet<QRgb> colours; // the label's ground around the strip is not a patch
    for (int x = 0; x < patches.width(); ++x)
        colours.insert(patches.pixel(x, patches.height() / 2) & 0xFFFFFF);
    const std::uint32_t before = s.placement.PlacedWords[1].Color;
    s.edit.SelectedWord = 1;
    int checked = 0;
    for (int x = 3; x < shown.width() - 3; x += 7) {
        const int y = shown.height() / 2;
        const QRgb under = shown.pixel(x, y) & 0xFFFFFF;
        if ((shown.pixel(x - 3, y) & 0xFFFFFF) != under || (shown.pixel(x + 3, y) & 0xFFFFFF) != under || !colours.contains(under))
            continue; // near the edge of a patch, or beside the strip
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), strip->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                         Qt::ControlModifier);
        QApplication::sendEvent(strip, &move);
        EXPECT_EQ(ColourOf(s.placement.PlacedWords[1].Color).rgb() & 0xFFFFFF, under) << "at x " << x;
        ++checked;
    }
    EXPECT_GT(checked, 3);
    p.key(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    p.key(QEvent::KeyRelease, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(s.placement.PlacedWords[1].Color, before);

    // Save picture from the menu: the script picks a name and the PNG filter.
    const QString file = p.dir.path() + QStringLiteral("/saved.whatever");
    p.script.files.push_back(file);
    p.script.filterIndexes.push_back(2);
    p.find<QAction>("SavePictureItem")->trigger();
    const QImage saved(p.dir.path() + QStringLiteral("/saved.png"));
    EXPECT_EQ(saved.size(), s.canvas.ResultBitmap.size());

    // The vector files from the menu: the names get their extensions.
    p.script.files.push_back(p.dir.path() + QStringLiteral("/vector.png"));
    p.find<QAction>("SavePdfItem")->trigger();
    EXPECT_TRUE(QFileInfo::exists(p.dir.path() + QStringLiteral("/vector.pdf")));
    p.script.files.push_back(p.dir.path() + QStringLiteral("/vector"));
    p.script.answers.push_back(false); // no font installing, should it be asked
    p.find<QAction>("SaveMetafileItem")->trigger();
    EXPECT_TRUE(QFileInfo::exists(p.dir.path() + QStringLiteral("/vector.emf")));
}

TEST(MainWindow, StyleAtStartFallsBackToSky)
{
    Program p;
    Session& s = p.s();
    EXPECT_TRUE(p.window->windowTitle().startsWith(QStringLiteral("Verbolith")));
    s.prefs.VisualStyle = QStringLiteral("Neon Sparkle");
    EXPECT_EQ(ApplyStartStyle(s), QStringLiteral("Sky"));
    IniFile ini;
    ASSERT_TRUE(ini.load(s.folders.SettingsFile()));
    EXPECT_EQ(ini.value(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), QString()), QStringLiteral("Sky"));
    s.prefs.UseVisualStyles = false;
    EXPECT_EQ(ApplyStartStyle(s), QStringLiteral("Windows"));
    s.prefs.UseVisualStyles = true;
    s.prefs.VisualStyle = QStringLiteral("Sky");
    EXPECT_EQ(ApplyStartStyle(s), QStringLiteral("Sky"));
}

TEST(MainWindow, MorphTabListsTextsAndPlaysTheMorphInItsView)
{
    Program p;
    Session& s = p.s();
    const QString first = p.dir.filePath(QStringLiteral("first.txt"));
    const QString second = p.dir.filePath(QStringLiteral("second.txt"));
    for (const auto& [name, text] : {std::pair{first, "One line\nand two"}, std::pair{second, "Hello, world!\n"}}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    p.window->PageControl2->setCurrentWidget(p.window->TabMorph);
    EXPECT_EQ(p.window->AnimView32->parentWidget(), p.window->MorphViewArea);
    EXPECT_TRUE(p.window->AnimView32->isVisible());
    for (const QString& name : {first, second}) {
        p.script.files.push_back(name);
        p.find<QPushButton>("OpenMorphBtn")->click();
    }
    auto* list = p.find<QListWidget>("MorphListBox");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(p.find<QPlainTextEdit>("RichMorph")->toPlainText(), QStringLiteral("Hello, world!"));
    EXPECT_TRUE(p.find<QPlainTextEdit>("Summary")->toPlainText().contains(QStringLiteral("- 13 Characters")));

    // A click shows a text; the check takes it out of the cycle and back.
    const QRect row0 = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0.center());
    EXPECT_EQ(p.find<QPlainTextEdit>("RichMorph")->toPlainText(), QStringLiteral("One line\nand two"));
    list->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(s.morph.Checked[0]);
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(s.morph.Checked[0]);

    // The thin bar of the swapping range follows the mouse and stays on the range bar.
    auto* handle = p.find<QWidget>("LeftRangeBar");
    const int x0 = s.form.value(Ctl::LeftRangeBar);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(6, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(6 - 50, 10), handle->mapToGlobal(QPointF(6 - 50, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(6 - 50, 10));
    EXPECT_EQ(s.form.value(Ctl::LeftRangeBar), x0 - 50);
    EXPECT_EQ(handle->x(), x0 - 50);

    // Activate morphing: one cycle plays in the tab's view and the switch goes off again.
    s.form.setChecked(Ctl::CBMorphStatic, false);
    s.form.setChecked(Ctl::CBMorphLead, false);
    s.form.setValue(Ctl::ProSpeedBar, s.form.maximum(Ctl::ProSpeedBar));
    auto* sw = p.bound<QCheckBox>(Ctl::SWMorph);
    sw->click();
    EXPECT_TRUE(sw->isChecked());
    QElapsedTimer clock;
    clock.start();
    while (!s.morph.CycleActive && clock.elapsed() < 2000)
        QApplication::processEvents(); // the run starts once the click is over
    while (s.morph.CycleActive && clock.elapsed() < 60000)
        QApplication::processEvents();
    EXPECT_FALSE(s.morph.CycleActive);
    EXPECT_FALSE(sw->isChecked());
    EXPECT_FALSE(p.window->AnimView32->picture().isNull());
    EXPECT_EQ(p.window->AnimView32->parentWidget(), p.window->MorphViewArea);
}

TEST(MainWindow, SupersizePanelConvertsAFileAndCancels)
{
    Program p;
    ASSERT_TRUE(p.ok);
    Session& s = p.s();
    auto* open = p.find<QPushButton>("OpenSuperBtn");
    auto* start = p.find<QPushButton>("SuperStartBtn");
    auto* name = p.find<QLineEdit>("SuperEdit");
    auto* log = p.find<QListWidget>("SuperList");
    auto* exclusions = p.find<QCheckBox>("CBAppyExclChars");
    ASSERT_TRUE(open && start && name && log && exclusions && p.find<QProgressBar>("SuperGauge"));
    EXPECT_EQ(name->text(), QStringLiteral("<file name>"));
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(exclusions->isChecked());
    EXPECT_FALSE(p.find<QCheckBox>("CBOpenFreqFile")->isChecked());

    QFile text(p.dir.filePath(QStringLiteral("book.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray("The cat, the hat\n").repeated(20000));
    text.close();
    p.script.files.push_back(text.fileName());
    open->click();
    EXPECT_EQ(name->text(), QStringLiteral("book.txt"));
    ASSERT_EQ(log->count(), 1);
    EXPECT_TRUE(log->item(0)->text().endsWith(QStringLiteral("Supersize file (\"book.txt\") opened")));

    // Start, then Cancel at once: no file, and the button reads Start again
    const QString freq = p.dir.filePath(QStringLiteral("book_Freq.txt"));
    start->click();
    EXPECT_EQ(start->text(), QStringLiteral("Cancel"));
    start->click();
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(log->item(log->count() - 1)->text().endsWith(QStringLiteral("The super file canceled by the user")));
    QElapsedTimer clock;
    clock.start();
    while (!SuperState::of(s).Jobs.empty() && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_FALSE(QFile::exists(freq));

    // Start and let it finish: the frequency file becomes the current text
    exclusions->click();
    EXPECT_FALSE(SuperState::of(s).CBAppyExclChars);
    start->click();
    clock.restart();
    while (SuperState::of(s).SuperRunning && clock.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    QFile result(freq);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), QByteArray("cat,: 20000\nhat: 20000\nthe: 40000\n"));
    EXPECT_TRUE(log->item(log->count() - 1)->text().endsWith(QStringLiteral("The new text file is now in your file history")));
    EXPECT_EQ(QFileInfo(s.text.TextFileName).fileName(), QStringLiteral("book_Freq.txt"));
    EXPECT_EQ(p.find<QLabel>("TypePanel")->text(), QStringLiteral("Data"));
}
