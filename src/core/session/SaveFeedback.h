#pragma once
// What a save tells the user: the file it wrote, in the status bar, and a word when there is no
// picture to save (as printing says there is nothing to print).

#include <QString>

class Session;

// "Saved <file>" in the status bar (and the activity log).
void ReportSaved(Session& s, const QString& file);
// "There is nothing to save! Please first create a word cloud."
QString NothingToSaveText(const Session& s);
// The warning box with that text.
void WarnNothingToSave(Session& s);
