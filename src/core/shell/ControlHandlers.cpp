/*
 * Runs the handler that the control table names for a changed control. RunControlHandler expands
 * the table into a switch, and each case goes through Call, which adapts to the handler's
 * signature. The small wrappers above it supply what a routine needs beyond the session, such as a
 * sender or a control's value. Colour routines work on the colour panel and return what changed,
 * which the wrappers pass to ShowColourChange to update the picture.
 */
#include "ControlHandlers.h"

#include "animation/AnimationPlayer.h"
#include "animation/Effects.h"
#include "animation/VideoRecording.h"
#include "animation/VideoSizes.h"
#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "interactive/AutoPlacement.h"
#include "interactive/WordGrowth.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "masks/MaskDrawing.h"
#include "masks/PictureMasks.h"
#include "morph/MorphCycle.h"
#include "engine/ProgramFonts.h"
#include "files/Settings.h"
#include "session/Session.h"
#include "shell/EducationalMode.h"
#include "text/FrequencyData.h"
#include "text/RecentFiles.h"
#include "text/WebPage.h"
#include "text/WordAnalysis.h"

namespace {

// The handlers of the table that need more than the session: who sent the change, or a value.
void ShapeChange(Session& s) { SizeShapeChange(s); }
// Call accepts a function of the session, or of the session and the control, so a fixed sender
// value has to be bound in a wrapper like these.
void MaskComboChange(Session& s) { SizeShapeChange(s, ShapeSender::MaskCombo); }
void FontSizeBoxChange(Session& s) { SetFontSize(s, FontSizeSender::FontSizeBox); }
void BoldChange(Session& s) { SetFontSize(s, FontSizeSender::CBBold); }
void ItalicChange(Session& s) { SetFontSize(s, FontSizeSender::CBItalic); }
void OptimComboChange(Session& s) { SetFontSize(s, FontSizeSender::OptimCombo); }
void DynamicComboChange(Session& s) { Set3DAnimationFlag(s.anim, s.form.value(Ctl::DynamicCombo)); }
void ProFrequencyChange(Session& s)
{
    // Turns a rate per minute into a timer interval in milliseconds: 30 gives 60000 / 30 = 2000.
    // The lower limit of 1 prevents a division by zero and makes one minute the longest interval.
    s.interactive.AnimTimer.setInterval(RoundHalfEven(60000.0 / std::max(1, s.form.value(Ctl::ProFreqBar))));
    ProSettingChange(s);
}
// the colour routines work on the colour panel and say what changed; the picture follows here
void ColourSetChange(Session& s, Ctl changed) { ShowColourChange(s, SelectColorSet(ColourPanelOf(s), changed)); }
void GifPaletteChange(Session& s) { ShowColourChange(s, GIFPalette(ColourPanelOf(s))); }
void EduGifPaletteChange(Session& s) { ShowColourChange(s, GIFPEduPalette(ColourPanelOf(s))); }
void ColourRangeChange(Session& s) { ShowColourChange(s, DefineColors(ColourPanelOf(s))); }
void SchemeChange(Session& s) { ShowColourChange(s, CreateColors(ColourPanelOf(s))); }
void CustomColoursChange(Session& s) { ShowColourChange(s, CreateCustomColors(ColourPanelOf(s), ColourDraws(s))); }
void EduCustomColoursChange(Session& s)
{
    ShowColourChange(s, CreateEduCustomColors(ColourPanelOf(s), ColourDraws(s)));
}
void FadeChange(Session& s) { ShowColourChange(s, SetFXFade(ColourPanelOf(s))); }
void FadeOutChange(Session& s) { ShowColourChange(s, SetFXColors(ColourPanelOf(s), s.host, FxSender::CBFadeOut)); }
// This wrapper and the next hand over only the parts of the session their routines take; the run
// controls are read from the form at the moment of the change.
void ExclusionCharactersChange(Session& s) { EditExclusionsCharacters(s.gen); }
void ExclusionListChange(Session& s) { OffLoadExclusions(ReadRunControls(s.form), s.text, s.gen); }
void ReOpenRecentText(Session& s) { ReOpenTextFile(s, s.form.value(Ctl::RecentTextMenu)); }
void OpenRecentExclusion(Session& s) { OpenExclusionFile(s, s.form.value(Ctl::RecentExclusionMenu)); }

// A handler takes the session, and the control when several controls share it; what it
// returns is not needed here.
template <class Result> void Call(Session& s, Ctl, Result (*handler)(Session&)) { handler(s); }
// The handler's own signature selects the overload. Result is deduced, so handlers of any return
// type fit and their result is dropped.
template <class Result> void Call(Session& s, Ctl changed, Result (*handler)(Session&, Ctl)) { handler(s, changed); }
// A null pointer gives the templates nothing to deduce Result from, so rows with NoHandler need
// this overload; their case does nothing.
void Call(Session&, Ctl, std::nullptr_t) {}
constexpr std::nullptr_t NoHandler = nullptr;

} // namespace

// The Handler column of the control table.
void RunControlHandler(Session& s, Ctl changed)
{
    switch (changed) {
// Each table row becomes one case that uses only the Name and Handler columns. Two rows with the
// same name would not compile, as case labels must be unique.
#define CONTROL(Name, Kind, Min, Max, Def, Key, Tip, Groups, Handler) \
    case Ctl::Name: Call(s, changed, Handler); break;
// Radio and text rows have other columns, but they end in the same kind of case.
#define RADIO(Name, RadioGroup, Def, Key, Tip, Groups, Handler) \
    case Ctl::Name: Call(s, changed, Handler); break;
#define TEXT(Name, Def, Key, Tip, Groups, Handler) \
    case Ctl::Name: Call(s, changed, Handler); break;
#include "controls/controls.def"
    // An id without a row of these three kinds ends here and changes nothing.
    default:
        break;
    }
}
