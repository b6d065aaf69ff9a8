#pragma once
// The outline of a run's shape: the edge of the part of the mask that takes words. It is traced
// from the mask picture as the run read it (before it was brought down to the grid: a smooth
// line, not the grid's steps), turned as a rotated paper turns the mask, and laid where the
// run's grid cells lie, so every picture and file of the Lexait can draw it around the words.

#include <QImage>
#include <QPolygonF>
#include <QSize>
#include <vector>

// The shape of a mask picture as a grey picture of its size in which a value of at least
// kShapeInside takes words, by the rule the map reads the mask with: "Mask 1" takes red 186
// and up, "Mask 2" the middle band 76 .. 174 (both with their grey steps kept near the edge),
// the second pass of "As mask" every pixel that is not black.
constexpr int kShapeInside = 186;
enum class ShapeRule { FirstMask, SecondMask, NotBlack };
QImage MaskShape(const QImage& mask, ShapeRule rule);
// Both shapes' free parts (the second pass of "As mask" fills what the first left).
QImage UnitedShape(const QImage& a, const QImage& b);

// The mask picture of a run (`source`, before the grid) as the grid of `grid` pixels sees it,
// `scale` times finer: smoothly scaled to grid x scale, and with `turned` given the quarter
// turn of a rotated paper (the shape upright in the middle square, the rest blocked), then
// read by the rule.
QImage FineShape(const QImage& source, QSize grid, int scale, ShapeRule rule, bool turned);

// The edges of a shape picture in canvas pixels (the picture stretched over the canvas),
// moved by `shift` canvas pixels and then `out` pixels out of the shape; smoothed and thinned
// to what a line of a few pixels shows, specks left out. Each polygon has the shape on its
// left as seen on screen.
std::vector<QPolygonF> ShapeOutline(const QImage& shape, QSize canvas, QPointF shift, double out);
