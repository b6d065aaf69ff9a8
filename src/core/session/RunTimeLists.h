#pragma once
// The list items that come from the language texts (size methods, accuracy, optimisation).

class Session;

void FillRunTimeLists(Session& s);

// The animation effects (72 items), the morphing paths (73) and the mask paths (7).
void FillEffectLists(Session& s);
