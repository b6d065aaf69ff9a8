#pragma once
// The growing word cloud of the Interactive tab: its counters, the queue position and the
// timer of the automatic mode.

#include <QTimer>

struct InteractiveState {
    int MissedCount = 0;   // words that found no place since the last start
    int TypedCount = 0;    // typed words added (rows of the added-words grid)
    int QueuePosition = 0; // the queue row taken last by the timer
    QTimer AnimTimer;      // the automatic addition
    bool TimerConnected = false;
    // How many searches (sizes x orientations) the last word needed.
    int LastSearches = 0;
    // Words are placed at once, without flying in (the command line's growth).
    bool SkipFlyIn = false;
};
