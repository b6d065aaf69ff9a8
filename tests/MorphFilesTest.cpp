// The list of morph texts: start-up from the settings, opening, showing, saving, the summary;
// and the stamped characters against characters drawn one by one.
#include "MorphSupport.h"

#include "files/Settings.h"

#include <QRegularExpression>

// Runs the list of morph texts against a session with a scripted host: the tests queue file
// choices and yes/no answers in it, call the morph functions directly, then read the form, the
// morph state, the log and the files on disk. Most state is set before the call under test, as
// settings, form values or files. The last part plays one cycle twice, once with PlainDrawing set,
// and compares the two frames pixel by pixel.
TEST(MorphFiles, TheListStartsFromTheSettingsAndShowsItsFirstText)
{
    MorphSession t;
    Session& s = t.s();
    const QString a = t.writeText("a.txt", "Roses, red!\nviolets blue\n");
    const QString b = t.writeText("b.txt", "two");
    s.settings.setValue("Files", "MorphFile1", a);
    // This file is never written, so its entry is dropped and the list closes up: b, stored as the
    // third entry, is read below as index 1.
    s.settings.setValue("Files", "MorphFile2", t.dir.path() + "/gone.txt");
    s.settings.setValue("Files", "MorphFile3", b);
    RestoreMorphFiles(s);
    FillMorphList(s);
    EXPECT_EQ(s.morph.Files, QStringList({a, b}));
    EXPECT_EQ(s.morph.Checked, std::vector<bool>({true, true}));
    EXPECT_EQ(s.form.items(Ctl::MorphListBox), QStringList({a, b}));
    EXPECT_EQ(s.form.value(Ctl::MorphListBox), 0);
    EXPECT_EQ(s.form.text(Ctl::RichMorph), "Roses, red!\nviolets blue");
    EXPECT_EQ(s.morph.ListHint, a);
    // 23 characters, of which the comma, the "!" and two spaces are left out
    EXPECT_EQ(s.form.text(Ctl::Summary), s.mtext(Msg::Summary) + ":\n- 2 " + s.mtext(Msg::Lines) + "\n- 23 " + s.mtext(Msg::Characters) + "\n- 4 "
                                             + s.mtext(Msg::NonAlphabetCharacters));
    ReadMorphFile(s, 1);
    EXPECT_EQ(s.form.text(Ctl::RichMorph), "two");
    EXPECT_EQ(s.morph.ListHint, b);
    // Index 0 is read next so that the hint moves to a; the failed read of b then shows as a hint
    // that stays at a.
    QFile::remove(b);
    ReadMorphFile(s, 0);
    ReadMorphFile(s, 1); // gone: the text stays as it was
    EXPECT_EQ(s.morph.ListHint, a);
}

TEST(MorphFiles, OpeningLogsTheFileWithTheDiagnosticSetting)
{
    MorphSession t;
    Session& s = t.s();
    s.prefs.ImAnAdmin = true;
    const QString a = t.writeText("a.txt", "hello");
    t.host.files.push_back(a);
    OpenNewMorphFile(s);
    t.host.files.push_back(QString()); // cancelled
    OpenNewMorphFile(s);
    EXPECT_EQ(s.morph.Files, QStringList{a});
    // Two openings, one of them cancelled, may leave one log line. This is an ASSERT because
    // first() below needs a non-empty list.
    ASSERT_EQ(t.host.logLines.filter("Morph file").size(), 1);
    EXPECT_TRUE(t.host.logLines.filter("Morph file").first().contains(QRegularExpression(
        "\\d\\d:\\d\\d:\\d\\d Morph file \\(\"" + QRegularExpression::escape(a) + "\"\\) opened")));
}

TEST(MorphFiles, SavingAsksFirst)
{
    MorphSession t;
    Session& s = t.s();
    const QString a = t.add("a.txt", "old");
    s.form.setText(Ctl::RichMorph, "new text");
    // Answers are used in order: the first save is refused and leaves "old" on disk, the second
    // goes through.
    t.host.answers = {false, true};
    SaveMorphFile(s);
    EXPECT_EQ(ReadAll(a), "old");
    SaveMorphFile(s);
    EXPECT_EQ(ReadAll(a), "new text");
    EXPECT_EQ(t.host.questions.first(), s.lang.message({Msg::AreYouSureToReplace_156, Msg::ThisCannotBeUndone_157}));
}

TEST(MorphFiles, CharactersAndCleanTexts)
{
    EXPECT_EQ(MorphExcludedCharacters().size(), 29);
    // The literal is split before "b", which would otherwise be read as a further hex digit of the
    // escape. The rose takes two UTF-16 units, so the string has size 4 but 3 characters.
    EXPECT_EQ(SplitCharacters(QString::fromUtf8("a\xF0\x9F\x8C\xB9" "b")).size(), 3); // a rose stays one character
    // The lines are joined without a separator: "Itsatest" and "ok" give "Itsatestok".
    EXPECT_EQ(CleanMorphText({"It's a [test]_-", "ok?"}), "Itsatestok");
    const auto lines = ReadMorphLines(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
    ASSERT_TRUE(lines);
    EXPECT_GT(lines->size(), 3);
    EXPECT_FALSE(ReadMorphLines("/no/such/file.txt"));
}

// A frame in the middle of the switching, stamped or drawn character by character.
QImage SwitchingFrame(bool plain, bool turning)
{
    MorphSession t;
    Session& s = t.s();
    s.morph.PlainDrawing = plain;
    s.form.setChecked(Ctl::RBProDyn3, true);
    s.form.setChecked(Ctl::CBProAngle, turning);
    s.form.setValue(Ctl::MorphPathCombo, 1);
    t.add("a.txt", Repeat("Twinkle, twinkle, little star,", 4));
    t.add("b.txt", Repeat("How I wonder what you are!", 3));
    // EXPECT rather than ASSERT, as a failed ASSERT returns without a value, which a function
    // returning QImage cannot do.
    EXPECT_TRUE(InitializePoems(s));
    EXPECT_TRUE(StartMorphing(s));
    for (int f = 0; f < 130; ++f)
        NextMorphFrame(s);
    // A deep copy, since the session goes out of scope on return.
    return s.anim.FrameBitmap.copy();
}

// The characters stamped from their cached pictures look as the characters drawn one by one,
// upright and turning.
TEST(MorphFrames, StampedCharactersMatchDrawnOnes)
{
    for (bool turning : {false, true}) {
        SCOPED_TRACE(turning);
        const QImage stamped = SwitchingFrame(false, turning);
        const QImage drawn = SwitchingFrame(true, turning);
        ASSERT_EQ(stamped.size(), drawn.size());
        long long sum = 0, inked = 0;
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = stamped.pixel(x, y), b = drawn.pixel(x, y);
                // The largest difference of the three channels: (10, 20, 30) against (12, 50, 30)
                // gives 30.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                sum += d;
                worst = std::max(worst, d);
                if (b != drawn.pixel(0, 0))
                    ++inked;
            }
        // Two blank frames would match perfectly, so the drawn frame must show enough pixels that
        // differ from its corner, taken as the background.
        EXPECT_GT(inked, 1000);
        // The sum is divided by the inked pixels, not by the whole area, so that a large empty
        // background cannot hide a mismatch: a sum of 15000 over 5000 inked pixels gives 3.0.
        EXPECT_LT(double(sum) / inked, 4.0);
        EXPECT_LE(worst, 100);
    }
}
