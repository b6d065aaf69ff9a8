/*
 * Plays the word animation on screen, from the button click to the restored controls. DynaBtnClick
 * starts or stops it; PlayAnimation runs the whole play before it returns, through
 * PrepareAnimation, a flat or a depth frame loop, and FinishAnimation. The loops let the host
 * handle events between frames, so a click can come back into this code during a play. Stopping
 * therefore only clears s.gen.RunActive, which both loops test, and the play then winds itself up.
 */
#include "AnimationPlayer.h"

#include "animation/Effects.h"
#include "animation/FrameRenderer.h"
#include "animation/PathFormulas.h"
#include "animation/VideoSizes.h"
#include "controls/RunControls.h"
#include "session/Session.h"

#include <cmath>
#include <exception>

namespace {

// Waits out the rest of a frame that started at `start`.
void PaceFrame(Session& s, qint64 start, int frameTime)
{
    // A frame that overran gives a negative rest and no wait; the lost time is not made up later.
    const qint64 rest = frameTime - (s.ElapsedTicks() - start);
    if (rest > 0)
        s.host.waitFor(int(rest));
}

void PlayFlat(Session& s)
{
    AnimationState& a = s.anim;
    // A rate of 16 gives 62.5, rounded to the even 62 ms; a rate of 0 counts as 1.
    const int frameTime = RoundHalfEven(1000.0 / std::max(1, a.FrameRate));
    const int loops = s.form.checked(Ctl::CBAnimLoop) ? s.form.value(Ctl::LoopSpin) : 1;
    const int N = a.HalfCycle;
    for (int loop = 1; loop <= loops && s.gen.RunActive; ++loop) {
        if (loop > 1) {
            // a new random effect for every loop of the random choice
            if (s.form.value(Ctl::DynamicCombo) == 0) {
                ChooseEffect(a, ReadRunControls(s.form), s.canvas, s.placement, s.gen.PlacedCount, s.rng);
                a.Sprites.clear();
            }
            // The finished loop left the counter at 2N + 1; counting on from there would step past
            // the only count that ends the do loop.
            a.FrameCounter = 0;
        }
        do {
            const qint64 start = s.ElapsedTicks();
            // With N = 18, counts 0 to 35 draw a frame, 36 passes without drawing or waiting, and
            // the loop ends at 37.
            if (a.FrameCounter < 2 * N) {
                a.Amplitude = FlatAmplitude(a.FrameCounter, N);
                RenderFlatFrame(s);
                PaceFrame(s, start, frameTime);
            }
            ++a.FrameCounter;
            if (a.FrameCounter % 10 == 0)
                s.host.processEvents();
        } while (a.FrameCounter != 2 * N + 1 && s.gen.RunActive);
    }
}

void PlayDepth(Session& s)
{
    AnimationState& a = s.anim;
    const int frameTime = RoundHalfEven(1000.0 / std::max(1, a.FrameRate));
    const int count = std::max(1, s.gen.PlacedCount);
    // The length is not known beforehand: the sum each frame returns decides. With 50 words
    // placed, a sum of 12.5 shows as 25 percent, and 50 ends the play.
    for (int f = 0;; ++f) {
        const qint64 start = s.ElapsedTicks();
        const double sum = RenderDepthFrame(s, f);
        if (s.progress.visible) {
            s.progress.value = RoundHalfEven(sum * 100 / count);
            s.host.showProgress(s.progress);
        }
        PaceFrame(s, start, frameTime);
        s.host.processEvents();
        if (sum >= s.gen.PlacedCount || !s.gen.RunActive)
            break;
    }
}

} // namespace

void DisableAnimationControls(Session& s)
{
    // the controls come back as they were when the play or recording ends
    HoldControls(s, HeldMode::Animation);
    for (Ctl c : ControlsIn(ControlGroup::PlayLocked))
        s.form.setEnabled(c, false);
}

void EnableAnimationControls(Session& s)
{
    // Nothing is held when PrepareAnimation fails before it locks the controls; the whole group is
    // then enabled instead.
    if (HoldsControls(s, HeldMode::Animation)) {
        GiveControlsBack(s, HeldMode::Animation);
        return;
    }
    for (Ctl c : ControlsIn(ControlGroup::PlayLocked))
        s.form.setEnabled(c, true);
}

void SetPlayButton(AnimationState& a, FormModel& form, const LanguageTexts& lang, bool stopMode)
{
    a.Playing = stopMode;
    form.setText(Ctl::DynaBtn, lang.interface(stopMode ? Ui::StopAnimation : Ui::PlayAnimation));
}

// On failure this puts the view, button and controls back itself, so the caller must return
// without FinishAnimation.
bool PrepareAnimation(Session& s)
{
    AnimationState& a = s.anim;
    try {
        a.FrameCounter = 0;
        s.seedForPlacement();
        const QImage& picture = s.canvas.ResultBitmap;
        a.W = picture.width();
        a.H = picture.height();
        a.VideoFrame = QImage();
        const int bar = s.form.value(Ctl::VidBar);
        // A bar of 2 gives 17.5, rounded to the even 18: a flat loop of 36 drawn frames.
        a.HalfCycle = RoundHalfEven(bar * 35 / 4.0);
        a.VibrationSpeed = RoundHalfEven(bar * 0.7 / 4);
        const RunControls rc = ReadRunControls(s.form);
        Set3DAnimationFlag(a, rc.DynamicCombo);
        ChooseEffect(a, rc, s.canvas, s.placement, s.gen.PlacedCount, s.rng);
        a.Sprites.clear();
        a.FrameBitmap = QImage(std::max(1, a.W), std::max(1, a.H), QImage::Format_RGB32);
        SetPlayButton(s.anim, s.form, s.lang, true);
        DisableAnimationControls(s);
        s.host.processEvents();
        s.gen.RunActive = true;
        return true;
    } catch (const std::exception&) {
    } catch (...) {
    }
    s.LogActivity(QStringLiteral("Error in initiating the words animation"));
    SetPlayButton(s.anim, s.form, s.lang, false);
    ShowAnimationView(s, false);
    EnableAnimationControls(s);
    return false;
}

void FinishAnimation(Session& s)
{
    AnimationState& a = s.anim;
    EnableAnimationControls(s);
    SetPlayButton(s.anim, s.form, s.lang, false);
    ShowAnimationView(s, false);
    s.gen.RunActive = false;
    // A play stopped midway leaves a count above 0, which would make PlayAnimation refuse the next
    // start.
    a.FrameCounter = 0;
    a.Sprites.clear();
    s.host.processEvents();
}

void PlayAnimation(Session& s)
{
    AnimationState& a = s.anim;
    if (a.FrameCounter > 0 || a.Playing || a.Recording || s.gen.RunActive)
        return;
    if (!s.gen.HasLexait || s.gen.PlacedCount <= 0) {
        s.warn({Msg::ThereIsNothingToAnimate});
        return;
    }
    ShowAnimationView(s, true);
    if (!PrepareAnimation(s))
        return;
    try {
        if (a.Is3DAnimation)
            PlayDepth(s);
        else
            PlayFlat(s);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Error in the words animation: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        s.LogActivity(QStringLiteral("Error in the words animation"));
    }
    // Reached after an exception too, so a failed frame does not leave the controls locked.
    FinishAnimation(s);
}

void StopAnimation(Session& s)
{
    s.gen.RunActive = false;
}

void DynaBtnClick(Session& s)
{
    if (s.anim.Playing)
        StopAnimation(s);
    else
        PlayAnimation(s);
}

void VidBarChange(Session& s)
{
    ShowVideoSize(s);
}
