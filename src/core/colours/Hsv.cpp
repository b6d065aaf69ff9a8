/*
 * Converts between TColor and HSV in whole numbers, scaling channels to 0..99 on the way. Rounding
 * makes a round trip approximate.
 */
#include "Hsv.h"

#include "session/Session.h"

#include <algorithm>

TColor HsvToColour(int h, int s, int v)
{
    // One turn is corrected in either direction; whatever is still outside is clamped.
    if (h < 0)
        h += 360;
    if (h > 359)
        h -= 360;
    h = std::clamp(h, 0, 359);
    s = std::clamp(s, 0, 99);
    v = std::clamp(v, 0, 99);
    int r, g, b;
    if (s == 0) {
        r = g = b = v;
    } else {
        const int f = h % 60;
        // 5940 is 99 * 60, the full saturation times one sector. Hue 30 with s = v = 99 gives t =
        // 50, hence red 255, green 129, blue 0.
        const int p = v - s * v / 99;
        const int q = v - s * v * f / 5940;
        const int t = v - s * v * (60 - f) / 5940;
        switch (h / 60) {
        case 0: r = v; g = t; b = p; break;
        case 1: r = q; g = v; b = p; break;
        case 2: r = p; g = v; b = t; break;
        case 3: r = p; g = q; b = v; break;
        case 4: r = t; g = p; b = v; break;
        default: r = v; g = p; b = q; break;
        }
    }
    auto scale = [](int c) { return RoundHalfEven(c / 99.0 * 255.0); };
    return RgbToTColor(scale(r), scale(g), scale(b));
}

Hsv ColourToHsv(TColor c)
{
    auto scale = [](int ch) { return RoundHalfEven(ch / 255.0 * 99.0); };
    const int r = scale(TRed(c));
    const int g = scale(TGreen(c));
    const int b = scale(TBlue(c));
    Hsv out;
    out.v = std::max({r, g, b});
    const int m = std::min({r, g, b});
    // Nearly grey colours can truncate to saturation 0 and then get hue 0, which also avoids
    // dividing by d = 0.
    out.s = out.v == 0 ? 0 : (out.v - m) * 99 / out.v;
    if (out.s == 0) {
        out.h = 0;
        return out;
    }
    const int d = out.v - m;
    if (r == out.v)
        out.h = (g - b) * 60 / d;
    else if (g == out.v)
        out.h = (b - r) * 60 / d + 120;
    else
        out.h = (r - g) * 60 / d + 240;
    if (out.h < 0)
        out.h += 360;
    return out;
}
