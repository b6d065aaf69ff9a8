#pragma once
// Playing the animation: preparing it, the flat and the 3D player, stopping, the play button's
// two modes and the animation controls that rest while it plays or records.

#include "session/ViewerZoom.h" // ShowAnimationView

class FormModel;
class LanguageTexts;
class Session;
struct AnimationState;

// The play button: plays, or stops what plays.
void DynaBtnClick(Session& s);
void PlayAnimation(Session& s);
void StopAnimation(Session& s);
// Chooses the effect and the start points and readies the frame; false when that failed
// (the window is back as it was).
bool PrepareAnimation(Session& s);
// The end of playing or recording, whatever happened: controls, button, viewer, flags.
void FinishAnimation(Session& s);
void DisableAnimationControls(Session& s);
void EnableAnimationControls(Session& s);
// The play button as the stop button (true) or back as the play button.
void SetPlayButton(AnimationState& a, FormModel& form, const LanguageTexts& lang, bool stopMode);
// The captions of the animation bars, then the estimated video size.
void VidBarChange(Session& s);
