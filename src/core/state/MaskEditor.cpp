/*
 * Edits a mask picture in place through a pointer, so the picture must outlive the editor. Drawing
 * saves no undo step by itself: a caller that wants a stroke undoable calls pushUndo first, then
 * moveTo, then lineTo for each further point.
 */
#include "MaskEditor.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace {
// ANDing a row's pixels keeps the alpha at 255 only if every pixel has it. The pixels are read as
// 32-bit values, so the format must be tested before the call.
bool IsOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb alpha = 0xFF000000u;
        for (int x = 0; x < image.width(); ++x)
            alpha &= line[x];
        if ((alpha & 0xFF000000u) != 0xFF000000u)
            return false;
    }
    return true;
}
} // namespace

void MaskEditor::setPicture(const QImage& image)
{
    // An opaque ARGB32 picture is taken as it is, shared rather than copied twice: the
    // conversions would give back the same pixels (and the same picture data).
    if (image.format() == QImage::Format_ARGB32 && IsOpaque(image)) {
        *picture_ = image;
        return;
    }
    *picture_ = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

void MaskEditor::ensurePicture(QSize size)
{
    if (!picture_->isNull())
        return;
    *picture_ = QImage(size, QImage::Format_ARGB32);
    picture_->fill(0xFF000000u);
}

void MaskEditor::pushUndo()
{
    if (picture_->isNull())
        return;
    // The copy shares its pixels until the next drawing detaches the picture.
    undo_.push_back(*picture_);
    while (static_cast<int>(undo_.size()) > UndoLimit)
        undo_.pop_front();
}

bool MaskEditor::undo()
{
    if (undo_.empty())
        return false;
    *picture_ = undo_.back();
    undo_.pop_back();
    return true;
}

void MaskEditor::lineTo(QPoint p)
{
    if (!picture_->isNull()) {
        QPainter painter(picture_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Source mode replaces pixels, alpha included, instead of blending the pen over them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QPen pen{QColor::fromRgba(pen_)};
        pen.setWidth(width_);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(at_, p);
    }
    // The pen moves even without a picture, so the next line starts here.
    at_ = p;
}

QPoint MaskEditor::ImagePoint(QPointF mouse, QPointF origin, double zoomPercent)
{
    // A zoom of 0 or less counts as 100, which avoids dividing by zero. At 50 percent, mouse x 60
    // with origin 10 gives image x 100; the result is not limited to the picture.
    if (zoomPercent <= 0)
        zoomPercent = 100;
    return {static_cast<int>(std::nearbyint((mouse.x() - origin.x()) / zoomPercent * 100)),
            static_cast<int>(std::nearbyint((mouse.y() - origin.y()) / zoomPercent * 100))};
}
