// The educational mode without a window: the exit-password file and its checks, the bars and
// check boxes of the pupils' panel, "Surprise!", the pupils' masks and the folder buttons.
#include "TestSupport.h"

#include "colours/ColourSets.h"
#include "masks/MaskList.h"
#include "shell/EducationalMode.h"
#include "shell/ExitPassword.h"
#include "shell/ShellActions.h"

#include <QDir>
#include <QFileInfo>
#include <set>

namespace {

// Few iterations where a test writes many files; the stored count is what the check uses.
constexpr int kFast = 1000;

// The folder is created here because the tests write straight into it. It lies inside dir, which
// deletes it on destruction, so dir must outlive the returned paths.
Folders PasswordFolders(const QTemporaryDir& dir)
{
    Folders f = Folders::under(dir.path());
    QDir().mkpath(f.DataRoot);
    return f;
}

// Replaces the whole content; the file is closed when f goes out of scope, so the caller can read
// it at once. A failed ASSERT leaves only this helper, not the test that called it.
void Overwrite(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(ExitPassword, FileHoldsASaltedSlowHashNotThePassword)
{
    QTemporaryDir dir;
    const Folders f = PasswordFolders(dir);
    const QString password = QStringLiteral("tulip42!");
    // Written with the default count, unlike the other writes of this file, because the 600000
    // iterations are checked below.
    ASSERT_TRUE(WriteExitPassword(f, password));
    const QByteArray text = ReadAll(ExitPasswordFile(f));
    // Looks for the password as plain text and in the two encodings that would merely disguise it.
    EXPECT_FALSE(text.contains(password.toUtf8()));
    EXPECT_FALSE(text.contains(password.toUtf8().toHex()));
    EXPECT_FALSE(text.contains(password.toUtf8().toBase64()));
    EXPECT_TRUE(text.contains("Algorithm=PBKDF2-HMAC-SHA256\n"));
    EXPECT_TRUE(text.contains("Iterations=600000\n"));
    EXPECT_TRUE(text.contains("Salt="));

    const StoredExitPassword stored = ReadExitPassword(f);
    ASSERT_EQ(stored.source, PasswordSource::File);
    ASSERT_TRUE(stored.record);
    EXPECT_TRUE(ExitPasswordMatches(*stored.record, password));
    // Near misses: one character short, one too many, other case, and empty.
    for (const char* wrong : {"tulip42", "tulip42!!", "TULIP42!", ""})
        EXPECT_FALSE(ExitPasswordMatches(*stored.record, QString::fromLatin1(wrong))) << wrong;
    // the same password twice gives another salt and another hash
    const auto again = HashExitPassword(password, kFast);
    const auto twice = HashExitPassword(password, kFast);
    ASSERT_TRUE(again && twice);
    EXPECT_NE(again->salt, twice->salt);
    EXPECT_NE(again->hash, twice->hash);
    // a non-ASCII password reads back too
    const QString accented = QStringLiteral("crème brûlée");
    ASSERT_TRUE(WriteExitPassword(f, accented, kFast));
    EXPECT_TRUE(ExitPasswordMatches(*ReadExitPassword(f).record, accented));
}

TEST(ExitPassword, DamagedFileFallsBackToAGoodBackupOrToNone)
{
    QTemporaryDir dir;
    const Folders f = PasswordFolders(dir);
    EXPECT_EQ(ReadExitPassword(f).source, PasswordSource::None);
    ASSERT_TRUE(WriteExitPassword(f, QStringLiteral("first1"), kFast));
    EXPECT_FALSE(QFileInfo::exists(ExitPasswordBackup(f))); // nothing to keep yet
    // The second write moves the first record to the backup. From here on the file answers to
    // second2 and the backup to first1, which tells the cases below which of the two was read.
    ASSERT_TRUE(WriteExitPassword(f, QStringLiteral("second2"), kFast));
    const QByteArray good = ReadAll(ExitPasswordFile(f));
    // Correct opening lines, so that the cases built on them can fail only through the field they
    // spoil.
    const QByteArray header = "Verbolith exit password\nAlgorithm=PBKDF2-HMAC-SHA256\n";

    // The spoiled records keep their other fields well formed: 1000 iterations is the count of
    // kFast, 32 hex digits make a 16-byte salt and 64 make the 32 bytes of a SHA-256 hash. The
    // iteration count needs limits at both ends: two billion rounds would block the program, and a
    // single round would make guessing cheap.
    const std::pair<const char*, QByteArray> damages[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"cut in the hash", good.left(good.size() - 6)},
        {"binary", QByteArray("\x00\xff\x13\x37garbage", 11)},
        {"other algorithm", QByteArray(good).replace("PBKDF2-HMAC-SHA256", "RC4")},
        {"no salt", header + "Iterations=1000\nSalt=\nHash=" + QByteArray(64, 'a') + "\n"},
        {"endless work", header + "Iterations=2000000000\nSalt=" + QByteArray(32, 'a') + "\nHash=" + QByteArray(64, 'a') + "\n"},
        {"no work", header + "Iterations=1\nSalt=" + QByteArray(32, 'a') + "\nHash=" + QByteArray(64, 'a') + "\n"},
        {"not hex", header + "Iterations=1000\nSalt=" + QByteArray(32, 'z') + "\nHash=" + QByteArray(64, 'a') + "\n"},
        {"huge", QByteArray(100000, 'x')},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        // Only the main file is spoiled in each round; the backup has to survive all the reads
        // unchanged.
        Overwrite(ExitPasswordFile(f), bytes);
        const StoredExitPassword stored = ReadExitPassword(f);
        // ASSERT rather than EXPECT, because the record is dereferenced next.
        ASSERT_EQ(stored.source, PasswordSource::Backup);
        EXPECT_TRUE(ExitPasswordMatches(*stored.record, QStringLiteral("first1")));
        EXPECT_FALSE(ExitPasswordMatches(*stored.record, QStringLiteral("second2")));
    }
    // pwdata.dat gone: the backup still holds
    QFile::remove(ExitPasswordFile(f));
    EXPECT_EQ(ReadExitPassword(f).source, PasswordSource::Backup);

    // A new password over a damaged file keeps the good backup.
    Overwrite(ExitPasswordFile(f), "damaged");
    // If the write copied the current file to the backup unchecked, "damaged" would replace the
    // last usable record.
    ASSERT_TRUE(WriteExitPassword(f, QStringLiteral("third33"), kFast));
    EXPECT_TRUE(ExitPasswordMatches(*ParseExitPasswordFile(ReadAll(ExitPasswordBackup(f))), QStringLiteral("first1")));

    // Both damaged: no password at all, and none is accepted.
    Overwrite(ExitPasswordFile(f), "");
    // Twenty bytes end inside the first line, whose text is 23 characters long.
    Overwrite(ExitPasswordBackup(f), good.left(20));
    const StoredExitPassword none = ReadExitPassword(f);
    // Damaged differs from None, which was returned above when there was no file at all; the user
    // is given a different message for each.
    EXPECT_EQ(none.source, PasswordSource::Damaged);
    EXPECT_FALSE(none.record);
}

TEST(ExitPassword, NewPasswordRulesAndMessages)
{
    TestSession t;
    Session& s = t.s();
    QDir().mkpath(s.folders.DataRoot);
    struct Case {
        bool first;    // set as the first password (switching the mode on), else changed
        const char* old;
        const char* fresh;
        const char* confirm;
        int message;   // [Interactions] key shown
        bool stored;
    };
    const Case cases[] = {
        // No password yet: a change has no old password to check and is refused, whatever is typed.
        {false, "", "abcdef", "abcdef", 402, false},
        {false, "anything", "abcdef", "abcdef", 402, false},
        // The first password, set when the mode is switched on: the old field is not asked for.
        {true, "", "abcde", "abcde", 129, false},       // 5 characters
        {true, "", "abc def", "abc def", 130, false},   // a blank, even when confirmed
        {true, "", "abc\tdef", "abc\tdef", 130, false},
        {true, "", "abcdef", "abcdeg", 131, false},     // no match
        {true, "", "abcdef", "abcdef", 133, true},      // exactly 6
        {false, "", "ghijkl", "ghijkl", 132, false},    // now the old one is asked for
        {false, "abcdef", "abcd", "abcd", 129, false},
        {false, "abcdef", "ghijkl", "ghijkl", 133, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fresh);
        const qsizetype before = t.host.messages.size();
        const QString fresh = QString::fromLatin1(c.fresh);
        const QString confirm = QString::fromLatin1(c.confirm);
        EXPECT_EQ(c.first ? SetFirstExitPassword(s, fresh, confirm) : ProcessData(s, QString::fromLatin1(c.old), fresh, confirm), c.stored);
        ASSERT_EQ(t.host.messages.size(), before + 1);
        EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(c.message))) << t.host.messages.last().toStdString();
    }
    const auto stored = ReadExitPassword(s.folders);
    ASSERT_TRUE(stored.record);
    EXPECT_TRUE(ExitPasswordMatches(*stored.record, QStringLiteral("ghijkl")));
    EXPECT_TRUE(ExitPasswordMatches(*ParseExitPasswordFile(ReadAll(ExitPasswordBackup(s.folders))), QStringLiteral("abcdef")));
    // a password is set: the first-password path no longer sets one
    EXPECT_FALSE(SetFirstExitPassword(s, QStringLiteral("mnopqr"), QStringLiteral("mnopqr")));
    EXPECT_TRUE(ExitPasswordMatches(*ReadExitPassword(s.folders).record, QStringLiteral("ghijkl")));

    // a damaged file with no good backup is "no password set": no change is accepted
    for (const QString& file : {ExitPasswordFile(s.folders), ExitPasswordBackup(s.folders)}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("damaged");
    }
    EXPECT_FALSE(ProcessData(s, QStringLiteral("ghijkl"), QStringLiteral("stuvwx"), QStringLiteral("stuvwx")));
    EXPECT_FALSE(ProcessData(s, QString(), QStringLiteral("stuvwx"), QStringLiteral("stuvwx")));
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::NoExitPasswordIsSet_402)));
    EXPECT_EQ(ReadAll(ExitPasswordFile(s.folders)), QByteArray("damaged"));
}

TEST(ExitPassword, OnlyTheRightPasswordLeaves)
{
    TestSession t;
    Session& s = t.s();
    QDir().mkpath(s.folders.DataRoot);
    // No password file: nothing is accepted, not even an empty or a well-known password.
    for (const char* typed : {"", "admin", "password"})
        EXPECT_FALSE(PWEditKeyUp(s, QString::fromLatin1(typed)));
    ReportMissingExitPassword(s);
    EXPECT_TRUE(t.host.messages.last().startsWith(s.mtext(Msg::ErrorNoPasswordDataWas)));
    // (the way out says that the mode cannot be left here; it never offers to set a password)
    EXPECT_TRUE(t.host.messages.last().contains(s.mtext(Msg::NoExitPasswordIsSet)));

    ASSERT_TRUE(WriteExitPassword(s.folders, QStringLiteral("secret9"), kFast));
    t.host.messages.clear();
    EXPECT_FALSE(PWEditKeyUp(s, QStringLiteral("secret8")));
    ASSERT_EQ(t.host.messages.size(), 1);
    EXPECT_TRUE(t.host.messages[0].startsWith(s.mtext(Msg::YouSuppliedTheWrongPassword)));
    EXPECT_TRUE(PWEditKeyUp(s, QStringLiteral("secret9")));
    EXPECT_EQ(t.host.messages.size(), 1);

    // a damaged file without backup is logged as damaged; the mode still cannot be left here
    Overwrite(ExitPasswordFile(s.folders), "xx");
    EXPECT_FALSE(PWEditKeyUp(s, QStringLiteral("secret9")));
    ReportMissingExitPassword(s);
    EXPECT_TRUE(t.host.messages.last().contains(s.mtext(Msg::NoExitPasswordIsSet)));
    EXPECT_FALSE(t.host.logLines.filter(QStringLiteral("damaged")).isEmpty());
}

TEST(EducationalMode, EnteringResetsToPlainSettings)
{
    TestSession t;
    Session& s = t.s();
    FormModel& f = s.form;
    // Everything is first set to the opposite of what entering should leave, so that a setting it
    // forgets is noticed. RadioBtn1 also takes the mark away from RadioBtn2, which has to get it
    // back.
    for (Ctl on : {Ctl::RandomFontBox, Ctl::CBCustom, Ctl::CBURL, Ctl::SWVariations, Ctl::SWScheme, Ctl::CBRandColor,
                   Ctl::CBRandAngle, Ctl::SWColorFX, Ctl::SWBend, Ctl::SWPicture, Ctl::RadioBtn1})
        f.setChecked(on, true);
    f.setValue(Ctl::SizeEngineCombo, 5);
    f.setValue(Ctl::CanvasSizeBar, 6);
    // A maximum left over from a short text; it must return to 250, or the pupils' bar would stay
    // limited.
    f.setMaximum(Ctl::EduAmountBar, 40);
    EnterEducationalSettings(s);
    for (Ctl off : {Ctl::RandomFontBox, Ctl::CBCustom, Ctl::CBURL, Ctl::SWVariations, Ctl::SWScheme, Ctl::CBRandColor,
                    Ctl::CBRandAngle, Ctl::SWColorFX, Ctl::SWBend, Ctl::SWPicture, Ctl::RadioBtn1})
        EXPECT_FALSE(f.checked(off)) << ControlInfo(off).name;
    EXPECT_TRUE(f.checked(Ctl::RadioBtn2));
    EXPECT_EQ(f.value(Ctl::SizeEngineCombo), 0);
    EXPECT_EQ(f.value(Ctl::CanvasSizeBar), 2);
    EXPECT_EQ(f.value(Ctl::EduFontSizeBar), 20);
    EXPECT_EQ(f.value(Ctl::FontSizeBox), 20);
    EXPECT_EQ(f.maximum(Ctl::EduAmountBar), 250);
    const QStringList palettes = f.items(Ctl::GifColorEduCombo);
    // Guards the check on the last palette below, which would mean little with only one or two
    // entries.
    ASSERT_GT(palettes.size(), 2);
    EXPECT_EQ(palettes, f.items(Ctl::GifColorCombo));
    EXPECT_LT(f.value(Ctl::GifColorEduCombo), palettes.size() - 1); // never the last palette
    // The pupils' combo and the normal one hold the same list and must point to the same entry, as
    // the normal one is what GIFPalette reads.
    EXPECT_EQ(f.value(Ctl::GifColorCombo), f.value(Ctl::GifColorEduCombo));
    EXPECT_EQ(f.EduStringGrid.row(0), (QStringList{"no.", "my word", "size"}));
    // Row 0 is the heading, so the row index is also the number shown.
    EXPECT_EQ(f.EduStringGrid.cell(1, 0), "1");
    EXPECT_EQ(f.EduStringGrid.cell(50, 0), "50");
}

TEST(EducationalMode, BarsDriveTheNormalControls)
{
    TestSession t;
    Session& s = t.s();
    FormModel& f = s.form;
    f.setMaximum(Ctl::AmountBar, 200);
    f.setMaximum(Ctl::EduAmountBar, 250);
    f.setValue(Ctl::EduWordAngleBar, 45);
    f.setValue(Ctl::EduDensitybar, 70);
    f.setValue(Ctl::EduSizeRangeBar, 2);
    f.setValue(Ctl::EduFontSizeBar, 17);
    f.setValue(Ctl::EduAmountBar, 100);
    struct Case {
        int limit;
        int amount; // AmountBar afterwards
    };
    // below the amount bar's maximum the pupil's amount is taken as it is; else it is scaled
    for (Case c : {Case{150, 100}, Case{200, 80}, Case{500, 80}}) {
        f.setValue(Ctl::EduWordLimBar, c.limit);
        RunControlHandler(s, Ctl::EduWordLimBar);
        EXPECT_EQ(f.value(Ctl::AmountBar), c.amount) << c.limit;
        EXPECT_EQ(f.text(Ctl::EduWordLimLbl), QString::number(c.limit));
    }
    EXPECT_EQ(f.value(Ctl::WordAngleBar), 45);
    EXPECT_EQ(f.value(Ctl::DensityBar), 70);
    EXPECT_EQ(f.value(Ctl::SizeRangeBar), 2);
    EXPECT_EQ(f.value(Ctl::FontSizeBox), 17);
    EXPECT_TRUE(f.text(Ctl::DensityLbl).contains("70")) << f.text(Ctl::DensityLbl).toStdString();

    f.setChecked(Ctl::CBUseEduText, true);
    RunControlHandler(s, Ctl::CBUseEduText);
    EXPECT_EQ(f.value(Ctl::WordCutBar), 1);
    EXPECT_FALSE(f.enabled(Ctl::EduSizeRangeBar));
    f.setChecked(Ctl::CBUseEduText, false);
    RunControlHandler(s, Ctl::CBUseEduText);
    EXPECT_EQ(f.value(Ctl::WordCutBar), 3);
    EXPECT_TRUE(f.enabled(Ctl::EduSizeRangeBar));

    // "No shape" and back to the selected thumbnail's mask
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    f.setValue(Ctl::MultiMask, 1);
    f.setChecked(Ctl::CBEduNoShape, true);
    RunControlHandler(s, Ctl::CBEduNoShape);
    EXPECT_EQ(f.value(Ctl::MaskCombo), 0);
    f.setChecked(Ctl::CBEduNoShape, false);
    RunControlHandler(s, Ctl::CBEduNoShape);
    EXPECT_EQ(f.value(Ctl::MaskCombo), 2);
}

TEST(EducationalMode, SurpriseStaysWithinTheRanges)
{
    TestSession t;
    Session& s = t.s();
    FormModel& f = s.form;
    EnterEducationalSettings(s);
    const int palettes = int(f.items(Ctl::GifColorEduCombo).size());
    std::set<int> amounts, angles, palettesSeen;
    // The draws are random, so the limits are tried many times. Some are exclusive: density ends
    // at 99, the size range at 4 and the angle at 89.
    for (int i = 0; i < 1500; ++i) {
        RandomizeParameters(s);
        const int amount = f.value(Ctl::EduAmountBar);
        EXPECT_GE(amount, 20);
        EXPECT_LE(amount, 250);
        EXPECT_GE(f.value(Ctl::EduDensitybar), 10);
        EXPECT_LT(f.value(Ctl::EduDensitybar), 100);
        EXPECT_GE(f.value(Ctl::EduFontSizeBar), 10);
        EXPECT_LE(f.value(Ctl::EduFontSizeBar), 22);
        EXPECT_GE(f.value(Ctl::EduSizeRangeBar), 1);
        EXPECT_LT(f.value(Ctl::EduSizeRangeBar), 5);
        EXPECT_GE(f.value(Ctl::EduWordAngleBar), 0);
        EXPECT_LT(f.value(Ctl::EduWordAngleBar), 90);
        // Each draw must reach the normal controls too, not just the pupils' panel.
        EXPECT_EQ(f.value(Ctl::GifColorCombo), f.value(Ctl::GifColorEduCombo));
        EXPECT_EQ(f.value(Ctl::DensityBar), f.value(Ctl::EduDensitybar));
        amounts.insert(amount);
        angles.insert(f.value(Ctl::WordAngleBar));
        palettesSeen.insert(f.value(Ctl::GifColorEduCombo));
    }
    // The amount has 231 possible values and the angle 90, so these low marks fail only when the
    // draw is stuck or far too narrow.
    EXPECT_GT(amounts.size(), 50u);
    EXPECT_GT(angles.size(), 30u);
    EXPECT_GT(palettesSeen.size(), 10u);
    // The set is sorted, so rbegin is the highest index drawn. Entering the mode leaves the last
    // palette out, a surprise does not.
    EXPECT_EQ(*palettesSeen.rbegin(), palettes - 1); // the last palette can be a surprise too
    // a text of few words: the amount stays within its bar
    f.setMaximum(Ctl::EduAmountBar, 12);
    RandomizeParameters(s);
    // Twelve lies below the usual lower limit of 20; the bar's maximum wins.
    EXPECT_EQ(f.value(Ctl::EduAmountBar), 12);
}

TEST(EducationalMode, SurpriseMakesALexait)
{
    TestSession t;
    Session& s = t.s();
    MakeLexait(t);
    // The settings are reset after the session is prepared and before the draw, so the run uses
    // the drawn values.
    EnterEducationalSettings(s);
    RandomizeParameters(s);
    StartLexait(s);
    EXPECT_TRUE(s.gen.HasLexait);
    EXPECT_GT(s.gen.PlacedCount, 0);
}

TEST(EducationalMode, PupilsMaskStaysInTheMasksFolder)
{
    TestSession t;
    Session& s = t.s();
    QDir().mkpath(s.folders.Masks());
    FillMaskList(s.masks, s.form, s.folders, s.lang);
    // a name with folders in it becomes a plain name in the Masks folder
    t.host.texts = {QString("../../evil"), QString("star"), QString("star"), std::nullopt};
    ASSERT_TRUE(SaveEduMask(s));
    EXPECT_TRUE(QFileInfo::exists(s.folders.Masks() + "/o__.._evil.jpg")) << QDir(s.folders.Masks()).entryList().join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(s.folders.DataRoot + "/evil.jpg"));
    ASSERT_TRUE(SaveEduMask(s));
    const QString star = s.folders.Masks() + "/o_star.jpg";
    EXPECT_TRUE(QFileInfo::exists(star));
    EXPECT_TRUE(s.masks.MaskNames.contains("o_star"));
    EXPECT_EQ(s.masks.MaskNames.value(s.form.value(Ctl::MaskCombo) - 1), "o_star");
    // the same name again: asked first; No keeps the file
    const QDateTime before = QFileInfo(star).lastModified();
    t.host.answers = {false};
    EXPECT_FALSE(SaveEduMask(s));
    EXPECT_TRUE(t.host.questions.last().startsWith(s.mtext(Msg::MaskFileAlreadyExists)));
    EXPECT_EQ(QFileInfo(star).lastModified(), before);
    EXPECT_FALSE(SaveEduMask(s)); // cancelled name
}

TEST(EducationalMode, FolderButtonsKeepTheChosenFolder)
{
    TestSession t;
    Session& s = t.s();
    const QString pictures = t.dir.path() + "/class pictures";
    QDir().mkpath(pictures);
    // One answer for each of the three SelectEduFolder calls: a real folder, a missing one, and a
    // cancelled dialog.
    t.host.files = {pictures, t.dir.path() + "/no such folder", QString()};
    SelectEduFolder(s, FolderItem::EduPictures);
    EXPECT_EQ(s.folders.PictureFolder, pictures);
    EXPECT_EQ(s.form.text(Ctl::EduPictEdit), pictures);
    // The choice is kept in three places, which must agree: the session's folders, the edit field
    // and the stored settings.
    EXPECT_EQ(s.settings.value("Folders", "PictureFolder", QString()), pictures);
    const QString text = s.folders.TextFolder;
    SelectEduFolder(s, FolderItem::EduText); // a folder that does not exist changes nothing
    SelectEduFolder(s, FolderItem::EduText); // cancelled
    EXPECT_EQ(s.folders.TextFolder, text);
    EXPECT_EQ(t.host.requests.back().folder, text); // the chooser starts at the current folder

    // Saved in reverse order, so the expected list shows sorting by name. The text file written
    // next must not appear among the pictures.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(pictures + "/b.png"));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(pictures + "/A.jpg"));
    t.writeText("class pictures/notes.txt", "x");
    EXPECT_EQ(EduPictureFiles(s), (QStringList{pictures + "/A.jpg", pictures + "/b.png"}));
}
