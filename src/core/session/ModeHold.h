#pragma once
// The modes that change the main settings for a while, and what each keeps to give back when
// it ends: a snapshot of the controls it changes (FormSnapshot) and, for the educational face,
// the shape, picture and colour sets the pupils pick, so the normal cloud after the mode is
// made exactly as before it.

#include "state/ColourState.h"
#include "controls/FormSnapshot.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class Session;

enum class HeldMode { Educational, Morph, Growth, Animation };
inline constexpr int kHeldModeCount = 4;

// The shape, the picture and the colour sets as they were when the mode began.
struct HeldPictures {
    ColourState colours;
    QImage maskImg32, maskImgView, outlineMask, innerMask, pictureImg;
    bool pictureOpened = false;
    QImage alphaMask, pictureHolder, pictureOriginal, pictureMask;
    QString pictureFileName;
    int pictureWidth = 0, pictureHeight = 0, maskIndex = 0;
    std::vector<std::pair<Ctl, QImage>> previews; // the colour and mask previews
};

struct ModeHold {
    ModeHold(Session& s, HeldMode mode);
    FormSnapshot controls;
    std::optional<HeldPictures> pictures;
};

using ModeHolds = std::array<std::unique_ptr<ModeHold>, kHeldModeCount>;

// The mode begins: from now on what it changes is recorded (nothing when it is held already).
void HoldControls(Session& s, HeldMode mode);
bool HoldsControls(const Session& s, HeldMode mode);
// The mode ends: every control it changed, and what follows from them (the start font size,
// the shape and the labels; for the educational face the pictures and colour sets), is as it
// was when it began. Returns the controls whose value came back; nothing when not held.
std::vector<Ctl> GiveControlsBack(Session& s, HeldMode mode);
