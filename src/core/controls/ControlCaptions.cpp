/*
 * Maps a control to the words that name it, through one fixed table and a lookup that both public
 * functions share. Each row either gives a key into the language's texts or, with key 0, points at
 * a label whose current text is read from the form. The text is put together at each call, so a
 * changed label shows in the next answer. A control without a row falls back to its own text in
 * the form, except a text control, which gets an empty caption.
 */
#include "ControlCaptions.h"

#include "FormModel.h"
#include "language/LanguageTexts.h"

#include <algorithm>
#include <iterator>

namespace {
// One row per control that has a caption of its own.
const ControlCaption kCaptions[] = {
    {Ctl::CBEx1, 357, Ctl::Count},
    {Ctl::CBEx2, 357, Ctl::Count},
    {Ctl::CBEx3, 357, Ctl::Count},
    {Ctl::CBEx4, 357, Ctl::Count},
    {Ctl::AmountBar, 0, Ctl::AmountLbl},
    {Ctl::BackEduPanel, 65, Ctl::Count},
    {Ctl::BackPanel, 65, Ctl::Count},
    {Ctl::BendBar1, 0, Ctl::BendLbl1},
    {Ctl::BendBar2, 0, Ctl::BendLbl2},
    {Ctl::BendBar3, 0, Ctl::BendLbl3},
    {Ctl::BitCombo, 111, Ctl::Count},
    {Ctl::CBAnimLoop, 289, Ctl::Count},
    {Ctl::CBAsMask, 11, Ctl::Count},
    {Ctl::CBAutoFontSize, 321, Ctl::Count},
    {Ctl::CBAutoLarge, 308, Ctl::Count},
    {Ctl::CBBlackOutline, 12, Ctl::Count},
    {Ctl::CBBold, 13, Ctl::Count},
    {Ctl::CBCopy, 180, Ctl::Count},
    {Ctl::CBCustom, 41, Ctl::Count},
    {Ctl::CBDual, 16, Ctl::Count},
    {Ctl::CBEdit, 17, Ctl::Count},
    {Ctl::CBEduNoShape, 20, Ctl::Count},
    {Ctl::CBFadeOut_, 106, Ctl::Count},
    {Ctl::CBInvertChars, 57, Ctl::Count},
    {Ctl::CBInvertMask, 173, Ctl::Count},
    {Ctl::CBItalic, 24, Ctl::Count},
    {Ctl::CBLoopPoems, 320, Ctl::Count},
    {Ctl::CBMorphLead, 322, Ctl::Count},
    {Ctl::CBMorphSize, 113, Ctl::Count},
    {Ctl::CBMorphStatic, 340, Ctl::Count},
    {Ctl::CBProAngle, 43, Ctl::Count},
    {Ctl::CBRandAngle, 32, Ctl::Count},
    {Ctl::CBRandColor, 33, Ctl::Count},
    {Ctl::CBRimless, 309, Ctl::Count},
    {Ctl::CBRotate, 301, Ctl::Count},
    {Ctl::CBShapeOutline, 522, Ctl::Count},
    {Ctl::CBShowMShape, 341, Ctl::Count},
    {Ctl::CBSyncMorph, 339, Ctl::Count},
    {Ctl::CBSyncSize, 34, Ctl::Count},
    {Ctl::CBURL, 373, Ctl::Count},
    {Ctl::CBUseEduText, 41, Ctl::Count},
    {Ctl::CBUseVidSize, 228, Ctl::Count},
    {Ctl::CBVidCol, 42, Ctl::Count},
    {Ctl::CBVidRot, 43, Ctl::Count},
    {Ctl::CBVidSize, 44, Ctl::Count},
    {Ctl::CanvasSizeBar, 0, Ctl::CanvasSizeLbl},
    {Ctl::ColorDistanceBar, 0, Ctl::ColorDistanceLbl},
    {Ctl::ColorShiftBar, 0, Ctl::ColorShiftLbl},
    {Ctl::ColorsBar, 0, Ctl::ColorsLbl},
    {Ctl::CustomBar, 0, Ctl::Label14},
    {Ctl::CycleSpin, 95, Ctl::Count},
    {Ctl::DensityBar, 0, Ctl::DensityLbl},
    {Ctl::DepthSpin, 174, Ctl::Count},
    {Ctl::DynamicCombo, 283, Ctl::Count},
    {Ctl::EduAmountBar, 62, Ctl::Count},
    {Ctl::EduCustomBar, 52, Ctl::Count},
    {Ctl::EduDensitybar, 55, Ctl::Count},
    {Ctl::EduFontSizeBar, 66, Ctl::Count},
    {Ctl::EduWordAngleBar, 71, Ctl::Count},
    {Ctl::EduWordLimBar, 348, Ctl::Count},
    {Ctl::FadeBar, 27, Ctl::Count},
    {Ctl::FontBar, 239, Ctl::Count},
    {Ctl::FontSizeBar, 0, Ctl::FontSizeLbl},
    {Ctl::FontSizeBox, 66, Ctl::Count},
    {Ctl::FrateBar, 0, Ctl::FrateLbl},
    {Ctl::GifColorEduCombo, 60, Ctl::Count},
    {Ctl::GrayPointBar, 98, Ctl::Count},
    {Ctl::HSVBox, 110, Ctl::Count},
    {Ctl::LangCombo, 114, Ctl::Count},
    {Ctl::MaskCombo, 120, Ctl::Count},
    {Ctl::MaxMissedBar, 0, Ctl::Label48},
    {Ctl::MaxPlacedBar, 0, Ctl::Label41},
    {Ctl::OptimCombo, 97, Ctl::Count},
    {Ctl::PenThickBar, 0, Ctl::PenThickLbl},
    {Ctl::ProAddCombo, 302, Ctl::Count},
    {Ctl::ProColShape, 303, Ctl::Count},
    {Ctl::ProFreqBar, 0, Ctl::Label46},
    {Ctl::ProMorphShape, 336, Ctl::Count},
    {Ctl::ProSpeedBar, 0, Ctl::Label42},
    {Ctl::ProbabilityBar, 0, Ctl::ProbabilityLbl},
    {Ctl::QualityCombo, 70, Ctl::Count},
    {Ctl::RBAutoSwap, 323, Ctl::Count},
    {Ctl::RBBlack, 169, Ctl::Count},
    {Ctl::RBCirc, 170, Ctl::Count},
    {Ctl::RBCros, 171, Ctl::Count},
    {Ctl::RBDraw, 31, Ctl::Count},
    {Ctl::RBErase, 21, Ctl::Count},
    {Ctl::RBManualSwap, 359, Ctl::Count},
    {Ctl::RBMask1, 213, Ctl::Count, " 1"},
    {Ctl::RBMask2, 213, Ctl::Count, " 2"},
    {Ctl::RBPara, 172, Ctl::Count},
    {Ctl::RBProDyn1, 306, Ctl::Count},
    {Ctl::RBProDyn2, 307, Ctl::Count},
    {Ctl::RBProDyn3, 337, Ctl::Count},
    {Ctl::RBProDyn4, 338, Ctl::Count},
    {Ctl::RBProDyn5, 345, Ctl::Count},
    {Ctl::RBWave, 177, Ctl::Count},
    {Ctl::RBWhite, 178, Ctl::Count},
    {Ctl::RadioBtn1, 226, Ctl::Count},
    {Ctl::RadioBtn2, 164, Ctl::Count},
    {Ctl::RadioBtn3, 119, Ctl::Count},
    {Ctl::RandomAngleBox, 166, Ctl::Count},
    {Ctl::RandomBar, 0, Ctl::RandomLbl},
    {Ctl::RandomFontBox, 167, Ctl::Count},
    {Ctl::RotVarBar, 0, Ctl::RotVarLbl},
    {Ctl::ShapeOutlineBar, 0, Ctl::ShapeOutlineLbl},
    {Ctl::ShapeOutlinePanel, 524, Ctl::Count},
    {Ctl::SWAnimate, 10, Ctl::Count},
    {Ctl::SWAutoPlace, 342, Ctl::Count},
    {Ctl::SWBend, 92, Ctl::Count},
    {Ctl::SWColorFX, 90, Ctl::Count},
    {Ctl::SWConfirmUndo, 14, Ctl::Count},
    {Ctl::SWCustom, 15, Ctl::Count},
    {Ctl::SWDataType, 371, Ctl::Count},
    {Ctl::SWDefault, 87, Ctl::Count},
    {Ctl::SWEducat, 18, Ctl::Count},
    {Ctl::SWExitSave, 2, Ctl::Count},
    {Ctl::SWHighDPI, 370, Ctl::Count},
    {Ctl::SWMorph, 319, Ctl::Count},
    {Ctl::SWNoCols, 28, Ctl::Count},
    {Ctl::SWOverride, 86, Ctl::Count},
    {Ctl::SWPicture, 91, Ctl::Count},
    {Ctl::SWScheme, 88, Ctl::Count},
    {Ctl::SWShowTips, 4, Ctl::Count},
    {Ctl::SWSyncFont, 231, Ctl::Count},
    {Ctl::SWSysfonts, 35, Ctl::Count},
    {Ctl::SWUpdate, 40, Ctl::Count},
    {Ctl::SWVariations, 49, Ctl::Count},
    {Ctl::SchemeHSVBox, 110, Ctl::Count},
    {Ctl::SelFontsBox, 238, Ctl::Count},
    {Ctl::SizeEngineCombo, 112, Ctl::Count},
    {Ctl::SizeRangeBar, 0, Ctl::SizeRangeLbl},
    {Ctl::SizeVarBar, 0, Ctl::SizeVarLbl},
    {Ctl::StyleCombo, 61, Ctl::Count},
    {Ctl::VidBar, 0, Ctl::VidLenLbl},
    {Ctl::VidExplBar, 0, Ctl::VidExplLbl},
    {Ctl::VideoSizesCombo, 44, Ctl::Count},
    {Ctl::VideoTypeCombo, 192, Ctl::Count},
    {Ctl::WordAngleBar, 0, Ctl::WordAngleLbl},
    {Ctl::WordCutBar, 0, Ctl::WordCutLbl},
};

// Walks the rows from the top and stops at the first match, so a second row for the same control
// would never be reached. The rows need no sorting. The pointer leads into kCaptions itself, which
// lives as long as the program, so a caller may keep it and must not free it.
const ControlCaption* Find(Ctl id)
{
    for (const ControlCaption& c : kCaptions)
        if (c.control == id)
            return &c;
    return nullptr;
}
} // namespace

// Hands out the row itself, so a caller has to test interfaceKey before using label: the row of
// CBBold holds 13 and Ctl::Count, and Ctl::Count is no control, only the number of them.
const ControlCaption* ControlCaptionOf(Ctl id)
{
    return Find(id);
}

QString ControlCaptionText(Ctl id, const LanguageTexts& lang, const FormModel& form)
{
    const ControlCaption* c = Find(id);
    // A text control's form text is its content and not a name for it, so it gives an empty
    // caption. For another kind without a row, simplified() trims the ends and turns line breaks
    // and runs of blanks into single spaces.
    if (!c)
        return ControlInfo(id).kind == ControlKind::Text ? QString() : form.text(id).simplified();
    // Only the chosen side is evaluated, and that matters: rows with a key hold Ctl::Count as
    // label, an index one past the form's last state. A new row with key 0 must therefore name a
    // real label. AmountBar has key 0, so the text of AmountLbl is read; CBItalic has key 24, so
    // the form is not asked.
    const QString text = c->interfaceKey > 0 ? lang.interface(c->interfaceKey) : form.text(c->label);
    // The suffix brings its own leading space, and the joining comes before simplified(), so a
    // language text that ends in a blank still gives a single space: "Mask " and " 2" become "Mask
    // 2". In rows without a suffix the empty default adds nothing.
    return (text + QLatin1String(c->suffix)).simplified();
}
