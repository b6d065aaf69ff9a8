#pragma once
// Word list analysis: from the lines of the text source to the ranked word list.

#include <QString>
#include <vector>

class Session;
struct RankedEntry;

// Cuts a line at its first colon and returns the frequency after it (0 when that is not an
// integer); without a colon the line gets a blank appended and the frequency is 0.
int SplitDataLine(QString& line);

// Builds the ranked list from TextLines (or from the word grid with "Use edited values").
void AnalyseWords(Session& s);

// Decides DataMode for freshly loaded TextLines and removes the empty lines it passes.
void DetectDataMode(Session& s);

// The characters chosen in the exclusion fields, blanks left out.
QString ChosenExclusionCharacters(const Session& s);
// The effective exclusion characters as one string (a data file keeps its colon).
QString ExclusionCharacters(const Session& s);

// Handlers of the exclusion-character controls and of the exclusion-list check box.
void EditExclusionsCharacters(Session& s);
void OffLoadExclusions(Session& s);

// Sorts ranked entries into list order: by frequency, then by the words under a
// case-insensitive, locale-aware order; entries that compare equal keep their order.
void SortRankedList(std::vector<RankedEntry>& list);
