#pragma once
// What happens when a control changes: the handler the window runs for it (size and shape
// labels, the start font size, the bending ranges...). The window's binder and the command
// line call this after setting a control, so both behave alike.

#include "controls/ControlTable.h"

class Session;

void RunControlHandler(Session& s, Ctl changed);
