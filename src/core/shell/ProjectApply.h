#pragma once
// A project on the controls: loading one sets every control as a user would (its change
// handler runs), saving one takes the controls back into a project file; the menu commands of
// both and the default project that every start loads.

#include "files/ProjectFile.h"

#include <QString>

class Session;

// Writes the controls as the project `pathWithoutExtension` + ".mpr" (see WriteProjectFile).
bool SaveProject(Session& s, const QString& pathWithoutExtension);
// Reads a project and applies it to the controls, each value limited to its control's range.
// A name without folder is looked up in the Projects folder. A missing file, missing keys and
// unreadable values load as the built-in defaults; false when the file exists but cannot be
// read, or applying it failed.
bool LoadProject(Session& s, const QString& fileName);

// Menu "Save project": the save dialog, then one of the two below.
void SaveProjectFile(Session& s);
// Saves under `pathWithoutExtension` after asking before replacing a project, and the raw
// layout beside it when a Lexait exists.
void ActuallySaveProjectFile(Session& s, const QString& pathWithoutExtension);
// Replaces the default project "Default.mpr" of the Projects folder after a warning.
void ActuallyReplaceDefaultFile(Session& s);
// Menu "Open project": loads the chosen project and rebuilds the word list and the canvas
// without placing words; the raw layout beside it restores the words.
void ReOpenProject(Session& s);
// The start-up step: copies the default project into the Projects folder when it is missing
// and loads it. False after the fatal message when it cannot be loaded.
bool LoadDefaultProject(Session& s);
