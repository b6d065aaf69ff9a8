#pragma once
// The start font size.

class RandomSource;
class Session;
struct GenerationState;

enum class FontSizeSender { None, FontSizeBox, IncBtn, DecBtn, CBBold, CBItalic, OptimCombo };

// The entries of FontSizeBox.
int FontSizeEntry(int index);
int FontSizeEntryCount();
// Does nothing until start-up has finished (the window has been shown).
void SetFontSize(Session& s, FontSizeSender sender = FontSizeSender::None);
// The "A" button: a release left of x = 20 picks the next larger size, else the next smaller.
void SetNewFontSize(Session& s, int x);
// The size of the word of rank `rank` before the size factor: nine methods, by rank (0..3),
// by frequency relative to the first word (4..7) or at random (8).
double SizeFor(const GenerationState& g, RandomSource& rng, double startSize, int sizeRange, int sizeMethod, int rank);
