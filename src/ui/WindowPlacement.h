#pragma once
// Where the program's own windows open: centred on the main window, and never bigger than the
// screen it stands on (title bar and borders included), so no edge is out of reach.

#include <QRect>
#include <QSize>

class QWidget;

// The outer rectangle (frame included) a window of `outer` size gets: centred on `over`, made
// smaller where it does not fit `room`, and moved into `room`.
QRect CentredPlacement(QSize outer, const QRect& over, const QRect& room);
// Sizes and moves the top-level `window` so: `over` is the main window. The frame is taken from
// the window itself once it has one, else from `over`.
void PlaceCentredOn(QWidget* window, const QWidget* over);
