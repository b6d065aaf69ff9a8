#pragma once
// The colour routines' side of a session: the panel they work on, and the picture drawn again
// for what they changed.

#include "colours/ColourSets.h"

#include <functional>

class Session;

ColourPanel ColourPanelOf(Session& s);
// The session's random generator as the colour routines draw from it.
std::function<int(int)> ColourDraws(Session& s);
// Writes the change's log lines, then draws the picture again for each redraw it asks for.
void ShowColourChange(Session& s, const ColourChange& change);
