#pragma once
// The ranked word list turned into the words of a run, and the special list builders.

class Session;

// Takes the top WordAmount entries of the ranked list (highest frequency first) into the
// rank-indexed word arrays; WordAmount is limited to the number of unique words.
void TakeTopWords(Session& s);
// Fills the word grid with the run's words; sizes typed into column 3 become RankedSizes.
void FillWordGrid(Session& s);

void ApplyExclusionList(Session& s);
void InvertWords(Session& s);
void BuildCustomWordList(Session& s);
// false (with a message) when the pupil's table has no usable row or only values of 0.
bool BuildEduWordList(Session& s);
