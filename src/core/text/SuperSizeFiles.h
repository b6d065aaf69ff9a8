#pragma once
// The supersize panel: a very large text becomes a compact frequency file ("_Freq.txt"
// beside it) that then becomes the current text source. The panel has its own log
// (SuperList), progress bar (SuperGauge) and Start / Cancel button (SuperStartBtn); the
// conversion runs on a thread of its own, so the window stays alive meanwhile.

#include <QString>

struct RunControls;
class Session;

// book.txt gives book_Freq.txt in the same folder (the last extension is replaced).
QString SuperFrequencyFileName(const QString& superFile);
// The characters a conversion deletes: with "Apply exclusion characters" the exclusion
// characters, an apostrophe and a tab; otherwise a tab only.
QString SuperRemoveCharacters(const RunControls& rc, bool applyExclusionCharacters);

// "Open supersize file": the open dialog, from the documents folder.
void SuperTextFile(Session& s);
// The Start / Cancel button: starts a conversion of the chosen file, or cancels the running
// one (which then writes nothing).
void AnalyseSuperFile(Session& s);
// Starts the conversion of SuperFileName (the Start of the button); false when it could not
// start (its message has been shown).
bool ConvertSuperFile(Session& s);
// Lets events run until no conversion runs (the command line and the tests).
void WaitForSuperFile(Session& s);
