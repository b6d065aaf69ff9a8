#pragma once
// One pass of the placement: every word of the run in the planned order, each walked along the
// spiral to its first free spot. The ordinary pass draws each word as it is placed; the passes
// of the "Fill the shape" search only find the spots, and the chosen pass is drawn at its end.

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class EventPacer;
struct EngineRun;
struct ProgressState;

// The options a placement reads once at its start.
struct PassOptions {
    int minLength = 3;
    bool randomAngle = false;
    bool bend = false;
    bool blackOutline = false;
    bool multiple = false;
    int range = 3;
    int method = 1;
    int density = 50;
    int wordAngle = 0;
    int optimisation = 1;
    bool bold = false;
    bool italic = false;
};

// The cells of words already rendered in this run, by text, font, size and angle: a word met
// again (a later pass, a retried angle, a repeated word) takes its cells without being drawn.
class WordSpriteCache {
public:
    // Makes the word the current WordCells / word box, rendering it only when it is new.
    void prepare(EngineRun& s, const QString& text, double angle, const QFont& font, int fontIndex, int size);
    int rendered() const { return rendered_; }
    int reused() const { return reused_; }

private:
    struct Sprite {
        QSize box;
        QPoint anchor;
        QPoint bendOffset;
        std::vector<QPoint> cells;
    };
    std::unordered_map<QString, Sprite> sprites_;
    int rendered_ = 0;
    int reused_ = 0;
};

struct PassMode {
    bool draw = true;               // draw each placed word and write the grid (the ordinary pass)
    bool stopAtFailure = false;     // end the pass at the first word that finds no spot
    const std::vector<double>* sizes = nullptr; // the size of each rank, in place of SizeFor
    double startSize = 0;           // the start size of SizeFor where no sizes are given (0: StartFontSize)
    WordSpriteCache* sprites = nullptr; // (needed by closeSearch)
    bool closeSearch = false;       // a word the spiral does not place is looked for cell by cell
};

struct PassResult {
    int placed = 0;
    bool failed = false;
    long long cells = 0; // map cells the placed words cover
};

PassResult RunPlacementPass(EngineRun& s, const PassOptions& o, const PassMode& mode, ProgressState& progress,
                            EventPacer& pacer);
// The status panel's "Placed words: n/m (p%)".
void StatusPlaced(EngineRun& s, int placed);
