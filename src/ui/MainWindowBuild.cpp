// Building the main window's widgets: menus, top panel, tool panel, tabs and status bar.
#include "MainWindow.h"

#include "InteractiveTab.h"
#include "MorphTab.h"

#include "ColourPatch.h"
#include "GridView.h"
#include "PanelBuilder.h"
#include "PictureView.h"
#include "SettingsPanels.h"
#include "ShellWindows.h"
#include "controls/FormModel.h"
#include "shell/ProjectApply.h"
#include "files/RawLayout.h"
#include "masks/LayeredMasks.h"
#include "output/PictureExport.h"
#include "output/VectorExport.h"
#include "masks/MaskFiles.h"
#include "masks/PictureMasks.h"
#include "session/Session.h"
#include "shell/ShellActions.h"
#include "session/ViewerZoom.h"
#include "text/FrequencyData.h"
#include "text/RecentFiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Makes one menu entry and returns its action, so a caller can add shortcuts or a further
// connection. A key of 0 or less leaves the entry without a caption; otherwise the text comes when
// ApplyMainTexts applies the language.
QAction* MainWindow::menuItem(QMenu* menu, const char* name, int key, std::function<void()> handler, bool enabled)
{
    auto* a = menu->addAction(QString());
    a->setObjectName(QString::fromLatin1(name));
    if (key > 0)
        texts.caption(a, key);
    a->setEnabled(enabled);
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return a;
}

// The constructor calls this before the tool panel and the other windows exist, so StartBtn and
// Form6 are still null here. Their handlers capture `this` and read the pointer when the entry is
// chosen; a copy of the pointer taken here would stay null.
void MainWindow::buildMenus()
{
    // A lambda that captures this reference refers to the session itself, not to the local name,
    // so the handlers stay valid after the method returns.
    Session& s = s_;
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    QMenu* files = bar->addMenu(QString());
    files->setObjectName(QStringLiteral("FilesMenu"));
    // Menus start with an empty title. The key is entered in texts, and ApplyMainTexts fills in
    // the title at the start and again after a change of language.
    texts.caption(files, 77);
    // Kept in a member because refreshRecentMenu fills it later, in FormCreate and again in
    // ReloadLanguage.
    recentTextMenu_ = files->addMenu(QString());
    recentTextMenu_->setObjectName(QStringLiteral("RecentTextMenu"));
    texts.caption(recentTextMenu_, 136);
    menuItem(files, "NewTextItem", 122, [&s] { NewTextFile(s); });
    menuItem(files, "OpenPictureItem", 131, [&s] { OpenPicture(s); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    files->addSeparator();
    recentExclusionMenu_ = files->addMenu(QString());
    recentExclusionMenu_->setObjectName(QStringLiteral("RecentExclusionMenu"));
    texts.caption(recentExclusionMenu_, 128);
    menuItem(files, "NewExclusionItem", 121, [&s] { NewExclusionFile(s); });
    files->addSeparator();
    menuItem(files, "SavePictureItem", 190, [&s] { SaveLexaiPicture(s); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menuItem(files, "SaveMetafileItem", 184, [&s] { SaveMetafile(s); });
    menuItem(files, "SavePdfItem", 185, [&s] { SaveAsPDFFile(s); });
    menuItem(files, "SaveFrequencyItem", 188, [&s] { SaveFrequencyData(s); });
    files->addSeparator();
    // Start has its keys here, where a user finds them (F5, or Ctrl+Return from a field)
    QAction* start = menuItem(files, "StartItem", 204, [this] { StartBtn->click(); });
    // The entry clicks the Start button itself, so the keys do what the mouse does, and they do
    // nothing while the button is disabled.
    start->setShortcuts({QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return)});
    // the keys also work while the Files menu is hidden (the educational mode's menus)
    addAction(start);
    menuItem(files, "PrintPictureItem", 154, [this] { PrintPicture(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    menuItem(files, "EditTextItem", 59, [this] { OpenInNotepad(); });
    files->addSeparator();
    menuItem(files, "ExitItem", 76, [this] { ExitApplication(); });

    QMenu* masks = bar->addMenu(QString());
    masks->setObjectName(QStringLiteral("MasksMenu"));
    texts.caption(masks, 120);
    menuItem(masks, "LoadMaskItem", 117, [&s] { LoadMaskFile(s); });
    menuItem(masks, "SaveMaskItem", 189, [&s] { SaveMaskFile(s); });
    masks->addSeparator();
    menuItem(masks, "OpenLayeredItem", 129, [&s] { OpenLayeredMask(s); });
    menuItem(masks, "RemoveLayeredItem", 47, [&s] { RemoveLayeredMask(s); });
    masks->addSeparator();
    menuItem(masks, "ResetMaskItem", 181, [&s] { ResetMaskBtnClick(s); });

    QMenu* projects = bar->addMenu(QString());
    projects->setObjectName(QStringLiteral("ProjectsMenu"));
    texts.caption(projects, 156);
    menuItem(projects, "OpenProjectItem", 118, [&s] { ReOpenProject(s); });
    menuItem(projects, "SaveProjectItem", 191, [&s] { SaveProjectFile(s); });
    projects->addSeparator();
    menuItem(projects, "SaveRawItem", 186, [&s] { SaveAsRaw(s); });

    QMenu* folders = bar->addMenu(QString());
    folders->setObjectName(QStringLiteral("FoldersMenu"));
    texts.caption(folders, 80);
    menuItem(folders, "MaskFolderItem", 130, [&s] { OpenWinFolders(s, FolderItem::Masks); });
    menuItem(folders, "SaveFolderItem", 134, [&s] { OpenWinFolders(s, FolderItem::Save); });
    menuItem(folders, "TextFolderItem", 137, [&s] { OpenWinFolders(s, FolderItem::Text); });
    menuItem(folders, "PictureFolderItem", 132, [&s] { OpenWinFolders(s, FolderItem::Pictures); });
    menuItem(folders, "ProjectFolderItem", 133, [&s] { OpenWinFolders(s, FolderItem::Projects); });

    QMenu* tools = bar->addMenu(QString());
    tools->setObjectName(QStringLiteral("ToolsMenu"));
    texts.caption(tools, 223);
    menuItem(tools, "HelpItem", 85, [&s] { ShowHelp(s); });
    menuItem(tools, "LegacyHelpItem", 358, [&s] { ShowHelp(s); });
    menuItem(tools, "AboutItem", 1, [this] { ShowAboutUs(); });
    tools->addSeparator();
    // ChangeTab needs the action as its opener, for the caption of the floating window, and the
    // action does not exist until menuItem returns. So the entry gets an empty handler and a
    // second connection that captures it. The other two entries below that open a settings group
    // work the same way.
    QAction* prefs = menuItem(tools, "PrefsBtn", 153, [] {});
    connect(prefs, &QAction::triggered, this, [this, prefs] { ChangeTab(prefs); });
    QAction* super = menuItem(tools, "SuperBtn", 207, [] {});
    connect(super, &QAction::triggered, this, [this, super] { ChangeTab(super); });
    tools->addSeparator();
    menuItem(tools, "UpdateItem", 225, [this] { Form6->show(); });
    QAction* edu = menuItem(tools, "EduMgtBtn", 347, [] {});
    connect(edu, &QAction::triggered, this, [this, edu] { ChangeTab(edu); });
}

// The check boxes have no connections here. FormCreate passes the window to the binder, which
// finds controls by object name, so a name changed here would cut the box off from its control.
void MainWindow::buildTopPanel(QWidget* parent, QVBoxLayout* layout)
{
    auto* top = new QWidget(parent);
    top->setObjectName(QStringLiteral("TopPanel"));
    auto* h = new QHBoxLayout(top);
    h->setContentsMargins(6, 2, 6, 2);
    auto* help = new QPushButton(QStringLiteral("?"), top);
    // ShowHelpFor looks at the name: this button is neither a group box nor TabHelpBtn, so its tip
    // is headed with the general text for the main interface.
    help->setObjectName(QStringLiteral("MainHelpBtn"));
    help->setFixedWidth(28);
    connect(help, &QPushButton::clicked, this, [this, help] { ShowHelpFor(help); });
    h->addWidget(help);
    h->addStretch();
    // shown while the viewer window is open: it takes room of the stretch, so neither it nor
    // the switch beside it moves when it comes or goes
    auto* rimless = new QCheckBox(top);
    rimless->setObjectName(QStringLiteral("CBRimless"));
    texts.caption(rimless, 309);
    h->addWidget(rimless);
    h->addSpacing(12);
    auto* detachLbl = new QLabel(top);
    detachLbl->setObjectName(QStringLiteral("DetachLbl"));
    h->addWidget(detachLbl);
    auto* detach = new QCheckBox(top);
    detach->setObjectName(QStringLiteral("SWDetach"));
    h->addWidget(detach);
    h->addSpacing(16);
    auto* override = new QCheckBox(top);
    override->setObjectName(QStringLiteral("SWOverride"));
    texts.caption(override, 86);
    h->addWidget(override);
    h->addSpacing(16);
    auto* save = new QCheckBox(top);
    save->setObjectName(QStringLiteral("SWExitSave"));
    texts.caption(save, 2);
    h->addWidget(save);
    layout->addWidget(top);
}

// Stacks the replaceable panel above the Start button. Start belongs to the tool panel itself, not
// to NormalPanel, so it stays in place when NormalPanel is hidden. The call to ScaleForDpi needs
// scale_, which the constructor sets before it builds anything.
QWidget* MainWindow::buildToolPanel()
{
    auto* tool = new QWidget(this);
    tool->setObjectName(QStringLiteral("ToolPanel"));
    tool->setFixedWidth(250);
    auto* v = new QVBoxLayout(tool);
    v->setContentsMargins(4, 4, 4, 4);
    // the text settings and the group buttons; the educational panel takes their place
    NormalPanel = new QWidget(tool);
    NormalPanel->setObjectName(QStringLiteral("NormalPanel"));
    auto* normal = new QVBoxLayout(NormalPanel);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->addWidget(BuildTextSettings(NormalPanel, texts));
    auto* grid = new QGridLayout;
    const std::pair<const char*, int> buttons[] = {{"ShapeBtn", 194}, {"ColorBtn", 48},  {"PictureBtn", 149},
                                                    {"BendBtn", 5},    {"ExtraBtn", 175}, {"VideoBtn", 101}};
    int i = 0;
    for (const auto& [name, key] : buttons) {
        auto* b = new QPushButton(NormalPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(34);
        texts.caption(b, key);
        connect(b, &QPushButton::clicked, this, [this, b] { ChangeTab(b); });
        // Two columns, filled row by row: BendBtn has i = 3, so it goes to row 3 / 2 = 1 and
        // column 3 % 2 = 1.
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    normal->addLayout(grid);
    normal->addStretch();
    v->addWidget(NormalPanel, 1);
    StartBtn = new QPushButton(tool);
    StartBtn->setObjectName(QStringLiteral("StartBtn"));
    StartBtn->setMinimumHeight(44);
    QFont f = StartBtn->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    StartBtn->setFont(f);
    texts.caption(StartBtn, 204);
    v->addWidget(StartBtn);
    // Room below Start for scaled screens. With the high-DPI switch off ScaleForDpi returns 35 and
    // the space is 0; with it on and a factor of 1.5, 52.5 rounds to 53 and leaves 18. The factor
    // is at least 1, so the result is never negative.
    v->addSpacing(ScaleForDpi(35) - 35);
    return tool;
}

// Puts the zoom row, the edit row and the two picture views one below the other. placeViews casts
// this page's layout to QVBoxLayout and puts AnimView32 back right after Viewer, so the layout
// type has to stay and Viewer has to be a direct item of it.
QWidget* MainWindow::buildViewerTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabViewer"));
    auto* v = new QVBoxLayout(tab);
    v->setContentsMargins(2, 2, 2, 2);
    auto* zoom = new QWidget(tab);
    zoom->setObjectName(QStringLiteral("ZoomPanel"));
    auto* h = new QHBoxLayout(zoom);
    h->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, ZoomSender> zoomButtons[] = {
        {"ZoomBtn0", ZoomSender::Fit}, {"ZoomBtn1", ZoomSender::OneX}, {"ZoomBtn2", ZoomSender::TwoX}};
    for (const auto& [name, sender] : zoomButtons) {
        auto* b = new QPushButton(zoom);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaximumWidth(60);
        if (sender == ZoomSender::Fit)
            texts.caption(b, 374);
        else
            b->setText(sender == ZoomSender::OneX ? QStringLiteral("1x") : QStringLiteral("2x"));
        // The init-capture copies the value; a name from a structured binding cannot be captured
        // directly before C++20.
        connect(b, &QPushButton::clicked, this, [this, sender = sender] { ViewerZoom(s_, sender); });
        h->addWidget(b);
    }
    auto* bar = new QSlider(Qt::Horizontal, zoom);
    bar->setObjectName(QStringLiteral("ZoomBar"));
    bar->setMaximumWidth(240);
    bar->setMinimumWidth(100); // a narrow window squeezes the buttons, not the slider away
    h->addWidget(bar);
    auto* lbl = new QLabel(zoom);
    lbl->setObjectName(QStringLiteral("ZoomLbl"));
    lbl->setMinimumWidth(48);
    h->addWidget(lbl);
    h->addStretch();
    // Editing the finished picture: the edit panel, redraw, and the background patches.
    auto* edit = new QPushButton(zoom);
    edit->setObjectName(QStringLiteral("EditBtn"));
    texts.caption(edit, 58);
    h->addWidget(edit);
    auto* redraw = new QPushButton(zoom);
    redraw->setObjectName(QStringLiteral("RedrawBtn"));
    texts.caption(redraw, 375);
    h->addWidget(redraw);
    auto* black = new QPushButton(zoom);
    black->setObjectName(QStringLiteral("BlackPanel"));
    texts.caption(black, 169);
    h->addWidget(black);
    auto* white = new QPushButton(zoom);
    white->setObjectName(QStringLiteral("WhitePanel"));
    texts.caption(white, 178);
    h->addWidget(white);
    auto* chosen = new ColourPatch(zoom);
    chosen->setObjectName(QStringLiteral("BkColPanel"));
    h->addWidget(chosen);
    v->addWidget(zoom);

    // FormCreate hides this row and its label, patch and strip through the form, so it takes no
    // room until it is shown.
    auto* panel = new QWidget(tab);
    panel->setObjectName(QStringLiteral("EditPanel"));
    auto* ph = new QHBoxLayout(panel);
    ph->setContentsMargins(0, 0, 0, 0);
    auto* editLbl = new QLabel(panel);
    editLbl->setObjectName(QStringLiteral("EditLbl"));
    editLbl->setMinimumWidth(120);
    ph->addWidget(editLbl);
    auto* shape = new ColourPatch(panel);
    shape->setObjectName(QStringLiteral("LblShape"));
    ph->addWidget(shape);
    auto* strip = new QLabel(panel);
    strip->setObjectName(QStringLiteral("EditImg"));
    strip->setMinimumSize(240, 20);
    // Without tracking, move events arrive only while a mouse button is held, and the strip could
    // not follow a mere hover.
    strip->setMouseTracking(true);
    ph->addWidget(strip);
    auto* alt = new QLabel(panel);
    texts.caption(alt, 300);
    ph->addWidget(alt);
    ph->addStretch();
    v->addWidget(panel);
    Viewer = new PictureView(tab);
    Viewer->setObjectName(QStringLiteral("ViewerView"));
    // A child of the canvas and in no layout, so the box lies over the picture instead of taking
    // room beside it. The filled background keeps the picture from showing through behind the
    // text.
    auto* factBox = new QFrame(Viewer->canvasWidget());
    factBox->setObjectName(QStringLiteral("FactBox"));
    factBox->setFrameShape(QFrame::Box);
    factBox->setAutoFillBackground(true);
    auto* fl = new QHBoxLayout(factBox);
    fl->setContentsMargins(2, 2, 2, 2);
    auto* factLbl = new QLabel(factBox);
    factLbl->setObjectName(QStringLiteral("FactLbl"));
    fl->addWidget(factLbl);
    factBox->hide();
    AnimView32 = new PictureView(tab);
    // named apart from its control: the window, not the binder, shows and hides it
    AnimView32->setObjectName(QStringLiteral("AnimationView"));
    AnimView32->hide();
    // Both views have stretch 1, but placeViews shows just one of them on this tab, so whichever
    // is shown gets the height left over by the rows above.
    v->addWidget(Viewer, 1);
    v->addWidget(AnimView32, 1);
    return tab;
}

QWidget* MainWindow::buildMaskTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabMask"));
    auto* h = new QHBoxLayout(tab);
    MaskView = new PictureView(tab);
    MaskView->setObjectName(QStringLiteral("MaskView"));
    // A drag here draws or erases, so it must not scroll the view as well.
    MaskView->setDragScroll(false);
    MaskView->canvasWidget()->setCursor(MaskCursor(false));
    h->addWidget(MaskView, 1);
    auto* side = new QWidget(tab);
    side->setFixedWidth(200);
    PanelBuilder b(side, texts);
    b.radio(Ctl::RBDraw, 31);
    b.radio(Ctl::RBErase, 21);
    b.bar(Ctl::PenThickBar, Ctl::PenThickLbl);
    auto* twoMasks = new QWidget(side);
    twoMasks->setObjectName(QStringLiteral("MaskRadioPanel"));
    // Both buttons use text key 213, the one of the mask tab, and differ in the suffix.
    // PageControl2Change makes both visible when the tab is chosen.
    b.radio(Ctl::RBMask1, 213, QStringLiteral(" 1"));
    b.radio(Ctl::RBMask2, 213, QStringLiteral(" 2"));
    b.check(Ctl::CBCopy, 180);
    auto* reset = b.button("ResetMaskBtn", 181);
    connect(reset, &QPushButton::clicked, this, [this] { ResetMaskBtnClick(s_); });
    auto* save = b.button("SaveMaskBtn", 72);
    connect(save, &QPushButton::clicked, this, [this] { SaveMaskFile(s_); });
    b.stretch();
    h->addWidget(side);
    return tab;
}

QWidget* MainWindow::buildTextTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabTekst"));
    auto* h = new QHBoxLayout(tab);
    PanelBuilder left(new QWidget(tab), texts);
    left.group("PlacedGroup", 151);
    // One number for each of the five columns, adding up to 1. The grid works on the form's own
    // table, where ApplyLayoutTexts writes the headings of columns 1 to 3.
    auto* placed = new GridView(&s_.form.StringGrid, {0.10, 0.56, 0.12, 0.12, 0.10}, left.panel());
    placed->setObjectName(QStringLiteral("StringGridView"));
    // The group is looked up by the name given to it just above. Both names must match: a failed
    // search returns null, and its layout is used at once.
    left.panel()->findChild<QGroupBox*>(QStringLiteral("PlacedGroup"))->layout()->addWidget(placed);
    left.modelLabel(Ctl::Label3);
    h->addWidget(left.panel(), 1);
    PanelBuilder right(new QWidget(tab), texts);
    right.group("TextEditGroup", 218);
    auto* freq = new GridView(&s_.form.FreqGrid, {0.10, 0.66, 0.12, 0.12}, right.panel());
    freq->setObjectName(QStringLiteral("FreqGridView"));
    right.panel()->findChild<QGroupBox*>(QStringLiteral("TextEditGroup"))->layout()->addWidget(freq);
    // The signal gives the column counted from 0, so a click on the fourth heading, the frequency,
    // passes 3.
    connect(freq->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        FreqGridMouseDown(s_, column);
    });
    right.modelLabel(Ctl::Label5);
    h->addWidget(right.panel(), 1);
    return tab;
}

// Builds the page whether or not the log is wanted: the constructor hands EchoListBox to the host
// as its log, and FormCreate hides the tab when the ShowLog preference is off.
QWidget* MainWindow::buildLogTab()
{
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabLog"));
    auto* v = new QVBoxLayout(tab);
    EchoListBox = new QListWidget(tab);
    EchoListBox->setObjectName(QStringLiteral("EchoListBox"));
    v->addWidget(EchoListBox, 1);
    auto* h = new QHBoxLayout;
    auto* toDesktop = new QPushButton(tab);
    toDesktop->setObjectName(QStringLiteral("SaveLogBtn"));
    texts.caption(toDesktop, 462);
    auto* csv = new QPushButton(tab);
    csv->setObjectName(QStringLiteral("SaveCSVBtn"));
    texts.caption(csv, 463);
    connect(toDesktop, &QPushButton::clicked, this, [this] { SaveLogToDesktop(false); });
    connect(csv, &QPushButton::clicked, this, [this] { SaveLogToDesktop(true); });
    h->addStretch();
    h->addWidget(toDesktop);
    h->addWidget(csv);
    v->addLayout(h);
    return tab;
}

// The pages go to the tab control, which becomes their parent. placeViews, activeShellTab and
// PageControl2Change compare the current page with these pointers rather than with an index, so
// the order of the tabs can change without touching them.
void MainWindow::buildTabs()
{
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    TabViewer = buildViewerTab();
    TabMask = buildMaskTab();
    TabTekst = buildTextTab();
    // The builder returns two pointers and both are kept: placeViews later adds AnimView32 to the
    // layout of the view area, which must therefore have one.
    const InteractiveTab interactive = BuildInteractiveTab(s_, texts);
    TabPro = interactive.page;
    ProViewArea = interactive.viewArea;
    const MorphTab morph = BuildMorphTab(s_, texts);
    TabMorph = morph.page;
    MorphViewArea = morph.viewArea;
    TabLog = buildLogTab();
    const std::pair<QWidget*, int> tabs[] = {{TabViewer, 217}, {TabMask, 213}, {TabTekst, 214},
                                             {TabPro, 315},    {TabMorph, 316}, {TabLog, 461}};
    for (const auto& [page, key] : tabs) {
        PageControl2->addTab(page, QString());
        if (key > 0)
            texts.tab(PageControl2, page, key);
    }
    auto* tabHelp = new QPushButton(QStringLiteral("?"), PageControl2);
    // ShowHelpFor knows this button by its name and then heads the tip with the current tab's
    // title; under another name it would use the general heading.
    tabHelp->setObjectName(QStringLiteral("TabHelpBtn"));
    tabHelp->setFixedWidth(28);
    connect(tabHelp, &QPushButton::clicked, this, [this, tabHelp] { ShowHelpFor(tabHelp); });
    PageControl2->setCornerWidget(tabHelp);
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Name, width at 96 dpi, and whether the panel stands at the right end. A width of 0 marks the
    // panel that takes the spare room.
    const std::tuple<const char*, int, bool> panels[] = {{"RAMPanel", 121, false},  {"ProjectPanel", 175, false},
                                                         {"DataPanel", 201, false}, {"StatusPanel", 0, false},
                                                         {"TypePanel", 62, true},   {"DatePanel", 179, true}};
    for (const auto& [name, width, right] : panels) {
        auto* l = new QLabel(bar);
        l->setObjectName(QString::fromLatin1(name));
        // With the high-DPI switch on and a factor of 1.25, a width of 121 gives 151.25, rounded
        // to 151. ShowDate later sets the width of DatePanel anew from the date text.
        if (width > 0)
            l->setMinimumWidth(ScaleForDpi(width));
        l->setFrameShape(QFrame::StyledPanel);
        if (right)
            bar->addPermanentWidget(l);
        else
            bar->addWidget(l, width > 0 ? 0 : 1);
        // ShowDate finds DatePanel through this table.
        statusPanels.insert(QString::fromLatin1(name), l);
    }
}
