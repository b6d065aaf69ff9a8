#pragma once
// Laying out a morph: the font size, the two texts as centred lines of characters, the start
// points of the characters (scattered by an effect, round a rectangle, or filling the mask
// shape) and the part of the cycle in which the characters switch.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class RandomSource;
class Session;
struct CanvasState;
struct MorphState;

// The frame font of the morph at `size` points (the family chosen for the cycle).
QFont MorphFont(const MorphState& m, const CanvasState& canvas, int size);
// The font size of the cycle: the chosen entry of FontSizeBox, or with CBAutoFontSize the
// largest entry at which both texts fit the canvas.
void FindBestFontsize(Session& s);
// Lays out text idx (0 first, 1 second): rows idx of MorphChars and MorphPositions.
void AnalyzePoem(Session& s, int idx);
// Text idx without the excluded characters.
QString GetCleanPoemChars(Session& s, int idx);
// The start points without a mask: the path effect of MorphPathCombo.
void DefineMorphLocations(Session& s);
// The rectangle variants: the start point of character idx on the edge of the frame w x h.
QPoint GetInterSectionPoint(MorphState& m, RandomSource& rng, int idx, int w, int h);
// The start points with a mask: grid points filling the mask shape, shuffled.
void RandomizeMaskLocations(Session& s);
// SwapStart and SwapEnd.
void GetSwapValues(Session& s);

// The thin bar of the manual swapping range, dragged with the mouse (screen x).
void RangeMouseDown(Session& s, int x);
void RangeMouseMove(Session& s, int x);
void RangeMouseUp(Session& s);

// The number of grid points of step f (cells, in 1/256 steps) on the free cells of the map,
// and the points themselves scaled by `scale` (pixels per cell).
int CountMaskGrid(const QImage& map, double f);
std::vector<QPoint> SampleMaskGrid(const QImage& map, double f, double scale);
