#pragma once
// verbolith-cli controls: every control the command line can set, as a table or as JSON.

#include <QString>

class Session;

// One line per control (name, kind, range, default, caption, project key, plain options), or
// with `json` an array of objects with those fields. Ranges are the ones the controls have at
// the program's start, as --set checks them.
QString ControlsListing(const Session& s, bool json);
