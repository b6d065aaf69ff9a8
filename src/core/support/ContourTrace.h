#pragma once
// The edges of a region of a grey picture as closed polygons: the iso-line between the pixels
// at or above a level (inside) and those below it, found square by square between pixel
// centres with the crossing interpolated from the grey values, so a soft edge gives a smooth
// line and a hard one a line of short diagonal steps.

#include <QImage>
#include <QPolygonF>
#include <vector>

// The closed edges of the region of `grey` (Format_Grayscale8) where the value is at least
// `level`, in the picture's pixel coordinates (a pixel's centre at x + 0.5, y + 0.5). The
// picture counts as surrounded by outside, so a region that touches the border is closed along
// it. Each polygon runs with the inside on its left as seen on screen (y pointing down), holes
// included; the first point is not repeated at the end.
std::vector<QPolygonF> TraceRegionEdges(const QImage& grey, int level);

// A closed polygon smoothed by corner cutting (each pass replaces a corner by two points at a
// quarter and three quarters of its edges).
QPolygonF SmoothClosed(const QPolygonF& polygon, int passes);

// Points left out where the line stays within `tolerance` of a straight line (closed polygon).
QPolygonF SimplifyClosed(const QPolygonF& polygon, double tolerance);

// Every point moved `distance` to the right of the line's direction (out of a region traced
// above, as seen on screen), along the mean of its two edges' normals.
QPolygonF OffsetClosed(const QPolygonF& polygon, double distance);

// The area a closed polygon encloses (positive or negative by its direction).
double SignedArea(const QPolygonF& polygon);
