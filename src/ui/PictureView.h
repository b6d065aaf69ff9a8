#pragma once
// A picture in a scrolling view at a zoom in percent: dragging scrolls, the mouse positions
// are reported in view pixels together with the picture's origin and zoom.

#include <QColor>
#include <QImage>
#include <QScrollArea>
#include <functional>

class PictureCanvas;

class PictureView : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    // Shows a picture that is still being made, read where it lies each time the view is painted:
    // holding a copy would make the maker copy the whole picture at its next change. The
    // picture must outlive the showing; nullptr, or setPicture, ends it.
    void showLive(const QImage* picture);
    const QImage& picture() const;
    void setZoomPercent(double percent);
    double zoomPercent() const { return zoom_; }
    // Dragging with the left button scrolls (the viewer); off: the mouse draws (the mask view).
    void setDragScroll(bool on) { dragScroll_ = on; }
    // The colour round the picture; an invalid colour gives the window's own. Kept by the view
    // itself: a style sheet of the application would override a palette.
    void setBackground(const QColor& colour);
    // What an empty view says (what to do to fill it), in the colours of its background.
    void setEmptyText(const QString& text);
    // Drawing over the picture, in the picture's pixels (the painter is scaled to the zoom);
    // an empty function draws nothing. The view paints again.
    void setOverlay(std::function<void(QPainter&, QSize picture)> draw);
    // Nearest-pixel drawing (a picture that changes many times a second, while a run makes it).
    void setFastDrawing(bool on);
    bool fastDrawing() const { return fast_; }
    // Rectangle selection instead of dragging (Ctrl held): the release reports the rectangle.
    void setSelecting(bool on) { selecting_ = on; }
    bool selecting() const { return selecting_; }
    // A point of the canvas widget in picture pixels.
    QPointF toPicture(QPointF pos) const;
    QWidget* canvasWidget() const;

signals:
    // Positions in the canvas widget's pixels; the picture starts at `origin`.
    void mousePressed(QPointF pos, QPointF origin, double zoomPercent, Qt::MouseButton button);
    void mouseMoved(QPointF pos, QPointF origin, double zoomPercent, Qt::MouseButtons buttons);
    void mouseReleased(QPointF pos);
    void resized(QSize viewport);
    // A rectangle drawn with the selection, in picture pixels.
    void selected(QRect pictureRect);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PictureCanvas;
    PictureCanvas* canvas_;
    double zoom_ = 100.0;
    bool dragScroll_ = true;
    bool selecting_ = false;
    bool fast_ = false;
    QString emptyText_;
    std::function<void(QPainter&, QSize)> overlay_;
    QColor background_;
    QPoint selectStart_;
    class QRubberBand* band_ = nullptr;
    QPoint dragStart_;
    QPoint scrollStart_;
};
