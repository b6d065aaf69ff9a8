#pragma once
// Word list analysis: from the lines of the text source to the ranked word list.

#include "controls/RunControls.h"
#include "controls/TextGrid.h"
#include "language/LanguageTexts.h"
#include "state/GenerationState.h"
#include "state/TextState.h"
#include "text/TextHelpers.h"

#include <QString>
#include <QStringList>
#include <vector>

class Session;

// Cuts a line at its first colon and returns the frequency after it (0 when that is not an
// integer); without a colon the line gets a blank appended and the frequency is 0.
int SplitDataLine(QString& line);

// What an analysis leaves for the form and the user; the caller shows it (ShowAnalysis).
struct AnalysisResult {
    // The minimum word length as the analysis leaves it: a text of too few words, or an edited
    // list of shorter ones, lowers it.
    int wordCut = 1;
    // The number of distinct words (0: none, the user is told) and the longest of them.
    int unique = 0;
    QString longestWord;
    QStringList logLines;
};

// Builds the ranked list from TextLines (or from the word grid with "Use edited values").
AnalysisResult AnalyseWords(const RunControls& rc, const TextGrid& wordGrid, TextState& text, GenerationState& g,
                            const LanguageTexts& lang, const TextProgress& progress);
// Writes what the analysis found into the form: the minimum word length, the bend text, the
// word amount's maximum and the count of distinct words; a warning when there was no word.
void ShowAnalysis(Session& s, const AnalysisResult& result);

// Decides DataMode for freshly loaded TextLines and removes the empty lines it passes.
void DetectDataMode(TextState& text, GenerationState& g, const TextProgress& progress);

// The characters chosen in the exclusion fields, blanks left out.
QString ChosenExclusionCharacters(const RunControls& rc);
// The effective exclusion characters as one string (a data file keeps its colon).
QString ExclusionCharacters(const RunControls& rc, bool dataMode);

// Handlers of the exclusion-character controls and of the exclusion-list check box.
void EditExclusionsCharacters(GenerationState& g);
void OffLoadExclusions(const RunControls& rc, const TextState& text, GenerationState& g);

// Sorts ranked entries into list order: by frequency, then by the words under a
// case-insensitive, locale-aware order; entries that compare equal keep their order.
void SortRankedList(std::vector<RankedEntry>& list);
