/*
 * Lets a mode change the main settings for a while and restores them when it ends. HoldControls
 * puts a ModeHold into the session's slot for that mode; GiveControlsBack takes it out, restores
 * the controls, then the pictures if they were kept, and last calls the session's
 * controlsCameBack. Pictures and colours are kept for the educational mode only.
 */
#include "ModeHold.h"

#include "session/Session.h"

#include <algorithm>

namespace {

// A mode's own controls: what their handlers change is the mode's doing.
std::vector<Ctl> OwnControls(HeldMode mode)
{
    switch (mode) {
    case HeldMode::Educational:
        return ControlsIn(ControlGroup::EduOwn);
    case HeldMode::Morph: return {Ctl::SWMorph};
    case HeldMode::Growth: return {Ctl::SWAutoPlace};
    case HeldMode::Animation: return {Ctl::SWAnimate};
    }
    return {};
}

HeldPictures KeepPictures(const Session& s)
{
    // QImage shares its pixels until one copy is written to, so keeping these images costs little
    // and later drawing does not alter them.
    HeldPictures p;
    p.colours = s.colours;
    const CanvasState& c = s.canvas;
    p.maskImg32 = c.MaskImg32;
    p.maskImgView = c.MaskImgView;
    p.outlineMask = c.OutlineMask;
    p.innerMask = c.InnerMask;
    p.pictureImg = c.PictureImg;
    p.pictureOpened = c.PictureOpened;
    const MaskState& m = s.masks;
    p.alphaMask = m.AlphaMaskBitmap;
    p.pictureHolder = m.PictureHolder;
    p.pictureOriginal = m.PictureOriginal;
    p.pictureMask = m.PictureMask;
    p.pictureFileName = m.PictureFileName;
    p.pictureWidth = m.PictureWidth;
    p.pictureHeight = m.PictureHeight;
    p.maskIndex = m.MaskIndex;
    for (Ctl id : ControlsIn(ControlGroup::Preview))
        p.previews.emplace_back(id, s.form.image(id));
    return p;
}

void PutPicturesBack(Session& s, const HeldPictures& p)
{
    // Restores field by field, so whatever else the canvas and mask states hold stays as the mode
    // left it. A field added to KeepPictures needs its counterpart here.
    s.colours = p.colours;
    CanvasState& c = s.canvas;
    c.MaskImg32 = p.maskImg32;
    c.MaskImgView = p.maskImgView; // (the mask editor draws on this picture)
    c.OutlineMask = p.outlineMask;
    c.InnerMask = p.innerMask;
    c.PictureImg = p.pictureImg;
    c.PictureOpened = p.pictureOpened;
    MaskState& m = s.masks;
    m.AlphaMaskBitmap = p.alphaMask;
    m.PictureHolder = p.pictureHolder;
    m.PictureOriginal = p.pictureOriginal;
    m.PictureMask = p.pictureMask;
    m.PictureFileName = p.pictureFileName;
    m.PictureWidth = p.pictureWidth;
    m.PictureHeight = p.pictureHeight;
    m.MaskIndex = p.maskIndex;
    for (const auto& [id, image] : p.previews)
        s.form.setImage(id, image);
}

} // namespace

ModeHold::ModeHold(Session& s, HeldMode mode) : controls(s.form, OwnControls(mode))
{
    if (mode == HeldMode::Educational)
        pictures = KeepPictures(s);
}

void HoldControls(Session& s, HeldMode mode)
{
    // The enum value is the array index, so kHeldModeCount must grow with HeldMode. A filled slot
    // is left alone, since a second snapshot would take the mode's own changes for the original
    // values.
    std::unique_ptr<ModeHold>& hold = s.holds[size_t(mode)];
    if (!hold)
        hold = std::make_unique<ModeHold>(s, mode);
}

bool HoldsControls(const Session& s, HeldMode mode) { return s.holds[size_t(mode)] != nullptr; }

std::vector<Ctl> GiveControlsBack(Session& s, HeldMode mode)
{
    // Moving the hold out empties the slot first: HoldsControls already answers false while the
    // values come back, and a nested call for the same mode returns an empty list.
    std::unique_ptr<ModeHold> hold = std::move(s.holds[size_t(mode)]);
    if (!hold)
        return {};
    const std::vector<Ctl> back = hold->controls.giveBack();
    if (hold->pictures)
        PutPicturesBack(s, *hold->pictures);
    // Runs last, so the callback finds both controls and pictures restored.
    if (s.controlsCameBack)
        s.controlsCameBack(s, back, hold->pictures.has_value());
    return back;
}
