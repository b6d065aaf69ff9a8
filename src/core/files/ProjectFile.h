#pragma once
// Projects: the settings of a Lexait in a small INI file (".mpr") in the Projects folder, and
// the built-in default project "Default.mpr" that every start loads.
//
// The Data keys come from the control table: every control with a project key is written and
// read by one loop over the table. Five keys have no control of their own: Data046 and Data099
// are carried over from the last load, Data073 is the fade colour, Data087 holds FadeBar a
// second time and Data115 is written as a random 0 or 1.

#include "state/ProjectState.h"

#include "controls/ControlTable.h"

#include <QByteArray>
#include <QString>
#include <optional>

class Session;

constexpr int ProjectDataKeys = 115; // Data001 .. Data115 are written
constexpr int ProjectReadKeys = 130; // and Data001 .. Data130 read

QString ProjectKeyName(int key); // "Data009"
// The control a Data key belongs to; none for the five keys without a control.
std::optional<Ctl> ProjectKeyControl(int key);
// The text of the built-in default project.
QByteArray DefaultMpr();
// The value of a Data key in the built-in default project (0 for the keys above 115).
int DefaultProjectValue(int key);
// "6.0" for version 6.0.19.7: major and minor number of the program version.
QString ProjectBuildText(const QString& version);

// Writes the controls as the project `pathWithoutExtension` + ".mpr". An existing file is
// updated key by key (keys this writer does not write stay) and replaced atomically.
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
