#pragma once
// Projects: the settings of a Lexait in a small INI file (".mpr") in the Projects folder, and
// the built-in default project "Default.mpr" that every start loads. This file reads and writes
// a project as plain contents; shell/ProjectApply puts them on the controls and takes them back.
//
// The Data keys come from the control table: every control with a project key is written and
// read by one loop over the table. Five keys have no control of their own: Data046 and Data099
// are carried over from the last load, Data073 is the fade colour, Data087 holds FadeBar a
// second time and Data115 is written as a random 0 or 1.

#include "controls/ControlTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct Folders;

constexpr int ProjectDataKeys = 118; // Data001 .. Data118 are written
constexpr int ProjectReadKeys = 130; // and Data001 .. Data130 read

QString ProjectKeyName(int key); // "Data009"
// The control a Data key belongs to; none for the five keys without a control.
std::optional<Ctl> ProjectKeyControl(int key);
// The text of the built-in default project.
QByteArray DefaultMpr();
// The value of a Data key in the built-in default project (0 for the keys it lacks).
int DefaultProjectValue(int key);
// "6.0" for version 6.0.19.7: major and minor number of the program version.
QString ProjectBuildText(const QString& version);

// What a project file holds, as read (every missing or unreadable value is the built-in
// default's) or as it is to be written.
struct ProjectContents {
    // Data001 .. Data130 by number (index 0 unused); a save writes Data001 .. Data118.
    std::array<int, ProjectReadKeys + 1> data{};
    // Whether the file has Data087 (FadeBar's second key counts only then); a read without it
    // holds Data071 there.
    bool hasFadeBarAgain = false;
    // The selected font by its name (Project/Font).
    QString fontName;
    // The selected fonts (Fonts/Font001 ...) when the file lists more than one; empty otherwise.
    QStringList selectedFonts;
    // The palette by its name (Files/ColourSet).
    QString colourSet;
    // The four groups of exclusion characters (Project/Chars1 .. Chars4).
    std::array<QString, 4> chars;
};

// A file name without folder is looked up in the Projects folder.
QString ProjectPath(const Folders& folders, const QString& fileName);
// The contents of a project file; a missing file reads as the built-in defaults. Nothing when
// the file exists but cannot be read.
std::optional<ProjectContents> ReadProjectFile(const QString& path);
// Writes `contents` as the project `pathWithoutExtension` + ".mpr". An existing file is updated
// key by key (keys this writer does not write stay) and replaced atomically.
bool WriteProjectFile(const QString& pathWithoutExtension, const ProjectContents& contents);
// Puts the default project at `target`: the program folder's copy when there is one, else the
// built-in one.
bool WriteDefaultProject(const Folders& folders, const QString& target);
