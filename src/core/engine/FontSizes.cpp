#include "FontSizes.h"

#include "session/Session.h"

#include <array>
#include <cmath>

namespace {
constexpr std::array<int, 64> kSizes = {
    12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 36, 40, 48, 56, 64, 72, 80, 96, 104, 112, 128,
    144, 156, 164, 172, 184, 192, 200, 208, 216, 224, 232, 244, 256, 270, 284, 300, 320, 336, 356, 370,
    386, 400, 420, 436, 450, 475, 495, 520, 545, 570, 600, 625, 660, 690, 725, 760, 800, 840, 880, 925,
    970, 1000};
} // namespace

int FontSizeEntry(int index) { return kSizes[static_cast<size_t>(std::clamp(index, 0, 63))]; }
int FontSizeEntryCount() { return static_cast<int>(kSizes.size()); }

void SetFontSize(Session& s, FontSizeSender sender)
{
    FormModel& f = s.form;
    const int index = f.value(Ctl::FontSizeBox);
    if (sender == FontSizeSender::IncBtn && index < FontSizeEntryCount() - 1)
        f.setValue(Ctl::FontSizeBox, index + 1);
    if (sender == FontSizeSender::DecBtn && index > 0)
        f.setValue(Ctl::FontSizeBox, index - 1);
    int size = FontSizeEntry(f.value(Ctl::FontSizeBox));
    if (f.checked(Ctl::SWSyncFont))
        size = RoundHalfEven(size * std::pow(std::sqrt(2.0), f.value(Ctl::CanvasSizeBar) - 1));
    s.gen.StartFontSize = size;
}
