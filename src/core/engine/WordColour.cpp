// The colour of a word, from the active colour set.
#include "colours/ColourSets.h"
#include "engine/EngineSteps.h"
#include "session/Session.h"

#include <QImage>

std::uint32_t WordColour(Session& s, int r)
{
    const FormModel& f = s.form;
    const ColourState& c = s.colours;
    if (f.checked(Ctl::SWNoCols))
        return 0;
    TColor colour = 0xFFFFFF;
    const int n = std::max(0, std::min(c.ActiveColorCount, ColourState::MaxColours));
    if (f.checked(Ctl::CBRandColor)) {
        int cursor = s.gen.ColorCursor;
        if (cursor < 1 || cursor > std::max(n, 1))
            cursor = 1;
        colour = c.ActiveColors[static_cast<size_t>(cursor)];
        s.gen.ColorCursor = cursor + 1 > std::max(n, 1) ? 1 : cursor + 1;
    } else {
        colour = c.ActiveColors[static_cast<size_t>(1 + s.random(n))];
    }
    if (f.checked(Ctl::SWVariations)) {
        // one pixel of the variation strip: a base colour (top) or an offset colour (bottom)
        const QImage strip = f.image(Ctl::PaletteImg);
        if (!strip.isNull()) {
            const int x = s.random(strip.width());
            const int y = s.random(100) >= 50 ? strip.height() - 1 : 1;
            const QRgb p = strip.pixel(x, std::min(y, strip.height() - 1));
            colour = RgbToTColor(qRed(p), qGreen(p), qBlue(p));
        }
    }
    if (f.checked(Ctl::SWScheme))
        colour = c.SchemeColors[static_cast<size_t>(1 + s.random(5 * std::clamp(c.SchemeGroupCount, 1, 4)))];
    if (f.checked(Ctl::SWCustom) && !c.KeepCustomColors)
        colour = c.ActiveColors[static_cast<size_t>(1 + s.random(std::clamp(f.value(Ctl::CustomBar), 1, 8)))];
    if (f.checked(Ctl::SWPicture)) {
        if (f.checked(Ctl::RBBlack))
            colour = 0xFFFFFF;
        if (f.checked(Ctl::RBWhite))
            colour = 0;
    }
    if (f.checked(Ctl::SWColorFX))
        colour = FadeColorForRank(FadeRule{static_cast<TColor>(f.value(Ctl::BaseColor)), f.value(Ctl::FadeBar), f.maximum(Ctl::FadeBar),
                                            f.value(Ctl::AmountBar), c.FadeColor, s.canvas.BackColour},
                                   r);
    if (f.checked(Ctl::CBDual) && f.checked(Ctl::SWCustom) && r >= 1 && r < static_cast<int>(s.gen.WordSources.size())) {
        const int source = s.gen.WordSources[static_cast<size_t>(r)];
        if (source >= 1 && source <= 8)
            colour = c.ActiveColors[static_cast<size_t>(source)];
    }
    return colour;
}
