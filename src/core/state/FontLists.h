#pragma once
// The font lists of a session: the program's fonts, the platform's and the selected ones.

#include <QStringList>

struct FontLists {
    // The fonts the platform offers besides the program's own (the vector export needs them).
    QStringList SystemFontNames;
    // File names of the program's font files, in file name order; LastFontFileIndex is their
    // number - 1 (0 when there are none). A project's font index is limited to it.
    QStringList FontFiles;
    int LastFontFileIndex = 0;
    // The families those files registered, in the same order.
    QStringList ProgramFamilies;
    // The selected fonts that random fonts are drawn from, and their FontsSelBox indexes as
    // texts.
    QStringList SelFontsList;
    QStringList SelIndexList;
};
