/*
 * Routes a changed control to the routine that updates what depends on it: shape, measure system,
 * font size, bending, exclusions, video or fonts. Everything happens in one switch, where controls
 * with the same consequence share a case. The routines receive the session and not the control, so
 * where the origin of a change matters a sender value is passed along.
 */
#include "ControlHandlers.h"

#include "animation/VideoSizes.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "engine/FontSizes.h"
#include "engine/ProgramFonts.h"
#include "files/Settings.h"
#include "session/Session.h"
#include "text/FrequencyData.h"
#include "text/WordAnalysis.h"

void RunControlHandler(Session& s, Ctl changed)
{
    switch (changed) {
    case Ctl::MaskCombo:
        // The mask list names itself as the sender; the bars and the box below call the same
        // routine without one.
        SizeShapeChange(s, ShapeSender::MaskCombo);
        break;
    case Ctl::PenThickBar:
    case Ctl::CanvasSizeBar:
    case Ctl::DensityBar:
    case Ctl::ProbabilityBar:
    case Ctl::WordAngleBar:
    case Ctl::AmountBar:
    case Ctl::FontSizeBar:
    case Ctl::WordCutBar:
    case Ctl::SizeRangeBar:
    case Ctl::RandomAngleBox:
        SizeShapeChange(s);
        break;
    case Ctl::SWDataType:
        SelectMeasureSystem(s);
        break;
    case Ctl::SWOverride:
        OverrideAmount(s);
        break;
    case Ctl::FontSizeBox:
        SetFontSize(s, FontSizeSender::FontSizeBox);
        break;
    case Ctl::CBBold:
        SetFontSize(s, FontSizeSender::CBBold);
        break;
    case Ctl::CBItalic:
        SetFontSize(s, FontSizeSender::CBItalic);
        break;
    case Ctl::OptimCombo:
        SetFontSize(s, FontSizeSender::OptimCombo);
        break;
    case Ctl::RBCirc:
    case Ctl::RBWave:
    case Ctl::RBPara:
    case Ctl::RBCros:
        SelectBendType(s);
        break;
    case Ctl::BendBar1:
    case Ctl::BendBar2:
    case Ctl::BendBar3:
        BendBarChange(s);
        break;
    case Ctl::CBEx1:
    case Ctl::CBEx2:
    case Ctl::CBEx3:
    case Ctl::CBEx4:
    case Ctl::Except1:
    case Ctl::Except2:
    case Ctl::Except3:
    case Ctl::Except4:
    case Ctl::Except5:
        // Nine controls end in this call, which does not say which of them changed.
        EditExclusionsCharacters(s);
        break;
    case Ctl::VideoTypeCombo:
        SelectVideoType(s);
        break;
    case Ctl::VideoSizesCombo:
        SelectVideoSize(s);
        break;
    case Ctl::FrateBar:
    case Ctl::VidBar:
        ShowVideoSize(s);
        break;
    case Ctl::CBExclude:
        OffLoadExclusions(s);
        break;
    case Ctl::FontsCombo:
        FontsComboChange(s);
        break;
    case Ctl::SWSysfonts:
        SetSystemFonts(s);
        break;
    case Ctl::SWHighDPI:
        ChangeHighDPI(s);
        break;
    // A control without a case is no error: the call simply returns. A new control that needs a
    // reaction must therefore get a case above.
    default:
        break;
    }
}
