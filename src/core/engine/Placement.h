#pragma once
// The placement search: words walk a spiral out from the centre of the canvas to the first
// spot where they cover no blocked cell of the probability map.

#include "state/PlacementState.h"

#include "support/OccupancyMap.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class EventPacer;
class RandomSource;
struct EngineRun;
struct CanvasState;
struct RunControls;

struct SpiralState {
    int i = 0, k = 0;
    int xmin = -1, xmax = 1, ymin = -1, ymax = 1;
    int direction = 1;
};

QPoint NextSpiralPoint(SpiralState& state, int canvasWidth, int canvasHeight, int gridStepX, int gridStepY);
// Whether the word of placement step `step` stands vertical.
bool ChooseVertical(const RunControls& rc, RandomSource& rng, int step);
// Fills WordOrder (largest text area first) and returns the total text area of the words.
long long PlanWordOrder(EngineRun& s);
// The map cells covered by the ink of WordBitmap, spread by one pixel.
void BuildWordCells(const CanvasState& c, PlacementState& pl);
std::uint32_t IndexColour(int n);
// The word number coded in IndexMap at a cell (0xFFFF free, 0 blocked by no word).
int IndexAt(const QImage& indexMap, int x, int y);
// A fresh IndexMap for a probability map: free cells 0xFFFF, blocked cells 0.
QImage MakeIndexMap(const QImage& probabilityMap);
void RecordBentChar(PlacementState& p, int x, int y, float angle, int fontIndex, std::uint32_t colour, int size, const QString& text);
// A copy of the picture with every pixel opaque and its colour channels unchanged.
QImage OpaquePicture(const QImage& picture);
// Places the words of the run on its canvas and draws them (FinishRun ends it).
void PlaceWords(EngineRun& s);

// The spiral search for the current WordBitmap / WordCells: the first spot (canvas pixels)
// where the word covers no blocked cell; false when the spiral reaches the canvas edge.
struct SpotResult {
    bool found = false;
    QPoint at;      // canvas position of the word's centre
    QPoint cell;    // its map cell (cx, cy)
};
SpotResult FindFreeSpot(CanvasState& c, PlacementState& pl, SpiralState& spiral);
// Where the word found at map cell `cell` is drawn (its centre, or a bent word's curve point):
// its bitmap laid exactly onto its cells, so the ink falls in the cells that were found free.
QPoint WordDrawPoint(const CanvasState& c, QPoint cell);
// Blocks the cells of the word placed at map cell `cell` and writes its number into IndexMap.
void MarkWordCells(CanvasState& c, PlacementState& pl, QPoint cell, int wordNumber);
