#pragma once
// The placed words of a Lexait and the state of the placement search.

#include "support/OccupancyMap.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class EventPacer;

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
