#pragma once
// The colour state: the active colour list and the sets it is built from. Colours are TColor
// values 0x00BBGGRR.

#include <array>
#include <cstdint>

using TColor = std::uint32_t;

struct ColourState {
    // Slot 0: the background of the set's preview; 1..ActiveColorCount the colours; then white
    // and black. At most 24 colours fit.
    std::array<TColor, 27> ActiveColors{};
    int ActiveColorCount = 0;
    std::array<TColor, 11> CustomColors{}; // 1..10
    std::array<TColor, 21> SchemeColors{}; // 1..5 x SchemeGroupCount
    int SchemeGroupCount = 1;
    TColor FadeColor = 0;
    bool KeepCustomColors = false;
    bool HSVDragging = false;
    bool FadeBusy = false;
    static constexpr int MaxColours = 24;
};

// Qt colours from and to TColor
inline TColor RgbToTColor(int r, int g, int b) { return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16)); }
inline int TRed(TColor c) { return static_cast<int>(c & 0xFF); }
inline int TGreen(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int TBlue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
