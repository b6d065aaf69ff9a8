#pragma once
// The recent text files and the recent exclusion lists: the two submenus of the Files menu
// ("Open text file", "Open exclusion list") kept as the menu controls RecentTextMenu and
// RecentExclusionMenu (items "%d.  %s", the checked item as value), their entries in the
// section "Files" of the settings ("TextFile%d", "ExclusionFile%d", most recent first), and
// the handlers of their items.
//
// Menu items are 0-based as the window passes them; the Recent*Index positions are 1-based.

#include <QString>

struct Folders;
class Session;

// "%d.  %s": the entry number and the file name without its folder.
QString RecentFileCaption(int number, const QString& fileName);
// The built-in text that stands in when no recent text file is left at start-up. Its name is
// never written to the settings.
QString RecentReplacementFile(const Folders& folders);

// Start-up, in this order, once the settings have been read.
void RestoreRecentTextFiles(Session& s);
void RestoreRecentExclusionFiles(Session& s);
// Loads the exclusion list chosen last, when it still exists, and re-reads the text.
void RestoreExclusionList(Session& s);

// Recent text files
void ReOpenTextFile(Session& s, int item);
void AddRecentTextFile(Session& s, const QString& fileName);
void MoveRecentTextToFront(Session& s);
// Menu "New text file": the open dialog, then AddRecentTextFile.
void NewTextFile(Session& s);

// Recent exclusion lists
void OpenExclusionFile(Session& s, int item);
void AddRecentExclusionFile(Session& s, const QString& fileName);
void MoveRecentExclusionToFront(Session& s);
// Menu "New exclusion list": the same open dialog, then AddRecentExclusionFile.
void NewExclusionFile(Session& s);
