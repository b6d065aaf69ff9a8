#pragma once
// The growing word cloud of the Interactive tab: its counters, the queue position and the
// timer of the automatic mode.

#include "state/PlacementState.h"

#include <QImage>
#include <QTimer>

struct InteractiveState {
    int MissedCount = 0;   // words that found no place since the last start
    int TypedCount = 0;    // typed words added (rows of the added-words grid)
    int QueuePosition = 0; // the queue row taken last by the timer
    QTimer AnimTimer;      // the automatic addition
    bool TimerConnected = false;
    // How many searches (sizes x orientations) the last word needed.
    int LastSearches = 0;
    // The last word placed: the picture before it and its way in (for a recording of the growth).
    QImage BeforeWord;
    TPlaced LastStart;
    double LastQ = 1;
    // A recording of the growth: the frame of the fly-in reached, the words still wanted, the
    // queue rows passed without a word placed, the frames of the end still to come.
    int RecordFrame = 0;
    int RecordFrames = 0;
    int RecordWordsLeft = 0;
    int RecordIdle = 0;
    int RecordHold = 0;
    bool RecordingGrowth = false;
    // Words are placed at once, without flying in (the command line's growth).
    bool SkipFlyIn = false;
};
