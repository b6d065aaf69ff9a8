#pragma once
// The program's own fonts: a fixed list of free fonts registered for this process only, so a
// layout never depends on what else a machine has installed. They fill the font list
// FontsCombo in the order of data/fonts/fonts.list.

#include <QStringList>

class Session;

// Registers the fonts once per process and returns the families in list order; fonts whose
// files are missing are left out.
const QStringList& ProgramFontFamilies();
// Fills FontsCombo.
void LoadProgramFonts(Session& s);
