/*
 * Turns the size settings into numbers. SetFontSize steps through the size list and derives the
 * start size from the chosen entry, while SizeFor spreads the words' sizes below that start size
 * by rank, by frequency or at random. The position in FontSizeBox is the lasting state, and
 * gen.StartFontSize is worked out from it again at each change.
 */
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

double SizeFor(const GenerationState& g, RandomSource& rng, double startSize, int sizeRange, int sizeMethod, int rank)
{
    const float S = static_cast<float>(startSize);
    // The smallest size: a start of 100 with range 2 gives 100 / 5 = 20. Methods 0 to 7 all return
    // S at x = 1 and m at x = n.
    const float m = static_cast<float>(RoundHalfEven(startSize / (sizeRange + 3)));
    float n = static_cast<float>(g.WordAmount);
    float x = static_cast<float>(rank);
    if (sizeMethod >= 4 && sizeMethod <= 7) {
        const int last = std::min(g.WordAmount, g.LastWordIndex + 1);
        auto freq = [&](int i) {
            return i >= 1 && i < static_cast<int>(g.RankedFreqs.size()) ? static_cast<float>(g.RankedFreqs[static_cast<size_t>(i)]) : 0.0f;
        };
        const float top = freq(1);
        if (top <= 0) {
            // no frequency to compare with (a data file of zeros): every word is equally frequent
            x = 1;
            n = 1;
        } else {
            x = freq(rank) / top;
            n = freq(last) / top;
            // a frequency of 0 would put the word at an infinite size: keep it at the smallest
            const float smallest = 1.0f / 1024.0f;
            if (n <= 0)
                n = smallest;
            // A word rarer than the last one counted is raised to n, so its size does not fall
            // below m.
            x = std::max(x, std::min(n, 1.0f));
            x = std::max(x, smallest);
        }
    }
    // At n = 1 both ln n and 1 - n are 0 and would be divided by; with n = 2 a word at x = 1 still
    // gets S.
    if (n == 1 || n <= 0)
        n = 2;
    const float lnN = std::log(n);
    // With S 100, m 20 and 100 words, rank 10 gets about 44.7 by method 0, 60 by 1, 86.4 by 2 and
    // 92.7 by 3.
    switch (sizeMethod) {
    case 0:
    case 7:
        return S * std::pow(x, std::log(m / S) / lnN);
    case 1:
    case 6:
        return (m - S) / lnN * std::log(x) + S;
    case 2:
    case 5: {
        const float e = (std::log(S) - std::log(m)) / (1 - n);
        return std::exp(std::log(S) - e) * std::exp(e * x);
    }
    case 3:
    case 4: {
        const float t = (S - m) / (1 - n);
        return t * x + (S - t);
    }
    default:
        return rng.next(static_cast<int>(S) - 8) + 8;
    }
}

void SetNewFontSize(Session& s, int x)
{
    SetFontSize(s, x >= 20 ? FontSizeSender::DecBtn : FontSizeSender::IncBtn);
}

void SetFontSize(Session& s, FontSizeSender sender)
{
    FormModel& f = s.form;
    if (!s.StartupFinished)
        return;
    const int index = f.value(Ctl::FontSizeBox);
    if (sender == FontSizeSender::IncBtn && index < FontSizeEntryCount() - 1)
        f.setValue(Ctl::FontSizeBox, index + 1);
    if (sender == FontSizeSender::DecBtn && index > 0)
        f.setValue(Ctl::FontSizeBox, index - 1);
    int size = FontSizeEntry(f.value(Ctl::FontSizeBox));
    // Each step of the canvas bar multiplies by the square root of 2: entry 100 stays 100 at bar 1
    // and becomes 200 at bar 3.
    if (f.checked(Ctl::SWSyncFont))
        size = RoundHalfEven(size * std::pow(std::sqrt(2.0), f.value(Ctl::CanvasSizeBar) - 1));
    s.gen.StartFontSize = size;
    if (sender == FontSizeSender::CBBold)
        s.canvas.BoldFlag = f.checked(Ctl::CBBold) ? 1 : 0;
    if (sender == FontSizeSender::CBItalic)
        s.canvas.ItalicFlag = f.checked(Ctl::CBItalic) ? 1 : 0;
    if (f.checked(Ctl::SWEducat))
        f.setValue(Ctl::EduFontSizeBar, f.value(Ctl::FontSizeBox));
}
