#pragma once
// The program's own fonts and the font lists.
//
// The fonts of the Fonts folder are registered for this process only, so a layout never
// depends on what else a machine has installed; while that folder holds no fonts (a session in
// a throw-away folder), the fonts named by the installed font list are registered instead.
// FontsCombo and FontsSelBox offer the program's fonts first, in file order, then the other
// fonts of the platform; NarrowFontLists, run when the main window is first shown, keeps only
// the program's fonts and the common ones unless system fonts are allowed.

#include "state/FontLists.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class RandomSource;
class Session;

// The common font names that are offered whenever the platform has them (19 names).
const QStringList& BuiltInFontNames();
// The installed font list: (family, font file) in list order.
std::vector<std::pair<QString, QString>> InstalledFontList();
// The font files (*.ttf, *.otf) of a folder, full paths in file name order.
QStringList FontFilesOf(const QString& folder);

// Registers the program's fonts (once per file and process) and fills FontsCombo and
// FontsSelBox.
void LoadProgramFonts(Session& s);
// The program's end: the fonts registered from the Fonts folder are removed again.
void UnloadProgramFonts(const QString& folder);
// Unless SWSysfonts is on: keeps the program's fonts and the common names, sorts both lists
// and selects a random entry. The maximum of FontBar follows the number of fonts offered.
void NarrowFontLists(Session& s);

// The buttons of the font selection.
enum class FontButton { Add, Delete, AddAll, DeleteAll };
// `selectedEntry` is the entry of the selected-fonts list the Delete button removes.
void AddOrDelFont(Session& s, FontButton button, int selectedEntry = -1);
// A font chosen in FontsCombo becomes the only selected font.
void FontsComboChange(Session& s);
// SelFontsBox lists the selected fonts (the Delete button removes the one chosen there).
void ShowSelectedFonts(Session& s);
// The selected fonts once more by their names, after the font lists have changed (the
// indexes of the names are new); a selection left with no font becomes the selected font.
void ReselectFontsByName(Session& s, const QStringList& names);
// The font of a word: `fontIndex` (the entry of FontsCombo), or, while more than one font is
// selected, one of the selected fonts at random.
int WordFontIndex(int fontIndex, const FontLists& fonts, RandomSource& rng);
// The index of a font stored by its name and its index: the name where the list has it, else
// the index, kept inside the list. Projects and the settings choose fonts this way.
int StoredFontIndex(const QStringList& families, const QString& name, int index);
