/*
 * Paints a push button as a flat block of its colour with a border, lighter when disabled and with
 * a dotted frame when focused.
 */
#include "ColourPatch.h"

#include <QPainter>

ColourPatch::ColourPatch(QWidget* parent) : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(28, 22);
    setFlat(true);
}

void ColourPatch::setTColor(quint32 colour)
{
    colour_ = colour & 0xFFFFFF;
    update();
}

void ColourPatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Red sits in the lowest byte: 0x0000FF becomes QColor(255, 0, 0).
    const QColor c(int(colour_ & 0xFF), int((colour_ >> 8) & 0xFF), int((colour_ >> 16) & 0xFF));
    // drawRect paints one pixel beyond the width and height, so the far edges move in by 2 to
    // leave an even margin of 1.
    const QRect r = rect().adjusted(1, 1, -2, -2);
    p.fillRect(r, isEnabled() ? c : c.lighter(130));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -2, -2));
    }
}
