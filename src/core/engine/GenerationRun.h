#pragma once
// One generation run: from the text source and the settings to a Lexait.

class Session;

void StartLexait(Session& s);
void RunMultipleSources(Session& s);
void RunSecondPass(Session& s);
void FinishRun(Session& s);
void EndRunReset(Session& s);
bool MaskHasWhite(const Session& s);
// The Cancel button of the progress window.
void CancelRun(Session& s);
