// Whether a target reaches its parser at all. A target counts each input its parser took (a
// document read, a record parsed); the replay of a seed corpus fails when none was taken, for
// then the target fuzzes nothing: a module not found, an input shape the harness no longer
// builds, a parser that refuses everything.
#pragma once

inline long& FuzzTakenInputs()
{
    static long taken = 0;
    return taken;
}

inline void FuzzInputTaken()
{
    ++FuzzTakenInputs();
}
