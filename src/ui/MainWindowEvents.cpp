// The main window's reactions: the form model's pictures and menus, the controls with a
// window-side handler, colour patches, buttons, the keyboard table and the help-tip strips.
#include "MainWindow.h"

#include "FormBinder.h"
#include "HelpTipWindow.h"
#include "MenuMnemonics.h"
#include "GuiHost.h"
#include "PictureView.h"
#include "PrintOptionsWindow.h"
#include "SuperSizePanel.h"
#include "ViewerWindow.h"
#include "animation/AnimationPlayer.h"
#include "animation/VideoRecording.h"
#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "state/ColourState.h"
#include "engine/GenerationRun.h"
#include "engine/PlacedWordEditing.h"
#include "engine/ProgramFonts.h"
#include "output/LexaitPrinting.h"
#include "output/PictureExport.h"
#include "output/ReferenceSheets.h"
#include "output/ShapeOutlineDrawing.h"
#include "masks/MaskDrawing.h"
#include "masks/MaskImaging.h"
#include "masks/PictureMasks.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "session/ViewerZoom.h"
#include "text/RecentFiles.h"
#include "text/StopWordLists.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

// The mask view's cursors: a pencil point to draw, a square to erase.
QCursor MainWindow::MaskCursor(bool eraser)
{
    // A new QPixmap holds undefined pixels, so it is filled with transparency before the shape is
    // painted on it.
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (eraser) {
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(Qt::white);
        g.drawRect(4, 4, 15, 15);
    } else {
        // The white stroke, three wide, goes under the black one, so the pencil line keeps a light
        // edge and can be seen on black as well as on white parts of a mask.
        g.setPen(QPen(Qt::white, 3));
        g.drawLine(3, 21, 20, 4);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(3, 21, 20, 4);
    }
    // The painter has to let go of the pixmap before the cursor is made from it.
    g.end();
    // The hot spot is the pixel that acts: the middle of the square (it spans 4 to 19, so about
    // 12) for the eraser, and the lower left end of the line, where both strokes begin at 3, 21,
    // for the pencil.
    return eraser ? QCursor(p, 12, 12) : QCursor(p, 3, 21);
}

// A mouse x over a patch strip shown (scaled) in a label, as a column of the strip's picture;
// -1 outside it. The picture stands where the label's alignment puts it.
int MainWindow::StripX(const QLabel* label, Ctl strip, double mouseX) const
{
    // Two pictures are involved: the form's image has the strip's true columns, while the label's
    // pixmap is the scaled copy on screen. With either one missing there is no column to name.
    const QImage image = s_.form.image(strip);
    const QPixmap shown = label->pixmap();
    if (image.isNull() || shown.isNull())
        return -1;
    // The mouse position is in logical pixels, so the pixmap's size is taken in device independent
    // units. On a high density screen its raw size would be too large and the columns would shift.
    const QRect at = QStyle::alignedRect(label->layoutDirection(), QStyle::visualAlignment(label->layoutDirection(), label->alignment()),
                                         shown.deviceIndependentSize().toSize(), label->contentsRect());
    // For a strip of 24 columns shown 240 wide from left 5, a mouse x of 125 gives 120 * 24 / 240
    // = 12, column 12.
    const double x = (mouseX - at.left()) * image.width() / at.width();
    // The range is tested before the cut to int, because int(-0.1) is 0 and a point just left of
    // the strip would pass for column 0. The right edge is outside: in the example above, a mouse
    // x of 245 gives 24 and so -1.
    return x >= 0 && x < image.width() ? int(x) : -1;
}

// Makes the window's connections, once the child widgets, the binder and Form8 exist. Children are
// looked up by object name or by type at this moment, so one made later is not wired. A second
// call would connect the handlers again and run each of them twice.
void MainWindow::connectModel()
{
    FormModel& f = s_.form;
    // the shape's outline over the picture of the run, drawn at the view's zoom
    Viewer->setOverlay([this](QPainter& p, QSize picture) {
        // The outline is in canvas coordinates. Without a canvas size there is nothing to scale
        // from, and the division below would be by zero.
        const CanvasState& c = s_.canvas;
        if (c.CanvasWidth <= 0 || c.CanvasHeight <= 0)
            return;
        // With a canvas 2000 wide and a picture painted 500 wide the factor is 0.25, so the
        // outline lies over the words at whatever zoom is set.
        p.scale(double(picture.width()) / c.CanvasWidth, double(picture.height()) / c.CanvasHeight);
        const OutlinePen pen = OutlinePenOf(s_.form);
        PaintOutline(p, OutlineLines(c, pen), pen);
    });
    // Model to window: a change in the form model arrives here as a control number. The opposite
    // way, from the widgets, goes through the binder to controlChanged and colourClicked.
    connect(&f, &FormModel::changed, this, [this](int control) {
        const Ctl id = Ctl(control);
        switch (id) {
        case Ctl::Viewer:
            // the animation takes the viewer's place while it plays
            placeViews();
            // The cache key tells whether the image itself is another one. A change signal for the
            // viewer that brings no new image then does not set the same picture again.
            if (Viewer->picture().cacheKey() != s_.form.image(Ctl::Viewer).cacheKey())
                Viewer->setPicture(s_.form.image(Ctl::Viewer));
            // The open viewer window shows AnimView32, so a still picture is passed on to it.
            // While an animation plays, that image belongs to its frames and must not be
            // overwritten.
            if (Form8->isVisible() && !s_.anim.Playing)
                s_.form.setImage(Ctl::AnimView32, s_.form.image(Ctl::Viewer));
            break;
        case Ctl::ZoomBar:
            // Only the view's percentage follows the model here; ViewerZoom is called from
            // controlChanged.
            Viewer->setZoomPercent(s_.form.value(Ctl::ZoomBar));
            break;
        case Ctl::CBShapeOutline:
        case Ctl::ShapeOutlineBar:
        case Ctl::ShapeOutlinePanel:
            // The overlay reads the pen from the form each time it paints, so a repaint is enough
            // and the picture stays untouched.
            Viewer->canvasWidget()->update();
            break;
        case Ctl::AnimView32:
            // the frames of the animation, at the viewer's zoom unless the viewer is detached;
            // scaled smoothly like the picture they stand in for
            // On the Interactive and Text morphing tabs the view is the tab's own picture: it
            // stays shown when a run gives the viewer tab back to the viewer (and then shows
            // the run's picture).
            placeViews();
            // The fit reads the frame's size from the form, not from the view, and can therefore
            // come before the picture is set.
            fitAnimationView();
            AnimView32->setPicture(s_.form.image(Ctl::AnimView32));
            break;
        case Ctl::DynaBtn:
            if (auto* b = findChild<QPushButton*>(QStringLiteral("DynaBtn")))
                b->setIcon(style()->standardIcon(s_.anim.Playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
            placeViews(); // an animation starts or ends
            break;
        case Ctl::MaskImgView:
            MaskView->setPicture(s_.form.image(Ctl::MaskImgView));
            break;
        // A name of 20 characters asks for 120 and gets the floor of 175; one of 40 characters
        // gets 240. Both figures are then scaled for the screen's density.
        case Ctl::ProjectPanel:
            // the project panel grows with the project's name, 6 pixels a character
            if (QLabel* panel = statusPanels.value(QStringLiteral("ProjectPanel")))
                panel->setMinimumWidth(std::max(ScaleForDpi(175), ScaleForDpi(6 * int(s_.form.text(Ctl::ProjectPanel).size()))));
            break;
        case Ctl::MainCaption:
            setWindowTitle(s_.form.text(Ctl::MainCaption).isEmpty() ? s_.ProgramTitle : s_.form.text(Ctl::MainCaption));
            break;
        case Ctl::RecentTextMenu:
            refreshRecentMenu(recentTextMenu_, Ctl::RecentTextMenu);
            break;
        case Ctl::RecentExclusionMenu:
            refreshRecentMenu(recentExclusionMenu_, Ctl::RecentExclusionMenu);
            break;
        default:
            break;
        }
    });
    connect(binder, &FormBinder::controlChanged, this, &MainWindow::controlChanged);
    connect(binder, &FormBinder::colourClicked, this, &MainWindow::colourClicked);

    connect(StartBtn, &QPushButton::clicked, this, [this] {
        // This stops a click that arrives during a run; the disabled button below covers the run
        // that this click begins.
        if (s_.gen.RunActive)
            return;
        // While the run makes the picture, Start cannot be pressed again.
        StartBtn->setEnabled(false);
        // the new picture is made where it can be seen
        if (QWidget* tab = PageControl2->currentWidget(); tab == TabMask || tab == TabTekst)
            PageControl2->setCurrentWidget(TabViewer);
        liveView_.start();
        // Start is enabled again only after this call returns. The live view is started before it
        // and updated once more after it, so that what was drawn last is shown too.
        StartLexait(s_);
        updateLiveView();
        StartBtn->setEnabled(true);
    });
    // Connects a button by its object name. A name that is not found is passed over silently, so
    // renaming a button in the form takes away its action without an error.
    const auto button = [this](const char* name, std::function<void()> handler) {
        if (auto* b = findChild<QPushButton*>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
    };
    // The reference names the session itself, not a local copy, so the handlers capturing it
    // remain valid after this function returns.
    Session& s = s_;
    button("CustomSaveBtn", [&s] { SaveCustomPalette(s); });
    button("OpenPictBtn", [&s] { OpenPicture(s); });
    button("BackBlackBtn", [&s] { ShowColourChange(s, SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::Black)); });
    button("BackWhiteBtn", [&s] { ShowColourChange(s, SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::White)); });
    button("AddFontBtn", [&s] { AddOrDelFont(s, FontButton::Add); });
    // The chosen row is read at the moment of the click, not when the connection is made.
    button("DelFontBtn", [&s] { AddOrDelFont(s, FontButton::Delete, s.form.value(Ctl::SelFontsBox)); });
    button("AddAllFontsBtn", [&s] { AddOrDelFont(s, FontButton::AddAll); });
    button("DelAllFontsBtn", [&s] { AddOrDelFont(s, FontButton::DeleteAll); });
    // A QLabel has no clicked signal, so presses on these strips are caught in eventFilter, which
    // tells the strips apart by object name.
    for (const char* strip : {"CustomImg24", "EduCustomImg24"})
        if (auto* custom = findChild<QLabel*>(QString::fromLatin1(strip)))
            custom->installEventFilter(this);
    if (auto* strip = findChild<QLabel*>(QStringLiteral("EditImg")))
        strip->installEventFilter(this);
    button("EditBtn", [&s] { ShowEditPanel(s); });
    button("DynaBtn", [&s] { DynaBtnClick(s); });
    button("RecAnimBtn", [&s] { RecordAnimation(s); });
    button("PrintFontsBtn", [&s] { PrintFontExamples(s); });
    button("PrintPalBtn", [&s] { PrintColourPatches(s); });
    button("RedrawBtn", [&s] { RedrawLexait(s, RedrawSender::RedrawBtn); });
    ConnectSuperPanel(this, s);
    button("BlackPanel", [&s] { ShowColourChange(s, SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::Black)); });
    button("WhitePanel", [&s] { ShowColourChange(s, SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::White)); });

    connect(Viewer, &PictureView::mouseMoved, this, [this](QPointF pos, QPointF origin, double zoom, Qt::MouseButtons) {
        if (!s_.gen.HasLexait)
            return;
        // Read once before the word's information is updated, so the same answer goes to
        // ShowWordInfo and decides whether the box is moved. The key actions ShowFactBox and
        // HideFactBox and the release of a key set this visibility.
        const bool boxShown = s_.form.visible(Ctl::FactBox);
        ShowWordInfo(s_, pos, origin, zoom, boxShown);
        if (auto* box = findChild<QWidget*>(QStringLiteral("FactBox")); box && boxShown) {
            // The box takes its new size first, because its position is worked out from that size
            // and the size of the canvas widget.
            box->adjustSize();
            const QPoint at = FactBoxPosition(pos.toPoint(), box->size(), Viewer->canvasWidget()->size());
            box->move(at);
            box->raise();
        }
    });
    // An area counts only in the state that the CtrlSelecting key action turns on and a key
    // release turns off.
    connect(Viewer, &PictureView::selected, this, [this](QRect area) {
        if (CtrlSelecting)
            InsertWordInArea(s_, area);
    });

    // a window made smaller or larger shows the whole frame again
    connect(AnimView32, &PictureView::resized, this, [this](QSize) { fitAnimationView(); });
    connect(Viewer, &PictureView::resized, this, [this](QSize size) { SetViewerRoom(s_, size.width(), size.height()); });
    connect(MaskView, &PictureView::mousePressed, this,
            [this](QPointF pos, QPointF origin, double zoom, Qt::MouseButton) { MaskViewMouseDown(s_, pos, origin, zoom); });
    // Moves arrive without a button too; only a drag with the left button is passed on as drawing.
    connect(MaskView, &PictureView::mouseMoved, this, [this](QPointF pos, QPointF origin, double zoom, Qt::MouseButtons buttons) {
        if (buttons & Qt::LeftButton)
            MaskViewMouseMove(s_, pos, origin, zoom);
    });
    connect(MaskView, &PictureView::mouseReleased, this, [this](QPointF) { MaskViewMouseUp(s_); });
    // A mask copied into the editor is fitted to the view in the masks' own proportions: a
    // shape drawn or shown there has the proportions it gets on the canvas.
    connect(MaskView, &PictureView::resized, this, [this](QSize size) {
        const QSize fitted = QSize(kMaskWidth, kMaskHeight).scaled(size, Qt::KeepAspectRatio);
        // A view squeezed to nothing gives an empty size. The last usable size is then kept, so
        // the editor is never given one without width or height.
        if (!fitted.isEmpty())
            s_.masks.EditorViewSize = fitted;
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) { PageControl2Change(); });

    connect(Form8, &ViewerWindow::fullScreenKey, this, [this](bool on) {
        // The key and the CBRimless checkbox lead to the same call. Setting the box here keeps it
        // in step with the window.
        s_.form.setChecked(Ctl::CBRimless, on);
        SetViewerWindow();
    });
    connect(Form8, &ViewerWindow::resized, this, [this] {
        const QImage& picture = s_.form.image(Ctl::Viewer);
        if (picture.isNull())
            return;
        const QSize view = Form8->ViewPanel->size();
        // The smaller ratio wins, so the whole picture fits: 1600 by 1200 in a panel of 800 by 900
        // gives 0.5 and 0.75, thus 50 percent.
        AnimView32->setZoomPercent(100.0 * std::min(double(view.width()) / picture.width(),
                                                    double(view.height()) / picture.height()));
    });
    connect(Form8, &ViewerWindow::closed, this, [this] {
        // When the program itself is closing, the detach switch keeps its state instead of being
        // turned off by the viewer window going away.
        if (closing_)
            return;
        // The form is put back to the attached state first, and the views are placed after that.
        s_.form.setText(Ctl::DetachLbl, s_.itext(Ui::OpenViewer));
        s_.form.setVisible(Ctl::CBRimless, false);
        s_.form.setChecked(Ctl::SWDetach, false);
        placeViews();
    });

    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        g->installEventFilter(this);
        // Without tracking, Qt sends mouse moves only while a button is held, and the hand cursor
        // over the help icon would not appear on a plain hover.
        g->setMouseTracking(true);
    }
}

// Window-side reactions to a control reported by the binder. Controls not named here need nothing
// from the window and fall through to the default.
void MainWindow::controlChanged(Ctl id)
{
    switch (id) {
    case Ctl::ZoomBar:
        ViewerZoom(s_, ZoomSender::ZoomBar);
        break;
    case Ctl::SWDetach:
        DetachViewer();
        break;
    case Ctl::SWEducat:
        // This call can turn the switch off again: without an exit password it first opens the
        // panel that asks for one.
        SetInstallationType();
        break;
    case Ctl::CBRimless:
        SetViewerWindow();
        break;
    case Ctl::StyleCombo:
        SetVisualStyle();
        break;
    case Ctl::LangCombo:
        ReloadLanguage();
        break;
    case Ctl::SWShowTips:
    case Ctl::SWSyncFont:
        ApplyMainTooltips();
        ApplyOtherTooltips();
        break;
    default:
        break;
    }
}

// A click on a colour patch. The background patches share one route through SetBackColour; for the
// others the host's colour dialog is opened with the present colour, and the answer goes into the
// form.
void MainWindow::colourClicked(Ctl id)
{
    switch (id) {
    case Ctl::BackPanel:
    case Ctl::BkColPanel:
    case Ctl::SchemePanel:
    case Ctl::Panel5:
    case Ctl::Panel11:
    case Ctl::Panel12:
    case Ctl::BackEduPanel:
        ShowColourChange(s_, SetBackColour(ColourPanelOf(s_), s_.host, BackPanelChoice::Chosen));
        return;
    default:
        break;
    }
    const TColor current = TColor(s_.form.value(id));
    // A TColor keeps red in the lowest byte, then green, then blue: 0xFF8000 is red 0, green 128,
    // blue 255. QColor takes them in the order red, green, blue, so the number cannot be handed
    // over whole.
    const auto chosen = s_.host.chooseColour(QColor(TRed(current), TGreen(current), int((current >> 16) & 0xFF)));
    // A cancelled dialog gives no colour, and then neither the value nor the handler is touched.
    if (!chosen)
        return;
    // The value is stored before the handler runs, so a handler reading the form finds the new
    // colour.
    s_.form.setValue(id, int(RgbToTColor(chosen->red(), chosen->green(), chosen->blue())));
    RunControlHandler(s_, id);
}

// Builds the menu afresh from the form's list whenever that list is reported as changed. Entries
// are tied to their index in the list, so menu and list have to be renewed together.
void MainWindow::refreshRecentMenu(QMenu* menu, Ctl control)
{
    if (!menu)
        return;
    menu->clear();
    const QStringList items = s_.form.items(control);
    // The file dialog heads the list of recent texts, where a user looks for it.
    if (control == Ctl::RecentTextMenu) {
        QAction* open = menu->addAction(s_.itext(Ui::Open));
        open->setObjectName(QStringLiteral("OpenTextDialogItem"));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
        connect(open, &QAction::triggered, this, [this] { NewTextFile(s_); });
        if (!items.isEmpty())
            menu->addSeparator();
    }
    for (int i = 0; i < items.size(); ++i) {
        // Qt reads a single & in a menu text as the mark of a mnemonic, so names from the list are
        // escaped to show as they are.
        QAction* a = menu->addAction(EscapedForMenu(items[i]));
        a->setProperty("plainMenuText", true);
        a->setCheckable(true);
        // The tick goes to the entry whose index the form holds; a value of -1 ticks none.
        a->setChecked(i == s_.form.value(control));
        // The index is captured by value and stored in the form before the handler runs, which is
        // how the handler learns which entry was picked.
        connect(a, &QAction::triggered, this, [this, control, i] {
            s_.form.setValue(control, i);
            RunControlHandler(s_, control);
        });
    }
    // The stop-word lists of the languages follow the recent exclusion lists, in a submenu that
    // stays (clear() leaves it) and gets its items again. An item opens its list once its own
    // signal is done, as opening the list refreshes this menu.
    const QStringList languages = control == Ctl::RecentExclusionMenu ? StopWordLanguages(s_.folders) : QStringList();
    // The list stays empty for the recent texts, so the submenu is made only for the exclusion
    // menu, and only when there are languages to offer.
    if (!languages.isEmpty()) {
        if (!items.isEmpty())
            menu->addSeparator();
        // The submenu is a child of this menu and is found again by name, so refreshing does not
        // pile up new submenus.
        auto* lists = menu->findChild<QMenu*>(QStringLiteral("StopWordListsMenu"), Qt::FindDirectChildrenOnly);
        if (!lists) {
            lists = new QMenu(menu);
            lists->setObjectName(QStringLiteral("StopWordListsMenu"));
        }
        lists->clear();
        lists->setTitle(s_.itext(Ui::StopWordsOfALanguage));
        // Clearing the menu took the submenu's entry out, so it is added again at each refresh.
        menu->addMenu(lists);
        for (const QString& code : languages) {
            QAction* a = lists->addAction(StopWordLanguageName(code) + QStringLiteral(" (") + code + QLatin1Char(')'));
            a->setObjectName(QStringLiteral("StopWords_") + code);
            connect(a, &QAction::triggered, this, [this, code] {
                // The queued call carries its own copy of the code, because the refresh deletes
                // this action together with what its lambda captured.
                QMetaObject::invokeMethod(this, [this, code] { OpenStopWordList(s_, code); }, Qt::QueuedConnection);
            });
        }
    }
    // The menu of recent texts is never greyed out, since it holds the Open entry even with an
    // empty list. The exclusion menu needs a recent list or a language.
    menu->setEnabled(control == Ctl::RecentTextMenu || !items.isEmpty() || !languages.isEmpty());
    // Done last, when the entries and the submenu are in place, so that mnemonics are given out
    // over the finished menu.
    AssignMenuMnemonics(menu);
}

// Without something to print the user gets a warning and Form2 stays as it is. Otherwise Form2 is
// shown and raised first, which also brings an already open one to the front, and then receives
// the picture.
void MainWindow::PrintPicture()
{
    if (!CanPrint(s_)) {
        host_.showMessage(MessageKind::Warning, NothingToPrintText(s_));
        return;
    }
    Form2->show();
    Form2->raise();
    Form2->FormInitiate(ViewerPictureForSaving(s_));
}

// Carries out, in list order, what KeyDownActions found for one key press. The eraser, the
// selecting state and the fact box last while the key is down; eventFilter ends them at the
// release.
void MainWindow::runKeyActions(const QList<KeyAction>& actions)
{
    for (KeyAction a : actions) {
        switch (a) {
        case KeyAction::MaskUndo:
            MaskUndo(s_);
            break;
        case KeyAction::ViewerUndo:
            ViewerUndo(s_);
            break;
        case KeyAction::Eraser:
            MaskShiftDown(s_.masks);
            MaskView->canvasWidget()->setCursor(MaskCursor(true));
            break;
        case KeyAction::OpenPicture:
            OpenPicture(s_);
            break;
        case KeyAction::SavePicture:
            SaveLexaiPicture(s_);
            break;
        case KeyAction::PrintPicture:
            PrintPicture();
            break;
        case KeyAction::CtrlSelecting:
            // The flag, the view's selecting state and the cross cursor belong together, and the
            // key release resets the three of them. A new exit from this state must do the same.
            CtrlSelecting = true;
            Viewer->setSelecting(true);
            Viewer->canvasWidget()->setCursor(Qt::CrossCursor);
            break;
        case KeyAction::ShowFactBox:
            s_.form.setVisible(Ctl::FactBox, true);
            break;
        case KeyAction::HideFactBox:
            s_.form.setVisible(Ctl::FactBox, false);
            break;
        }
    }
}

// Adds nothing of its own: the window's key table is served in eventFilter, before a key reaches
// this handler.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event)
{
    QMainWindow::keyReleaseEvent(event);
}

// Handles keys for the whole window, help strips and cursors of the group boxes, and the mouse on
// the patch strips. Returning true keeps the event from its target; false lets it go on as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Key events can also be sent to objects that are not widgets, so the type is checked before
    // the cast. Keys typed in other top-level windows fail the window test and are left alone.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress) {
            // A key held down acts once: holding Ctrl+Z undoes a single step. The focused field
            // still receives the repeats.
            if (key->isAutoRepeat())
                return false;
            const Qt::KeyboardModifiers m = key->modifiers();
            // Qt leaves a modifier key's own modifier out of its press event: count it back in.
            const int k = key->key();
            const KeyModifiers mods{bool(m & Qt::ShiftModifier) || k == Qt::Key_Shift,
                                    bool(m & Qt::ControlModifier) || k == Qt::Key_Control,
                                    bool(m & Qt::AltModifier) || k == Qt::Key_Alt};
            // The same key can mean different things depending on the active tab and on whether
            // the edit panel is open, so both are passed along.
            const QList<KeyAction> actions = KeyDownActions(key->key(), mods, activeShellTab(), s_.edit.EditPanelShown);
            runKeyActions(actions);
            MaskView->viewport()->update();
            // Ctrl+Z, O, P and S belong to the window, not to the focused field.
            for (KeyAction a : actions)
                if (a == KeyAction::MaskUndo || a == KeyAction::ViewerUndo || a == KeyAction::OpenPicture
                    || a == KeyAction::PrintPicture || a == KeyAction::SavePicture)
                    return true;
        } else if (!key->isAutoRepeat()) {
            // The release of a key, whichever it was, ends the held states together: selecting,
            // fact box and eraser. Repeated releases are skipped above, as some platforms send
            // them while the key is still down, and the state would flicker.
            CtrlSelecting = false;
            Viewer->setSelecting(false);
            Viewer->canvasWidget()->setCursor(Qt::PointingHandCursor);
            s_.form.setVisible(Ctl::FactBox, false);
            MaskKeyUp(s_);
            MaskView->canvasWidget()->setCursor(MaskCursor(false));
            MaskView->viewport()->update();
        }
        return false;
    }
    if (auto* group = qobject_cast<QGroupBox*>(watched)) {
        if (type == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press in the top 20 pixels, scaled for the screen, opens the help and is consumed.
            // Lower down it passes on to the group box.
            if (mouse->position().y() < ScaleForDpi(20)) {
                ShowHelpFor(group);
                return true;
            }
        } else if (type == QEvent::MouseMove) {
            const QPointF p = static_cast<QMouseEvent*>(event)->position();
            // The icon takes x from 10 to 30 and y up to 20, scaled like the strip. The arrow is
            // set again outside it, or the hand would stay over the rest of the group.
            const bool onIcon = p.x() >= ScaleForDpi(10) && p.x() <= ScaleForDpi(30) && p.y() <= ScaleForDpi(20);
            group->setCursor(onIcon ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
        return false;
    }
    if (watched->objectName() == QLatin1String("EditImg") && type == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves beside the strip give -1 and are not reported. The last argument is true with Ctrl
        // alone: Ctrl and Shift together do not compare equal.
        const int x = StripX(static_cast<QLabel*>(watched), Ctl::EditImg, mouse->position().x());
        if (x >= 0)
            EditImgMouseMove(s_, x, mouse->modifiers() == Qt::ControlModifier);
        return false;
    }
    if (watched->objectName() == QLatin1String("CustomImg24") && type == QEvent::MouseButtonPress) {
        const int x = StripX(static_cast<QLabel*>(watched), Ctl::CustomImg24,
                             static_cast<QMouseEvent*>(event)->position().x());
        // The column picks the colour to modify. A press beside the strip changes nothing but is
        // consumed all the same.
        if (x >= 0)
            ShowColourChange(s_, ModifyColors(ColourPanelOf(s_), s_.host, s_.placement, x));
        return true;
    }
    // The pupils' strip works like the one above, but is measured against its own image and
    // changes the pupils' colours.
    if (watched->objectName() == QLatin1String("EduCustomImg24") && type == QEvent::MouseButtonPress) {
        const int x = StripX(static_cast<QLabel*>(watched), Ctl::EduCustomImg24,
                             static_cast<QMouseEvent*>(event)->position().x());
        if (x >= 0)
            ShowColourChange(s_, ModifyEduColors(ColourPanelOf(s_), s_.host, s_.placement, x));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitAnimationView()
{
    const QImage& frame = s_.form.image(Ctl::AnimView32);
    // Without a frame the sizes below would be zero and the division meaningless, so the view then
    // takes the viewer's zoom.
    if (!frame.isNull()
        && (Form8->isVisible() || animationViewInTab())) {
        // the viewer window and the Interactive and Text morphing tabs show the whole frame
        const QSize view = AnimView32->parentWidget()->size();
        // The view is measured by the widget it stands in at present: a frame of 1000 by 500 in
        // 600 by 400 gives 0.6 and 0.8, thus 60 percent.
        AnimView32->setZoomPercent(100.0 * std::min(double(view.width()) / frame.width(), double(view.height()) / frame.height()));
    } else {
        AnimView32->setZoomPercent(Viewer->zoomPercent());
    }
}

// The answer comes from the view's present parent, so there is no separate flag to keep in step
// when the view is moved.
bool MainWindow::animationViewInTab() const
{
    return AnimView32->parentWidget() == ProViewArea || AnimView32->parentWidget() == MorphViewArea;
}
