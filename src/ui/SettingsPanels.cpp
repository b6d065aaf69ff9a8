/*
 * Builds the settings panels as widgets filled through a PanelBuilder, whose calls are listed in
 * the order the controls are laid out. Form controls are named by their Ctl value, buttons by an
 * object name, and captions by number, so a language change can label them again.
 * BuildSettingsPanels runs the panel functions and returns the results by object name;
 * BuildTextSettings makes one more panel outside that map. Apart from a cursor and the supersize
 * panel's own widgets, the code only creates and arranges: no signal is connected here.
 */
#include "SettingsPanels.h"

#include "PanelBuilder.h"
#include "UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {

// Starts every settings panel: a child of home, which owns it, hidden until other code shows it.
// The object name later becomes its key in the map from BuildSettingsPanels, so it has to be
// unique.
QWidget* NewPanel(QWidget* home, const char* name)
{
    auto* w = new QWidget(home);
    w->setObjectName(QString::fromLatin1(name));
    w->hide();
    return w;
}

QWidget* ShapePanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockShape");
    PanelBuilder b(p, t, 202);
    b.group("SizeGroup", 152);
    b.bar(Ctl::CanvasSizeBar, Ctl::CanvasSizeLbl);
    b.check(Ctl::CBRotate, 301);
    b.beginRow();
    b.combo(Ctl::MaskCombo, 120);
    b.endRow();
    // The mask picture and NoMaskLbl share a row, so the label stands beside the picture and does
    // not replace it.
    b.beginRow();
    b.image(Ctl::MaskImg32, {96, 68});
    b.modelLabel(Ctl::NoMaskLbl);
    b.endRow();
    b.bar(Ctl::DensityBar, Ctl::DensityLbl);
    b.bar(Ctl::ProbabilityBar, Ctl::ProbabilityLbl);
    b.bar(Ctl::WordAngleBar, Ctl::WordAngleLbl);
    b.beginRow();
    b.check(Ctl::RandomAngleBox, 166);
    b.check(Ctl::CBRandAngle, 32);
    b.endRow();
    // the outline of the shape: on or off, its width, its colour
    b.check(Ctl::CBShapeOutline, 522);
    b.bar(Ctl::ShapeOutlineBar, Ctl::ShapeOutlineLbl);
    b.colour(Ctl::ShapeOutlinePanel, 524);
    b.group("FontSelGroup", 83);
    b.combo(Ctl::FontsCombo);
    // the fonts the words take at random: pick one to add, choose one of the list to delete
    b.beginRow();
    b.combo(Ctl::FontsSelBox);
    // Buttons are given by object name because they lie outside the form model. Tooltips are
    // matched by that name too, so it has to agree with the button's row in the control table.
    b.button("AddFontBtn", 376);
    b.endRow();
    b.beginRow();
    b.combo(Ctl::SelFontsBox, 238);
    b.button("DelFontBtn", 377);
    b.endRow();
    // The second argument is either a text number or a label control. FontBar has the fixed text
    // 239, while FontSizeBar below is paired with FontSizeLbl, a control of its own.
    b.bar(Ctl::FontBar, 239);
    b.beginRow();
    b.button("AddAllFontsBtn", 378);
    b.button("DelAllFontsBtn", 240);
    b.endRow();
    b.beginRow();
    b.check(Ctl::CBBold, 13);
    b.check(Ctl::CBItalic, 24);
    b.check(Ctl::RandomFontBox, 167);
    b.endRow();
    b.bar(Ctl::FontSizeBar, Ctl::FontSizeLbl);
    b.bar(Ctl::SizeRangeBar, Ctl::SizeRangeLbl);
    b.beginRow();
    b.combo(Ctl::SizeEngineCombo, 112);
    b.combo(Ctl::FontSizeBox, 66);
    b.endRow();
    b.modelLabel(Ctl::SizeLbl);
    b.beginRow();
    b.combo(Ctl::QualityCombo, 70);
    b.combo(Ctl::OptimCombo, 97);
    b.endRow();
    // Takes the spare height, so the groups stay together at the top when the panel is given more
    // room.
    b.stretch();
    return p;
}

// After the background row come five groups, each with its own SW check box and a colour strip.
// Check boxes do not exclude each other in Qt, so a rule that one colour source switches off
// another has to be kept by the code that handles them.
QWidget* ColourPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockColor");
    PanelBuilder b(p, t, 48);
    b.beginRow();
    b.colour(Ctl::BackPanel, 65);
    b.button("BackBlackBtn", 169);
    b.button("BackWhiteBtn", 178);
    b.check(Ctl::SWNoCols, 28);
    b.endRow();
    b.group("VariationsGroup", 227);
    b.beginRow();
    b.check(Ctl::SWVariations, 49);
    b.colour(Ctl::HSVBox, 110);
    b.endRow();
    b.bar(Ctl::ColorsBar, Ctl::ColorsLbl);
    b.bar(Ctl::ColorDistanceBar, Ctl::ColorDistanceLbl);
    b.bar(Ctl::RandomBar, Ctl::RandomLbl);
    b.image(Ctl::PaletteImg, {260, 20});
    b.group("SchemesGroup", 193);
    b.beginRow();
    b.check(Ctl::SWScheme, 88);
    b.combo(Ctl::ColorSchemeCombo);
    b.colour(Ctl::SchemePanel, 0);
    b.endRow();
    // Made as a bar, although HSVBox above, with a similar name and the same text 110, is made as
    // a colour control. Code that handles both cannot assume one widget type.
    b.bar(Ctl::SchemeHSVBox, 110);
    b.bar(Ctl::ColorShiftBar, Ctl::ColorShiftLbl);
    b.image(Ctl::SchemeImg32, {260, 20});
    b.group("PalettesGroup", 60);
    b.beginRow();
    b.check(Ctl::SWDefault, 87);
    b.combo(Ctl::GifColorCombo);
    b.endRow();
    b.image(Ctl::PaletteImg32, {260, 20});
    b.check(Ctl::CBRandColor, 33);
    b.group("CustomGroup", 53);
    b.beginRow();
    b.check(Ctl::SWCustom, 15);
    b.button("CustomSaveBtn", 54);
    b.endRow();
    b.bar(Ctl::CustomBar, Ctl::Label14);
    // image() returns the widget it made, which is used here to give this strip a hand cursor as a
    // sign that it can be clicked.
    b.image(Ctl::CustomImg24, {260, 24})->setCursor(Qt::PointingHandCursor);
    b.caption(51);
    b.group("ColorFXGroup", 50);
    b.beginRow();
    b.check(Ctl::SWColorFX, 90);
    b.colour(Ctl::BaseColor, 0);
    b.check(Ctl::CBFadeOut_, 106);
    b.endRow();
    b.bar(Ctl::FadeBar, 27);
    b.image(Ctl::FadeColorImg, {260, 20});
    b.stretch();
    return p;
}

// Holds the two uses of a loaded picture, as a source of colours and as a mask, in separate groups
// with separate check boxes.
QWidget* PicturePanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockPict");
    PanelBuilder b(p, t, 147);
    b.group("PictColsGroup", 150);
    b.check(Ctl::SWPicture, 91);
    b.beginRow();
    // Texts 169 and 178 are also the captions of BackBlackBtn and BackWhiteBtn in the colour
    // panel, so a change to either text shows in both places.
    b.radio(Ctl::RBBlack, 169);
    b.radio(Ctl::RBWhite, 178);
    b.endRow();
    b.image(Ctl::PictureImg, {200, 140});
    b.button("OpenPictBtn", 131);
    b.group("PictMaskGroup", 148);
    b.check(Ctl::CBAsMask, 11);
    b.bar(Ctl::GrayPointBar, 98);
    b.check(Ctl::CBInvertMask, 173);
    b.stretch();
    return p;
}

QWidget* VideoPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockVid");
    PanelBuilder b(p, t, 36);
    b.group("VideoDynamicsGroup", 229);
    b.combo(Ctl::DynamicCombo, 283);
    b.bar(Ctl::VidExplBar, Ctl::VidExplLbl);
    b.beginRow();
    b.check(Ctl::CBVidCol, 42);
    b.check(Ctl::CBVidRot, 43);
    b.check(Ctl::CBVidSize, 44);
    b.check(Ctl::CBSyncSize, 34);
    b.endRow();
    b.bar(Ctl::RotVarBar, Ctl::RotVarLbl);
    b.bar(Ctl::SizeVarBar, Ctl::SizeVarLbl);
    b.beginRow();
    b.spin(Ctl::CycleSpin, 95);
    b.spin(Ctl::DepthSpin, 174);
    b.endRow();
    b.beginRow();
    b.check(Ctl::CBAnimLoop, 289);
    // Has no text of its own (0); the check box before it in the row serves as its caption.
    b.spin(Ctl::LoopSpin, 0);
    b.endRow();
    b.beginRow();
    b.button("DynaBtn", 285);
    b.button("RecAnimBtn", 284);
    b.endRow();
    b.group("VideoSizeGroup", 230);
    b.beginRow();
    b.combo(Ctl::VideoTypeCombo, 192);
    // Shares text 44 with CBVidSize above, so the wording has to suit both a check box and a list.
    b.combo(Ctl::VideoSizesCombo, 44);
    b.endRow();
    b.bar(Ctl::FrateBar, Ctl::FrateLbl);
    b.bar(Ctl::VidBar, Ctl::VidLenLbl);
    b.beginRow();
    b.combo(Ctl::BitCombo, 111);
    b.combo(Ctl::CodecCombo);
    b.endRow();
    b.check(Ctl::CBUseVidSize, 228);
    b.stretch();
    return p;
}

QWidget* ExtraPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockXtra");
    PanelBuilder b(p, t, 224);
    b.group("SpecialCharGroup", 93);
    // The two arrays run in parallel: the same index gives a check box and its edit field. For i =
    // 2 the row holds CBEx3 and Except3. A further pair needs an entry in both arrays and a higher
    // loop limit.
    const Ctl checks[] = {Ctl::CBEx1, Ctl::CBEx2, Ctl::CBEx3, Ctl::CBEx4};
    const Ctl edits[] = {Ctl::Except1, Ctl::Except2, Ctl::Except3, Ctl::Except4};
    for (int i = 0; i < 4; ++i) {
        b.beginRow();
        b.check(checks[i], 357);
        b.edit(edits[i]);
        b.endRow();
    }
    // Stands outside the loop because it has no check box of its own.
    b.edit(Ctl::Except5);
    b.check(Ctl::CBInvertChars, 57);
    b.group("ToolsGroup", 223);
    b.check(Ctl::CBBlackOutline, 12);
    b.check(Ctl::SWAnimate, 10);
    b.check(Ctl::CBDual, 16);
    b.check(Ctl::CBEdit, 17);
    b.beginRow();
    b.check(Ctl::CBCustom, 41);
    b.edit(Ctl::WordEdit);
    b.endRow();
    b.beginRow();
    b.check(Ctl::CBURL, 373);
    b.edit(Ctl::URL);
    b.endRow();
    b.beginRow();
    b.button("PrintFontsBtn", 82);
    b.button("PrintPalBtn", 365);
    b.endRow();
    b.stretch();
    return p;
}

QWidget* BendPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockBend");
    PanelBuilder b(p, t, 6);
    b.group("BendTextGroup", 7);
    b.check(Ctl::SWBend, 92);
    b.beginRow();
    b.radio(Ctl::RBCirc, 170);
    b.radio(Ctl::RBWave, 177);
    b.radio(Ctl::RBPara, 172);
    b.radio(Ctl::RBCros, 171);
    b.endRow();
    b.group("BendSettingsGroup", 6);
    // The three bars are paired with label controls instead of fixed texts, so their captions can
    // change at run time.
    b.bar(Ctl::BendBar1, Ctl::BendLbl1);
    b.bar(Ctl::BendBar2, Ctl::BendLbl2);
    b.bar(Ctl::BendBar3, Ctl::BendLbl3);
    b.image(Ctl::Viewer32, {300, 110});
    b.stretch();
    return p;
}

// The supersize panel's controls are kept by the conversion's own state; SuperSizePanel.h
// connects them.
QWidget* SuperPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "DockSuper");
    PanelBuilder b(p, t, 207);
    // These widgets are made directly instead of from a Ctl value, so their object names have to
    // be set by hand. Other code can find them below the panel by these names, so a name has to
    // change in both places at once.
    auto named = [p](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    b.group("SuperFileGroup", 208);
    b.beginRow();
    b.button("OpenSuperBtn", 135);
    auto* edit = new QLineEdit(p);
    // The field only displays the file name; typing in it would not choose a file.
    edit->setReadOnly(true);
    b.widget(named(edit, "SuperEdit"));
    b.endRow();
    b.group("SuperSizeGroup", 209);
    b.beginRow();
    b.button("SuperStartBtn", 204); // reads Cancel while a file is converted
    auto* apply = new QCheckBox(p);
    // Registered with the texts directly, since b.widget() receives only the finished widget;
    // without this the box would have no caption.
    t.caption(apply, 357);
    b.widget(named(apply, "CBAppyExclChars"));
    auto* open = new QCheckBox(p);
    t.caption(open, 30);
    b.widget(named(open, "CBOpenFreqFile"));
    b.endRow();
    // the log of the conversion; its progress lines are rewritten in place
    auto* log = new QListWidget(p);
    // The list is output only, so clicking a line does not mark it.
    log->setSelectionMode(QAbstractItemView::NoSelection);
    log->setMinimumHeight(180);
    b.widget(named(log, "SuperList"));
    b.widget(named(new QProgressBar(p), "SuperGauge"));
    b.stretch();
    return p;
}

QWidget* PreferencesPanel(QWidget* home, UiTexts& t)
{
    QWidget* p = NewPanel(home, "PrefPanel");
    PanelBuilder b(p, t, 153);
    b.group("PrefGroup", 153);
    b.beginRow();
    b.combo(Ctl::LangCombo, 114);
    b.combo(Ctl::StyleCombo, 61);
    b.endRow();
    b.check(Ctl::SWShowTips, 4);
    b.check(Ctl::SWConfirmUndo, 14);
    b.check(Ctl::SWUpdate, 40);
    b.check(Ctl::SWSysfonts, 35);
    b.check(Ctl::SWSyncFont, 231);
    b.check(Ctl::SWHighDPI, 370);
    b.beginRow();
    // Puts a separate caption in front of the check box, which also has its own text 371.
    b.caption(288);
    b.check(Ctl::SWDataType, 371);
    b.endRow();
    b.check(Ctl::SWEducat, 18);
    b.stretch();
    return p;
}

} // namespace

// The map holds plain pointers and home stays the owner, so an entry is valid only as long as its
// panel exists. Looking up "DockShape" gives the shape panel; the preferences are under
// "PrefPanel", without the Dock prefix. Each call makes a new full set, so one call per home is
// enough.
QHash<QString, QWidget*> BuildSettingsPanels(QWidget* home, UiTexts& texts)
{
    QHash<QString, QWidget*> panels;
    // A braced list is evaluated from left to right, so the panels are created in the order
    // written. The map itself keeps no order.
    for (QWidget* p : {ShapePanel(home, texts), ColourPanel(home, texts), PicturePanel(home, texts),
                       VideoPanel(home, texts), ExtraPanel(home, texts), BendPanel(home, texts),
                       SuperPanel(home, texts), PreferencesPanel(home, texts)})
        panels.insert(p->objectName(), p);
    return panels;
}

// Does not use NewPanel: this panel is not hidden, is not in the map and passes no title number to
// the builder. The parent owns it, and the caller has to place it.
QWidget* BuildTextSettings(QWidget* parent, UiTexts& texts)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("TextSettingsPanel"));
    PanelBuilder b(w, texts);
    b.group("TextSettingsGroup", 222);
    b.bar(Ctl::AmountBar, Ctl::AmountLbl);
    b.radio(Ctl::RadioBtn1, 226);
    b.radio(Ctl::RadioBtn2, 164);
    b.radio(Ctl::RadioBtn3, 119);
    b.bar(Ctl::WordCutBar, Ctl::WordCutLbl);
    b.check(Ctl::CBExclude, 0); // the caption names the list, from the engine
    return w;
}
