// The educational mode of the main window: its panel in the tool panel, its reduced menu,
// entering and leaving, the thumbnail lists and the two password panels of the popup.
#include "MainWindow.h"
#include "MenuMnemonics.h"

#include "EducationalPanels.h"
#include "FloatingWindow.h"
#include "PopupWindow.h"
#include "colours/ColourSets.h"
#include "masks/MaskFiles.h"
#include "masks/PictureMasks.h"
#include "session/Session.h"
#include "shell/EducationalMode.h"
#include "shell/ShellActions.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

void MainWindow::buildEducational()
{
    // The pupils' panels live in the tabs of the educational panel, which stands in the tool
    // panel in place of the normal one while the mode is on.
    auto* tool = findChild<QWidget*>(QStringLiteral("ToolPanel"));
    const EduTabParts edu = BuildEduTab(tool, panels_, texts);
    EduTab = edu.tab;
    EduPageControl = edu.pages;
    if (auto* layout = qobject_cast<QVBoxLayout*>(tool->layout()))
        layout->insertWidget(layout->indexOf(NormalPanel) + 1, EduTab, 1);
    MultiMask = findChild<QListWidget*>(QStringLiteral("MultiMask"));
    MultiPict = findChild<QListWidget*>(QStringLiteral("MultiPict"));
    buildEduMenu();

    Session& s = s_;
    connect(MultiMask, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = MultiMask->row(item);
        s_.form.setValue(Ctl::MultiMask, row);
        MultiMaskImageSelect(s_, row);
    });
    connect(MultiPict, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        s_.form.setValue(Ctl::MultiPict, MultiPict->row(item));
        MultiPictImageSelect(s_, item->data(Qt::UserRole).toString());
    });
    const auto button = [this](const char* name, std::function<void()> handler) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
    };
    button("SurpriseBtn", [this] {
        if (s_.gen.RunActive)
            return;
        RandomizeParameters(s_);
        StartBtn->click();
    });
    button("EduSaveMaskBtn", [this] {
        if (SaveEduMask(s_))
            fillMultiMask();
    });
    button("ChangePassBtn", [this] { ChangeEduPword(); });
    // the pupils' own colours kept as a palette
    button("EduSaveBtn", [this] { SaveCustomPalette(s_); });
    const std::pair<const char*, FolderItem> folders[] = {{"EduPictFldrBtn", FolderItem::EduPictures},
                                                          {"EduTextFldrBtn", FolderItem::EduText},
                                                          {"EduSaveFldrBtn", FolderItem::EduSave},
                                                          {"EduProjFldrBtn", FolderItem::EduProjects}};
    for (const auto& [name, item] : folders)
        button(name, [this, item = item] {
            SelectEduFolder(s_, item);
            if (item == FolderItem::EduPictures && educational_)
                fillMultiPict();
        });
    connect(&s.form, &FormModel::changed, this, [this](int control) {
        if (Ctl(control) == Ctl::EduSizeRangeBar)
            if (auto* caption = findChild<QLabel*>(QStringLiteral("EduSizeRangeCaption")))
                caption->setEnabled(s_.form.enabled(Ctl::EduSizeRangeBar));
    });

    // the administrator's panel shows the folders and the word limit as they are now
    if (auto* manage = menuBar()->findChild<QAction*>(QStringLiteral("EduMgtBtn")))
        connect(manage, &QAction::triggered, this, [this] {
            ShowEduFolders(s_);
        });

    connect(Form4->PWEdit, &QLineEdit::returnPressed, this, [this] { PWEditKeyUp(); });
    connect(Form4->OKPassBtn, &QPushButton::clicked, this, [this] { ProcessData(); });
    for (QLineEdit* e : {Form4->OldEdit, Form4->NewEdit, Form4->ConfirmEdit})
        connect(e, &QLineEdit::returnPressed, this, [this] { ProcessData(); });
}

// Builds the second set of menus on the same menu bar. Items that behave alike in both modes are
// shared; those with a different target are created anew.
void MainWindow::buildEduMenu()
{
    Session& s = s_;
    QMenuBar* bar = menuBar();
    // This must come before the first newMenu call: the pupils' menus go onto the same bar and
    // would otherwise be counted as normal ones too.
    for (QAction* a : bar->actions())
        if (a->menu())
            mainMenus_ << a->menu();
    // A QAction can sit in several menus at once, so the caption, enabled state and handler stay
    // the same in both. A name that is not found adds nothing.
    const auto shared = [bar](QMenu* menu, const char* name) {
        if (auto* a = bar->findChild<QAction*>(QString::fromLatin1(name)))
            menu->addAction(a);
    };
    const auto newMenu = [this, bar](const char* name, int key) {
        QMenu* m = bar->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        texts.caption(m, key);
        // Pupils' menus start hidden, and showMainMenu shows them when the mode is entered.
        m->menuAction()->setVisible(false);
        eduMenus_ << m;
        return m;
    };
    QMenu* files = newMenu("EduFilesMenu", 77);
    // Adds the existing submenu a second time, so both files menus show the same recent texts.
    files->addMenu(recentTextMenu_);
    shared(files, "NewTextItem");
    shared(files, "OpenPictureItem");
    shared(files, "SavePictureItem");
    files->addSeparator();
    shared(files, "PrintPictureItem");
    shared(files, "EditTextItem");
    files->addSeparator();
    shared(files, "ExitItem");

    QMenu* masks = newMenu("EduMasksMenu", 120);
    shared(masks, "LoadMaskItem");
    // the pupil's shape goes into the Masks folder, where the mask picker finds it
    menuItem(masks, "EduSaveMaskItem", 189, [this] {
        if (SaveEduMask(s_))
            fillMultiMask();
    });

    QMenu* projects = newMenu("EduProjectsMenu", 156);
    shared(projects, "OpenProjectItem");
    shared(projects, "SaveProjectItem");

    QMenu* folders = newMenu("EduFoldersMenu", 80);
    // These four reuse the caption keys of the normal folder items but open the Edu folders, so
    // the normal actions cannot be shared.
    menuItem(folders, "EduSaveFolderItem", 134, [&s] { OpenWinFolders(s, FolderItem::EduSave); });
    menuItem(folders, "EduTextFolderItem", 137, [&s] { OpenWinFolders(s, FolderItem::EduText); });
    menuItem(folders, "EduPictureFolderItem", 132, [&s] { OpenWinFolders(s, FolderItem::EduPictures); });
    menuItem(folders, "EduProjectFolderItem", 133, [&s] { OpenWinFolders(s, FolderItem::EduProjects); });

    QMenu* tools = newMenu("EduToolsMenu", 223);
    shared(tools, "HelpItem");
    shared(tools, "AboutItem");
    tools->addSeparator();
    menuItem(tools, "ExitEduItem", 346, [this] { ExitEducationalMode(); });
}

void MainWindow::showMainMenu(bool main)
{
    for (QMenu* m : std::as_const(mainMenus_))
        m->menuAction()->setVisible(main);
    for (QMenu* m : std::as_const(eduMenus_))
        m->menuAction()->setVisible(!main);
    AssignMenuBarMnemonics(menuBar());
}

void MainWindow::fillMultiMask()
{
    FillThumbnails(MultiMask, s_.masks.MaskFiles);
    // the thumbnail of the chosen mask when it is a listed one, else the first, which then
    // becomes the shape (the picked thumbnail and the shape of the cloud always agree)
    const int chosen = s_.form.value(Ctl::MaskCombo) - 1;
    // MaskCombo counts one higher than the list rows. With five thumbnails, value 3 gives row 2,
    // which is listed; value 0 gives -1 and value 6 gives 5, and neither is listed.
    const bool listed = chosen >= 0 && chosen < MultiMask->count();
    // An empty list gives -1, which clears the selection and is stored in the form as well.
    const int row = listed ? chosen : MultiMask->count() > 0 ? 0 : -1;
    MultiMask->setCurrentRow(row);
    s_.form.setValue(Ctl::MultiMask, row);
    // The first mask is applied only when it stands in for an unlisted one, and not when the user
    // has chosen to work without a shape.
    if (!listed && row == 0 && !s_.form.checked(Ctl::CBEduNoShape))
        MultiMaskImageSelect(s_, 0);
}

void MainWindow::fillMultiPict()
{
    FillThumbnails(MultiPict, EduPictureFiles(s_));
    // No picture counts as chosen after a refill, as the old row may now belong to another file.
    s_.form.setValue(Ctl::MultiPict, -1);
}

void MainWindow::SetInstallationType()
{
    if (!s_.StartupFinished)
        return;
    if (!s_.form.checked(Ctl::SWEducat)) {
        LeaveEducationalMode();
        return;
    }
    if (educational_)
        return;
    if (!HasExitPassword(s_)) {
        // The teacher switching the mode on sets its exit password first; the mode begins
        // once one is stored (closing the panel leaves the switch off).
        s_.form.setChecked(Ctl::SWEducat, false);
        for (QLineEdit* e : {Form4->OldEdit, Form4->NewEdit, Form4->ConfirmEdit})
            e->clear();
        settingFirstPassword_ = true;
        Form4->OldEdit->setEnabled(false);
        Form4->ShowPanel(Form4->NewPassPanel, s_.mtext(Msg::PleaseSetTheExitPassword));
        Form4->NewEdit->setFocus();
        return;
    }
    EnterEducationalMode();
}

void MainWindow::EnterEducationalMode()
{
    if (WindowActivated) {
        // the preferences (and their switch) go with the normal face of the window
        Form5->hide();
        NormalPanel->hide();
        EduTab->show();
        showMainMenu(false);
    }
    educational_ = true;
    EnterEducationalSettings(s_);
    // the tool panel widens for the pupils' panel; Start keeps its caption whole
    findChild<QWidget*>(QStringLiteral("ToolPanel"))->setFixedWidth(ScaleForDpi(310));
    const QString start = s_.itext(Ui::CreateMyWordCloud);
    StartBtn->setFixedWidth(std::min(ScaleForDpi(300), std::max(ScaleForDpi(150), StartBtn->fontMetrics().horizontalAdvance(start) + 24)));
    StartBtn->parentWidget()->layout()->setAlignment(StartBtn, Qt::AlignHCenter);
    StartBtn->setText(start);
    EduPageControl->setCurrentIndex(0);
    PageControl2->setTabVisible(PageControl2->indexOf(TabTekst), false);
    const QPalette& palette = EduTab->palette();
    MultiMask->setStyleSheet(QStringLiteral("QListWidget { background: %1; } QListWidget::item:selected { background: %2; }")
                                 .arg(palette.color(QPalette::Button).name(), palette.color(QPalette::Highlight).name()));
    MultiPict->setStyleSheet(QStringLiteral("QListWidget::item:selected { background: %1; }").arg(palette.color(QPalette::Window).name()));
    fillMultiMask();
    fillMultiPict();
    ShowEduFolders(s_);
    EduBarChange(s_);
    // the mode holds at the next start, also when the preferences are not saved at exit
    s_.storeSetting(QStringLiteral("Settings"), QStringLiteral("Educational"), QStringLiteral("1"));
}

void MainWindow::LeaveEducationalMode()
{
    educational_ = false;
    showMainMenu(true);
    PageControl2->setTabVisible(PageControl2->indexOf(TabTekst), true);
    NormalPanel->show();
    EduTab->hide();
    LeaveEducationalSettings(s_);
    findChild<QWidget*>(QStringLiteral("ToolPanel"))->setFixedWidth(250);
    StartBtn->setMinimumWidth(0);
    StartBtn->setMaximumWidth(QWIDGETSIZE_MAX);
    StartBtn->parentWidget()->layout()->setAlignment(StartBtn, Qt::Alignment());
    StartBtn->setText(s_.itext(Ui::Start));
    s_.storeSetting(QStringLiteral("Settings"), QStringLiteral("Educational"), QStringLiteral("0"));
}

void MainWindow::ExitEducationalMode()
{
    settingFirstPassword_ = false;
    if (!HasExitPassword(s_)) {
        // no password to ask for; the way out never sets one
        ReportMissingExitPassword(s_);
        return;
    }
    Form4->PWEdit->clear();
    Form4->ShowPanel(Form4->PassPanel, s_.mtext(Msg::ModeExitPassword));
    Form4->PWEdit->setFocus();
}

void MainWindow::ChangeEduPword()
{
    settingFirstPassword_ = false;
    if (!HasExitPassword(s_)) {
        // nothing to change: a password is set when the mode is switched on
        s_.warn({Msg::NoExitPasswordIsSet_402});
        return;
    }
    for (QLineEdit* e : {Form4->OldEdit, Form4->NewEdit, Form4->ConfirmEdit})
        e->clear();
    Form4->OldEdit->setEnabled(true);
    Form4->ShowPanel(Form4->NewPassPanel, s_.mtext(Msg::ChangePasswordToExitEducational));
    Form4->OldEdit->setFocus();
}

void MainWindow::PWEditKeyUp()
{
    // The text is copied before the field is cleared, so the password does not remain in the
    // popup.
    const QString typed = Form4->PWEdit->text();
    Form4->PWEdit->clear();
    Form4->hide();
    // The leading :: picks the free function; without it the name would mean this method.
    ExitPasswordAccepted = ::PWEditKeyUp(s_, typed);
    if (!ExitPasswordAccepted)
        return;
    // The switch has to be cleared first, because SetInstallationType reads it to decide between
    // entering and leaving.
    s_.form.setChecked(Ctl::SWEducat, false);
    SetInstallationType();
}

void MainWindow::ProcessData()
{
    const QString oldPassword = Form4->OldEdit->text();
    const QString newPassword = Form4->NewEdit->text();
    const QString confirmation = Form4->ConfirmEdit->text();
    for (QLineEdit* e : {Form4->OldEdit, Form4->NewEdit, Form4->ConfirmEdit})
        e->clear();
    Form4->hide();
    if (std::exchange(settingFirstPassword_, false)) {
        if (SetFirstExitPassword(s_, newPassword, confirmation)) {
            s_.form.setChecked(Ctl::SWEducat, true);
            EnterEducationalMode();
        }
        return;
    }
    ::ProcessData(s_, oldPassword, newPassword, confirmation);
}
