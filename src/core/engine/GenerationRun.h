#pragma once
// One generation run: from the text source and the settings to a Lexait.

class Session;
struct CanvasState;
struct RunControls;

void StartLexait(Session& s);
void RunMultipleSources(Session& s);
void RunSecondPass(Session& s);
void FinishRun(Session& s);
void EndRunReset(Session& s);
bool MaskHasWhite(const RunControls& rc, const CanvasState& c);
// The canvas has no cloud any more (a project's canvas built without its words): the placed
// words go, the viewer shows the empty canvas, and the writers have nothing to write.
void ForgetLexait(Session& s);
// The Cancel button of the progress window.
void CancelRun(Session& s);
