#pragma once
// The colour sets words take their colours from: palettes, variations, schemes, custom colours
// and the colour effect; the background colour and the picture colours.

#include "state/ColourState.h"
#include "controls/ControlTable.h"

#include <QString>

class Session;

// The five sources are mutually exclusive; the last one on cannot be switched off.
void SelectColorSet(Session& s, Ctl sender);
// The palettes' folder: the data folder's own palettes, else the installed ones.
QString PaletteFolder(const Session& s);
void FillPaletteList(Session& s);
// Loads the palette named in GifColorCombo; a missing or damaged file leaves the set as it was.
bool GIFPalette(Session& s);
void DefineColors(Session& s);
void CreateColors(Session& s);
void DrawColorPatches(Session& s);
void CreateCustomColors(Session& s);
void ApplyCustomColors(Session& s);
void ModifyColors(Session& s, int x);
void SaveCustomPalette(Session& s);
enum class FxSender { None, BaseColor, FadeColorImg, CBFadeOut, ProColShape, ProMorphShape };
void SetFXColors(Session& s, FxSender sender = FxSender::None);
void SetFXFade(Session& s);
TColor FadeColorForRank(Session& s, int rank);
enum class BackPanelChoice { Black, White, Chosen };
void SetBackColour(Session& s, BackPanelChoice panel);
// The scheme curve: a hue (degrees) to a value (k = 0..4) or to a mapped hue (k = 5).
int SchemeCurve(double hue, int k);
// Educational twins
void CreateEduCustomColors(Session& s);
void GIFPEduPalette(Session& s);
void ModifyEduColors(Session& s, int x);
// Builds every set once at start-up.
void BuildColourSets(Session& s);
