/*
 * Turns mouse and key events of the editor view into pen strokes on the mask. A press stores an
 * undo step and starts the stroke, moves draw while MouseDragging is set, and the release saves
 * the result and passes it to the canvas and preview. Undo ends with the same saving and showing,
 * so file, canvas and editor stay together.
 */
#include "MaskDrawing.h"

#include "masks/MaskImaging.h"
#include "masks/MaskList.h"
#include "session/Session.h"

void SetDrawMode(Session& s)
{
    const FormModel& f = s.form;
    QRgb colour = f.checked(Ctl::RBMask2) ? kMaskGrey : kMaskWhite;
    if (f.checked(Ctl::RBErase))
        colour = kMaskBlack;
    s.masks.editor.setPenColour(colour);
}

void MaskViewMouseDown(Session& s, QPointF mouse, QPointF origin, double zoomPercent)
{
    MaskState& m = s.masks;
    // the stroke makes the on-the-fly mask the chosen one (the list entry only; nothing reloads)
    const int listed = static_cast<int>(m.MaskNames.indexOf(QStringLiteral("m_OnTheFly"), 0));
    // Entry 0 of the combo stands before the listed masks, so a name at index 2 is entry 3.
    s.form.setValue(Ctl::MaskCombo, listed >= 0 ? listed + 1 : OnTheFlyIndex(s.form));
    m.MouseDragging = true;
    m.editor.ensurePicture(m.EditorViewSize);
    // Stored after a picture is ensured and before the first line, so one undo takes back the
    // whole stroke.
    m.editor.pushUndo();
    m.editor.setPenWidth(s.form.value(Ctl::PenThickBar));
    m.editor.moveTo(MaskEditor::ImagePoint(mouse, origin, zoomPercent));
}

void MaskViewMouseMove(Session& s, QPointF mouse, QPointF origin, double zoomPercent)
{
    MaskState& m = s.masks;
    if (!m.MouseDragging)
        return;
    m.editor.lineTo(MaskEditor::ImagePoint(mouse, origin, zoomPercent));
    // While dragging only the view is refreshed; the file is written once, on release.
    s.form.setImage(Ctl::MaskImgView, m.editor.picture());
}

void MaskViewMouseUp(Session& s)
{
    MaskState& m = s.masks;
    if (!m.MouseDragging)
        return;
    m.MouseDragging = false;
    SaveWorkingMask(s);
    s.canvas.MaskImg32 = m.editor.picture();
    s.form.setVisible(Ctl::NoMaskLbl, false);
    m.MaskIndex = OnTheFlyIndex(s.form);
    ShowMaskPictures(s.form, s.canvas, s.masks);
}

void MaskShiftDown(MaskState& m) { m.editor.setPenColour(kMaskBlack); }

// The colour is worked out again from the buttons, so Shift needs no remembered pen.
void MaskKeyUp(Session& s) { SetDrawMode(s); }

bool MaskUndo(Session& s)
{
    if (!s.masks.editor.undo())
        return false;
    // the working file follows, so a run in the on-the-fly mask sees what the editor shows
    SaveWorkingMask(s);
    s.canvas.MaskImg32 = s.masks.editor.picture();
    ShowMaskPictures(s.form, s.canvas, s.masks);
    return true;
}
