#pragma once
// Picture colours: after a run the words take the colours of the picture.

#include "state/CanvasState.h"

#include <cstdint>

// Blends the picture (fitted into the result on `ground`) into the white (or, with `black`,
// the black) words of the result bitmap.
void BlendPictureColours(CanvasState& c, std::uint32_t ground, bool black);
