#pragma once
// The automatic mode of the growing word cloud: the queue of ranked words, the timer that
// takes them one by one (starting again at the top), and the reset.

class Session;

void ActivateProFeature(Session& s);
void AutoPlacement(Session& s);
void StartAutoPlacement(Session& s);
void InitiateAutoPlacement(Session& s);
// One timer tick: the next word of the queue, or the end of the automatic mode.
void AddNewWordToMosaic(Session& s);
void ResetProViewer(Session& s);
void ResetProViewerData(Session& s);
