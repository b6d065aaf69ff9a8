#pragma once
// "Fill the shape": a search on the start size over whole placements. A placement that finds a
// spot for every word makes the next one larger, one that does not makes it smaller, until the
// largest start size that places every word is known closely; that placement is drawn. Every
// word keeps the size its rank gives at that start size, so the order of the sizes is kept.

#include <vector>

class EventPacer;
class RandomSource;
struct EngineRun;
struct GenerationState;
struct PassOptions;
struct ProgressState;

struct FillEstimate {
    long long textArea = 0; // the words' text area at the start size
    double freePixels = 0;  // the free area of the mask
};

// The sizes of ranks 1..M (index 0 unused) at start size `start`, before SizeMultiplier; words
// of equal frequency share one size (the mean of theirs) where the method goes by rank.
std::vector<double> FillSizes(const GenerationState& g, RandomSource& rng, double start, int range, int method);
// Places the words as large as they all fit, draws them and returns the number placed.
int FillTheShape(EngineRun& s, const PassOptions& o, ProgressState& progress, EventPacer& pacer, FillEstimate estimate);
// The start size a search begins from: the one at which the words' text would take about the
// share of the free area that a full placement reaches.
double FillStartEstimate(double startSize, FillEstimate estimate);
