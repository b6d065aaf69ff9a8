#pragma once
// Menu actions of the main window that need no window of their own: saving the activity log,
// opening folders, the manual and the version text of the about panel.

#include <QString>

class Session;

// The program's version ("6.1.00.1", from the build), and the about panel's product line.
QString ProductVersion();
inline constexpr const char* ProductLine = "Verbolith 6 (64 bit)";
// "6.0.19.7" -> "v6.0.19 build 7"
QString VersionText(const QString& productVersion);

// Writes every log line to Verbolith.log (or Verbolith.csv) on the desktop, replacing it.
// Returns the file written, empty after a failure (the user was told).
QString SaveLogToDesktop(Session& s, bool csv);

enum class FolderItem { Masks, Save, Text, Pictures, Projects, EduSave, EduText, EduPictures, EduProjects };
QString FolderOf(Session& s, FolderItem item);
// Opens the folder in the desktop's file manager; a missing folder gets the warning.
void OpenWinFolders(Session& s, FolderItem item);

// The manual: the data root's copy, else the installed one; empty when there is none.
QString ManualFile(Session& s);
// Opens the manual in the desktop's PDF viewer, or warns that it is missing.
void ShowHelp(Session& s);
