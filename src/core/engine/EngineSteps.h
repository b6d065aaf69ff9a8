#pragma once
// Steps of a run that belong to the canvas, placement, colour and viewer subsystems.

#include <QString>
#include <cstdint>

class QImage;
class RandomSource;
class Session;
struct ColourState;
struct GenerationState;
struct RunControls;

// What the words' colours are drawn from: the colour settings, the colour sets, the strip the
// variations pick from, the background (the fade leans towards it), and the run's colour
// cursor and word sources.
struct WordColourSource {
    const RunControls& rc;
    const ColourState& colours;
    const QImage& variationStrip;
    std::uint32_t backColour;
    GenerationState& gen;
    RandomSource& rng;
};
// The colour (TColor) of the word of rank `rank`.
std::uint32_t WordColour(const WordColourSource& src, int rank);
// Redraws the result with the current colours and background, keeping the layout.
void PageControl2Change(Session& s);
