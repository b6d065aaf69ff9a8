#pragma once
// The colour state of the session that the colour sets work from.

#include <cstdint>

struct ColourState {
    // The colour the colour effect fades the words towards (TColor 0x00BBGGRR); black at start.
    std::uint32_t FadeColor = 0;
};
