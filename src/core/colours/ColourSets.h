#pragma once
// The colour sets words take their colours from: palettes, variations, schemes, custom colours
// and the colour effect; the background colour and the picture colours.
//
// The routines draw the previews of the colour panel and return what the picture has to show
// (ColourChange): the handler that called them redraws.

#include "colours/ColourChange.h"
#include "controls/FormModel.h"
#include "language/LanguageTexts.h"
#include "state/ColourState.h"
#include "state/Folders.h"
#include "state/PlacementState.h"

#include <QString>
#include <functional>

class Host;
class Session;

// What the colour routines work on: the colour controls and their previews, the colour sets,
// the labels' texts and where the palettes are.
struct ColourPanel {
    FormModel& form;
    ColourState& colours;
    const LanguageTexts& lang;
    const Folders& folders;
    // The canvas's background: the fade leans towards it; the background buttons set it.
    TColor& backColour;
    // Once the window is shown a new palette also remakes the fade.
    bool startupFinished = false;
    // There is a picture whose words a changed custom colour recolours.
    bool hasLexait = false;
    // A layout drawn as it is keeps its custom colours (no new ones are drawn).
    bool keepLayout = false;
};

// The five sources are mutually exclusive; the last one on cannot be switched off.
ColourChange SelectColorSet(const ColourPanel& p, Ctl sender);
// The palettes' folder: the data folder's own palettes, else the installed ones.
QString PaletteFolder(const Folders& folders);
void FillPaletteList(FormModel& form, const Folders& folders);
// Loads the palette named in GifColorCombo; a missing or damaged file leaves the set as it was
// (the change says `unreadable` and has the reason for the log).
ColourChange GIFPalette(const ColourPanel& p);
ColourChange DefineColors(const ColourPanel& p);
ColourChange CreateColors(const ColourPanel& p);
void DrawColorPatches(const ColourPanel& p);
// `random(n)` draws a number in 0..n-1: the new custom colours.
ColourChange CreateCustomColors(const ColourPanel& p, const std::function<int(int)>& random);
void ApplyCustomColors(const ColourPanel& p);
// A click at `x` on the custom colours' strip: the colour there is chosen again; words of the
// picture in the old colour take the new one.
ColourChange ModifyColors(const ColourPanel& p, Host& host, PlacementState& placement, int x);
// Asks for a name and saves the custom colours as a palette (a button: it talks to the user).
void SaveCustomPalette(Session& s);
enum class FxSender { None, BaseColor, FadeColorImg, CBFadeOut, ProColShape, ProMorphShape };
ColourChange SetFXColors(const ColourPanel& p, Host& host, FxSender sender = FxSender::None);
ColourChange SetFXFade(const ColourPanel& p);
// The colour effect: the base colour for the first word, then the fade colour lightened
// (darkened on a black background) down the ranks of `amount` words.
struct FadeRule {
    TColor base = 0;
    int fade = 0;    // FadeBar
    int fadeMax = 1; // its maximum
    int amount = 1;  // the words asked for
    TColor fadeColour = 0;
    TColor backColour = 0;
};
TColor FadeColorForRank(const FadeRule& rule, int rank);
enum class BackPanelChoice { Black, White, Chosen };
ColourChange SetBackColour(const ColourPanel& p, Host& host, BackPanelChoice panel);
// The scheme curve: a hue (degrees) to a value (k = 0..4) or to a mapped hue (k = 5).
int SchemeCurve(double hue, int k);
// Educational twins
ColourChange CreateEduCustomColors(const ColourPanel& p, const std::function<int(int)>& random);
ColourChange GIFPEduPalette(const ColourPanel& p);
ColourChange ModifyEduColors(const ColourPanel& p, Host& host, PlacementState& placement, int x);
// The source switched on (SWDefault .. SWColorFX), Ctl::Count when none is.
Ctl ColourSourceOn(const FormModel& form);
// The palette list and the scheme models, once at start-up (before the sets are made).
void FillColourLists(FormModel& form, const Folders& folders);
