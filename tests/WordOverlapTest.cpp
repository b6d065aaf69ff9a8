#include "TestSupport.h"

#include "engine/PlacedWords.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Pixels inked by more than one placed word: each word is drawn alone in black on white and
// every pixel that is not white counts as its ink.
int SharedInk(Session& s)
{
    const int w = s.canvas.CanvasWidth;
    const int h = s.canvas.CanvasHeight;
    std::vector<std::uint8_t> count(static_cast<size_t>(w) * h, 0);
    QImage word(w, h, QImage::Format_RGB32);
    for (int n = 1; n <= s.gen.PlacedCount; ++n) {
        word.fill(0xFFFFFFFFu);
        DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, word, n, Qt::black);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(word.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if ((line[x] | 0xFF000000u) != 0xFFFFFFFFu)
                    ++count[static_cast<size_t>(y) * w + x];
        }
    }
    return static_cast<int>(std::count_if(count.begin(), count.end(), [](std::uint8_t c) { return c > 1; }));
}

// Every curve type at a coarse and a fine cell size: no pixel belongs to two words.
TEST(WordOverlap, NoTwoWordsShareInkForAnyCurve)
{
    struct Curve { const char* name; bool bend; Ctl radio; };
    const Curve curves[] = {{"straight", false, Ctl::RBCirc}, {"circular", true, Ctl::RBCirc}, {"wave", true, Ctl::RBWave},
                            {"parabolic", true, Ctl::RBPara}, {"crossword", true, Ctl::RBCros}};
    for (const Curve& curve : curves)
        for (const int quality : {1, 4}) {
            TestSession t;
            Session& s = t.s();
            ASSERT_TRUE(OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt")));
            s.form.setValue(Ctl::QualityCombo, quality);
            s.form.setChecked(Ctl::SWBend, curve.bend);
            s.form.setChecked(curve.radio, true);
            s.form.setValue(Ctl::AmountBar, 120);
            s.seed(4);
            StartLexait(s);
            ASSERT_GT(s.gen.PlacedCount, 30) << curve.name;
            EXPECT_EQ(SharedInk(s), 0) << curve.name << " at quality " << quality << ", " << s.gen.PlacedCount << " words";
        }
}

} // namespace
