// The morph cycle: the order of the pairs, the frames of a cycle, the characters that appear or
// vanish, switching, the switch that ends the run, and texts that are hard to morph.
#include "MorphSupport.h"

#include "animation/AnimationPlayer.h"
#include "masks/MaskFiles.h"

#include <QPainter>

TEST(MorphCycle, PairOrderWithAndWithoutLooping)
{
    struct Case {
        int files;
        bool loop;
        std::vector<int> unchecked;
        QStringList pairs; // "12" for (1, 2); "-" for no pair
    };
    const Case cases[] = {
        {2, false, {}, {"12", "-", "12"}},
        {2, true, {}, {"12", "21", "12"}},
        {3, false, {}, {"12", "23", "-", "12"}},
        {3, true, {}, {"12", "23", "31", "12", "23"}},
        {3, false, {1}, {"13", "-"}},
        {4, true, {0, 2}, {"24", "42", "24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files << (c.loop ? " loop" : ""));
        MorphSession t;
        Session& s = t.s();
        for (int i = 1; i <= c.files; ++i)
            t.add(QString("%1.txt").arg(i), "text");
        for (int i : c.unchecked)
            SetMorphFileChecked(s, i, false);
        s.form.setChecked(Ctl::CBLoopPoems, c.loop);
        for (const QString& expected : c.pairs) {
            const bool pair = GetPoemIndex(s);
            QString got = "-";
            if (pair)
                got = QFileInfo(s.morph.MorphFromFile).baseName() + QFileInfo(s.morph.MorphToFile).baseName();
            EXPECT_EQ(got, expected);
        }
        EXPECT_TRUE(t.host.messages.isEmpty());
    }
}

TEST(MorphCycle, FewerThanTwoCheckedFilesAreRefused)
{
    MorphSession t;
    Session& s = t.s();
    t.add("a.txt", "one");
    t.add("b.txt", "two");
    SetMorphFileChecked(s, 1, false);
    s.form.setChecked(Ctl::SWMorph, true);
    RunControlHandler(s, Ctl::SWMorph);
    EXPECT_EQ(t.host.messages, QStringList{s.lang.message({Msg::ThereAreAtLeastTwo})});
    EXPECT_FALSE(s.form.checked(Ctl::SWMorph));
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready));
}

// Frames of a cycle: np = round(10 / speed x 100) per half, plus the fades and the stills.
TEST(MorphCycle, FramesOfACycle)
{
    struct Case {
        int speed;
        bool lead;
        bool still;
        int frames;
        long long ms;
    };
    const Case cases[] = {
        {10, false, false, 202, 2020},                   // np = 100: 101 frames a half
        {20, false, false, 102, 1020},                   // np = 50
        {10, true, false, 202 + 2 * 101, 4040},          // lead 1 s: 100 frames, b = 0..100
        {10, false, true, 202 + 2, 2020 + 2 * 3000},     // the text stands 3 s before and after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << c.lead << c.still);
        MorphSession t;
        Session& s = t.s();
        s.form.setValue(Ctl::ProSpeedBar, c.speed);
        s.form.setChecked(Ctl::CBMorphLead, c.lead);
        s.form.setValue(Ctl::MorphLeadSpin, 10);
        s.form.setChecked(Ctl::CBMorphStatic, c.still);
        s.form.setValue(Ctl::MorphStaticSpin, 3);
        t.add("a.txt", "first text");
        t.add("b.txt", "second");
        ASSERT_TRUE(InitializePoems(s));
        ASSERT_TRUE(StartMorphing(s));
        EXPECT_FALSE(StartMorphing(s)); // one cycle at a time
        long long ms = 0;
        EXPECT_EQ(t.runFrames(&ms), c.frames);
        EXPECT_EQ(ms, c.ms);
        FinishMorphCycle(s);
        EXPECT_FALSE(s.gen.RunActive);
    }
}

// Characters beyond the shorter text: they appear from the background at their final places,
// or fade into it where they stood.
TEST(MorphCycle, LongerAndShorterSecondText)
{
    for (bool longerSecond : {true, false}) {
        SCOPED_TRACE(longerSecond);
        MorphSession t;
        Session& s = t.s();
        s.canvas.BackColour = 0;
        s.form.setValue(Ctl::BackPanel, 0);
        s.form.setChecked(Ctl::RBProDyn4, true);
        s.form.setValue(Ctl::ProMorphShape, 0x00FFFF);
        t.add("a.txt", longerSecond ? "ab" : "abcd");
        t.add("b.txt", longerSecond ? "wxyz" : "wx");
        ASSERT_TRUE(InitializePoems(s));
        ASSERT_TRUE(StartMorphing(s));
        const MorphState& m = s.morph;
        ASSERT_EQ(m.MorphCharCount, 4);
        for (int i = 0; i < 4; ++i) {
            const TPlaced& w = m.PlacedWords[size_t(i)];
            const bool surplus = i >= 2;
            EXPECT_EQ(w.Color, surplus && longerSecond ? s.canvas.BackColour : 0x00FFFFu) << i;
            EXPECT_EQ(w.Blend, surplus && !longerSecond ? s.canvas.BackColour : 0x00FFFFu) << i;
            if (surplus && longerSecond) { // it waits at its place in the second text
                EXPECT_EQ(QPoint(w.X, w.Y), m.MorphPositions[1][size_t(i)]);
            }
            if (surplus && !longerSecond) { // it stays where it stood
                EXPECT_EQ(QPoint(w.P, w.Q), m.MorphPositions[0][size_t(i)]);
            }
        }
        t.runFrames();
        // at the end every character stands switched in the second text
        for (const TPlaced& w : m.PlacedWords) {
            EXPECT_EQ(w.Morph, 255);
            EXPECT_EQ(QPoint(w.X, w.Y), QPoint(w.P, w.Q));
        }
        FinishMorphCycle(s);
    }
}

// Switching: from SwapStart on, the characters switch in the random order and all have
// switched when the flight ends, whatever the range (an empty manual range included).
TEST(MorphCycle, CharactersSwitchWithinTheRange)
{
    for (int range : {50, 0}) {
        SCOPED_TRACE(range);
        MorphSession t;
        Session& s = t.s();
        s.form.setValue(Ctl::MorphPathCombo, 1); // linear
        s.form.setValue(Ctl::MorphSizeBar, 5);   // start points stay near the canvas
        s.form.setValue(Ctl::FontSizeBox, 0);    // and the text fits on it
        t.add("a.txt", Repeat("abcdefghij", 30));
        t.add("b.txt", Repeat("klmnopqrst", 30));
        ASSERT_TRUE(InitializePoems(s));
        s.morph.SwapStart = 25;
        s.morph.SwapEnd = 25 + range;
        ASSERT_TRUE(StartMorphing(s));
        const MorphState& m = s.morph;
        auto switched = [&] {
            return std::count_if(m.PlacedWords.begin(), m.PlacedWords.end(), [](const TPlaced& w) { return w.Morph != 0; });
        };
        for (int f = 0; f < 50; ++f)
            NextMorphFrame(s);
        EXPECT_EQ(switched(), 0); // 50 frames: exactly 25 % of 2 x 100
        NextMorphFrame(s);
        EXPECT_EQ(switched(), m.CharsPerFrame + 1);
        for (int f = 51; f < 202; ++f)
            NextMorphFrame(s);
        EXPECT_EQ(switched(), m.MorphCharCount);
        FinishMorphCycle(s);
    }
}

TEST(MorphCycle, SwitchingOffEndsTheRunAfterTheCurrentCycle)
{
    MorphSession t;
    Session& s = t.s();
    s.prefs.ImAnAdmin = true;
    s.form.setChecked(Ctl::CBLoopPoems, true);
    t.add("a.txt", "one");
    t.add("b.txt", "two");
    t.add("c.txt", "three");
    int cycles = 0;
    t.host.onProcessEvents = [&] {
        cycles = int(t.host.logLines.filter("Morphing cycle starting").size());
        if (cycles == 2) // switched off while the second cycle runs
            s.form.setChecked(Ctl::SWMorph, false);
    };
    s.form.setChecked(Ctl::SWMorph, true);
    ActivateMorphingFeature(s);
    EXPECT_EQ(t.host.logLines.filter("Morphing cycle completed").size(), 2);
    EXPECT_EQ(t.host.logLines.filter("File 1. ").size(), 2);
    EXPECT_TRUE(t.host.logLines.filter("File 2. ").last().endsWith("c.txt"));
    EXPECT_FALSE(s.form.checked(Ctl::SWMorph));
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready));
    EXPECT_FALSE(t.host.logLines.filter("swapL=25 swapR=75").isEmpty());
}

TEST(MorphCycle, TheWordCloudIsGivenBackUntouched)
{
    MorphSession t;
    Session& s = t.s();
    MakeLexait(t);
    const QImage picture = s.canvas.ResultBitmap.copy();
    const QImage index = s.canvas.IndexMap.copy();
    const int width = s.canvas.CanvasWidth;
    t.add("a.txt", "one");
    t.add("b.txt", "two");
    s.form.setChecked(Ctl::CBUseVidSize, true); // the morph takes another canvas
    s.form.setChecked(Ctl::SWMorph, true);
    ActivateMorphingFeature(s);
    EXPECT_GT(t.host.eventsProcessed, 200);
    EXPECT_EQ(s.canvas.ResultBitmap, picture);
    EXPECT_EQ(s.canvas.IndexMap, index);
    EXPECT_EQ(s.canvas.CanvasWidth, width);
}

// Texts that are hard to morph end with the program's message or a plain cycle; never a crash.
TEST(MorphCycle, BadInput)
{
    struct Case {
        const char* name;
        QString first;
        QString second;
        bool missingSecond;
        bool tinyMask;
        QStringList messages; // interaction keys joined
    };
    const QString big = Repeat(QString(100, 'x'), 50);
    const Case cases[] = {
        {"empty", "", "some text", false, false, {}},
        {"both empty", "", "\n\n", false, false, {}},
        {"one line", "a", "b", false, false, {}},
        {"10 and 5000", "0123456789", big, false, false, {}},
        {"only excluded", ",.;: !?", "-- ++ **", false, false, {}},
        {"missing file", "text", "", true, false, {"160"}},
        {"mask without white", "text", "more text", false, true, {"85", "86"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MorphSession t;
        Session& s = t.s();
        s.form.setChecked(Ctl::CBAutoFontSize, true);
        s.form.setValue(Ctl::ProSpeedBar, 20);
        if (c.tinyMask) {
            QImage mask(400, 300, QImage::Format_RGB32);
            mask.fill(Qt::black);
            QPainter(&mask).fillRect(10, 10, 3, 3, Qt::white);
            const QString file = t.dir.path() + "/tiny.png";
            ASSERT_TRUE(mask.save(file));
            ASSERT_TRUE(LoadMaskFromFile(s, file));
        }
        t.add("a.txt", c.first);
        if (c.missingSecond)
            AddMorphFile(s, t.dir.path() + "/gone.txt");
        else
            t.add("b.txt", c.second);
        s.form.setChecked(Ctl::SWMorph, true);
        ActivateMorphingFeature(s);
        QStringList expected;
        if (c.messages == QStringList{"160"})
            expected << s.mtext(Msg::WarningTheSelectedFileDoesn) + "\n" + t.dir.path() + "/gone.txt";
        else if (!c.messages.isEmpty())
            expected << s.lang.message({Msg::ThereIsNotEnoughWhite, Msg::PleaseSelectADifferentMask});
        EXPECT_EQ(t.host.messages, expected);
        EXPECT_FALSE(s.form.checked(Ctl::SWMorph));
        EXPECT_FALSE(s.gen.RunActive);
        EXPECT_FALSE(s.morph.CycleActive);
        EXPECT_EQ(s.form.text(Ctl::StatusPanel), s.mtext(Msg::Ready));
    }
}
