/*
 * Draws a small model of the print job from a PrintOptionsState that belongs to the owner. The
 * state is read afresh at every paint, so the owner changes it and calls update(). previewRect
 * gives the sheet, picturePlace puts the picture on it, and paintEvent layers outline, paper,
 * picture and page boundaries in that order.
 */
#include "PrintPreviewPanel.h"

#include <QPainter>

PrintPreviewPanel::PrintPreviewPanel(const PrintOptionsState& state, QWidget* parent) : QWidget(parent), st_(state)
{
    setObjectName(QStringLiteral("Panel1"));
}

void PrintPreviewPanel::setPicture(const QImage& picture)
{
    // the preview never needs more than the panel's pixels
    picture_ = picture.width() > 2 * width() ? picture.scaledToWidth(2 * width(), Qt::SmoothTransformation) : picture;
    update();
}

QRect PrintPreviewPanel::previewRect() const
{
    return PreviewPageRect(st_, size(), offset_);
}

QRect PrintPreviewPanel::picturePlace() const
{
    const QRect page = previewRect();
    if (picture_.isNull() || page.isEmpty())
        return {};
    // the sheet of a printer whose page is the preview's page
    const PrintPlan plan = PlanPrint(picture_.size(), QSizeF(page.size()), PrintScale(st_), !st_.PageFill, 1, 1);
    // Converts sheet units to preview pixels, with one factor for both directions. For a page 400
    // pixels wide and a sheet 1000 wide, k is 0.4, and a picture at x 100 starts 40 pixels into
    // the page.
    const double k = double(page.width()) / plan.sheet.width();
    return QRectF(page.x() + plan.picture.x() * k, page.y() + plan.picture.y() * k, plan.picture.width() * k,
                  plan.picture.height() * k)
        .toRect();
}

void PrintPreviewPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::ButtonText);
    p.fillRect(rect(), face);

    // the page outline and the tick marks between the pages
    const int m = st_.OutlineMargin;
    const QRect frame = PageOutlineFrame(size(), m, st_.Landscape);
    p.setPen(text);
    // A one pixel pen draws the right and bottom edges one pixel past the rectangle, so it is made
    // smaller by one to stay inside the frame.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    for (int x : PageTickPositions(frame.left(), frame.width(), st_.PagesAcross)) {
        p.drawLine(x, frame.top(), x, frame.top() + m);
        p.drawLine(x, frame.bottom() - m, x, frame.bottom());
    }
    for (int y : PageTickPositions(frame.top(), frame.height(), st_.PagesDown)) {
        p.drawLine(frame.left(), y, frame.left() + m, y);
        p.drawLine(frame.right() - m, y, frame.right(), y);
    }

    // the sheet: white paper with the picture where it is printed
    const QRect page = previewRect();
    p.fillRect(page, Qt::white);
    // Set after the outline is drawn, so that only what follows is cut off at the sheet's edges.
    p.setClipRect(page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull())
        p.drawImage(picturePlace(), picture_);
    QPen dotted(QColor(128, 128, 128), 1, Qt::DotLine);
    p.setPen(dotted);
    for (int x : PageTickPositions(page.left(), page.width(), st_.PagesAcross))
        p.drawLine(x, page.top(), x, page.bottom());
    for (int y : PageTickPositions(page.top(), page.height(), st_.PagesDown))
        p.drawLine(page.left(), y, page.right(), y);
}
