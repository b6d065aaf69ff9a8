/*
 * Computes a window's outer rectangle with its frame included, then takes the frame off again,
 * because resize() sets the inner size while move() sets the frame's corner.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect CentredPlacement(QSize outer, const QRect& over, const QRect& room)
{
    outer = outer.boundedTo(room.size());
    QRect r(QPoint(0, 0), outer);
    r.moveCenter(over.center());
    // With a room of 0 to 1919 and a width of 800, a right edge at 2200 moves to 1919 and the left
    // edge lands on 1120. The size was bounded first, so the left and top checks cannot push the
    // other side out again.
    if (r.right() > room.right())
        r.moveRight(room.right());
    if (r.bottom() > room.bottom())
        r.moveBottom(room.bottom());
    if (r.left() < room.left())
        r.moveLeft(room.left());
    if (r.top() < room.top())
        r.moveTop(room.top());
    return r;
}

void PlaceCentredOn(QWidget* window, const QWidget* over)
{
    if (!window || !over)
        return;
    const QScreen* screen = over->screen() ? over->screen() : window->screen();
    if (!screen)
        return;
    // the frame: the window's own once the window manager gave it one, else the main window's
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    // A hidden window may not report its real borders yet, so the larger of both frames counts in
    // each direction.
    if (frame.isEmpty() || !window->isVisible())
        frame = frame.expandedTo(over->frameGeometry().size() - over->geometry().size());
    const QRect room = screen->availableGeometry();
    const QSize wanted = window->size().expandedTo(window->minimumSizeHint()) + frame;
    const QRect outer = CentredPlacement(wanted, over->frameGeometry(), room);
    window->resize(outer.size() - frame);
    window->move(outer.topLeft());
}
