// The colour of a word, from the active colour set.
#include "colours/ColourSets.h"
#include "engine/EngineSteps.h"
#include "controls/RunControls.h"
#include "session/Session.h"

#include <QImage>

// The steps run from weakest to strongest: a later switch that applies replaces the colour found
// before it, so their order is the precedence. A replaced step has still drawn from s.rng, so
// skipping it would shift the draws that follow.
std::uint32_t WordColour(const WordColourSource& s, int r)
{
    const RunControls& rc = s.rc;
    const ColourState& c = s.colours;
    if (rc.SWNoCols)
        return 0;
    TColor colour = 0xFFFFFF;
    const int n = std::max(0, std::min(c.ActiveColorCount, ColourState::MaxColours));
    if (rc.CBRandColor) {
        // The cursor is 1-based and kept between calls; when the set has shrunk below it, it
        // starts again at 1. With n = 3 it goes 1, 2, 3, 1.
        int cursor = s.gen.ColorCursor;
        if (cursor < 1 || cursor > std::max(n, 1))
            cursor = 1;
        colour = c.ActiveColors[static_cast<size_t>(cursor)];
        s.gen.ColorCursor = cursor + 1 > std::max(n, 1) ? 1 : cursor + 1;
    } else {
        colour = c.ActiveColors[static_cast<size_t>(1 + s.rng.next(n))];
    }
    if (rc.SWVariations) {
        // one pixel of the variation strip: a base colour (top) or an offset colour (bottom)
        const QImage& strip = s.variationStrip;
        if (!strip.isNull()) {
            const int x = s.rng.next(strip.width());
            const int y = s.rng.next(100) >= 50 ? strip.height() - 1 : 1;
            const QRgb p = strip.pixel(x, std::min(y, strip.height() - 1));
            colour = RgbToTColor(qRed(p), qGreen(p), qBlue(p));
        }
    }
    // Five entries a group, from entry 1: a group count of 2 draws from entries 1 to 10.
    if (rc.SWScheme)
        colour = c.SchemeColors[static_cast<size_t>(1 + s.rng.next(5 * std::clamp(c.SchemeGroupCount, 1, 4)))];
    if (rc.SWCustom && !c.KeepCustomColors)
        colour = c.ActiveColors[static_cast<size_t>(1 + s.rng.next(std::clamp(rc.CustomBar, 1, 8)))];
    if (rc.SWPicture) {
        if (rc.RBBlack)
            colour = 0xFFFFFF;
        if (rc.RBWhite)
            colour = 0;
    }
    // (the fade bar's range never changes: its maximum is the table's)
    if (rc.SWColorFX)
        colour = FadeColorForRank(FadeRule{static_cast<TColor>(rc.BaseColor), rc.FadeBar, ControlInfo(Ctl::FadeBar).maximum,
                                            rc.AmountBar, c.FadeColor, s.backColour},
                                   r);
    // Goes last, so the word's source beats even the fade; a source outside 1 to 8 leaves the
    // colour as it is.
    if (rc.CBDual && rc.SWCustom && r >= 1 && r < static_cast<int>(s.gen.WordSources.size())) {
        const int source = s.gen.WordSources[static_cast<size_t>(r)];
        if (source >= 1 && source <= 8)
            colour = c.ActiveColors[static_cast<size_t>(source)];
    }
    return colour;
}
