#include "ProgramStart.h"

#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/ProgramFonts.h"
#include "files/Settings.h"
#include "masks/MaskFiles.h"
#include "masks/MaskList.h"
#include "session/RunTimeLists.h"
#include "session/Session.h"
#include "shell/ControlLabels.h"
#include "shell/LanguageFiles.h"
#include "shell/ProjectApply.h"
#include "text/RecentFiles.h"
#include "text/LanguageStopWords.h"
#include "text/TextSources.h"
#include "animation/AnimationPlayer.h"
#include "animation/VideoRecording.h"
#include "animation/VideoSizes.h"
#include "interactive/WordGrowth.h"
#include "morph/MorphTexts.h"
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {
// After a mode gave the user's controls back: the shape (and the pictures) and the font size
// follow the values that came back.
void RedoAfterControlsCameBack(Session& s, const std::vector<Ctl>& back, bool pictures)
{
    const auto cameBack = [&back](std::initializer_list<Ctl> ids) {
        return std::any_of(ids.begin(), ids.end(), [&back](Ctl id) { return std::find(back.begin(), back.end(), id) != back.end(); });
    };
    if (pictures) {
        SizeShapeChange(s);
    } else {
        // a listed mask is read again; the drawn one is still in the editor
        SizeShapeChange(s, cameBack({Ctl::MaskCombo}) ? ShapeSender::MaskCombo : ShapeSender::Other);
    }
    if (cameBack({Ctl::FontSizeBox, Ctl::CBBold, Ctl::CBItalic, Ctl::OptimCombo}))
        SetFontSize(s);
}

// Lists whose items are fixed (they are not language texts).
void FillFixedLists(Session& s)
{
    QStringList sizes;
    for (int i = 0; i < FontSizeEntryCount(); ++i)
        sizes << QString::number(FontSizeEntry(i));
    s.form.setItems(Ctl::FontSizeBox, sizes);
    s.form.setItems(Ctl::VideoTypeCombo, {QStringLiteral("4:3"), QStringLiteral("16:9"), QStringLiteral("16:10"), QStringLiteral("HD")});
    s.form.setItems(Ctl::BitCombo, {QStringLiteral("auto"), QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500"),
                                    QStringLiteral("750"), QStringLiteral("1000"), QStringLiteral("1500"), QStringLiteral("2000")});
    s.form.setMaximum(Ctl::BitCombo, 7);
    QStringList codecs;
    for (int i = 0; i < VideoCodecCount(); ++i)
        codecs << QLatin1String(VideoCodecAt(i).item);
    s.form.setItems(Ctl::CodecCombo, codecs);
    s.form.setItems(Ctl::ProAddCombo, {QStringLiteral("Linear"), QStringLiteral("Spiraled"), QStringLiteral("Curved"),
                                       QStringLiteral("Helixed"), QStringLiteral("Sinused"), QStringLiteral("Waved"),
                                       QStringLiteral("Centred")});
}
// Every colour set once at start-up, each step's change shown before the next is made.
void BuildColourSets(Session& s)
{
    FillColourLists(s.form, s.folders);
    ShowColourChange(s, GIFPalette(ColourPanelOf(s)));
    ShowColourChange(s, DefineColors(ColourPanelOf(s)));
    ShowColourChange(s, CreateColors(ColourPanelOf(s)));
    ShowColourChange(s, CreateCustomColors(ColourPanelOf(s), ColourDraws(s)));
    ShowColourChange(s, SetFXFade(ColourPanelOf(s)));
    const Ctl on = ColourSourceOn(s.form);
    ShowColourChange(s, SelectColorSet(ColourPanelOf(s), on == Ctl::Count ? Ctl::SWDefault : on));
}
} // namespace

bool StartProgram(Session& s)
{
    FillFixedLists(s);
    if (!PrepareDataRoot(s)) {
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::FatalErrorTheApplicationIs}));
        return false;
    }
    if (!LoadSettings(s))
        return false;
    RestoreRecentTextFiles(s);
    FillLanguageList(s);
    LoadLanguage(s);
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    FillPaletteList(s.form, s.folders);
    RestoreMorphFiles(s);
    FillMorphList(s);
    RestoreRecentExclusionFiles(s);
    if (!LoadDefaultProject(s))
        return false;
    // "Use colours from picture" waits for a picture to be opened.
    if (s.canvas.PictureImg.isNull()) {
        s.form.setChecked(Ctl::SWPicture, false);
        s.form.setEnabled(Ctl::SWPicture, false);
    }
    FillLanguageLists(s);
    BuildColourSets(s);
    SizeShapeChange(s);
    RestoreExclusionList(s);
    // A new user starts with the stop words of the program's language as the exclusion list
    // (the default project has the list switched on), so the first cloud shows the text's own words.
    if (s.prefs.FirstStart && s.text.ExclusionFileName.isEmpty())
        UseLanguageStopWords(s);
    LoadProgramFonts(s);
    return true;
}

void FirstShow(Session& s)
{
    FillFontListsOnFirstShow(s);
    if (!s.text.TextFileName.isEmpty())
        OpenTextSource(s, s.text.TextFileName);
    SelectBendType(s);
    SetFontSize(s);
    SelectVideoType(s);
    VidBarChange(s);
    SetPlayButton(s.anim, s.form, s.lang, false);
    ProSettingChange(s);
    s.form.setText(Ctl::ProResetBtn, QStringLiteral("Initiate"));
    SelectMeasureSystem(s);
    // The mask editor shows its (black) picture from the start.
    s.masks.editor.ensurePicture(s.masks.EditorViewSize);
    s.form.setImage(Ctl::MaskImgView, s.masks.editor.picture());
    s.StartupFinished = true;
    // the curve preview is drawn from the start, before any of its bars moves
    UpdatePreview(s);
    s.setStatusReady();
}

void CloseProgram(Session& s)
{
    FFMPEGClose(s);
    SaveSettings(s);
    DeleteWorkingMask(s.folders);
    UnloadProgramFonts(s.folders.Fonts());
}

void SetUpSession(Session& s)
{
    BindControlLabels(s);
    FillRunTimeLists(s);
    LoadProgramFonts(s);
    SelectVideoType(s);
    BuildColourSets(s);
    SizeShapeChange(s);
    s.setStatusReady();
    s.controlsCameBack = RedoAfterControlsCameBack;
}

bool StartUpDataAndSettings(Session& s)
{
    if (!PrepareDataRoot(s)) {
        s.host.showMessage(MessageKind::Error, s.lang.message({Msg::FatalErrorTheApplicationIs}));
        return false;
    }
    if (!LoadSettings(s))
        return false;
    RestoreMorphFiles(s);
    if (!LoadDefaultProject(s))
        return false;
    LoadProgramFonts(s);
    return true;
}
