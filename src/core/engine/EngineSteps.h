#pragma once
// Steps of a run that belong to the canvas, placement, colour and viewer subsystems.

#include <QString>
#include <cstdint>

class Session;

// The font size of rank `rank` (a real number) and its colour (TColor).
double SizeFor(Session& s, double startSize, int sizeRange, int sizeMethod, int rank);
std::uint32_t WordColour(Session& s, int rank);
// Blends the result with the picture of the picture-colour source.
void BlendPictureColours(Session& s);
void SetZoom(Session& s);
void PageControl2Change(Session& s);
