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

void RunControlHandler(Session& s, Ctl changed)
{
    switch (changed) {
    case Ctl::MaskCombo:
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
        EditExclusionsCharacters(s.gen);
        break;
    case Ctl::VideoTypeCombo:
        SelectVideoType(s);
        break;
    case Ctl::VideoSizesCombo:
        SelectVideoSize(s);
        break;
    case Ctl::FrateBar:
    case Ctl::VidBar:
    case Ctl::VidExplBar:
    case Ctl::RotVarBar:
    case Ctl::SizeVarBar:
    case Ctl::CBUseVidSize:
        VidBarChange(s);
        break;
    case Ctl::DynamicCombo:
        Set3DAnimationFlag(s.anim, s.form.value(Ctl::DynamicCombo));
        break;
    case Ctl::CodecCombo:
        SelectVideoCodec(s);
        break;
    case Ctl::SWAutoPlace:
        ActivateProFeature(s);
        break;
    case Ctl::SWMorph:
        ActivateMorphingFeature(s);
        break;
    case Ctl::ProFreqBar:
        s.interactive.AnimTimer.setInterval(RoundHalfEven(60000.0 / std::max(1, s.form.value(Ctl::ProFreqBar))));
        ProSettingChange(s);
        break;
    case Ctl::ProSpeedBar:
    case Ctl::MaxPlacedBar:
    case Ctl::MaxMissedBar:
    case Ctl::FontBar:
        ProSettingChange(s);
        break;
    case Ctl::SWDefault:
    case Ctl::SWVariations:
    case Ctl::SWScheme:
    case Ctl::SWCustom:
    case Ctl::SWColorFX:
    case Ctl::SWPicture:
        ShowColourChange(s, SelectColorSet(ColourPanelOf(s), changed));
        break;
    case Ctl::GifColorCombo:
        ShowColourChange(s, GIFPalette(ColourPanelOf(s)));
        break;
    case Ctl::GifColorEduCombo:
        ShowColourChange(s, GIFPEduPalette(ColourPanelOf(s)));
        break;
    case Ctl::EduAmountBar:
    case Ctl::EduWordAngleBar:
    case Ctl::EduDensitybar:
    case Ctl::EduSizeRangeBar:
    case Ctl::EduFontSizeBar:
    case Ctl::EduWordLimBar:
        EduBarChange(s);
        break;
    case Ctl::CBUseEduText:
        SetUseEduText(s);
        break;
    case Ctl::CBEduNoShape:
        NoEduShape(s);
        break;
    case Ctl::ColorsBar:
    case Ctl::HSVBox:
    case Ctl::ColorDistanceBar:
    case Ctl::RandomBar:
        ShowColourChange(s, DefineColors(ColourPanelOf(s)));
        break;
    case Ctl::SchemeHSVBox:
    case Ctl::ColorSchemeCombo:
    case Ctl::ColorShiftBar:
        ShowColourChange(s, CreateColors(ColourPanelOf(s)));
        break;
    case Ctl::CustomBar:
        ShowColourChange(s, CreateCustomColors(ColourPanelOf(s), ColourDraws(s)));
        break;
    case Ctl::EduCustomBar:
        ShowColourChange(s, CreateEduCustomColors(ColourPanelOf(s), ColourDraws(s)));
        break;
    case Ctl::FadeBar:
        ShowColourChange(s, SetFXFade(ColourPanelOf(s)));
        break;
    case Ctl::BaseColor:
        ShowColourChange(s, SetFXFade(ColourPanelOf(s)));
        break;
    case Ctl::CBFadeOut_:
        ShowColourChange(s, SetFXColors(ColourPanelOf(s), s.host, FxSender::CBFadeOut));
        break;
    case Ctl::CBExclude:
        OffLoadExclusions(ReadRunControls(s.form), s.text, s.gen);
        break;
    case Ctl::URL:
        URLChange(s);
        break;
    case Ctl::RecentTextMenu:
        ReOpenTextFile(s, s.form.value(Ctl::RecentTextMenu));
        break;
    case Ctl::RecentExclusionMenu:
        OpenExclusionFile(s, s.form.value(Ctl::RecentExclusionMenu));
        break;
    case Ctl::RBDraw:
    case Ctl::RBErase:
    case Ctl::RBMask1:
    case Ctl::RBMask2:
        SetDrawMode(s);
        break;
    case Ctl::CBAsMask:
        SetPictureAsMaskClick(s);
        break;
    case Ctl::GrayPointBar:
    case Ctl::CBInvertMask:
        GrayPointChange(s);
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
    default:
        break;
    }
}
