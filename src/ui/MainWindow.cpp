#include "MainWindow.h"

#include "EducationalPanels.h"
#include "FloatingWindow.h"
#include "FormBinder.h"
#include "GuiHost.h"
#include "HelpTipWindow.h"
#include "MenuMnemonics.h"
#include "NotepadWindow.h"
#include "PictureView.h"
#include "PopupWindow.h"
#include "PrintOptionsWindow.h"
#include "SettingsPanels.h"
#include "ShellWindows.h"
#include "ViewerWindow.h"
#include "VisualStyles.h"
#include "WindowPlacement.h"
#include "animation/AnimationPlayer.h"
#include "colours/ColourSets.h"
#include "engine/CanvasSetup.h"
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "masks/MaskDrawing.h"
#include "masks/PictureMasks.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "shell/DataFolders.h"
#include "shell/HelpTips.h"
#include "shell/LanguageFiles.h"
#include "text/LanguageStopWords.h"
#include "shell/ProgramStart.h"
#include "shell/SettingsGroups.h"
#include "shell/ShellActions.h"
#include "shell/StatusBarTexts.h"
#include "session/ViewerZoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

MainWindow::MainWindow(Session& s, GuiHost& host) : s_(s), host_(host)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Verbolith 8"));
    scale_ = std::max(1.0, logicalDpiX() / 96.0);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    buildMenus();
    buildTopPanel(central, v);
    auto* h = new QHBoxLayout;
    h->addWidget(buildToolPanel());
    buildTabs();
    h->addWidget(PageControl2, 1);
    v->addLayout(h, 1);
    setCentralWidget(central);
    buildStatusBar();

    // The home tabs of the settings groups: never shown, they keep the panels that are not
    // in the floating window.
    TabNormal = new QWidget(this);
    TabNormal->setObjectName(QStringLiteral("TabNormal"));
    TabNormal->hide();
    panels_ = BuildSettingsPanels(TabNormal, texts);
    for (QWidget* panel : BuildEducationalPanels(TabNormal, s_, texts))
        panels_.insert(panel->objectName(), panel);
    for (const SettingsGroup& g : SettingsGroups) {
        auto* home = new QWidget(TabNormal);
        home->setObjectName(QString::fromLatin1(g.homeTab));
        homes_.insert(QString::fromLatin1(g.panel), home);
        if (QWidget* panel = panels_.value(QString::fromLatin1(g.panel)))
            panel->setParent(home);
    }

    // The other windows, in the program's order.
    Form2 = new PrintOptionsWindow(s_, texts, [this](int n) { return ScaleForDpi(n); }, this);
    // The editor is a window of its own beside the main window; its controls are not the main
    // window's (it has a Label3 too).
    Form3 = new NotepadWindow(s_, texts, scale_);
    Form4 = new PopupWindow(s_, texts, this);
    Form5 = new FloatingWindow(this, panels_, homes_);
    Form6 = new ShellWindow(QStringLiteral("Form6"), QStringLiteral("Verbolith"), this);
    Form7 = new HelpTipWindow(this);
    Form8 = new ViewerWindow;
    buildEducational();
    texts.caption(Form6, 225);
    // On Linux the program is updated with the system's packages.
    Form6->note->setText(QStringLiteral("Verbolith is updated together with your system's packages."));

    host_.window = this;
    host_.popup = Form4;
    host_.log = EchoListBox;

    binder = new FormBinder(s_, this);
    connectModel();
    DateTimer.setInterval(1000);
    connect(&DateTimer, &QTimer::timeout, this, &MainWindow::ShowDate);
    liveView_.setInterval(150);
    connect(&liveView_, &QTimer::timeout, this, &MainWindow::updateLiveView);
    qApp->installEventFilter(this);
    InstallMenuBarKey(this);
    InstallMenuBarKey(Form3);
}

MainWindow::~MainWindow()
{
    // Removed first, because deleting the windows below sends events that would otherwise still
    // reach this object's filter.
    qApp->removeEventFilter(this);
    delete Form8;
    delete Form3;
}

int MainWindow::ScaleForDpi(int n) const
{
    // With the preference on and scale 1.25, 100 becomes 125; with it off, sizes pass through
    // unchanged.
    return s_.form.checked(Ctl::SWHighDPI) ? int(std::lround(n * scale_)) : n;
}

bool MainWindow::FormCreate()
{
    if (!StartProgram(s_))
        return false;
    s_.form.setItems(Ctl::StyleCombo, VisualStyleNames());
    s_.form.setMaximum(Ctl::StyleCombo, int(VisualStyleNames().size()) - 1);
    ApplyMainTexts();
    Form3->RestoreFont();
    binder->bindTree(this);
    binder->bindTree(Form8);
    binder->refreshAll();
    ApplyMainTooltips();
    ApplyLayoutTexts();
    s_.form.setVisible(Ctl::CBRimless, false);
    for (Ctl hidden : {Ctl::AnimView32, Ctl::FactBox, Ctl::EditPanel, Ctl::EditImg, Ctl::EditLbl, Ctl::LblShape, Ctl::RedrawBtn})
        s_.form.setVisible(hidden, false);
    // The word colour patch only shows.
    s_.form.setEnabled(Ctl::LblShape, false);
    s_.form.setText(Ctl::DetachLbl, s_.itext(Ui::OpenViewer));
    PageControl2->setTabVisible(PageControl2->indexOf(TabLog), s_.prefs.ShowLog);
    PageControl2->setCurrentWidget(TabViewer);
    placeViews();
    refreshRecentMenu(recentTextMenu_, Ctl::RecentTextMenu);
    refreshRecentMenu(recentExclusionMenu_, Ctl::RecentExclusionMenu);
    StartupDone = true;
    DateTimer.start();
    ShowDate();
    return true;
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever the window is hidden and shown, so only the first one gets
    // through.
    if (!WindowActivated)
        FormActivate();
}

void MainWindow::FormActivate()
{
    if (WindowActivated)
        return;
    WindowActivated = true;
    FirstShow(s_);
    ApplyOtherTooltips();
    const int style = int(VisualStyleNames().indexOf(CurrentVisualStyle()));
    s_.form.setValue(Ctl::StyleCombo, style);
    const QColor face = StyleButtonFace(CurrentVisualStyle());
    if (face.isValid())
        for (PictureView* view : {Viewer, AnimView32})
            view->setBackground(face);
    ViewerZoom(s_, ZoomSender::ZoomBar);
    UpdateEmptyHint();
    connect(&s_.form, &FormModel::changed, this, [this] { UpdateEmptyHint(); });
    Form4->Label2->setText(QString::fromLatin1(ProductLine));
    if (s_.form.checked(Ctl::SWEducat))
        EnterEducationalMode();
    s_.setStatusReady();
    // The notice comes once the window stands, above it, and only when the program cannot
    // keep its settings and languages.
    if (!s_.prefs.ShowAdmin)
        if (const QString folder = UnwritableDataFolder(s_.folders); !folder.isEmpty())
            QTimer::singleShot(0, this, [this, folder] { Form4->ShowAdminNotice(folder); });
}

// ---- language -----------------------------------------------------------------------------

void MainWindow::ApplyMainTexts()
{
    // One table holds the captions of every window (the popup, the editor and the update
    // window too), so this also gives the other windows their texts.
    texts.apply(s_.lang);
    FillLanguageLists(s_);
    AssignMenuBarMnemonics(menuBar());
    AssignMenuBarMnemonics(Form3->menuBar());
}

void MainWindow::ApplyMainTooltips()
{
    UiTexts::applyTooltips(s_.lang, {this, Form5}, s_.form.checked(Ctl::SWShowTips));
}

void MainWindow::ApplyOtherTooltips()
{
    // These windows get no tooltips until the startup flag is set, so a call that comes earlier
    // has to be repeated.
    if (!s_.StartupFinished)
        return;
    UiTexts::applyTooltips(s_.lang, {Form2, Form3, Form4, Form6, Form7, Form8}, s_.form.checked(Ctl::SWShowTips));
}

void MainWindow::ApplyLayoutTexts()
{
    TextGrid& placed = s_.form.StringGrid;
    placed.setCell(0, 1, s_.itext(Ui::Word));
    placed.setCell(0, 2, s_.itext(Ui::Freq));
    placed.setCell(0, 3, s_.itext(Ui::Size_220));
    TextGrid& words = s_.form.FreqGrid;
    words.setCell(0, 0, s_.itext(Ui::Nr));
    words.setCell(0, 1, s_.itext(Ui::Word));
    words.setCell(0, 2, s_.itext(Ui::Length));
    words.setCell(0, 3, s_.itext(Ui::Freq));
    // the queue and the typed words of the Interactive tab
    for (TextGrid* grid : {&s_.form.ProPreGrid, &s_.form.ProAddGrid})
        grid->setRow(0, {QStringLiteral("nr."), s_.itext(Ui::Word), s_.itext(Ui::Size_220), QStringLiteral("x")});
}

void MainWindow::UpdateEmptyHint()
{
    const QString name = s_.text.TextFileName.isEmpty() ? QString() : QFileInfo(s_.text.TextFileName).fileName();
    Viewer->setEmptyText(s_.gen.HasLexait || name.isEmpty() ? QString() : QString(s_.mtext(Msg::PressStartToMakeA)).replace(QStringLiteral("%s"), name));
}

void MainWindow::ReloadLanguage()
{
    const QStringList names = s_.form.items(Ctl::LangCombo);
    const int index = s_.form.value(Ctl::LangCombo);
    if (index < 0 || index >= names.size())
        return;
    s_.prefs.Language = names[index];
    const LanguageTexts before = s_.lang;
    LoadLanguage(s_);
    FollowLanguageStopWords(s_);
    UpdateEmptyHint();
    ApplyMainTexts();
    if (educational_)
        StartBtn->setText(s_.itext(Ui::CreateMyWordCloud));
    RecomposeLabels(s_, before);
    ApplyMainTooltips();
    ApplyOtherTooltips();
    s_.form.setText(Ctl::DetachLbl, s_.itext(Ui::OpenViewer));
    if (!s_.form.text(Ctl::TypePanel).isEmpty())
        s_.form.setText(Ctl::TypePanel, s_.mtext(s_.gen.DataMode ? Msg::Data : Msg::Text));
    s_.StartupFinished = false;
    ApplyLayoutTexts();
    SizeShapeChange(s_);
    VidBarChange(s_);
    SetPlayButton(s_.anim, s_.form, s_.lang, s_.anim.Playing);
    s_.StartupFinished = true;
    s_.setStatusReady();
    refreshRecentMenu(recentTextMenu_, Ctl::RecentTextMenu);
    refreshRecentMenu(recentExclusionMenu_, Ctl::RecentExclusionMenu);
    if (Form5->dockedPanel())
        Form5->Relabel(openerCaption(Form5->opener()));
}

// ---- style, status bar ---------------------------------------------------------------------

void MainWindow::SetVisualStyle()
{
    if (!WindowActivated)
        return;
    const QStringList names = s_.form.items(Ctl::StyleCombo);
    const int index = s_.form.value(Ctl::StyleCombo);
    if (index < 0 || index >= names.size())
        return;
    QString name = names[index];
    if (!ApplyVisualStyle(name)) {
        name = DefaultVisualStyle();
        ApplyVisualStyle(name);
    }
    const QColor face = StyleButtonFace(name);
    for (PictureView* view : {Viewer, AnimView32, MaskView})
        view->setBackground(face);
    s_.prefs.VisualStyle = name;
    s_.storeSetting(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), name);
    // another style draws the controls at other sizes: the floating window fits its group again
    // once the new look is in place
    QTimer::singleShot(0, this, [this] {
        if (Form5->dockedPanel())
            Form5->Relabel(openerCaption(Form5->opener()));
    });
}

void MainWindow::ShowDate()
{
    const QString date = DatePanelText(QDateTime::currentDateTime());
    s_.form.setText(Ctl::DatePanel, date);
    // The minimum width follows the length of the date text. The lookup gives null when the status
    // bar has no such panel.
    if (QLabel* panel = statusPanels.value(QStringLiteral("DatePanel")))
        panel->setMinimumWidth(ScaleForDpi(DatePanelWidth(date)));
    s_.form.setText(Ctl::RAMPanel, MemoryPanelText(ReadMemoryUse()));
    ShowEstimatedTime(s_);
}

// ---- floating window, viewer window ---------------------------------------------------------

QString MainWindow::openerCaption(const QObject* opener)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(opener))
        return b->text();
    if (auto* a = qobject_cast<const QAction*>(opener))
        return WithoutMnemonic(a->text());
    return QString();
}

void MainWindow::ChangeTab(QObject* opener)
{
    Form5->ChangeTab(opener, openerCaption(opener));
    ApplyMainTooltips();
}

void MainWindow::DetachViewer()
{
    if (s_.form.checked(Ctl::SWDetach) && !Form8->isVisible()) {
        if (!s_.anim.Playing)
            s_.form.setImage(Ctl::AnimView32, s_.form.image(Ctl::Viewer));
        s_.form.setVisible(Ctl::CBRimless, true);
        PlaceCentredOn(Form8, this);
        Form8->showNormal();
        Form8->raise();
        placeViews();
    } else if (!s_.form.checked(Ctl::SWDetach) && Form8->isVisible()) {
        Form8->hide();
        s_.form.setVisible(Ctl::CBRimless, false);
        placeViews(); // a playing animation goes on in the window
    }
}

QColor MainWindow::AnimationBackground() const
{
    // The viewer window (also in full screen) is all picture: round it the picture's own
    // background. In the main window the view sits among the other controls.
    if (AnimView32->parentWidget() != Form8->ViewPanel)
        return QColor();
    const std::uint32_t back = s_.canvas.BackColour;
    return QColor(int(back & 0xFF), int((back >> 8) & 0xFF), int((back >> 16) & 0xFF));
}

void MainWindow::placeViews()
{
    if (closing_)
        return;
    // The animation view's one home: the viewer window while it is open, else the Interactive
    // or Text morphing tab when one of them is shown, else the viewer tab.
    QWidget* current = PageControl2->currentWidget();
    QWidget* home = s_.form.checked(Ctl::SWDetach) && Form8->isVisible() ? Form8->ViewPanel
                    : current == TabPro                                 ? ProViewArea
                    : current == TabMorph                               ? MorphViewArea
                                                                        : TabViewer;
    const bool moved = AnimView32->parentWidget() != home;
    if (moved) {
        if (home == TabViewer) {
            // its place below the viewer, taking the room the viewer takes
            auto* v = static_cast<QVBoxLayout*>(TabViewer->layout());
            v->insertWidget(v->indexOf(Viewer) + 1, AnimView32, 1);
        } else {
            home->layout()->addWidget(AnimView32);
        }
    }
    // The viewer tab shows one picture: the viewer's, or the frames of an animation playing
    // in its place. Elsewhere the animation view has its home to itself and the viewer tab
    // keeps the viewer.
    const bool standIn = home == TabViewer && s_.anim.Playing && !s_.form.visible(Ctl::Viewer);
    if (Viewer->isVisibleTo(TabViewer) == standIn)
        Viewer->setVisible(!standIn);
    const bool animShown = home != TabViewer || standIn;
    // a moved widget is shown later by its new layout unless it is hidden here explicitly
    if (moved || AnimView32->isVisibleTo(home) != animShown)
        AnimView32->setVisible(animShown);
    AnimView32->setBackground(AnimationBackground());
}

void MainWindow::SetViewerWindow()
{
    if (!Form8->isVisible())
        return;
    if (s_.form.checked(Ctl::CBRimless))
        Form8->showFullScreen();
    else
        Form8->showNormal();
}

// ---- actions -------------------------------------------------------------------------------

void MainWindow::SaveLogToDesktop(bool csv)
{
    ::SaveLogToDesktop(s_, csv);
}

void MainWindow::ShowAboutUs()
{
    Form4->ShowAbout();
}

void MainWindow::ShowHelpFor(QWidget* element)
{
    const QString tab = PageControl2->currentWidget() ? PageControl2->currentWidget()->objectName() : QString();
    const QString text = ShowInformation(s_, element->objectName(), tab);
    QString what;
    if (auto* g = qobject_cast<QGroupBox*>(element))
        what = g->title().trimmed();
    else if (element->objectName() == QLatin1String("TabHelpBtn"))
        what = PageControl2->tabText(PageControl2->currentIndex());
    else
        what = s_.mtext(Msg::MainInterface);
    Form7->showFor(element, this, s_.mtext(Msg::InformationOn) + QLatin1Char(' ') + what, text, scale_,
                   s_.form.checked(Ctl::SWHighDPI));
}

void MainWindow::FormClose()
{
    if (closing_)
        return;
    // ExitApplication calls this and then close(), whose event calls it again; the second call
    // ends at the test above.
    closing_ = true;
    // Ending the run and both timers first keeps a tick from updating the windows while the
    // program closes.
    s_.gen.RunActive = false;
    DateTimer.stop();
    liveView_.stop();
    // the next start opens the window as it was left (with the other preferences)
    if (s_.form.checked(Ctl::SWExitSave))
        s_.storeSetting(QStringLiteral("Window"), QStringLiteral("Maximized"), isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
    CloseProgram(s_);
    // The windows are only hidden here, and the destructor deletes the parentless ones later. The
    // casts give the list one common type.
    for (QWidget* w : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4),
                       static_cast<QWidget*>(Form5), static_cast<QWidget*>(Form6), static_cast<QWidget*>(Form7),
                       static_cast<QWidget*>(Form8)})
        w->hide();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void MainWindow::ExitApplication()
{
    FormClose();
    close();
    // Ends the event loop explicitly, whatever other windows still exist.
    QCoreApplication::quit();
}

void MainWindow::OpenInNotepad()
{
    if (!Form3->Initiate())
        return;
    if (!Form3->isVisible())
        PlaceCentredOn(Form3, this);
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void MainWindow::PageControl2Change()
{
    // The growing cloud and the morph show beside their tab's settings (unless the viewer
    // window has the animation view).
    placeViews();
    ::PageControl2Change(s_);
    if (PageControl2->currentWidget() == TabMask) {
        s_.form.setVisible(Ctl::RBMask1, true);
        s_.form.setVisible(Ctl::RBMask2, true);
        Viewer->canvasWidget()->setCursor(Qt::SizeAllCursor);
    }
}

ShellTab MainWindow::activeShellTab() const
{
    if (PageControl2->currentWidget() == TabViewer)
        return ShellTab::Viewer;
    if (PageControl2->currentWidget() == TabMask)
        return ShellTab::Mask;
    return ShellTab::Other;
}

void MainWindow::updateLiveView()
{
    // Live drawing needs an active run that is placing words anew and a picture that already
    // exists.
    const bool running = s_.gen.RunActive && !s_.gen.KeepLayout && !s_.canvas.ResultBitmap.isNull();
    Viewer->setFastDrawing(running);
    // the run's picture is drawn where it is made: a copy held by the view would make the
    // run copy the whole canvas at its next word
    if (running) {
        // The view borrows the pointer and does not own the picture, so it must be given null once
        // the run no longer draws there.
        Viewer->showLive(&s_.canvas.ResultBitmap);
    } else {
        Viewer->showLive(nullptr);
        // While a run is active but has no picture yet, the timer goes on and the next tick tries
        // again; it stops only when the run has ended.
        if (!s_.gen.RunActive)
            liveView_.stop();
    }
}
