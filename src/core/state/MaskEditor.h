#pragma once
// The mask editor's picture with its pen and undo steps. The picture itself is the one the
// canvas set-up reads (CanvasState::MaskImgView); the editor draws on it in place.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <deque>

class MaskEditor {
public:
    static constexpr int UndoLimit = 10;

    explicit MaskEditor(QImage& picture) : picture_(&picture) {}
    // bound to one picture: a copy would draw on the other session's
    MaskEditor(const MaskEditor&) = delete;
    MaskEditor& operator=(const MaskEditor&) = delete;

    QImage& picture() { return *picture_; }
    const QImage& picture() const { return *picture_; }
    // Replaces the picture (as opaque ARGB32); the undo steps stay.
    void setPicture(const QImage& image);
    // An all-black picture of the given size when the editor has none yet.
    void ensurePicture(QSize size);

    // Keeps a copy of the picture as it is now; the oldest of more than 10 copies goes.
    void pushUndo();
    // Back to the last copy; false when there is none.
    bool undo();
    void clearUndo() { undo_.clear(); }
    int undoSteps() const { return static_cast<int>(undo_.size()); }

    void setPenColour(QRgb colour) { pen_ = colour; }
    QRgb penColour() const { return pen_; }
    void setPenWidth(int width) { width_ = width; }
    int penWidth() const { return width_; }

    // The pen goes to an image point; lineTo draws from there with round ends, without
    // smoothing, so the picture keeps only the pen colours.
    void moveTo(QPoint p) { at_ = p; }
    QPoint position() const { return at_; }
    void lineTo(QPoint p);

    // The image point under a mouse position of the view: the image starts at `origin` in the
    // view and is shown at `zoomPercent`.
    static QPoint ImagePoint(QPointF mouse, QPointF origin, double zoomPercent);

private:
    QImage* picture_;
    std::deque<QImage> undo_;
    QRgb pen_ = 0xFFFFFFFFu;
    int width_ = 50;
    QPoint at_;
};
