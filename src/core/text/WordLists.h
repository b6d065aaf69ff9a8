#pragma once
// The ranked word list turned into the words of a run, and the special list builders.

#include "controls/RunControls.h"
#include "controls/TextGrid.h"
#include "state/GenerationState.h"
#include "state/TextState.h"
#include "text/TextHelpers.h"

#include <QStringList>
#include <functional>
#include <vector>

// Takes the top WordAmount entries of the ranked list (highest frequency first) into the
// rank-indexed word arrays; WordAmount is limited to the number of unique words.
void TakeTopWords(const std::vector<RankedEntry>& list, GenerationState& g, const TextProgress& progress);
// Fills the word grid with the run's words; sizes typed into column 3 become RankedSizes.
void FillWordGrid(GenerationState& g, TextGrid& grid, const TextProgress& progress);

// The words of an exclusion list, one a line: at most the first kExclusionListBytes of the file
// are read, lines longer than a word can be are left out, and a file of binary data gives none.
constexpr qint64 kExclusionListBytes = 16 << 20;
QStringList ReadExclusionWords(const QString& fileName);
// Leaves out of the run's words those of the exclusion list, whatever the case of their letters.
// (the list is read from the text state's exclusion file, and kept there)
void ApplyExclusionList(TextState& text, GenerationState& g);
// Each word backwards, with a frequency drawn by `random(n)` (0..n-1).
void InvertWords(GenerationState& g, const std::function<int(int)>& random);
// AmountBar times the word of WordEdit; returns that word (the bend text).
QString BuildCustomWordList(const RunControls& rc, TextState& text, GenerationState& g);
// The pupil's table (`eduTable`) as the run's words, shown in the word grid; false when the
// table has no usable row or only values of 0 (the caller says so).
bool BuildEduWordList(const RunControls& rc, const TextGrid& eduTable, TextGrid& wordGrid, GenerationState& g);
