#pragma once
// The ranked word list turned into the words of a run, and the special list builders.

#include <QStringList>

class Session;

// Takes the top WordAmount entries of the ranked list (highest frequency first) into the
// rank-indexed word arrays; WordAmount is limited to the number of unique words.
void TakeTopWords(Session& s);
// Fills the word grid with the run's words; sizes typed into column 3 become RankedSizes.
void FillWordGrid(Session& s);

// The words of an exclusion list, one a line: at most the first kExclusionListBytes of the file
// are read, lines longer than a word can be are left out, and a file of binary data gives none.
constexpr qint64 kExclusionListBytes = 16 << 20;
QStringList ReadExclusionWords(const QString& fileName);
// Leaves out of the run's words those of the exclusion list, whatever the case of their letters.
void ApplyExclusionList(Session& s);
void InvertWords(Session& s);
void BuildCustomWordList(Session& s);
// false (with a message) when the pupil's table has no usable row or only values of 0.
bool BuildEduWordList(Session& s);
