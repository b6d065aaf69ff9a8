#pragma once
// The integer HSV conversion of the colour boxes, both ways: hue in degrees, saturation and
// value 0..99.

#include "state/ColourState.h"

struct Hsv {
    int h = 0;
    int s = 0;
    int v = 0;
};

TColor HsvToColour(int h, int s, int v);
Hsv ColourToHsv(TColor c);
