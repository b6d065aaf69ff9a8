#pragma once
// What a session keeps of the open project between a load and the next save.

#include <QString>

struct ProjectState {
    // What the last load read for the keys no control holds; the next save writes it back.
    int CarriedData046 = 1;
    int CarriedData099 = 0;
    // The palette name of the last load; written back while the palette list has no entries.
    QString ColourSet;
    // The name of the open project, without folder and extension.
    QString ProjectName;
    // The raw layout file of the open project: beside it, or where "Save raw data" put it.
    QString RawLayoutPath;
};
