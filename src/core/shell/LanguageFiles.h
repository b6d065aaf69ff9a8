#pragma once
// The language files of the Languages folder: the list the user picks from, loading the
// chosen one, and the built-in English file written out when the folder has none.

#include <QString>
#include <QStringList>

class Session;

// Names (file names without ".lan") of the language files in a folder, sorted.
QStringList LanguageNames(const QString& folder);
// Fills LangCombo; with no language file the built-in English one is written first.
void FillLanguageList(Session& s);
// Fills the four text tables from the file of the current language. A file that is missing
// or holds none of the four sections (empty, binary) brings English back, with a log line.
void LoadLanguage(Session& s);
// The run-time lists whose items are language texts (size methods, accuracy, optimisation,
// the animation effects, the morphing and mask paths). The selected items stay selected: a
// language change does not undo the user's choices (the form starts on the first items).
void FillLanguageLists(Session& s);

class LanguageTexts;
// The captions the program composes from a language text and a value ("Lines: 12",
// "Exclusion list: stopwords") get the text of the new language in front of the same value.
// `before` holds the texts of the language that was shown until now.
void RecomposeLabels(Session& s, const LanguageTexts& before);
