#pragma once
// The morph cycle: which pair of checked texts comes next, the set-up of a pair, and the
// switch that plays cycle after cycle until it is switched off.

class Session;

// SWMorph: while on, morphs pair after pair; off again at the end.
void ActivateMorphingFeature(Session& s);
// The next pair of checked files (MorphFromFile, MorphToFile); false when there is none.
bool GetPoemIndex(Session& s);
// Chooses the next pair and lays it out; false when nothing is to be morphed.
bool InitializePoems(Session& s);
// Plays the frames of the cycle StartMorphing prepared, paced, to its end.
void PlayMorphCycle(Session& s);
// The text stays shown for `milliseconds`; the window keeps handling its events.
void DoWait(Session& s, int milliseconds);
// The word cloud's canvas, borrowed by the morph, is given back, and the main settings the
// cycle changed (ModeHold.h).
void RestoreMorphCanvas(Session& s);
