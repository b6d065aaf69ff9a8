/*
 * Walks the planned word order once, looks for a free spot for each word and, in a drawing pass,
 * paints it into the result picture. A word gets its angle, font, size and colour, is rendered
 * into map cells, searched along the spiral, and then blocks those cells for the words after it.
 * Rendering, search, draw point and marking pass their data through the shared canvas and
 * placement state, so they must run in that order for one word at a time. PlanWordOrder and the
 * building of the maps have to come first. The sprite cache stands in for the rendering step where
 * a caller supplies one.
 */
#include "PlacementPass.h"

#include "engine/BentText.h"
#include "engine/EngineSteps.h"
#include "engine/EventPacer.h"
#include "engine/FontSizes.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/ProgramFonts.h"
#include "engine/WordRendering.h"
#include "engine/EngineRun.h"
#include "session/Session.h"
#include "text/WordBreaking.h"
#include "controls/RunControls.h"

#include <optional>

// The percentage is placed words over WordAmount, rounded: 37 of 120 shows as 31%. The divisor is
// held at 1 or more so that an amount of 0 does not divide by zero.
void StatusPlaced(EngineRun& s, int placed)
{
    const int amount = std::max(1, s.gen.WordAmount);
    s.report.placedStatus(QString::asprintf("%s: %d/%d (%d", qPrintable(s.lang.interaction(Msg::PlacedWords)), placed, s.gen.WordAmount,
                                            RoundHalfEven(100.0 * placed / amount)) + QStringLiteral("%)"));
}

void WordSpriteCache::prepare(EngineRun& s, const QString& text, double angle, const QFont& font, int fontIndex, int size)
{
    // The text comes last, behind a control character, so that the end of a family name and the
    // start of a word cannot run together into the same key.
    const QString key = QString::number(angle) + QLatin1Char('|') + QString::number(font.pixelSize()) + QLatin1Char('|')
                        + QString::number(size) + QLatin1Char('|') + QString::number(fontIndex) + QLatin1Char('|')
                        + QString::number(font.weight()) + QLatin1Char(font.italic() ? 'i' : 'n') + font.family()
                        + QChar(0x1F) + text;
    CanvasState& c = s.canvas;
    const auto it = sprites_.find(key);
    // A hit restores the box, anchor, bend offsets and cells but leaves WordBitmap alone; that
    // suffices because the search, the draw point and the marking read only the restored values.
    if (it != sprites_.end()) {
        ++reused_;
        c.WordBox = it->second.box;
        c.WordAnchor = it->second.anchor;
        c.BendOffsetX = it->second.bendOffset.x();
        c.BendOffsetY = it->second.bendOffset.y();
        s.placement.WordCells = it->second.cells;
        return;
    }
    ++rendered_;
    RenderWord(s.rc, s.gen, s.canvas, s.placement, text, angle, font, fontIndex, size);
    BuildWordCells(s.canvas, s.placement);
    sprites_.emplace(key, Sprite{c.WordBox, c.WordAnchor, QPoint(c.BendOffsetX, c.BendOffsetY), s.placement.WordCells});
}

PassResult RunPlacementPass(EngineRun& s, const PassOptions& o, const PassMode& mode, ProgressState& progress,
                            EventPacer& pacer)
{
    GenerationState& g = s.gen;
    CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;
    PassResult result;
    int j = 1;
    pl.BentCharCount = 0;
    // Entry 0 is a placeholder, so the word numbered n sits at PlacedWords[n] and WordRanks[n].
    // Pass 2 skips this reset and goes on numbering after the words of pass 1.
    if (g.PassNumber == 1) {
        g.PlacedCount = 0;
        pl.PlacedWords.assign(1, TPlaced{});
        pl.WordRanks.assign(1, 0);
    }
    std::optional<OpaquePaintTarget> target;
    if (mode.draw)
        target.emplace(c.ResultBitmap);
    // A step is an attempt, not a placed word: skipped words use one up too. The position j wraps
    // separately, so with LastWordIndex 2 and WordAmount 5 it runs 1, 2, 3, 1, 2.
    for (int step = 1; step <= g.WordAmount; ++step) {
        const int r = pl.WordOrder[static_cast<size_t>(std::min<int>(j, static_cast<int>(pl.WordOrder.size()) - 1))];
        const QString word = r >= 1 && r < static_cast<int>(g.RankedWords.size()) ? g.RankedWords[static_cast<size_t>(r)] : QString();
        auto advance = [&] {
            ++j;
            if (j > g.LastWordIndex + 1)
                j = 1;
        };
        if (WordCutLength(word) < o.minLength || word.isEmpty()) {
            advance();
            continue;
        }
        double a = o.wordAngle;
        if (o.randomAngle)
            a = s.rng.next(o.wordAngle);
        if (o.bend)
            a -= 45;
        const bool vertical = ChooseVertical(s.rc, s.rng, step);
        if (vertical)
            a = -a;
        // Negating 0 does not turn a word, so the upright case is set here. With a word angle of 0
        // this gives 0 or 90; with 90 it gives 0 for a horizontal word, while a vertical one is
        // already -90 and stays so.
        if (a == 0 || a == 90)
            a = vertical ? 90 : 0;

        const int fontIndex = WordFontIndex(s.fontIndex, s.fonts, s.rng);
        // sizeReal stays unscaled and also sets the spiral's step below; the size overrides that
        // follow change only the drawn size.
        const double sizeReal = mode.sizes && r < static_cast<int>(mode.sizes->size())
                                    ? (*mode.sizes)[static_cast<size_t>(r)]
                                    : SizeFor(s.gen, s.rng, mode.startSize > 0 ? mode.startSize : g.StartFontSize, o.range, o.method, r);
        int size = RoundHalfEven(sizeReal * c.SizeMultiplier);
        std::uint32_t colour = WordColour(WordColourSource{s.rc, s.colours, s.variationStrip, s.canvas.BackColour, s.gen, s.rng}, r);
        if (mode.draw && r < s.wordGrid.rows())
            s.wordGrid.setCell(r, 3, QString::number(size));
        if (o.blackOutline && g.PassNumber == 1)
            colour = 0;
        if (s.rc.CBEdit && r < static_cast<int>(g.RankedSizes.size()))
            size = g.RankedSizes[static_cast<size_t>(r)];
        if (s.rc.CBUseEduText && r < static_cast<int>(g.EduSizes.size()))
            size = g.EduSizes[static_cast<size_t>(r)];
        const QFont font = WordFont(FontFamily(s.families, fontIndex), std::max(size, 1), o.bold, o.italic);

        bool found = false;
        QPoint cellAt;
        const double angle0 = a;
        // The second attempt restarts at the centre with the word turned: 30 becomes -30, and with
        // a word angle of 0 an upright 90 becomes 0. Optimisation 0 gets one attempt.
        for (int attempt = 0; attempt < 2 && !found; ++attempt) {
            SpiralState spiral;
            if (mode.sprites) {
                mode.sprites->prepare(s, word, a, font, fontIndex, size);
            } else {
                RenderWord(s.rc, s.gen, s.canvas, s.placement, word, a, font, fontIndex, size);
                BuildWordCells(s.canvas, s.placement);
            }
            // (the search of "Fill the shape" walks its spiral in steps half as long)
            const double stepSize = mode.closeSearch ? sizeReal / 10 : sizeReal / 5;
            // At density 50 a size of 40 gives 6 * 8 = 48 pixels, or 6 * 4 = 24 in a close search.
            const int step10 = RoundHalfEven((110 - o.density) / 10.0 * std::max(1.0, stepSize));
            // A step of 0 would keep the spiral on the centre point, and a search blocked there
            // would not end.
            c.GridStepX = c.GridStepY = std::max(1, step10);
            const SpotResult spot = FindFreeSpot(s.canvas, s.placement, spiral);
            if (spot.found) {
                found = true;
                cellAt = spot.cell;
            }
            if (found || o.optimisation == 0)
                break;
            a = o.wordAngle == 0 ? a - 90 : -a;
        }
        // The steps of the spiral grow with the word and may step over a gap it fits: a word
        // that must be placed looks again cell by cell, at both of its angles.
        for (int attempt = 0; attempt < 2 && !found && mode.closeSearch; ++attempt) {
            // Starts again from the saved angle, because the loop above has changed a.
            a = attempt == 0 ? angle0 : (o.wordAngle == 0 ? angle0 - 90 : -angle0);
            SpiralState spiral;
            mode.sprites->prepare(s, word, a, font, fontIndex, size);
            c.GridStepX = c.GridStepY = std::max(1, c.CellSize);
            const SpotResult spot = FindFreeSpot(s.canvas, s.placement, spiral);
            found = spot.found;
            cellAt = spot.cell;
        }

        if (found) {
            ++g.PlacedCount;
            TPlaced t;
            // Taken before drawing, since recorded characters raise BentCharCount; it is the place
            // in BentChars where this word's first character would go.
            t.Index = pl.BentCharCount + 1;
            const QPoint at = WordDrawPoint(s.canvas, cellAt);
            if (mode.draw) {
                // Recording is on only around the final drawing, so rendering a word for the
                // search adds nothing to BentChars.
                pl.RecordBentChars = true;
                if (o.bend) {
                    DrawBentText(s.placement, c.ResultBitmap, CurrentBendStyle(s.rc, s.gen.StartFontSize), a, at.x(), at.y(), fontIndex, font, size,
                                 ColourOf(colour), word);
                } else {
                    DrawRotatedText(c.ResultBitmap, font, ColourOf(colour), a * 10, at.x(), at.y(), word);
                }
                pl.RecordBentChars = false;
            }
            // PlacedCount was raised first, so the first word writes 1 and 0 keeps meaning blocked
            // by no word.
            MarkWordCells(s.canvas, s.placement, cellAt, g.PlacedCount);
            result.cells += static_cast<long long>(pl.WordCells.size());
            if (mode.draw && r < s.wordGrid.rows()) {
                s.wordGrid.setCell(r, 3, QString::number(size));
                s.wordGrid.setCell(r, 4, o.multiple && r < static_cast<int>(g.WordSources.size())
                                               ? QString::number(g.WordSources[static_cast<size_t>(r)])
                                               : QStringLiteral("x"));
            }
            t.X = at.x();
            t.Y = at.y();
            t.Color = colour;
            // A separate call, not a copy of Color: under the black outline Color is 0 while Blend
            // still takes a word colour. It is handed the shared random source, so moving it can
            // change later words.
            t.Blend = WordColour(WordColourSource{s.rc, s.colours, s.variationStrip, s.canvas.BackColour, s.gen, s.rng}, r);
            t.Tekst = word;
            t.FontID = fontIndex;
            t.FontSize = size;
            t.Angle = static_cast<float>(a);
            t.Frequency = r < static_cast<int>(g.RankedFreqs.size()) ? g.RankedFreqs[static_cast<size_t>(r)] : 0;
            if (mode.draw) {
                const QSize box = TextSize(font, word);
                t.Width = box.width();
                t.Height = box.height();
            }
            pl.PlacedWords.push_back(t);
            pl.WordRanks.push_back(r);
            ++result.placed;
        } else {
            result.failed = true;
        }
        advance();
        progress.value = step;
        if (!g.KeepLayout)
            s.report.progress(progress);
        if (!g.RunActive) {
            progress.value = 0;
            break;
        }
        StatusPlaced(s, result.placed);
        if (step % 4 == 0)
            pacer.yield();
        else
            pacer.due();
        if (result.failed && mode.stopAtFailure)
            break;
    }
    return result;
}
