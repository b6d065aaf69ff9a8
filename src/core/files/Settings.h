#pragma once
// The settings file "Settings/Verbolith.ini" of the data root: preferences, working folders and
// the recent-file lists from one run to the next; the data root itself and its first start.

#include "state/SettingsState.h"

#include <QString>
#include <QStringList>

class Session;

// Makes the folder set usable: the data root with its folders, the documents root, the
// temporary folder. At the first start (no data root or no settings file) the data root is
// filled from the installed data: the default project, masks, palettes, languages, the
// program's fonts and, last, the settings file with its defaults. False when the data root
// cannot be created or written.
bool PrepareDataRoot(Session& s);

// Reads the settings file into the controls, the settings state and the working folders, and
// counts the start. A missing settings file shows the fatal installation message; false then.
bool LoadSettings(Session& s);
// Writes the preferences when "Save at exit" is on; otherwise the file stays as it is.
void SaveSettings(Session& s);
// The morph sources of the settings file; the key of a file that no longer exists is deleted.
void RestoreMorphFiles(Session& s);

// Handlers of SWSysfonts and SWHighDPI: the change takes effect at the next start.
void SetSystemFonts(Session& s);
void ChangeHighDPI(Session& s);

// When the main window is first shown: the font lists are narrowed and the font of the
// setting ActualFont is selected.
void FillFontListsOnFirstShow(Session& s);
