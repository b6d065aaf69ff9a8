#pragma once
// The main window: menus, the top panel's switches, the tool panel with the text settings,
// group buttons and Start, the page control (viewer, mask, text, interactive, morphing,
// activity log), the status bar, the keyboard table, and the other windows of the program.

#include "UiTexts.h"
#include "controls/ControlTable.h"
#include "shell/ShellKeys.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class FloatingWindow;
class FormBinder;
class GuiHost;
class HelpTipWindow;
class NotepadWindow;
class PictureView;
class PopupWindow;
class PrintOptionsWindow;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class Session;
class ShellWindow;
class ViewerWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Session& s, GuiHost& host);
    ~MainWindow() override;

    // The start of the program in its fixed order; false when it cannot go on.
    bool FormCreate();
    // What the first showing of the window does (runs once).
    void FormActivate();

    int ScaleForDpi(int n) const;
    double scaleFactor() const { return scale_; }

    // Language
    void ApplyMainTexts();
    void ApplyMainTooltips();
    void ApplyOtherTooltips();
    void ApplyLayoutTexts();
    void ReloadLanguage();

    void SetVisualStyle();
    void ShowDate();
    void ChangeTab(QObject* opener);
    void DetachViewer();
    void SetViewerWindow();
    void SaveLogToDesktop(bool csv);
    void ShowAboutUs();
    void ExitApplication();
    // "Print picture" and Ctrl+P: the print options for the viewer's picture.
    void PrintPicture();
    // "Edit text file": the text editor, shown when it could be prepared for the current text.
    void OpenInNotepad();
    // The help tip of a group (press in its caption strip) or of a help button.
    void ShowHelpFor(QWidget* element);

    // Educational mode (MainWindowEdu.cpp): the switch's handler, entering and leaving, and
    // the two password panels of the popup.
    void SetInstallationType();
    void EnterEducationalMode();
    void LeaveEducationalMode();
    void ExitEducationalMode();
    void ChangeEduPword();
    bool educational() const { return educational_; }
    bool ExitPasswordAccepted = false;
    QWidget* NormalPanel = nullptr;
    QWidget* EduTab = nullptr;
    QTabWidget* EduPageControl = nullptr;
    QListWidget* MultiMask = nullptr;
    QListWidget* MultiPict = nullptr;

    // The windows and the parts tests look at.
    FormBinder* binder = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabViewer = nullptr;
    QWidget* TabMask = nullptr;
    QWidget* TabTekst = nullptr;
    QWidget* TabPro = nullptr;
    QWidget* ProViewArea = nullptr; // the animation view's place on the Interactive tab
    QWidget* MorphViewArea = nullptr; // ...and on the Text morphing tab
    QWidget* TabMorph = nullptr;
    QWidget* TabLog = nullptr;
    PictureView* Viewer = nullptr;
    PictureView* AnimView32 = nullptr;
    PictureView* MaskView = nullptr;
    QListWidget* EchoListBox = nullptr;
    QPushButton* StartBtn = nullptr;
    FloatingWindow* Form5 = nullptr;
    PopupWindow* Form4 = nullptr;
    HelpTipWindow* Form7 = nullptr;
    ViewerWindow* Form8 = nullptr;
    PrintOptionsWindow* Form2 = nullptr;
    NotepadWindow* Form3 = nullptr;
    ShellWindow* Form6 = nullptr;
    QHash<QString, QLabel*> statusPanels;
    QTimer DateTimer;
    bool StartupDone = false;
    bool WindowActivated = false;
    bool CtrlSelecting = false;
    UiTexts texts;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (MainWindowBuild.cpp)
    void buildMenus();
    void buildTopPanel(QWidget* parent, class QVBoxLayout* layout);
    QWidget* buildToolPanel();
    void buildTabs();
    QWidget* buildViewerTab();
    QWidget* buildMaskTab();
    QWidget* buildTextTab();
    QWidget* buildLogTab();
    void buildStatusBar();
    void buildEducational();
    void buildEduMenu();
    QAction* menuItem(QMenu* menu, const char* name, int key, std::function<void()> handler, bool enabled = true);

    // Behaviour
    void connectModel();
    void controlChanged(Ctl id);
    void colourClicked(Ctl id);
    void refreshRecentMenu(QMenu* menu, Ctl control);
    void runKeyActions(const QList<KeyAction>& actions);
    void PageControl2Change();
    static QString openerCaption(const QObject* opener);
    void FormClose();
    ShellTab activeShellTab() const;
    void updateLiveView();
    // The animation view's zoom: the whole frame where a tab or the viewer window shows it,
    // the viewer's zoom where it stands in for the viewer.
    void fitAnimationView();
    // Puts the animation view in its one home (viewer window, Interactive or Text morphing
    // tab, viewer tab) and shows exactly one picture on the viewer tab. The only place that
    // moves the view or shows and hides the two views.
    void placeViews();
    // The colour round the animation view's picture where it stands (invalid: the window's own).
    QColor AnimationBackground() const;
    // Whether the animation view stands on the Interactive or the Text morphing tab.
    bool animationViewInTab() const;
    static QCursor MaskCursor(bool eraser);
    int StripX(const QLabel* label, Ctl strip, double mouseX) const;
    void fillMultiMask();
    void fillMultiPict();
    void showMainMenu(bool main);
    void PWEditKeyUp();
    void ProcessData();

    Session& s_;
    GuiHost& host_;
    double scale_ = 1.0;
    bool closing_ = false;
    QHash<QString, QWidget*> panels_;
    QHash<QString, QWidget*> homes_;
    QWidget* TabNormal = nullptr;
    QMenu* recentTextMenu_ = nullptr;
    QMenu* recentExclusionMenu_ = nullptr;
    QList<QMenu*> mainMenus_;
    QList<QMenu*> eduMenus_;
    bool educational_ = false;
    // the change-password panel sets the first exit password, for switching the mode on
    bool settingFirstPassword_ = false;
    QTimer liveView_;
};
