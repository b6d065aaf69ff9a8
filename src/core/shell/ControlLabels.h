#pragma once
// The labels that show a control's value ("Min word length: 3", "Density: 50%"...), bound to
// their controls in the form model so that each follows its control whenever it moves.

class Session;

// Binds every such label of the session's form to its controls and its format.
void BindControlLabels(Session& s);
