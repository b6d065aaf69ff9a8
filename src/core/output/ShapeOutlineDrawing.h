#pragma once
// Drawing the outline of the run's shape ("Outline of the shape" on the shape panel) over the
// words of every picture and file of the Lexait. The line lies just outside the shape: its
// inner edge follows the mask's edge, so it frames the words without covering a letter, and it
// is drawn last, so no word breaks it.

#include <QColor>
#include <QPolygonF>
#include <QString>
#include <vector>

class FormModel;
class QImage;
class QPainter;
struct CanvasState;

struct OutlinePen {
    bool on = false;
    int width = 0;   // canvas pixels
    QColor colour;
};
// The pen of the shape panel's controls.
OutlinePen OutlinePenOf(const FormModel& f);

// The centre lines the pen draws, in canvas pixels: the run's outline moved out by half the
// pen's width. Empty when the outline is off or the run has no mask.
std::vector<QPolygonF> OutlineLines(const CanvasState& c, const OutlinePen& pen);

// Strokes the lines with the pen (round joins, antialiased) through the painter's transform.
void PaintOutline(QPainter& p, const std::vector<QPolygonF>& lines, const OutlinePen& pen);

// The picture with the outline drawn over it; the picture is a canvas-sized picture or a
// scaled one (the lines are scaled to it). The picture comes back as it was when there is no
// outline to draw.
QImage WithShapeOutline(QImage picture, const CanvasState& c, const OutlinePen& pen);

// The lines as the data of an SVG path ("M x y L ... Z" per polygon), coordinates with two
// decimals.
QString OutlineSvgPathData(const std::vector<QPolygonF>& lines);
// The outline as one SVG <path> element stroked with the pen (a line ending the element), or
// nothing without lines.
QString OutlineSvgElement(const std::vector<QPolygonF>& lines, const OutlinePen& pen);
