/*
 * Turns a mask picture into closed polygons around the part that takes words. MaskShape reduces
 * the picture to grey values with one common threshold, so that shapes read by different rules can
 * be united and traced alike. FineShape does this on a scaled and, if asked, turned picture, and
 * ShapeOutline traces the result and brings it to canvas pixels.
 */
#include "MaskOutline.h"

#include "support/ContourTrace.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

QImage MaskShape(const QImage& mask, ShapeRule rule)
{
    if (mask.isNull())
        return {};
    const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
    QImage out(m.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < m.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < m.width(); ++x) {
            const int r = qRed(in[x]);
            // "Mask 1" uses red as it is. Under "Mask 2" red 76 gives 186 + 0 and is just inside,
            // 125 gives 186 + 49 = 235, and 175 gives 186 - 1 = 185 and is just outside.
            int v = r;
            // "Mask 2": inside by as much as the red is within the band, outside by as much as
            // it is beyond it, on the same scale as "Mask 1"
            if (rule == ShapeRule::SecondMask)
                v = kShapeInside + std::min(r - 76, 174 - r);
            else if (rule == ShapeRule::NotBlack)
                v = (in[x] & 0xFFFFFF) != 0 ? 255 : 0;
            line[x] = static_cast<uchar>(std::clamp(v, 0, 255));
        }
    }
    return out;
}

QImage UnitedShape(const QImage& a, const QImage& b)
{
    // Without two pictures of one size there is no union: the result is b, or a when b is null.
    if (a.isNull() || a.size() != b.size())
        return b.isNull() ? a : b;
    QImage out = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage other = b.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        const uchar* in = other.constScanLine(y);
        // The larger value reaches the threshold when either one does, so this is the union, and
        // the grey steps at the edges remain.
        for (int x = 0; x < out.width(); ++x)
            line[x] = std::max(line[x], in[x]);
    }
    return out;
}

QImage FineShape(const QImage& source, QSize grid, int scale, ShapeRule rule, bool turned)
{
    if (source.isNull() || grid.isEmpty())
        return {};
    scale = std::max(scale, 1);
    const int w = grid.width();
    const int h = grid.height();
    // The smooth scaling comes before the rule is applied, so edges keep in-between values for the
    // tracing.
    QImage fine = source.convertToFormat(QImage::Format_ARGB32)
                      .scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (turned) {
        // as the grid's mask is turned: a quarter turn counter-clockwise, centred, and the
        // columns outside the middle square blocked, at `scale` times the grid
        const QImage t = fine.transformed(QTransform().rotate(-90), Qt::FastTransformation);
        QImage out(fine.size(), QImage::Format_ARGB32);
        out.fill(0xFF000000u);
        QPainter p(&out);
        // The offsets are rounded in grid cells and only then scaled, so the shape stays on whole
        // cells. A 100 x 70 grid at scale 4 puts the 280 x 400 turned picture at (60, -60) in 400
        // x 280: 60 rows are cut at the top and bottom, and columns 60 to 339 stay free.
        p.drawImage(int(std::nearbyint((w - h) / 2.0)) * scale, int(std::nearbyint((h - w) / 2.0)) * scale, t);
        const int left = int(std::nearbyint((w - h) / 2.0)) * scale;
        const int right = int(std::nearbyint((w + h) / 2.0)) * scale;
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (left > 0)
            p.fillRect(0, 0, left, out.height(), QColor(0, 0, 0));
        if (right < out.width())
            p.fillRect(right, 0, out.width() - right, out.height(), QColor(0, 0, 0));
        // Painting must end before the picture is assigned, so that it can be shared and not
        // copied.
        p.end();
        fine = out;
    }
    return MaskShape(fine, rule);
}

std::vector<QPolygonF> ShapeOutline(const QImage& shape, QSize canvas, QPointF shift, double out)
{
    std::vector<QPolygonF> lines;
    if (shape.isNull() || canvas.isEmpty())
        return lines;
    // The axes are scaled separately, since the picture may not have the canvas's proportions.
    const double sx = double(canvas.width()) / shape.width();
    const double sy = double(canvas.height()) / shape.height();
    for (const QPolygonF& edge : TraceRegionEdges(shape, kShapeInside)) {
        // a speck of the picture's noise is no part of the shape's outline
        if (std::abs(SignedArea(edge)) < 2.0)
            continue;
        // Smoothing works in picture pixels. Thinning and the outward offset come after the
        // scaling, so 0.3 and `out` are canvas pixels whatever the size of the picture.
        QPolygonF p = SmoothClosed(edge, 1);
        for (QPointF& q : p)
            q = QPointF(q.x() * sx, q.y() * sy) + shift;
        lines.push_back(OffsetClosed(SimplifyClosed(p, 0.3), out));
    }
    return lines;
}
