// The growing word cloud: limits, the timer and fly-in, the automatic mode's queue, typed
// words, words that fit nowhere, and the grown cloud as a real Lexait.
#include "TestSupport.h"

#include "interactive/AutoPlacement.h"
#include "interactive/WordGrowth.h"

#include <gtest/gtest.h>

namespace {

// The test Lexait's words fill the queue; words are placed without flying in.
void PrepareQueue(TestSession& t)
{
    // The Lexait has to come first because its words are what the queue is filled from;
    // ResetProViewerData then empties the picture, so a test starts with a full queue and no
    // placed words.
    MakeLexait(t);
    Session& s = t.s();
    s.interactive.SkipFlyIn = true;
    ResetProViewerData(s);
    // A fatal gtest assertion returns from the function it stands in, so this helper has to return
    // void. Row 0 of the grid is not a word, so more than five rows means at least five words.
    ASSERT_GT(s.form.ProPreGrid.rows(), 5);
}

} // namespace

TEST(Interactive, LimitsAndTheirLabels)
{
    TestSession t;
    Session& s = t.s();
    s.form.setValue(Ctl::MaxPlacedBar, 10);
    s.form.setValue(Ctl::MaxMissedBar, 2);
    s.gen.PlacedCount = 9;
    EXPECT_TRUE(CheckForPlacement(s));
    s.gen.PlacedCount = 10;
    EXPECT_FALSE(CheckForPlacement(s));
    s.form.setValue(Ctl::MaxPlacedBar, 250); // at its maximum: no limit
    s.gen.PlacedCount = 1000;
    EXPECT_TRUE(CheckForPlacement(s));
    s.interactive.MissedCount = 2;
    EXPECT_FALSE(CheckForPlacement(s));
    s.form.setValue(Ctl::MaxMissedBar, 100);
    EXPECT_TRUE(CheckForPlacement(s));
    ProSettingChange(s);
    EXPECT_EQ(s.form.text(Ctl::Label41), s.mtext(Msg::PlacedWords_145) + ": 1000/-");
    s.form.setValue(Ctl::MaxPlacedBar, 150);
    s.form.setValue(Ctl::ProFreqBar, 30);
    ProSettingChange(s);
    EXPECT_EQ(s.form.text(Ctl::Label41), s.mtext(Msg::PlacedWords_145) + ": 1000/150");
    EXPECT_EQ(s.form.text(Ctl::Label46), s.mtext(Msg::AdditionFreq) + ": 30/min");

    EXPECT_EQ(AutoLargeSize(10, 3), 30);  // 3.6667 - 0.6667 = 3 times
    EXPECT_EQ(AutoLargeSize(10, 12), 10); // twelve letters keep their size
    EXPECT_EQ(AutoLargeSize(10, 7), 21);
}

TEST(Interactive, TheQueueFeedsTheTimerAndStartsAgainAtTheTop)
{
    TestSession t;
    Session& s = t.s();
    PrepareQueue(t);
    const int rows = s.form.ProPreGrid.rows() - 1;
    s.form.setValue(Ctl::ProFreqBar, 30);
    s.form.setChecked(Ctl::SWAutoPlace, true);
    RunControlHandler(s, Ctl::SWAutoPlace);
    EXPECT_TRUE(s.interactive.AnimTimer.isActive());
    // The bar holds words per minute, so 30 gives 60000 / 30 = 2000 ms between words.
    EXPECT_EQ(s.interactive.AnimTimer.interval(), 2000);
    // From here the test's own calls stand in for the ticks, and no timeout can add a word in
    // between.
    s.interactive.AnimTimer.stop();

    std::vector<QString> taken;
    // Of these rows + 3 ticks at least rows + 1 must place a word: every queued word once and the
    // first one again. That leaves two ticks that may place nothing, one of them for the empty
    // row.
    for (int tick = 0; tick < rows + 3; ++tick) {
        const int before = s.gen.PlacedCount;
        AddNewWordToMosaic(s);
        // Without this check a tick that places nothing would record the previous word a second
        // time.
        if (s.gen.PlacedCount > before)
            taken.push_back(s.placement.PlacedWords.back().Tekst);
    }
    ASSERT_GE(int(taken.size()), rows + 1);
    EXPECT_EQ(taken[0], s.form.ProPreGrid.cell(1, 1));
    EXPECT_EQ(taken[size_t(rows)], taken[0]); // after the last word (and one empty row) the top again
    EXPECT_EQ(s.form.ProPreGrid.cell(1, 3), "1");
    EXPECT_FALSE(s.form.ProPreGrid.cell(1, 2).isEmpty());
    EXPECT_TRUE(s.gen.HasLexait);
    // PlacedWords has one entry more than the count; placed words start at index 1.
    EXPECT_EQ(int(s.placement.PlacedWords.size()) - 1, s.gen.PlacedCount);

    // the limit of placed words ends the automatic mode
    s.form.setValue(Ctl::MaxPlacedBar, 10);
    // Setting the count to the limit makes the next tick meet it, however many words the loop
    // placed.
    s.gen.PlacedCount = 10;
    s.form.setChecked(Ctl::SWAutoPlace, true);
    AddNewWordToMosaic(s);
    EXPECT_FALSE(s.form.checked(Ctl::SWAutoPlace));
}

TEST(Interactive, AnEmptyQueueCannotBeSwitchedOn)
{
    TestSession t;
    Session& s = t.s();
    s.form.setChecked(Ctl::SWAutoPlace, true);
    RunControlHandler(s, Ctl::SWAutoPlace);
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_EQ(t.host.messages[0], s.lang.message({Msg::ThereAreNoWordsIn}));
    EXPECT_FALSE(s.form.checked(Ctl::SWAutoPlace));
}

TEST(Interactive, TypedWordsFlyInAndStay)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // typed words join the cloud that is there
    s.interactive.SkipFlyIn = true;
    AddSingleWord(s, "lantern");
    EXPECT_EQ(s.gen.PlacedCount, 11);
    s.interactive.SkipFlyIn = false;
    ResetProViewerData(s); // an empty picture
    s.interactive.TypedCount = 0;
    s.form.setValue(Ctl::ProSpeedBar, 10);
    int frames = 0;
    QObject::connect(&s.form, &FormModel::changed, [&](int id) { frames += Ctl(id) == Ctl::AnimView32; });
    s.form.setText(Ctl::ProWordEdit, "lighthouse");
    AddSingleWord(s, s.form.text(Ctl::ProWordEdit));
    ASSERT_EQ(s.gen.PlacedCount, 1);
    EXPECT_EQ(FlyInFrames(s.form.value(Ctl::ProSpeedBar), s.anim.FrameRate), 100);
    EXPECT_GE(frames, 100);
    EXPECT_TRUE(s.form.text(Ctl::ProWordEdit).isEmpty());
    EXPECT_EQ(s.form.ProAddGrid.row(1).mid(0, 2), QStringList({"1", "lighthouse"}));
    const TPlaced& w = s.placement.PlacedWords[1];
    EXPECT_EQ(w.Tekst, "lighthouse");
    // the last frame is the word at its place: the picture now shows it there
    const QImage picture = s.canvas.ResultBitmap;
    bool inkNearPlace = false;
    for (int dy = -3; dy <= 3 && !inkNearPlace; ++dy)
        for (int dx = -w.Width / 2; dx <= w.Width / 2 && !inkNearPlace; ++dx) {
            const QPoint p(w.X + dx, w.Y + dy);
            inkNearPlace = picture.rect().contains(p) && picture.pixel(p) != picture.pixel(0, 0);
        }
    EXPECT_TRUE(inkNearPlace || w.Angle != 0);

    // too short: ignored
    s.form.setValue(Ctl::WordCutBar, 3);
    AddSingleWord(s, "ab");
    EXPECT_EQ(s.gen.PlacedCount, 1);
    EXPECT_EQ(s.form.text(Ctl::DataPanel), s.mtext(Msg::PlacedWords) + ": 1");
}

TEST(Interactive, ANewRunAfterAGrownWordShowsItsOwnPicture)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    ResetProViewerData(s); // an empty picture
    s.interactive.TypedCount = 0;
    s.form.setValue(Ctl::ProSpeedBar, 100);
    AddSingleWord(s, "lighthouse");
    ASSERT_EQ(s.gen.PlacedCount, 1);
    ASSERT_TRUE(s.form.visible(Ctl::AnimView32));
    // QImage shares its data until a copy is written to, so this one keeps the grown word's pixels
    // when the session draws again.
    const QImage grown = s.form.image(Ctl::Viewer);
    const auto ink = [](const QImage& picture) {
        qint64 n = 0;
        const QRgb ground = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                n += picture.pixel(x, y) != ground;
        return n;
    };
    // A fixed seed makes the run repeatable, which the word count and the ink comparison below
    // rely on.
    s.seed(2024);
    StartLexait(s);
    ASSERT_GE(s.gen.PlacedCount, 5);
    // the viewer shows it again, not the animation view that showed the grown word
    EXPECT_TRUE(s.form.visible(Ctl::Viewer));
    EXPECT_FALSE(s.form.visible(Ctl::AnimView32));
    const QImage shown = s.form.image(Ctl::Viewer);
    EXPECT_EQ(shown, s.canvas.ResultBitmap);
    EXPECT_NE(shown.cacheKey(), grown.cacheKey());
    EXPECT_GT(ink(shown), 4 * ink(grown));
}

TEST(Interactive, AWordThatFitsNowhereTriesFifteenSizesInTwoOrientations)
{
    TestSession t;
    Session& s = t.s();
    PrepareQueue(t);
    s.form.setValue(Ctl::OptimCombo, 1);
    const QString huge = QString("W").repeated(2000);
    EXPECT_FALSE(PlaceTheWord(s, huge, false));
    EXPECT_EQ(s.interactive.MissedCount, 1);
    // Fifteen sizes times two orientations. The counter covers one call only: the second call
    // below gives 15, not 45.
    EXPECT_EQ(s.interactive.LastSearches, 30);
    s.form.setValue(Ctl::OptimCombo, 0); // "None": no second orientation
    EXPECT_FALSE(PlaceTheWord(s, huge, false));
    EXPECT_EQ(s.interactive.LastSearches, 15);
    EXPECT_FALSE(s.gen.RunActive);
}

TEST(Interactive, ResetAsksWhenTheQueueHasWords)
{
    TestSession t;
    Session& s = t.s();
    PrepareQueue(t);
    AddNewWordToMosaic(s);
    ASSERT_EQ(s.gen.PlacedCount, 1);
    t.host.answers = {false};
    ResetProViewer(s);
    EXPECT_EQ(t.host.questions.size(), 1);
    EXPECT_EQ(s.gen.PlacedCount, 1);
    EXPECT_EQ(s.form.text(Ctl::ProResetBtn), s.itext(Ui::Reset));
    t.host.answers = {true};
    ResetProViewer(s);
    EXPECT_EQ(s.gen.PlacedCount, 0);
    EXPECT_EQ(s.interactive.QueuePosition, 0);
}

// The labels follow the counts whoever changes them, and an Add that the limits refuse says why
// (a normal run may have placed more words than the limit of placed words).
TEST(Interactive, LimitLabelsFollowTheCountsAndARefusedAddSaysWhy)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    const int limit = s.form.minimum(Ctl::MaxPlacedBar);
    s.form.setValue(Ctl::MaxPlacedBar, limit);
    const int placed = s.gen.PlacedCount;
    ASSERT_GE(placed, limit);
    AddSingleWord(s, "lighthouse");
    EXPECT_EQ(s.gen.PlacedCount, placed);
    EXPECT_EQ(t.host.messages, QStringList({s.lang.message({Msg::NoWordIsAddedThe})}));
    EXPECT_EQ(s.form.text(Ctl::Label41), s.mtext(Msg::PlacedWords_145) + QString(": %1/%2").arg(placed).arg(limit));

    s.form.setValue(Ctl::MaxPlacedBar, s.form.maximum(Ctl::MaxPlacedBar));
    ProSettingChange(s);
    EXPECT_EQ(s.form.text(Ctl::Label41), s.mtext(Msg::PlacedWords_145) + QString(": %1/-").arg(placed));
    ResetProViewerData(s);
    EXPECT_EQ(s.form.text(Ctl::Label41), s.mtext(Msg::PlacedWords_145) + ": 0/-");
    EXPECT_EQ(s.form.text(Ctl::Label48).section(':', 1).trimmed().section('/', 0, 0), "0");
}

// The fly-in keeps its clock: a frame waits only for what is left of its time.
TEST(Interactive, FlyInFramesWaitOnlyForTheRestOfTheirTime)
{
    struct Case { qint64 elapsed; int frame; double frameMs; int wait; };
    const Case cases[] = {
        {0, 1, 10.0, 10},    // on time
        {4, 1, 10.0, 6},     // drawing took 4 ms
        {995, 100, 10.0, 5}, // the last frame of one second
        {1200, 100, 10.0, 0}, // late: no wait at all
        {50, 3, 1000.0 / 30, 50}, // 30 frames a second: frame 3 at 100 ms
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlyInFrameWait(c.elapsed, c.frame, c.frameMs), c.wait) << c.elapsed << " " << c.frame;
}
