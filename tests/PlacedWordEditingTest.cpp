// Editing a finished Lexait: redraw, the word under the mouse, recolouring, inserting a word
// into a marked area, and the viewer's undo.
#include "TestSupport.h"

#include "colours/ColourSets.h"
#include "engine/ColourRedraw.h"
#include "engine/PlacedWordEditing.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "engine/Placement.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

std::vector<std::uint32_t> WordColours(const Session& s)
{
    std::vector<std::uint32_t> colours;
    for (int i = 1; i <= s.gen.PlacedCount; ++i)
        colours.push_back(s.placement.PlacedWords[size_t(i)].Color);
    return colours;
}

// The view position of a picture point (origin 0, zoom 100).
QPointF At(int x, int y) { return {double(x), double(y)}; }

} // namespace

TEST(PlacedWordEditing, RedrawKeepsColoursForANewBackgroundAndRecoloursForANewSource)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t, {{Ctl::BackPanel, 0}});
    const std::vector<std::uint32_t> before = WordColours(s);
    const QImage first = s.form.image(Ctl::Viewer);

    // A chosen background: same word colours, new ground.
    t.host.colours.push_back(QColor(10, 20, 200));
    ShowColourChange(s, SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::Chosen));
    EXPECT_EQ(WordColours(s), before);
    EXPECT_EQ(s.canvas.BackColour, 0xC8140Au);
    EXPECT_EQ(s.form.image(Ctl::Viewer).pixelColor(0, 0), QColor(10, 20, 200));
    EXPECT_FALSE(s.gen.KeepLayout);

    // The redraw button keeps the colours as well.
    RedrawLexait(s, RedrawSender::RedrawBtn);
    EXPECT_EQ(WordColours(s), before);

    // Another colour source: new colours for the words.
    s.form.setChecked(Ctl::SWScheme, true);
    s.form.setValue(Ctl::ColorSchemeCombo, 2);
    RunControlHandler(s, Ctl::SWScheme);
    EXPECT_NE(WordColours(s), before);

    // The redraw draws every word again where it was: the word's pixels carry its colour.
    const TPlaced& w = s.placement.PlacedWords[1];
    const QImage redrawn = s.form.image(Ctl::Viewer);
    ASSERT_EQ(redrawn.size(), first.size());
    bool found = false;
    for (int dy = -3; dy <= 3 && !found; ++dy)
        for (int dx = -30; dx <= 30 && !found; ++dx)
            found = (redrawn.pixel(w.X + dx, w.Y + dy) & 0xFFFFFF) == ((ColourOf(w.Color).rgb()) & 0xFFFFFF);
    EXPECT_TRUE(found);
}

// A colour routine changes the sets and their previews and says which redraws the picture needs,
// in order; the picture changes only when the handler shows the change.
TEST(PlacedWordEditing, ColourRoutinesAskForRedrawsAndTheHandlerDraws)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t, {{Ctl::BackPanel, 0}});
    using R = ColourChange::Redraw;
    const auto only = [&](Ctl source) {
        for (Ctl c : {Ctl::SWDefault, Ctl::SWVariations, Ctl::SWScheme, Ctl::SWCustom, Ctl::SWColorFX})
            s.form.setChecked(c, c == source);
    };
    struct Case {
        const char* what;
        std::function<ColourChange()> make;
        std::vector<R> redraws;
    };
    const Case cases[] = {
        {"variations on", [&] { only(Ctl::SWVariations); return DefineColors(ColourPanelOf(s)); }, {R{}}},
        {"variations off", [&] { only(Ctl::SWScheme); return DefineColors(ColourPanelOf(s)); }, {}},
        {"scheme switched on", [&] { only(Ctl::SWScheme); return SelectColorSet(ColourPanelOf(s), Ctl::SWScheme); }, {R{}, R{}}},
        {"fade of the effect", [&] { only(Ctl::SWColorFX); return SetFXFade(ColourPanelOf(s)); }, {R{}}},
        {"white background", [&] { return SetBackColour(ColourPanelOf(s), s.host, BackPanelChoice::White); },
         {R{RedrawSender::WhitePanel, false}}},
        {"one custom colour", [&] {
             only(Ctl::SWCustom);
             t.host.colours = {QColor(1, 2, 3)};
             s.placement.PlacedWords[1].Color = s.colours.CustomColors[2]; // the colour the click changes
             return ModifyColors(ColourPanelOf(s), s.host, s.placement, 100);
         }, {R{RedrawSender::Other, true}}},
    };
    for (const Case& c : cases) {
        const QImage shown = s.form.image(Ctl::Viewer);
        const ColourChange change = c.make();
        EXPECT_EQ(change.redraws, c.redraws) << c.what;
        EXPECT_EQ(s.form.image(Ctl::Viewer), shown) << c.what; // the routine itself draws nothing
    }
    EXPECT_EQ(s.canvas.BackColour, 0xFFFFFFu);

    // The handler draws: the words recoloured with the custom colour keep it.
    const std::uint32_t chosen = RgbToTColor(1, 2, 3);
    const std::vector<std::uint32_t> before = WordColours(s);
    const QImage shown = s.form.image(Ctl::Viewer);
    ShowColourChange(s, ColourChange{{R{RedrawSender::Other, true}}, {}, false});
    EXPECT_EQ(WordColours(s), before);
    EXPECT_FALSE(s.colours.KeepCustomColors);
    EXPECT_NE(s.form.image(Ctl::Viewer), shown);
    EXPECT_EQ(before[0], chosen);
}

TEST(PlacedWordEditing, RedrawGuards)
{
    TestSession t;
    Session& s = t.s();
    RedrawLexait(s); // no Lexait yet: nothing happens
    EXPECT_TRUE(s.form.image(Ctl::Viewer).isNull());
    MakeLexait(t);
    const QImage shown = s.form.image(Ctl::Viewer);
    s.form.setChecked(Ctl::SWPicture, true);
    s.form.setValue(Ctl::BackPanel, 0x123456);
    RedrawLexait(s);
    EXPECT_EQ(s.form.image(Ctl::Viewer), shown); // a picture-coloured result is not redrawn
}

TEST(PlacedWordEditing, WordInfoUnderTheMouse)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const TPlaced& w = s.placement.PlacedWords[1];
    // a point of the word's ink near its centre (a letter may have a hole right at the centre)
    const int cs = std::max(1, s.canvas.CellSize);
    QPoint hit(-1, -1);
    for (int r = 0; r <= 30 && hit.x() < 0; ++r)
        for (int dy = -r; dy <= r && hit.x() < 0; ++dy)
            for (int dx = -r; dx <= r && hit.x() < 0; ++dx)
                if (IndexAt(s.canvas.IndexMap, RoundHalfEven(double(w.X + dx) / cs), RoundHalfEven(double(w.Y + dy) / cs)) == 1)
                    hit = {w.X + dx, w.Y + dy};
    ASSERT_GE(hit.x(), 0);
    const QString over = ShowWordInfo(s, At(hit.x(), hit.y()), {0, 0}, 100.0, false);
    EXPECT_EQ(over, QStringLiteral("  %1 pt: %2    ").arg(w.FontSize).arg(w.Tekst));
    EXPECT_EQ(s.form.text(Ctl::FactLbl), over);
    EXPECT_EQ(s.edit.SelectedWord, 0); // without the box nothing is selected

    // A free corner reads ". . ."; the same point at 200 % is twice as far out.
    EXPECT_EQ(ShowWordInfo(s, At(1, 1), {0, 0}, 100.0, true), QStringLiteral("   . . .    "));
    EXPECT_EQ(WordNumberAt(s, At(2 * hit.x() + 40, 2 * hit.y() + 40), {40, 40}, 200.0), WordNumberAt(s, At(hit.x(), hit.y()), {0, 0}, 100.0));

    ShowWordInfo(s, At(hit.x(), hit.y()), {0, 0}, 100.0, true);
    EXPECT_EQ(s.edit.SelectedWord, 1);
    EXPECT_EQ(s.form.text(Ctl::EditLbl), w.Tekst);
    EXPECT_EQ(std::uint32_t(s.form.value(Ctl::LblShape)), w.Color);

    EXPECT_EQ(FactBoxPosition({100, 100}, {80, 20}, {600, 300}), QPoint(112, 112));
    EXPECT_EQ(FactBoxPosition({500, 250}, {80, 20}, {600, 300}), QPoint(415, 225));
}

TEST(PlacedWordEditing, RecolourOneWordFromTheStrip)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const TPlaced& w = s.placement.PlacedWords[1];
    const std::uint32_t old = w.Color;
    QImage strip(40, 10, QImage::Format_RGB32);
    strip.fill(QColor(0, 255, 0));
    s.form.setImage(Ctl::EditImg, strip);
    EditImgMouseMove(s, 5, true); // nothing selected yet
    EXPECT_EQ(w.Color, old);
    s.edit.SelectedWord = 1;
    EditImgMouseMove(s, 5, false); // Ctrl is needed
    EXPECT_EQ(w.Color, old);
    EditImgMouseMove(s, 5, true);
    EXPECT_EQ(w.Color, 0x00FF00u);
    const QImage shown = s.form.image(Ctl::Viewer);
    int green = 0;
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -60; dx <= 60; ++dx)
            if (QRect(QPoint(0, 0), shown.size()).contains(w.X + dx, w.Y + dy) && shown.pixel(w.X + dx, w.Y + dy) == qRgb(0, 255, 0))
                ++green;
    EXPECT_GT(green, 20);
    EXPECT_NE(s.canvas.ResultBitmap, shown); // the result keeps the old colour until a redraw
}

TEST(PlacedWordEditing, InsertionIntoAnAreaAndItsUndo)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t, {{Ctl::BackPanel, 0xFFFFFF}});
    // Clear a band of the picture so there is room, then insert into it.
    QImage picture = s.form.image(Ctl::Viewer).convertToFormat(QImage::Format_ARGB32);
    const QRect band(20, 20, 400, 50);
    {
        QPainter p(&picture);
        p.fillRect(band, ColourOf(s.canvas.BackColour));
    }
    s.form.setImage(Ctl::Viewer, picture);
    const int placed = s.gen.PlacedCount;

    // Too small, or at nothing: the message, nothing changes.
    EXPECT_FALSE(InsertWordInArea(s, QRect(30, 30, 100, 9)));
    EXPECT_EQ(t.host.messages.last(), s.mtext(Msg::TheAreaIsTooSmall) + QStringLiteral("     "));
    EXPECT_EQ(s.gen.PlacedCount, placed);
    EXPECT_FALSE(InsertWordInArea(s, QRect(picture.width() - 5, 30, 100, 100))); // cut by the edge to 5 wide

    s.gen.RunActive = true; // the picture is still being made: no editing
    EXPECT_FALSE(InsertWordInArea(s, band));
    s.gen.RunActive = false;
    ASSERT_TRUE(InsertWordInArea(s, band));
    EXPECT_EQ(s.gen.PlacedCount, placed + 1);
    const TPlaced& w = s.placement.PlacedWords[size_t(placed + 1)];
    EXPECT_FLOAT_EQ(w.Angle, 0.0f); // a wide area takes a horizontal word
    EXPECT_TRUE(band.contains(w.X, w.Y));
    EXPECT_GE(w.FontSize, 4);
    EXPECT_NE(s.form.image(Ctl::Viewer), picture);
    // The index map knows the new word around its spot, so the hover information finds it.
    const int cs = std::max(1, s.canvas.CellSize);
    QPoint hit(-1, -1);
    for (int y = w.Y - 20; y <= w.Y + 20 && hit.x() < 0; ++y)
        for (int x = w.X - 60; x <= w.X + 60; ++x)
            if (IndexAt(s.canvas.IndexMap, RoundHalfEven(double(x) / cs), RoundHalfEven(double(y) / cs)) == placed + 1) {
                hit = {x, y};
                break;
            }
    ASSERT_GE(hit.x(), 0);
    EXPECT_EQ(ShowWordInfo(s, At(hit.x(), hit.y()), {0, 0}, 100.0, false),
              QStringLiteral("  %1 pt: %2    ").arg(w.FontSize).arg(w.Tekst));

    // Undo, with the confirmation preference: No keeps it, Yes takes it back.
    s.form.setChecked(Ctl::SWConfirmUndo, true);
    t.host.answers = {false};
    EXPECT_FALSE(ViewerUndo(s));
    EXPECT_EQ(s.gen.PlacedCount, placed + 1);
    EXPECT_EQ(t.host.questions.last(), QStringLiteral("This action will delete the last added word: \"%1\".     \nDo you want to continue?     ").arg(w.Tekst));
    s.gen.RunActive = true;
    EXPECT_FALSE(ViewerUndo(s));
    s.gen.RunActive = false;
    t.host.answers = {true};
    EXPECT_TRUE(ViewerUndo(s));
    EXPECT_EQ(s.gen.PlacedCount, placed);
    EXPECT_EQ(s.form.image(Ctl::Viewer), picture);
    EXPECT_FALSE(ViewerUndo(s)); // nothing left to undo: the count stays
    EXPECT_EQ(s.gen.PlacedCount, placed);
}

TEST(PlacedWordEditing, InkOffsetsOfAWord)
{
    const QFont font = WordFont(QStringLiteral("DejaVu Sans"), 30, false, false);
    const QSize box = TextSize(font, QStringLiteral("Hg"));
    const QPoint h = InkOffsets(font, false, QStringLiteral("Hg"));
    const QPoint v = InkOffsets(font, true, QStringLiteral("Hg"));
    // Horizontal: L + W - R and T + H - B with R, B the indices of the last inked column and row.
    EXPECT_GT(h.x(), 0);
    EXPECT_LT(h.x(), box.width() / 2);
    EXPECT_GT(h.y(), 0);
    EXPECT_EQ(v.y(), h.x());
    EXPECT_EQ(v.x(), -h.y());
}

TEST(PlacedWordEditing, UndoTakesARecolouringBack)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const std::uint32_t old = s.placement.PlacedWords[2].Color;
    const QImage before = s.form.image(Ctl::Viewer);
    QImage strip(30, 10, QImage::Format_RGB32);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            strip.setPixel(x, y, x < 10 ? qRgb(255, 0, 0) : x < 20 ? qRgb(0, 0, 255) : qRgb(255, 255, 255));
    s.form.setImage(Ctl::EditImg, strip);
    s.edit.SelectedWord = 2;
    // the pointer runs along the strip: three colours, one step back
    for (int x : {5, 15, 25})
        EditImgMouseMove(s, x, true);
    EXPECT_EQ(s.placement.PlacedWords[2].Color, 0xFFFFFFu);
    ASSERT_TRUE(ViewerUndo(s));
    EXPECT_EQ(s.placement.PlacedWords[2].Color, old);
    EXPECT_EQ(s.form.image(Ctl::Viewer), before);
    EXPECT_FALSE(ViewerUndo(s));
}
