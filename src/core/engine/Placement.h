#pragma once
// The placement search: words walk a spiral out from the centre of the canvas to the first
// spot where they cover no blocked cell of the probability map.

#include "engine/OccupancyMap.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class EventPacer;
class Session;

// One placed word (or, in BentChars, one character drawn along a curve).
struct TPlaced {
    int X = 0;
    int Y = 0;
    int P = 0;
    int Q = 0;
    std::uint32_t Color = 0; // TColor 0x00BBGGRR
    std::uint32_t Blend = 0;
    QString Tekst;
    int FontID = 0;
    int FontSize = 0;
    float Angle = 0;
    float Rotation = 0;
    quint16 Rand = 0;
    int Index = 0;
    int Used = 0;
    int Frequency = 0;
    float Percentage = 0;
    int LastX = 0;
    int LastY = 0;
    int Width = 0;
    int Height = 0;
    quint8 Morph = 0;
};

struct PlacementState {
    std::vector<TPlaced> PlacedWords = std::vector<TPlaced>(1); // 1-based; element 0 empty
    std::vector<TPlaced> BentChars = std::vector<TPlaced>(1);
    int BentCharCount = 0;
    int BentCharTotal = 0;
    bool RecordBentChars = false;
    std::vector<int> WordOrder;    // 1-based
    std::vector<QPoint> WordCells; // (u, v) cells of the rendered word, row by row
    std::vector<int> WordRanks;    // rank of each placed word (1-based, parallel to PlacedWords)

    OccupancyMap Occupancy;        // blocked cells of ProbabilityMap, packed
    CellMask WordMask;             // WordCells, packed
    // Test spots cell by cell on ProbabilityMap instead of on the packed maps (the reference
    // the packed test is checked and measured against).
    bool PlainCellTest = false;
    // While a placement runs: lets the window's events through during long steps and searches.
    EventPacer* Pacer = nullptr;
};

struct SpiralState {
    int i = 0, k = 0;
    int xmin = -1, xmax = 1, ymin = -1, ymax = 1;
    int direction = 1;
};

QPoint NextSpiralPoint(SpiralState& state, int canvasWidth, int canvasHeight, int gridStepX, int gridStepY);
bool ChooseVertical(Session& s, int step);
// Fills WordOrder (largest text area first) and returns the total text area of the words.
long long PlanWordOrder(Session& s);
// The map cells covered by the ink of WordBitmap, spread by one pixel.
void BuildWordCells(Session& s);
std::uint32_t IndexColour(int n);
// The word number coded in IndexMap at a cell (0xFFFF free, 0 blocked by no word).
int IndexAt(const QImage& indexMap, int x, int y);
// A fresh IndexMap for a probability map: free cells 0xFFFF, blocked cells 0.
QImage MakeIndexMap(const QImage& probabilityMap);
void RecordBentChar(Session& s, int x, int y, float angle, int fontIndex, std::uint32_t colour, int size, const QString& text);
// A copy of the picture with every pixel opaque and its colour channels unchanged.
QImage OpaquePicture(const QImage& picture);
void PlaceWords(Session& s);

// The spiral search for the current WordBitmap / WordCells: the first spot (canvas pixels)
// where the word covers no blocked cell; false when the spiral reaches the canvas edge.
struct SpotResult {
    bool found = false;
    QPoint at;      // canvas position of the word's centre
    QPoint cell;    // its map cell (cx, cy)
};
SpotResult FindFreeSpot(Session& s, SpiralState& spiral);
// Where the word found at map cell `cell` is drawn (its centre, or a bent word's curve point):
// its bitmap laid exactly onto its cells, so the ink falls in the cells that were found free.
QPoint WordDrawPoint(const Session& s, QPoint cell);
// Blocks the cells of the word placed at map cell `cell` and writes its number into IndexMap.
void MarkWordCells(Session& s, QPoint cell, int wordNumber);
