#pragma once
// The 71 effects: which path the words take and how their start points are chosen, and the
// start points themselves.

#include <vector>

class RandomSource;
struct AnimationState;
struct CanvasState;
struct PlacementState;
struct RunControls;

struct EffectKinds {
    int pathKind = 0;
    int motionKind = 0;
};

// The path and motion kinds of effect n (1..71).
EffectKinds EffectKindsOf(int n);
bool IsPatternEffect(int n);    // copies enter from the other side
bool IsRoundaboutEffect(int n); // the words return from the second target
bool IsDepthEffect(int n);      // the satellites (3D)
bool IsDepthInEffect(int n);

// +1 or -1.
int RandomSign(RandomSource& rng);
// The numbers 1..count (at 1..count of the result) in a random order.
std::vector<int> ShuffleOrder(RandomSource& rng, int count);
// A change of the effect list: the effect and whether it is one of the 3D effects.
void Set3DAnimationFlag(AnimationState& a, int index);
// Where the start points are chosen: the frame the words move in (W x H, the picture) and the
// canvas.
struct StartArea {
    int W = 0;
    int H = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
};
StartArea StartAreaOf(const AnimationState& a, const CanvasState& canvas);
struct TPlaced;
// The start point of a satellite: outside the frame, on the ray from the centre through the
// placed word (explosion E in percent x 1.5, depth as the depth control).
void DepthStartPoint(RandomSource& rng, const StartArea& area, TPlaced& start, const TPlaced& word, int E, int depth);
// The start point of a word by the motion kind with explosion E (percent) and the depth, then
// the path kinds' own rules (Vibrate, Wave and Globe start near the word or the centre).
void EffectStartPoint(RandomSource& rng, const StartArea& area, TPlaced& start, const TPlaced& word, int pathKind,
                      int motionKind, int E, int depth);
// Picks the effect (a random one of 1..55 for list entry 0) and every word's start point.
// The effect list, explosion and depth come from the run's controls.
void ChooseEffect(AnimationState& a, const RunControls& rc, const CanvasState& canvas, const PlacementState& placement,
                  int placedCount, RandomSource& rng);
