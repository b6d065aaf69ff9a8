#pragma once
// What a placement works with: the settings taken when the run started, the state it changes
// and the ways it reports back to whoever started it. The start routine makes one for each
// placement; the run's routines take it (or only the parts they use), never the whole session,
// and read no control of the form while they work.

#include "controls/RunControls.h"

#include <QImage>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class Host;
class LanguageTexts;
class RandomSource;
class TextGrid;
struct CanvasState;
struct ColourState;
struct FontLists;
struct GenerationState;
struct PlacementState;
struct ProgressState;

// How a run reports: lines of the activity log, the progress panel and the status of the
// placed words.
struct RunReport {
    std::function<void(const QString&)> log;
    std::function<void(const ProgressState&)> progress;
    std::function<void()> hideProgress;
    std::function<void(const QString&)> placedStatus;
    std::function<qint64()> elapsed; // milliseconds since the session started
};

struct EngineRun {
    const RunControls& rc;
    const LanguageTexts& lang;
    GenerationState& gen;
    CanvasState& canvas;
    PlacementState& placement;
    const ColourState& colours;
    const FontLists& fonts;
    RandomSource& rng;
    TextGrid& wordGrid; // the word list: the placed words' sizes and sources
    Host& host;         // the window's events are let through while the run works
    RunReport report;
    // What the run reads of the lists: the font list's entries (the families words are drawn
    // in), the names of the size engines and of the optimisations (for the log), and the strip
    // the colour variations pick from.
    QStringList families;
    QStringList sizeEngines;
    QStringList optimisations;
    QImage variationStrip;
    // The font list's entry words are drawn in: the chosen one, or with "random font" the one
    // the placement draws (the start routine shows it in the list afterwards); and the list's
    // last index.
    int fontIndex = 0;
    int fontsMaximum = 0;
};
