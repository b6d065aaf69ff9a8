#pragma once
// The viewer's zoom: fitting a new picture into the viewer and the Fit / 1x / 2x buttons; and
// which of the viewer and the animation view the viewer tab shows.

class Session;

enum class ZoomSender { ZoomBar, Fit, OneX, TwoX };

// Shows the result picture in the viewer and fits it into the viewer's client area.
void SetZoom(Session& s);
// The viewer's room for a picture changed (the window resized): Fit fills the new room.
void SetViewerRoom(Session& s, int width, int height);
// Applies the zoom of a button (or of the bar itself): the bar's position is the zoom in percent.
void ViewerZoom(Session& s, ZoomSender sender);
// Shows the animation view instead of the viewer (an animation, the growing cloud, the morph),
// or the viewer again (a new picture, the end of an animation).
void ShowAnimationView(Session& s, bool on);
// The zoom bar's percentage that fits the picture into the viewer (FitZoom, 1 = 100 %).
int FitPercent(float fitZoom);
