#pragma once
// One generation run: from the text source and the settings to a Lexait.
//
// The start routine reads the settings once, when the word list is made, into a RunControls;
// every pass of the run places its words from that snapshot.

#include "engine/EngineRun.h"

class Session;
struct CanvasState;

void StartLexait(Session& s);
void RunMultipleSources(Session& s);
// The pass of the inner mask, with the settings the run started with.
void RunSecondPass(Session& s, const RunControls& rc);
// A placement's parts of the session, with the run's settings; the log, the progress panel and
// the status of the placed words report to the session.
EngineRun MakeEngineRun(Session& s, const RunControls& rc);
// The end of a placement: the progress panel goes, the log has the ratio of placed words and
// the time, the picture's colours are blended in, and the next pass starts from this picture.
void FinishRun(EngineRun& run);
void EndRunReset(Session& s);
bool MaskHasWhite(const RunControls& rc, const CanvasState& c);
// The canvas has no cloud any more (a project's canvas built without its words): the placed
// words go, the viewer shows the empty canvas, and the writers have nothing to write.
void ForgetLexait(Session& s);
// The Cancel button of the progress window.
void CancelRun(Session& s);
