#pragma once
// Steps of a run that belong to the canvas, placement, colour and viewer subsystems.

#include <QString>
#include <cstdint>

class Session;

// The colour (TColor) of the word of rank `rank`.
std::uint32_t WordColour(Session& s, int rank);
// Redraws the result with the current colours and background, keeping the layout.
void PageControl2Change(Session& s);
