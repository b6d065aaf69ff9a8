#pragma once
// The list items that come from the language texts (size methods, accuracy, optimisation).

class Session;

void FillRunTimeLists(Session& s);
