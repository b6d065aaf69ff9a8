#pragma once
// Drawing a mask with the mouse: what the editor view's mouse and key handlers ask of the core.
// The view passes mouse positions in its own pixels, with the point where the picture starts
// and its zoom in percent.

#include <QPointF>

class Session;
struct MaskState;

// The pen colour of the draw-mode buttons: Draw with "Mask 1" white, Draw with "Mask 2" grey
// (128, 128, 128), Erase black.
void SetDrawMode(Session& s);

void MaskViewMouseDown(Session& s, QPointF mouse, QPointF origin, double zoomPercent);
void MaskViewMouseMove(Session& s, QPointF mouse, QPointF origin, double zoomPercent);
// Ends a stroke: the picture becomes the working mask file and the preview.
void MaskViewMouseUp(Session& s);

// Shift held alone erases (black pen); releasing a key gives back the pen of the draw mode.
void MaskShiftDown(MaskState& m);
void MaskKeyUp(Session& s);
// Ctrl+Z on the mask tab: one stroke back (up to the editor's 10 steps); false when none is left.
bool MaskUndo(Session& s);
