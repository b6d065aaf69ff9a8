#pragma once
// The texts of the morph list: reading a text as lines of characters, the characters left out
// of the statistics and the mask layout, and the list's handlers (open, show, save, summary).

#include <QString>
#include <QStringList>
#include <optional>

class Session;

// The 29 characters punctuation and spaces left out ("clean" texts).
const QString& MorphExcludedCharacters();
bool IsExcludedCharacter(const QString& character);
// A line as one string per character (a character outside the basic plane stays whole).
QStringList SplitCharacters(const QString& line);
// The lines of a plain text file (a final line break ends the last line); nullopt when the
// file cannot be read. Texts are read up to their first MiB.
std::optional<QStringList> ReadMorphLines(const QString& fileName);
// All lines joined without separators, the excluded characters removed.
QString CleanMorphText(const QStringList& lines);

// Start-up: the morph files of the settings, checked; the first one shown.
void FillMorphList(Session& s);
// Appends a file to the list, checked, and shows its summary.
void AddMorphFile(Session& s, const QString& fileName);
// OpenMorphBtn: the open dialog, then AddMorphFile.
void OpenNewMorphFile(Session& s);
// A click in the list: shows entry `index` when its file exists.
void ReadMorphFile(Session& s, int index);
// SaveEditBtn: writes the shown text over the selected file after a Yes.
void SaveMorphFile(Session& s);
// The four lines of the summary of the shown text.
void ShowSummary(Session& s);
// The check of entry `index`.
void SetMorphFileChecked(Session& s, int index, bool on);
