/*
 * Grows a word cloud by one word at a time, for typed words and for the automatic queue alike.
 * EmptyGrowthPicture prepares a blank picture and fresh maps, CheckForPlacement applies the
 * limits, and PlaceTheWord searches a spot, records the word and lets it fly in. The search
 * shrinks and turns the word until it fits or the attempts run out, which counts as a miss.
 * Picture, occupancy and word lists carry over from word to word, so they have to be emptied
 * together. gen.RunActive keeps a second placement from starting while the fly-in handles events.
 */
#include "WordGrowth.h"

#include "engine/FillShape.h"
#include "engine/ProgramFonts.h"
#include "animation/AnimationPlayer.h"
#include "animation/Effects.h"
#include "animation/PathFormulas.h"
#include "animation/VideoRates.h"
#include "engine/BentText.h"
#include "engine/CanvasSetup.h"
#include "engine/EngineSteps.h"
#include "engine/FontSizes.h"
#include "engine/GenerationRun.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "session/Session.h"
#include "text/WordBreaking.h"
#include "engine/Placement.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <cmath>
#include <exception>

namespace {

// A bar at its maximum means no limit and shows as a dash: 12 placed words read "12/-" then, and
// "12/50" with the bar at 50.
QString LimitText(const Session& s, int key, int count, Ctl bar)
{
    if (s.form.value(bar) >= s.form.maximum(bar))
        return QString::asprintf("%s: %d/-", qPrintable(s.mtext(key)), count);
    return QString::asprintf("%s: %d/%d", qPrintable(s.mtext(key)), count, s.form.value(bar));
}

} // namespace

void ShowGrowthLimits(Session& s)
{
    s.form.setText(Ctl::Label41, LimitText(s, 145, s.gen.PlacedCount, Ctl::MaxPlacedBar));
    s.form.setText(Ctl::Label48, LimitText(s, 146, s.interactive.MissedCount, Ctl::MaxMissedBar));
}

namespace {

void ShowPlacedCount(Session& s)
{
    s.form.setText(Ctl::DataPanel, QString::asprintf("%s: %d", qPrintable(s.mtext(Msg::PlacedWords)), s.gen.PlacedCount));
}

// Draws a word of the growing cloud: bent along the curve or straight at its angle.
void DrawGrowingWord(Session& s, QImage& image, const TPlaced& w, QPoint at, int size, double angle, QColor colour)
{
    const QFont font = WordFont(FontFamily(s.form.items(Ctl::FontsCombo), w.FontID), std::max(1, size), s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0);
    if (s.form.checked(Ctl::SWBend))
        DrawBentText(s.placement, image, CurrentBendStyle(ReadRunControls(s.form), s.gen.StartFontSize), angle, at.x(), at.y(), w.FontID, font, size, colour, w.Tekst);
    else
        DrawRotatedText(image, font, colour, angle * 10, at.x(), at.y(), w.Tekst);
}

// The word flies in: the frames of its whole way, paced as the fly-in's frame rate says.
void FlyIn(Session& s, const TPlaced& w, const TPlaced& start, double q)
{
    const int n = FlyInFrames(s.form.value(Ctl::ProSpeedBar), s.anim.FrameRate);
    // Each frame is drawn on this picture without the word, so no earlier position of the flight
    // leaves a trace.
    const QImage before = s.canvas.ResultBitmap;
    const double frameMs = 1000.0 / std::max(1, s.anim.FrameRate);
    // Waits are measured from this one start, so a slow frame shortens the waits after it instead
    // of lengthening the whole flight.
    const qint64 begin = s.ElapsedTicks();
    for (int i = 1; i <= n; ++i) {
        DrawFlyInFrame(s, before, w, start, q, i, n);
        s.form.setImage(Ctl::AnimView32, s.anim.FrameBitmap);
        s.host.processEvents();
        s.host.waitFor(FlyInFrameWait(s.ElapsedTicks() - begin, i, frameMs));
    }
}

} // namespace

void DrawFlyInFrame(Session& s, const QImage& before, const TPlaced& w, const TPlaced& start, double q, int i, int n)
{
    // x is the part of the way still to go: just under 1 at the first frame and 0 at frame n,
    // where the word has its final place, size and angle. n must be at least 1.
    const double x = 1 - double(i) / n;
    const PathWord path{QPoint(w.X, w.Y), QPoint(start.X, start.Y), w.Rand, start.Rand, start.Angle};
    const PathFrame frame{s.canvas.CanvasWidth, s.canvas.CanvasHeight, 0};
    s.anim.FrameBitmap = before.copy();
    // The factor falls from nearly q / 2 + 1 to 1. With q = 4 and a font size of 20, halfway gives
    // (0.5 * 4 / 2 + 1) * 20 = 40, and the last frame 20.
    const int size = RoundHalfEven(((1 - double(i) / n) * q / 2 + 1) * w.FontSize);
    QPoint pos;
    switch (s.form.value(Ctl::ProAddCombo)) {
    case 1: pos = CircleSpiralPosition(x, path, frame); break;
    case 2: pos = PathPosition(Curve, x, path, frame); break;
    case 3: pos = PathPosition(Spiral, x, path, frame); break;
    case 4: pos = PathPosition(Elastic, x, path, frame); break;
    case 5: pos = PathPosition(Wave, x, path, frame); break;
    // A straight way out of the canvas centre, which ignores the start point: halfway on a canvas
    // 800 wide, a word bound for X = 100 is at 50 + 200 = 250.
    case 6:
        pos = QPoint(RoundHalfEven((1 - x) * w.X + x * s.canvas.CanvasWidth / 2.0),
                     RoundHalfEven((1 - x) * w.Y + x * s.canvas.CanvasHeight / 2.0));
        break;
    default: pos = PathPosition(Linear, x, path, frame); break;
    }
    // The word starts level and turns with its progress: for a final angle of 45, a fifth of the
    // way gives 9 degrees.
    DrawGrowingWord(s, s.anim.FrameBitmap, w, pos, size, RoundHalfEven(double(i) / n * w.Angle), ColourOf(w.Color));
}

// Both limits must leave room, and a bar at its maximum sets none. With the missed bar at 20 below
// its maximum, the 20th miss ends the growth however few words are placed.
bool CheckForPlacement(const Session& s)
{
    const FormModel& f = s.form;
    const bool missesLeft = f.value(Ctl::MaxMissedBar) >= f.maximum(Ctl::MaxMissedBar)
                            || s.interactive.MissedCount < f.value(Ctl::MaxMissedBar);
    const bool placesLeft = f.value(Ctl::MaxPlacedBar) >= f.maximum(Ctl::MaxPlacedBar)
                            || s.gen.PlacedCount < f.value(Ctl::MaxPlacedBar);
    return missesLeft && placesLeft;
}

// Frame number `frame` is due at frame * frameMs after the start: at 40 ms per frame, frame 3 is
// due at 120, so 100 ms elapsed leave 20 to wait. A late frame waits 0.
int FlyInFrameWait(qint64 elapsedMs, int frame, double frameMs)
{
    return int(std::max<qint64>(0, RoundHalfEven(frame * frameMs) - elapsedMs));
}

int FlyInFrames(int speed, int frameRate) { return FlightFrames(speed, frameRate); }

// Short words gain most: 3 letters triple the size (20 becomes 60), and at 12 letters the factor
// is 1. Longer words would shrink, so the larger value keeps their size.
double AutoLargeSize(double size, int length)
{
    return std::max(size, double(RoundHalfEven(size * (3.6666666666666665 - 0.2222222222222222 * length))));
}

void InitiateManualPlacement(Session& s)
{
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    EmptyGrowthPicture(s);
    // Released here, because PlaceTheWord refuses a word while the flag is set.
    s.gen.RunActive = false;
    s.interactive.MissedCount = 0;
}

void EmptyGrowthPicture(Session& s)
{
    CanvasState& c = s.canvas;
    // At least one pixel each way, since a QImage of size zero is null and cannot be painted on.
    c.ResultBitmap = QImage(std::max(1, c.CanvasWidth), std::max(1, c.CanvasHeight), QImage::Format_ARGB32);
    c.ResultBitmap.fill(ColourOf(c.BackColour));
    s.anim.FrameBitmap = c.ResultBitmap;
    s.anim.W = c.CanvasWidth;
    s.anim.H = c.CanvasHeight;
    if (s.form.checked(Ctl::CBRotate))
        RotatePaperMask(s.canvas);
    // The index map and the occupancy are both made from the probability map, so it has to be
    // rebuilt before them.
    BuildProbabilityMap(ReadRunControls(s.form), s.canvas);
    c.IndexMap = MakeIndexMap(c.ProbabilityMap);
    s.placement.Occupancy.build(c.ProbabilityMap);
    s.gen.PlacedCount = 0;
    // Words are numbered from 1. Element 0 of these lists is a placeholder, so the first word
    // appended gets index 1, equal to its PlacedCount.
    s.placement.PlacedWords.assign(1, TPlaced{});
    s.placement.WordRanks.assign(1, 0);
    s.placement.BentChars.assign(1, TPlaced{});
    s.placement.BentCharCount = 0;
    s.anim.StartPoints.assign(1, TPlaced{});
    ShowAnimationView(s, true);
    s.form.setImage(Ctl::AnimView32, c.ResultBitmap);
}

void AddSingleWord(Session& s, const QString& word)
{
    InteractiveState& st = s.interactive;
    if (st.TypedCount < 0)
        st.TypedCount = 0;
    if (s.gen.PlacedCount < 0)
        s.gen.PlacedCount = 0;
    // While no word has been placed, each typed word sets the picture up anew, which also clears
    // the misses; they add up only after the first success.
    if (s.gen.PlacedCount == 0)
        InitiateManualPlacement(s);
    if (!CheckForPlacement(s)) {
        // the limits say why nothing is added (a run may have placed more words than the
        // limit of placed words)
        ShowGrowthLimits(s);
        s.host.showMessage(MessageKind::Information, s.lang.message({Msg::NoWordIsAddedThe}));
        return;
    }
    // Raised before placing because PlaceTheWord uses it as the row of ProAddGrid. A word that
    // finds no place still uses up its number.
    ++st.TypedCount;
    // The input is cleared only on success; a word that was not placed stays there to be changed
    // or tried again.
    if (PlaceTheWord(s, word.trimmed(), false))
        s.form.setText(Ctl::ProWordEdit, QString());
}

// True only when the word got a place. A busy, too short or empty call returns false without
// counting as a miss; only a search that found no spot raises MissedCount.
bool PlaceTheWord(Session& s, const QString& word, bool automatic)
{
    GenerationState& g = s.gen;
    CanvasState& c = s.canvas;
    PlacementState& pl = s.placement;
    FormModel& f = s.form;
    InteractiveState& st = s.interactive;
    if (g.RunActive)
        return false;
    g.RunActive = true;
    if (WordCutLength(word) < f.value(Ctl::WordCutBar) || word.isEmpty() || c.ProbabilityMap.isNull()) {
        g.RunActive = false;
        ShowPlacedCount(s);
        return false;
    }
    int size0 = FontSizeEntry(f.value(Ctl::FontSizeBox));
    // Each step of the canvas size bar multiplies the size by the square root of 2: position 1
    // leaves it as it is, position 3 doubles it.
    if (f.checked(Ctl::SWSyncFont))
        size0 = RoundHalfEven(size0 * std::pow(std::sqrt(2.0), f.value(Ctl::CanvasSizeBar) - 1));
    g.StartFontSize = size0;
    bool placed = false;
    try {
        if (f.checked(Ctl::RandomFontBox))
            f.setValue(Ctl::FontsCombo, s.random(std::min(18, f.maximum(Ctl::FontsCombo) + 1)));
        ChooseCellSize(ReadRunControls(s.form), s.gen, s.canvas);
        // The start size is fitted to the ratio of free area to A. Outside "Fill the shape", a
        // size of 40 with A twice the free area becomes 40 * 1.4 * 0.5 = 28. The minimum of 9 for
        // filling keeps the random range below at 1 or more.
        if (f.value(Ctl::OptimCombo) > 1) {
            const RunControls rc = ReadRunControls(s.form);
            EngineRun run = MakeEngineRun(s, rc);
            const double A = double(PlanWordOrder(run));
            const double free = double(c.CanvasWidth) * c.CanvasHeight * FreeAreaPercent(s.canvas) / 100.0;
            if (f.value(Ctl::OptimCombo) == 3)
                // "Fill the shape" grows the start size as well as shrinking it
                g.StartFontSize = std::max(9, RoundHalfEven(FillStartEstimate(size0, FillEstimate{(long long)A, free})));
            else if (A > free && A > 0)
                g.StartFontSize = RoundHalfEven(size0 * 1.4 * free / A);
        }
        const double s0 = 8 + s.random(g.StartFontSize - 8);
        const int wordAngle = f.value(Ctl::WordAngleBar);
        double a = f.checked(Ctl::RandomAngleBox) ? s.random(wordAngle) : wordAngle;
        if (f.checked(Ctl::SWBend))
            a -= 45;
        const bool vertical = ChooseVertical(ReadRunControls(s.form), s.rng, g.PlacedCount);
        if (vertical)
            a = -a;
        // Normalises the level and upright cases. With the bar at 0, a vertical word gets 90 and a
        // horizontal one 0; with the bar at 90, a horizontal word gets 0 while a vertical one
        // keeps its -90.
        if (a == 0 || a == 90)
            a = vertical ? 90 : 0;
        const int fontIndex = WordFontIndex(s.form.value(Ctl::FontsCombo), s.fonts, s.rng);
        const std::uint32_t colour = f.checked(Ctl::RBProDyn2) ? std::uint32_t(f.value(Ctl::ProColShape)) : WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, g.PlacedCount);
        const bool bold = c.BoldFlag != 0;
        const bool italic = c.ItalicFlag != 0;
        const QString family = FontFamily(s.form.items(Ctl::FontsCombo), fontIndex);
        const QSize measured = TextSize(WordFont(family, std::max(1, RoundHalfEven(s0 * c.SizeMultiplier)), bold, italic), word);
        // The enlargement at the start of the flight, from the first size tried: a level word 200
        // wide on a canvas 800 wide gets 2 * 800 / 200 = 8. Words at an angle are compared by
        // height.
        const double q = a != 0 ? double(c.CanvasHeight) / std::max(1, measured.height())
                                : 2.0 * c.CanvasWidth / std::max(1, measured.width());

        SpotResult spot;
        st.LastSearches = 0;
        int fontSize = 0;
        QFont font;
        // Up to 15 sizes, each 0.9 of the one before, so the last is about 0.23 of the first: 40
        // goes down to about 9. With two orientations each, a word takes at most 30 searches.
        for (int k = 0; k < 15 && !spot.found; ++k) {
            double attempt = s0 * std::pow(0.9, k);
            if (f.checked(Ctl::CBAutoLarge))
                attempt = AutoLargeSize(attempt, int(word.size()));
            fontSize = RoundHalfEven(attempt * c.SizeMultiplier);
            font = WordFont(family, std::max(1, fontSize), bold, italic);
            double angle = a;
            // The second orientation is skipped when OptimCombo is 0. Otherwise a word angle of 0
            // is turned by -90 and any other angle is mirrored; the next size starts again from a.
            for (int turn = 0; turn < 2 && !spot.found; ++turn) {
                RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, word, angle, font, fontIndex, fontSize);
                BuildWordCells(s.canvas, s.placement);
                // Bigger words are searched in coarser steps: density 100 and size 20 give 1 * 4 =
                // 4, density 60 gives 5 * 4 = 20. Sizes up to 5 use the density part alone.
                c.GridStepX = c.GridStepY =
                    std::max(1, RoundHalfEven((110 - f.value(Ctl::DensityBar)) / 10.0 * std::max(1.0, attempt / 5)));
                SpiralState spiral;
                spot = FindFreeSpot(s.canvas, s.placement, spiral);
                ++st.LastSearches;
                // Keeps the orientation that fitted, because the word is drawn and recorded with
                // a.
                if (spot.found)
                    a = angle;
                else if (f.value(Ctl::OptimCombo) == 0)
                    break;
                else
                    angle = wordAngle == 0 ? angle - 90 : -angle;
            }
        }
        if (!spot.found) {
            ++st.MissedCount;
        } else {
            placed = true;
            // Raised first: the cell marks and the start point below use the new count as the
            // number of this word.
            ++g.PlacedCount;
            TPlaced t;
            // Read before the word is drawn, as drawing a bent word records its characters; this
            // is the number its first one will get.
            t.Index = pl.BentCharCount + 1;
            const QPoint at = WordDrawPoint(s.canvas, spot.cell);
            t.X = at.x();
            t.Y = at.y();
            t.Color = colour;
            t.Blend = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, g.PlacedCount);
            t.Tekst = word;
            t.FontID = fontIndex;
            t.FontSize = fontSize;
            t.Angle = float(a);
            t.Rand = quint16(s.random(360));
            const QSize box = TextSize(font, word);
            t.Width = box.width();
            t.Height = box.height();
            t.Used = 1;
            // the word as it stays: drawn at its place, its bent characters recorded
            QImage placedImage = c.ResultBitmap.copy();
            // Set only for the final drawing, so the passing frames of the flight add no
            // characters to the list.
            pl.RecordBentChars = true;
            DrawGrowingWord(s, placedImage, t, at, fontSize, a, ColourOf(colour));
            pl.RecordBentChars = false;
            // The loop stopped at the first spot found, so the cells still belong to the size and
            // orientation that fitted.
            MarkWordCells(s.canvas, s.placement, spot.cell, g.PlacedCount);
            pl.PlacedWords.push_back(t);
            pl.WordRanks.push_back(0);
            pl.BentCharTotal = pl.BentCharCount;
            TPlaced start;
            start.Rand = quint16(s.random(360));
            s.anim.W = c.CanvasWidth;
            s.anim.H = c.CanvasHeight;
            DepthStartPoint(s.rng, StartAreaOf(s.anim, s.canvas), start, t, RoundHalfEven(f.value(Ctl::VidExplBar) * 1.5), f.value(Ctl::DepthSpin));
            start.FontSize = RoundHalfEven(q * fontSize);
            s.anim.StartPoints.resize(size_t(g.PlacedCount) + 1);
            s.anim.StartPoints[size_t(g.PlacedCount)] = start;
            if (automatic) {
                // QueuePosition is already the row of this word, and the queue was copied from
                // StringGrid in order, so both grids use the same row.
                f.StringGrid.setCell(st.QueuePosition, 3, QString::number(fontSize));
                f.StringGrid.setCell(st.QueuePosition, 4, QStringLiteral("x"));
                f.ProPreGrid.setCell(st.QueuePosition, 2, QString::number(fontSize));
                f.ProPreGrid.setCell(st.QueuePosition, 3, QString::number(t.Used));
            } else {
                if (f.ProAddGrid.rows() <= st.TypedCount)
                    f.ProAddGrid.setRows(st.TypedCount + 1);
                f.ProAddGrid.setRow(st.TypedCount, {QString::number(st.TypedCount), word, QString::number(fontSize), QStringLiteral("x")});
            }
            s.anim.FrameRate = kFlightFrameRate; // the fly-in's own rate, until the frame rate is chosen again
            if (!st.SkipFlyIn) {
                // A failure in the flight is only logged; the word is already recorded and still
                // has to reach the picture.
                try {
                    FlyIn(s, t, start, q);
                } catch (...) {
                    s.LogActivity(QStringLiteral("Error in creating the word animation (Pro mode)"));
                }
            }
            // Saved before ResultBitmap changes: the video recording draws its own fly-in frames
            // on this picture and needs it without the word.
            st.BeforeWord = c.ResultBitmap;
            st.LastStart = start;
            st.LastQ = q;
            c.ResultBitmap = placedImage;
            s.anim.FrameBitmap = placedImage;
            s.form.setImage(Ctl::AnimView32, placedImage);
            s.form.setImage(Ctl::Viewer, placedImage);
            g.HasLexait = true;
        }
        ShowGrowthLimits(s);
    } catch (const std::exception& e) {
        s.LogActivity(QStringLiteral("Error in placing the word: ") + QString::fromLocal8Bit(e.what()));
    }
    // The size fitted for this word is dropped again, so StartFontSize goes back to the user's
    // setting.
    g.StartFontSize = size0;
    ShowPlacedCount(s);
    g.RunActive = false;
    return placed;
}

// Only the display needs refreshing: CheckForPlacement reads the bars anew for each word, so a
// changed limit applies from the next one.
void ProSettingChange(Session& s)
{
    ShowGrowthLimits(s);
}
