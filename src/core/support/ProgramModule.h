#pragma once
// The program's loadable modules (the video encoder on FFmpeg, the web page fetch): parts that
// need many libraries of their own are loaded at their first use, not at every start.

#include <QString>

// The entry `symbol` of the module `fileName`, or null with the reason in `failure`. The
// module is looked for beside the program, in an installation's library folder and, for a
// program of the build tree, where the build puts the modules. Each module is loaded once and
// stays loaded.
void* ProgramModuleEntry(const QString& fileName, const char* symbol, QString* failure);
