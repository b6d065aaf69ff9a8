#pragma once
// Whether the program can keep what it writes: its data folder and the languages in it.

#include <QString>

struct Folders;

// The first of the data folder and its Languages folder in which no file can be made, or an
// empty string when both take files.
QString UnwritableDataFolder(const Folders& folders);
