/*
 * Turns the run's mask outline into a stroked line, either painted on a picture or written as SVG.
 * OutlinePenOf reads the pen from the form, OutlineLines offsets the mask's polygons for that pen,
 * and the result goes to PaintOutline or OutlineSvgElement. The lines stay in canvas pixels
 * throughout, so each target has to supply its own scaling. An empty list of lines means there is
 * nothing to draw.
 */
#include "ShapeOutlineDrawing.h"

#include "controls/FormModel.h"
#include "state/CanvasState.h"
#include "support/ContourTrace.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

OutlinePen OutlinePenOf(const FormModel& f)
{
    OutlinePen pen;
    pen.on = f.checked(Ctl::CBShapeOutline);
    pen.width = f.value(Ctl::ShapeOutlineBar);
    // The panel's value keeps red in its lowest byte: 0x2040FF gives red 255, green 64, blue 32.
    const auto t = static_cast<std::uint32_t>(f.value(Ctl::ShapeOutlinePanel));
    pen.colour = QColor(int(t & 0xFF), int((t >> 8) & 0xFF), int((t >> 16) & 0xFF));
    return pen;
}

std::vector<QPolygonF> OutlineLines(const CanvasState& c, const OutlinePen& pen)
{
    std::vector<QPolygonF> out;
    if (!pen.on || pen.width <= 0)
        return out;
    out.reserve(c.MaskOutline.size());
    // With a width of 6 the centre line moves out by 3, so the stroke's inner half ends on the
    // mask's edge.
    for (const QPolygonF& edge : c.MaskOutline)
        out.push_back(OffsetClosed(edge, pen.width / 2.0));
    return out;
}

void PaintOutline(QPainter& p, const std::vector<QPolygonF>& lines, const OutlinePen& pen)
{
    if (lines.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen q(pen.colour, pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(q);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    for (const QPolygonF& line : lines)
        path.addPolygon(line), path.closeSubpath();
    p.drawPath(path);
    p.restore();
}

QImage WithShapeOutline(QImage picture, const CanvasState& c, const OutlinePen& pen)
{
    const std::vector<QPolygonF> lines = OutlineLines(c, pen);
    if (lines.empty() || picture.isNull() || c.CanvasWidth <= 0 || c.CanvasHeight <= 0)
        return picture;
    // QPainter cannot paint on every image format (indexed ones, for example), so others are
    // converted first.
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32
        && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = std::move(picture).convertToFormat(QImage::Format_ARGB32);
    QPainter p(&picture);
    // The pen scales along with the lines: on a picture half the canvas's size, a width of 6 is
    // drawn 3 pixels wide.
    p.scale(double(picture.width()) / c.CanvasWidth, double(picture.height()) / c.CanvasHeight);
    PaintOutline(p, lines, pen);
    p.end();
    return picture;
}

QString OutlineSvgPathData(const std::vector<QPolygonF>& lines)
{
    QString d;
    const auto num = [](double v) { return QString::number(v, 'f', 2); };
    for (const QPolygonF& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i)
            d += (i == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + num(line[i].x()) + QLatin1Char(' ') + num(line[i].y());
        d += QStringLiteral(" Z ");
    }
    return d.trimmed();
}

QString OutlineSvgElement(const std::vector<QPolygonF>& lines, const OutlinePen& pen)
{
    if (lines.empty())
        return {};
    return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\""
                          " stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n")
        .arg(OutlineSvgPathData(lines), pen.colour.name(QColor::HexRgb))
        .arg(pen.width);
}
