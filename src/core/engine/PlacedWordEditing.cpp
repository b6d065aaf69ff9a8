/*
 * Changes a finished picture in place: redraws its placed words, recolours one, adds one to free
 * space, or takes an edit back. The functions share the session's placed words, numbered from 1,
 * and the viewer's picture. Hovering sets the selected word, which the colour strip then
 * recolours. A full redraw goes through the result bitmap, while recolouring and insertion draw on
 * a copy of the viewer's picture and put it back there. Both of these save an undo step before
 * they change anything, so an undo can restore the picture, the word count and a word's colour.
 */
#include "PlacedWordEditing.h"

#include "engine/ProgramFonts.h"
#include "engine/EngineSteps.h"
#include "engine/PlacedWords.h"
#include "engine/Placement.h"
#include "engine/ShellSort.h"
#include "engine/WordRendering.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QPainter>
#include <cmath>
#include <optional>

namespace {

// False makes the redraw choose new word colours, unless custom colours are kept; true draws the
// words in the colours they already have.
bool KeepsWordColours(RedrawSender sender)
{
    switch (sender) {
    case RedrawSender::Other:
    case RedrawSender::EduColours:
        return false;
    default:
        return true;
    }
}

// The viewer's image comes first because recolouring and insertion leave their result there and
// not in ResultBitmap, which serves only while the viewer is empty.
QImage ViewerPicture(const Session& s)
{
    const QImage shown = s.form.image(Ctl::Viewer);
    return (shown.isNull() ? s.canvas.ResultBitmap : shown).convertToFormat(QImage::Format_ARGB32);
}

// Red goes to the low byte and alpha is dropped, the layout ColourOf reads back: a pixel
// 0xFF102030 becomes 0x302010.
std::uint32_t TOf(QRgb c)
{
    return std::uint32_t(qRed(c)) | (std::uint32_t(qGreen(c)) << 8) | (std::uint32_t(qBlue(c)) << 16);
}

// One grown rectangle of the insertion search.
struct Grown {
    int left, top, right, bottom;
    // Widened before multiplying, so a large rectangle can't overflow int.
    long long area() const { return (long long)(right - left) * (bottom - top); }
};

// Grows a box from a seed point until each side has met about ten inked pixels or the border of
// the area. The sides move independently, one pixel a pass, so a few stray pixels don't stop a
// side but a word does.
Grown GrowFromSeed(const QImage& area, QRgb ground, int cx, int cy)
{
    const int w = area.width();
    const int h = area.height();
    Grown r{cx - 1, cy - 1, cx + 1, cy + 1};
    // The counts add up over all the passes and are not reset per line. The arrays edge, outward
    // and open use this same side order, so the four must change together.
    int count[4] = {0, 0, 0, 0}; // top, left, bottom, right
    bool open[4] = {true, true, true, true};
    const auto inked = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return false;
        // The alpha byte is masked out, so only a difference in colour from the ground counts as
        // ink.
        return (area.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF);
    };
    // The guard bounds the number of passes, whatever the picture holds.
    for (int guard = 0; guard < 4 * (w + h) + 40; ++guard) {
        if (count[0] >= 10 && count[1] >= 10 && count[2] >= 10 && count[3] >= 10)
            break;
        if (open[0])
            for (int x = r.left; x <= r.right; ++x)
                count[0] += inked(x, r.top);
        if (open[1])
            for (int y = r.top; y <= r.bottom; ++y)
                count[1] += inked(r.left, y);
        if (open[2])
            for (int x = r.left; x <= r.right; ++x)
                count[2] += inked(x, r.bottom);
        if (open[3])
            for (int y = r.top; y <= r.bottom; ++y)
                count[3] += inked(r.right, y);
        int* edge[4] = {&r.top, &r.left, &r.bottom, &r.right};
        const int outward[4] = {-1, -1, +1, +1};
        for (int e = 0; e < 4; ++e) {
            // A side below ten moves on. One that has just reached ten steps back off the last
            // line and closes: with 4 inked pixels so far and 7 on the new line it has 11, so it
            // retreats one pixel. Its count stays at ten or more, so it doesn't move outward
            // again.
            if (count[e] < 10) {
                *edge[e] += outward[e];
            } else if (open[e]) {
                *edge[e] -= outward[e];
                open[e] = false;
            }
        }
        // A side at the border is held inside the area and its count raised to ten, which ends its
        // growth as ink would.
        if (r.top <= 0) { r.top = std::max(r.top, 0); count[0] = std::max(count[0], 10); }
        if (r.left <= 0) { r.left = std::max(r.left, 0); count[1] = std::max(count[1], 10); }
        if (r.bottom >= h - 1) { r.bottom = std::min(r.bottom, h - 1); count[2] = std::max(count[2], 10); }
        if (r.right >= w - 1) { r.right = std::min(r.right, w - 1); count[3] = std::max(count[3], 10); }
    }
    return r;
}

// Call this before the edit: it stores the picture and the word count as they are now. The oldest
// steps go once the limit is passed.
void PushUndo(Session& s, const QString& caption)
{
    EditState& e = s.edit;
    e.UndoSteps.push_back({ViewerPicture(s), caption, s.gen.PlacedCount});
    while (int(e.UndoSteps.size()) > EditState::UndoLimit)
        e.UndoSteps.pop_front();
}

} // namespace

void RedrawLexait(Session& s, RedrawSender sender)
{
    GenerationState& g = s.gen;
    EditState& e = s.edit;
    CanvasState& c = s.canvas;
    FormModel& f = s.form;
    // picture colours cannot be made again from the palette; a layout that keeps its colours
    // (a saved one drawn again) is drawn as it is
    if (!g.HasLexait || e.RedrawBusy || (f.checked(Ctl::SWPicture) && !g.KeepLayout) || g.RunActive)
        return;
    // Shared with RecolourWord, so neither starts while the other is at work; it has to be cleared
    // on the way out.
    e.RedrawBusy = true;
    const bool keep = KeepsWordColours(sender);
    if (!g.KeepLayout) {
        // Later tests override earlier ones: with both SWScheme and SWCustom checked, Panel5 gives
        // the background, and an EduColours redraw overrides them all.
        std::uint32_t back = std::uint32_t(f.value(Ctl::BackPanel));
        if (f.checked(Ctl::SWColorFX))
            back = std::uint32_t(f.value(Ctl::Panel11));
        if (f.checked(Ctl::SWVariations))
            back = std::uint32_t(f.value(Ctl::Panel12));
        if (f.checked(Ctl::SWScheme))
            back = std::uint32_t(f.value(Ctl::SchemePanel));
        if (f.checked(Ctl::SWCustom))
            back = std::uint32_t(f.value(Ctl::Panel5));
        if (sender == RedrawSender::EduColours)
            back = std::uint32_t(f.value(Ctl::BackEduPanel));
        c.BackColour = back & 0xFFFFFF;
        // Raised for the loop below, where it stops the words from getting new colours; it is
        // lowered again after the drawing.
        if (keep)
            g.KeepLayout = true;
    }
    // Needs the new BackColour, so it comes after the choice above and before the first word is
    // drawn.
    FillBack(s.canvas);
    std::vector<TPlaced>& words = s.placement.PlacedWords;
    // Entry 0 is not a word, so a vector of 6 entries holds at most 5 words; an empty vector gives
    // -1 and the loop doesn't run.
    const int count = std::min(g.PlacedCount, int(words.size()) - 1);
    std::optional<OpaquePaintTarget> target(std::in_place, c.ResultBitmap);
    for (int i = 1; i <= count; ++i) {
        TPlaced& w = words[size_t(i)];
        if (!g.KeepLayout && !s.colours.KeepCustomColors)
            w.Color = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, i);
        // Blend is worked out anew even when the word's own colour is kept.
        w.Blend = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, i);
        DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, c.ResultBitmap, i, ColourOf(w.Color));
    }
    // The paint target is ended before the bitmap is handed to the viewer.
    target.reset();
    f.setImage(Ctl::Viewer, c.ResultBitmap);
    if (keep)
        g.KeepLayout = false;
    e.RedrawBusy = false;
}

void ShowEditPanel(Session& s)
{
    EditState& e = s.edit;
    e.EditPanelShown = !e.EditPanelShown;
    for (Ctl c : {Ctl::EditImg, Ctl::EditLbl, Ctl::LblShape, Ctl::RedrawBtn, Ctl::EditPanel})
        s.form.setVisible(c, e.EditPanelShown);
}

// Undoes the view's shift and zoom, then divides by the cell size. With pos 260, origin 20, zoom
// 200 and cells of 4 pixels: 240 / 200 * 100 / 4 gives cell 30. A zoom of zero or less counts as
// 100, and a cell size below 1 as 1.
int WordNumberAt(const Session& s, QPointF pos, QPointF origin, double zoomPercent)
{
    const double cell = std::max(1, s.canvas.CellSize);
    const double zoom = zoomPercent > 0 ? zoomPercent : 100.0;
    const int cx = RoundHalfEven((pos.x() - origin.x()) / zoom * 100.0 / cell);
    const int cy = RoundHalfEven((pos.y() - origin.y()) / zoom * 100.0 / cell);
    return IndexAt(s.canvas.IndexMap, cx, cy);
}

QString ShowWordInfo(Session& s, QPointF pos, QPointF origin, double zoomPercent, bool factBoxShown)
{
    const int placed = s.gen.PlacedCount;
    const std::vector<TPlaced>& words = s.placement.PlacedWords;
    // With no words placed, the caption stays as it is and nothing is selected.
    if (placed <= 0 || words.size() <= 1)
        return s.form.text(Ctl::FactLbl);
    const int n = WordNumberAt(s, pos, origin, zoomPercent);
    // The 65535 of a free cell lies above the word count, so it ends in the dotted caption.
    const bool known = n <= placed && n < int(words.size());
    if (factBoxShown) {
        // Stored even when no word is there; EditImgMouseMove and RecolourWord refuse a number
        // outside the placed words.
        s.edit.SelectedWord = n;
        if (known) {
            s.form.setText(Ctl::EditLbl, words[size_t(n)].Tekst);
            s.form.setValue(Ctl::LblShape, int(words[size_t(n)].Color));
        }
    }
    const QString caption = !known ? QStringLiteral("   . . .    ")
                                   : QStringLiteral("  %1 pt: %2    ").arg(words[size_t(n)].FontSize).arg(words[size_t(n)].Tekst);
    s.form.setText(Ctl::FactLbl, caption);
    return caption;
}

// Past two thirds of the viewer the box flips to the other side of the mouse. In a viewer 900 wide
// with a box 200 wide, a mouse at 700 puts the left edge at 495, and one at 100 puts it at 112.
QPoint FactBoxPosition(QPoint mouse, QSize box, QSize viewer)
{
    const int top = mouse.y() > viewer.height() * 2 / 3 ? mouse.y() - box.height() - 5 : mouse.y() + 12;
    const int left = mouse.x() > viewer.width() * 2 / 3 ? mouse.x() - box.width() - 5 : mouse.x() + 12;
    return {left, top};
}

void EditImgMouseMove(Session& s, int x, bool ctrlAlone)
{
    const int selected = s.edit.SelectedWord;
    if (!ctrlAlone || selected <= 0 || selected > s.gen.PlacedCount)
        return;
    const QImage strip = s.form.image(Ctl::EditImg);
    if (strip.isNull() || x < 0 || x >= strip.width())
        return;
    // The colour is read from the strip's middle row, so only the horizontal position matters.
    RecolourWord(s, TOf(strip.pixel(x, strip.height() / 2)));
}

// Draws the selected word again over the viewer's current picture, leaving the other words
// untouched. Picture colours, a run in progress or a redraw under way rule it out.
void RecolourWord(Session& s, std::uint32_t colour)
{
    EditState& e = s.edit;
    const int n = e.SelectedWord;
    if (!s.gen.HasLexait || e.RedrawBusy || s.gen.RunActive || s.form.checked(Ctl::SWPicture) || n <= 0 || n > s.gen.PlacedCount
        || n >= int(s.placement.PlacedWords.size()))
        return;
    TPlaced& word = s.placement.PlacedWords[size_t(n)];
    // The same colour again would otherwise leave an undo step that changes nothing.
    if ((colour & 0xFFFFFF) == word.Color)
        return;
    e.RedrawBusy = true;
    // Ctrl+Z takes a recolouring back too; moving along the strip recolours the same word many
    // times, and one step takes it back to the colour it had before.
    const bool sameWord = !e.UndoSteps.empty() && e.UndoSteps.back().recolouredWord == n;
    if (!sameWord) {
        PushUndo(s, word.Tekst);
        e.UndoSteps.back().recolouredWord = n;
        e.UndoSteps.back().previousColour = word.Color;
    }
    QImage copy = ViewerPicture(s);
    // For bent text this call also writes the colour into the word's bent characters, which is why
    // ViewerUndo has to restore those too.
    DrawPlacedWord(PlacedWordsView{ReadRunControls(s.form), s.gen, s.canvas, s.form.items(Ctl::FontsCombo)}, s.placement, copy, n, ColourOf(colour));
    s.form.setImage(Ctl::Viewer, copy);
    word.Color = colour & 0xFFFFFF;
    e.RedrawBusy = false;
}

// Draws the text in black on white at its natural size and searches inward from each side for the
// first inked line.
QPoint InkOffsets(const QFont& font, bool vertical, const QString& text)
{
    const QSize size = TextSize(font, text).expandedTo(QSize(1, 1));
    QImage bitmap(size, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    DrawTextUpright(bitmap, font, Qt::black, text);
    const int W = bitmap.width();
    const int H = bitmap.height();
    const auto ink = [&](int x, int y) { return (bitmap.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
    // W and H stand for "not found yet" and keep each search running; real indices end at W - 1
    // and H - 1. Text without ink leaves all four at these values.
    int L = W, T = H, R = W, B = H;
    for (int x = 0; x < W && L == W; ++x)
        for (int y = 0; y < H; ++y)
            if (ink(x, y)) { L = x; break; }
    for (int y = 0; y < H && T == H; ++y)
        for (int x = 0; x < W; ++x)
            if (ink(x, y)) { T = y; break; }
    for (int x = W - 1; x >= 0 && R == W; --x)
        for (int y = 0; y < H; ++y)
            if (ink(x, y)) { R = x; break; }
    for (int y = H - 1; y >= 0 && B == H; --y)
        for (int x = 0; x < W; ++x)
            if (ink(x, y)) { B = y; break; }
    // L, T: the first inked column and row from the left and the top; R, B: the first from the
    // right and the bottom, as indices.
    if (vertical)
        return {B - T - H, L + W - R};
    return {L + W - R, T + H - B};
}

// Grows boxes from a grid of seed points, keeps the largest, picks the listed word whose
// proportions come closest to the marked area, and sets it in the largest font size that fits. All
// refusals come before the undo step, so a failed call leaves picture and words unchanged.
bool InsertWordInArea(Session& s, QRect selection)
{
    GenerationState& g = s.gen;
    if (g.RunActive)
        return false; // the picture is still being made
    const QImage picture = ViewerPicture(s);
    // A selection may be dragged in any direction or past the edge; what lies outside the picture
    // is cut off.
    const QRect sel = selection.normalized().intersected(picture.rect());
    const int w = sel.width();
    const int h = sel.height();
    if (w < 10 || h < 10) {
        s.host.showMessage(MessageKind::Information, s.mtext(Msg::TheAreaIsTooSmall) + QStringLiteral("     "));
        return false;
    }
    const int M = std::min(g.WordAmount, g.LastWordIndex + 1);
    if (!g.HasLexait || M < 1 || int(g.RankedWords.size()) <= 1)
        return false;
    const QImage area = picture.copy(sel).convertToFormat(QImage::Format_RGB32);
    const QRgb ground = qRgb(int(s.canvas.BackColour & 0xFF), int((s.canvas.BackColour >> 8) & 0xFF),
                             int((s.canvas.BackColour >> 16) & 0xFF));

    const int fontIndex = WordFontIndex(s.form.value(Ctl::FontsCombo), s.fonts, s.rng);
    const QString family = FontFamily(s.form.items(Ctl::FontsCombo), fontIndex);

    // The short side is split in 3 and the long side in proportion, but in at least 8. An area of
    // 300 by 100 gives a = 9 and b = 3, and so 8 * 2 = 16 seeds, none of them on the border.
    int a, b;
    if (w < h) {
        a = 3;
        b = RoundHalfEven(double(h) / w * 3);
        if (b <= 7)
            b = 8;
    } else {
        b = 3;
        a = RoundHalfEven(double(w) / h * 3);
        if (a <= 7)
            a = 8;
    }
    std::vector<Grown> seeds;
    for (int p = 1; p < a; ++p)
        for (int q = 1; q < b; ++q)
            seeds.push_back(GrowFromSeed(area, ground, RoundHalfEven(double(p) / a * w), RoundHalfEven(double(q) / b * h)));
    if (seeds.empty())
        return false;
    // Ascending and stable, so the last entry is the largest box and, among equals, the one from
    // the latest seed.
    std::stable_sort(seeds.begin(), seeds.end(), [](const Grown& x, const Grown& y) { return x.area() < y.area(); });
    const Grown R = seeds.back();
    const bool vertical = (R.right - R.left) < (R.bottom - R.top);
    const double target = vertical ? double(h) / w : double(w) / h;

    // One fixed size is enough here, since only the ratio of width to height is compared.
    const QFont areaFont = WordFont(family, 12, s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0);
    int best = 0;
    double bestDistance = 1e300;
    for (int r = 1; r <= M && r < int(g.RankedWords.size()); ++r) {
        const QSize box = TextSize(areaFont, g.RankedWords[size_t(r)]);
        if (box.height() <= 0)
            continue;
        const double distance = std::abs(double(box.width()) / box.height() - target);
        // The strict comparison lets the word ranked earlier win a tie; best stays 0 when no text
        // could be measured.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = r;
        }
    }
    if (best == 0)
        return false;
    const QString word = g.RankedWords[size_t(best)];
    // L is the room along the text and K the room across it, so a vertical word is measured as if
    // it lay flat.
    const int L = vertical ? R.bottom - R.top : R.right - R.left;
    const int K = vertical ? R.right - R.left : R.bottom - R.top;
    if (L < 11 || K < 11) {
        s.host.showMessage(MessageKind::Information, s.mtext(Msg::TheAreaIsTooSmall) + QStringLiteral("     "));
        return false;
    }
    // Stops at the first size that is too big or above StartFontSize, and the size before it is
    // used: if 15 is the first to fail, the word gets 14. Results below 4 are refused.
    int size = 3;
    for (;; ++size) {
        const QSize box = TextSize(WordFont(family, size, s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0), word);
        if (size > g.StartFontSize || box.width() > L || box.height() > K)
            break;
    }
    const int fontSize = size - 1;
    if (fontSize < 4)
        return false;

    // Must come before PlacedCount goes up, since the step records the count to return to.
    PushUndo(s, word);
    QImage copy = picture;
    const QFont font = WordFont(family, fontSize, s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0);
    const std::uint32_t colour = WordColour(WordColourSource{ReadRunControls(s.form), s.colours, s.form.image(Ctl::PaletteImg), s.canvas.BackColour, s.gen, s.rng}, 1 + s.random(M));
    const QPoint d = InkOffsets(font, vertical, word);
    // R is relative to the selection, so the selection's corner is added to get picture
    // coordinates.
    const int x = RoundHalfEven((R.left + R.right + d.x()) / 2.0) + sel.left();
    const int y = RoundHalfEven((R.top + R.bottom + d.y()) / 2.0) + sel.top();
    const int angle = vertical ? 90 : 0;
    // The drawing takes tenths of a degree, while the placed word stores whole degrees.
    DrawRotatedText(copy, font, ColourOf(colour), angle * 10, x, y, word);
    s.form.setImage(Ctl::Viewer, copy);

    ++g.PlacedCount;
    TPlaced t;
    t.X = x;
    t.Y = y;
    t.Color = colour;
    t.Tekst = word;
    t.FontID = fontIndex;
    t.FontSize = fontSize;
    t.Angle = float(angle);
    t.Frequency = best < int(g.RankedFreqs.size()) ? g.RankedFreqs[size_t(best)] : 0;
    // One past the last bent character, so this word owns none, and the word before it still ends
    // at BentCharCount when its range is read from the next word's Index.
    t.Index = s.placement.BentCharCount + 1;
    std::vector<TPlaced>& words = s.placement.PlacedWords;
    // Makes room for the new number without ever shrinking: with PlacedCount now 6 and 6 entries,
    // it becomes max(6, 5) + 1 = 7.
    words.resize(size_t(std::max<int>(g.PlacedCount, int(words.size()) - 1)) + 1);
    words[size_t(g.PlacedCount)] = t;

    // The new word in the index map, so the hover information finds it.
    CanvasState& c = s.canvas;
    // Rendering comes first: the cells and the bitmap size used below belong to the word rendered
    // last.
    RenderWord(ReadRunControls(s.form), s.gen, s.canvas, s.placement, word, angle, font, fontIndex, fontSize);
    BuildWordCells(s.canvas, s.placement);
    const int cs = std::max(1, c.CellSize);
    if (!c.IndexMap.isNull()) {
        // Capped at 65534 because 65535 marks a free cell.
        const quint16 code = quint16(std::clamp(g.PlacedCount, 0, 65534));
        for (const QPoint& wc : s.placement.WordCells) {
            // Puts the middle of the word's bitmap on the word's position, in cells: with x = 200,
            // cells of 4, a bitmap 40 wide and wc.x() = 3, the column is 50 + 3 - 5 = 48.
            const int mx = RoundHalfEven(double(x) / cs + wc.x() - double(c.WordBitmap.width()) / cs / 2);
            const int my = RoundHalfEven(double(y) / cs + wc.y() - double(c.WordBitmap.height()) / cs / 2);
            // A word near the edge can have cells beyond the map, and writing those would go
            // outside its memory.
            if (mx >= 0 && my >= 0 && mx < c.IndexMap.width() && my < c.IndexMap.height())
                reinterpret_cast<quint16*>(c.IndexMap.scanLine(my))[mx] = code;
        }
    }
    return true;
}

bool ViewerUndo(Session& s)
{
    EditState& e = s.edit;
    if (e.UndoSteps.empty() || s.gen.RunActive)
        return false;
    // A reference into the list, so the list must stay unchanged until the step has been fully
    // applied.
    const ViewerUndoStep& step = e.UndoSteps.back();
    if (s.form.checked(Ctl::SWConfirmUndo)) {
        const QString question = s.mtext(Msg::ThisActionWillDeleteThe) + QStringLiteral(": \"") + step.caption + QStringLiteral("\".     \n")
                                 + s.mtext(Msg::DoYouWantToContinue) + QStringLiteral("     ");
        // Answering No keeps the step, so it can still be undone later.
        if (!s.host.askYesNo(question))
            return false;
    }
    s.form.setImage(Ctl::Viewer, step.picture);
    if (step.recolouredWord > 0 && step.recolouredWord < int(s.placement.PlacedWords.size())) {
        // the word's colour, and that of its bent characters, as before
        PlacementState& pl = s.placement;
        const int n = step.recolouredWord;
        pl.PlacedWords[size_t(n)].Color = step.previousColour;
        // A word's bent characters run up to the next word's first: with Index 21 here and 27
        // next, they are 21 to 26. The last word's run to BentCharCount.
        const int last = n + 1 < int(pl.PlacedWords.size()) ? pl.PlacedWords[size_t(n + 1)].Index - 1 : pl.BentCharCount;
        for (int i = std::max(pl.PlacedWords[size_t(n)].Index, 1); i <= last && i < int(pl.BentChars.size()); ++i)
            pl.BentChars[size_t(i)].Color = step.previousColour;
    }
    s.gen.PlacedCount = std::max(0, step.placedCount);
    // One entry more than the count, for the unused entry 0. This drops an inserted word; after a
    // recolouring it must follow the colour restore, which reads the next word's entry.
    s.placement.PlacedWords.resize(size_t(s.gen.PlacedCount) + 1);
    // Older steps go as well, so a further undo returns false until another edit is made.
    e.UndoSteps.clear();
    return true;
}
