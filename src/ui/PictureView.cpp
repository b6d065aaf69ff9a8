/*
 * Shows an image at a zoom in percent inside a scroll area, with an optional overlay on top.
 * PictureView keeps the settings and the scroll bars, while PictureCanvas, the widget being
 * scrolled, paints and turns mouse events into scrolling, a selection rectangle and the view's
 * signals. setZoomPercent() is the central step: a new picture, a new zoom and a resized view all
 * pass through it to size the canvas and restore the scroll position. The canvas fills at least
 * the viewport, so a small picture is centred at origin(), and toPicture() undoes that offset and
 * the zoom.
 */
#include "PictureView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <cmath>

// As a friend it reads the view's private settings at each paint and keeps the state of a drag
// there, so the view's setters need only ask for a repaint.
class PictureCanvas : public QWidget {
public:
    explicit PictureCanvas(PictureView* view) : QWidget(view), view_(view) { setMouseTracking(true); }
    QImage picture;
    // a picture drawn where it is made, without holding a copy of it (see showLive)
    const QImage* live = nullptr;

    // The live picture hides the stored one without replacing it, so showLive(nullptr) brings the
    // stored one back.
    const QImage& shown() const { return live ? *live : picture; }
    // Size on screen, rounded to whole pixels: 333 pixels at 50 percent give 166.5, so 167.
    QSize pictureSize() const
    {
        const QImage& p = shown();
        return {int(std::lround(p.width() * view_->zoom_ / 100.0)), int(std::lround(p.height() * view_->zoom_ / 100.0))};
    }
    // Top left corner of the picture in the canvas: 300 pixels in a canvas 800 wide start at 250.
    // It is never negative; a picture as large as the canvas starts at 0.
    QPointF origin() const
    {
        const QSize p = pictureSize();
        return {std::max(0, (width() - p.width()) / 2) * 1.0, std::max(0, (height() - p.height()) / 2) * 1.0};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), view_->background_.isValid() ? view_->background_ : palette().color(QPalette::Window));
        const QImage& image = shown();
        if (image.isNull()) {
            if (!view_->emptyText_.isEmpty()) {
                QFont font = p.font();
                font.setPointSizeF(font.pointSizeF() * 1.5);
                p.setFont(font);
                // the style's text colour on the style's face
                const bool dark = view_->background_.isValid() && view_->background_.lightness() < 128;
                p.setPen(dark ? QColor(Qt::white) : palette().color(QPalette::WindowText));
                p.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, view_->emptyText_);
            }
            return;
        }
        // Smoothing applies only to a shrunken picture; from 100 percent up the single pixels stay
        // sharp.
        p.setRenderHint(QPainter::SmoothPixmapTransform, view_->zoom_ < 100.0 && !view_->fast_);
        p.drawImage(QRectF(origin(), QSizeF(pictureSize())), image);
        if (view_->overlay_) {
            p.translate(origin());
            // The scale comes from the rounded size and not from zoom_, so the overlay ends
            // exactly at the picture's edge: 167/333 in the case above, not 0.5.
            p.scale(double(pictureSize().width()) / image.width(), double(pictureSize().height()) / image.height());
            view_->overlay_(p, image.size());
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Selecting takes precedence over scrolling. The band is made at the first use and then
        // reused.
        if (view_->selecting_ && e->button() == Qt::LeftButton) {
            view_->selectStart_ = e->position().toPoint();
            if (!view_->band_)
                view_->band_ = new QRubberBand(QRubberBand::Rectangle, this);
            view_->band_->setGeometry(QRect(view_->selectStart_, QSize()));
            view_->band_->show();
        } else if (view_->dragScroll_ && e->button() == Qt::LeftButton) {
            // Global positions are needed because scrolling moves the canvas under the pointer,
            // which would shift positions measured in the canvas.
            view_->dragStart_ = e->globalPosition().toPoint();
            view_->scrollStart_ = {view_->horizontalScrollBar()->value(), view_->verticalScrollBar()->value()};
        }
        emit view_->mousePressed(e->position(), origin(), view_->zoom_, e->button());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The visible band decides, not selecting_, so a selection already begun goes on if the
        // mode is switched off during the drag.
        if (view_->band_ && view_->band_->isVisible()) {
            view_->band_->setGeometry(QRect(view_->selectStart_, e->position().toPoint()).normalized());
        } else if (view_->dragScroll_ && (e->buttons() & Qt::LeftButton)) {
            const QPoint d = e->globalPosition().toPoint() - view_->dragStart_;
            // The picture follows the pointer: a drag 30 to the right from scroll value 100 gives
            // 70.
            view_->horizontalScrollBar()->setValue(view_->scrollStart_.x() - d.x());
            view_->verticalScrollBar()->setValue(view_->scrollStart_.y() - d.y());
        }
        emit view_->mouseMoved(e->position(), origin(), view_->zoom_, e->buttons());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (view_->band_ && view_->band_->isVisible()) {
            view_->band_->hide();
            // At 50 percent and origin 0, a drag from (10,10) to (60,40) gives the picture
            // rectangle at (20,20), 100 by 60. Nothing clips it to the picture, so it can reach
            // beyond the edges.
            const QPointF a = view_->toPicture(view_->selectStart_);
            const QPointF b = view_->toPicture(e->position());
            emit view_->selected(QRectF(a, b).normalized().toRect());
        }
        emit view_->mouseReleased(e->position());
    }

private:
    PictureView* view_;
};

PictureView::PictureView(QWidget* parent) : QScrollArea(parent), canvas_(new PictureCanvas(this))
{
    setWidget(canvas_);
    // The canvas gets its size from setZoomPercent(), so the scroll area must not resize it.
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::NoFrame);
    canvas_->setCursor(Qt::PointingHandCursor);
    canvas_->setAutoFillBackground(true);
}

void PictureView::setPicture(const QImage& picture)
{
    // Cleared first, because the live picture would otherwise still decide the size below.
    canvas_->live = nullptr;
    canvas_->picture = picture;
    setZoomPercent(zoom_);
}

// Only the pointer is kept. New pixels cause no repaint by themselves; another call with the same
// pointer fits the canvas again and repaints.
void PictureView::showLive(const QImage* picture)
{
    canvas_->live = picture;
    setZoomPercent(zoom_);
}

const QImage& PictureView::picture() const { return canvas_->picture; }

void PictureView::setZoomPercent(double percent)
{
    // The picture point in the middle of the view stays there.
    const QPointF middle(viewport()->width() / 2.0, viewport()->height() / 2.0);
    // Must be worked out before zoom_ and the canvas size change, as toPicture() uses both.
    const QPointF centre = toPicture(QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) + middle);
    // The lower limit of 1 percent also keeps toPicture() from dividing by zero.
    zoom_ = std::max(1.0, percent);
    const QSize p = canvas_->pictureSize();
    // a picture that fits the view without scroll bars takes them away first, so the view
    // has its whole room again before the canvas fills it
    const QSize room = maximumViewportSize();
    if (p.width() <= room.width() && p.height() <= room.height())
        canvas_->resize(p);
    // The viewport is measured again here, since the resize above may have removed the scroll bars
    // and enlarged it.
    canvas_->resize(std::max(p.width(), viewport()->width()), std::max(p.height(), viewport()->height()));
    // With a view 400 wide, scroll value 100 and origin 0, the middle is picture point 300 at 100
    // percent. At 200 percent the new value is 600 - 200 = 400.
    const QPointF at = centre * zoom_ / 100.0 + canvas_->origin() - middle;
    horizontalScrollBar()->setValue(qRound(at.x()));
    verticalScrollBar()->setValue(qRound(at.y()));
    canvas_->update();
}

QPointF PictureView::toPicture(QPointF pos) const
{
    return (pos - canvas_->origin()) * 100.0 / zoom_;
}

// The function runs at every paint of a non-empty picture until it is replaced, so whatever it
// refers to must live that long.
void PictureView::setOverlay(std::function<void(QPainter&, QSize)> draw)
{
    overlay_ = std::move(draw);
    canvas_->update();
}

void PictureView::setFastDrawing(bool on)
{
    if (fast_ == on)
        return;
    fast_ = on;
    canvas_->update();
}

QWidget* PictureView::canvasWidget() const
{
    return canvas_;
}

void PictureView::setEmptyText(const QString& text)
{
    if (text == emptyText_)
        return;
    emptyText_ = text;
    canvas_->update();
}

void PictureView::setBackground(const QColor& colour)
{
    if (background_ == colour)
        return;
    background_ = colour;
    canvas_->update();
}

void PictureView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the zoom step below works with the settled viewport.
    QScrollArea::resizeEvent(event);
    setZoomPercent(zoom_);
    // the room for a picture is the view without scroll bars: a picture shown larger at this
    // moment (a run's canvas while it grows) must not make the next fit smaller
    emit resized(maximumViewportSize());
}
