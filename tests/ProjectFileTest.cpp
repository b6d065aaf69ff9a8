// Projects: the default project, saving and loading every key of the table, damaged files,
// the save and open commands.
#include "TestSupport.h"

#include "engine/ProgramFonts.h"
#include "support/IniFile.h"
#include "shell/ProjectApply.h"
#include "output/LexaitPrinting.h"
#include "output/PictureExport.h"
#include "output/VectorExport.h"
#include "shell/ControlHandlers.h"
#include "text/TextSources.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

// The values of the default project's Data keys, 1 .. 115, as the product defines them (a new
// user starts with "Fill the shape", Data077, and the exclusion list on, Data092), then the
// shape's outline: off, 4 pixels, black.
const char* const kDefaultData =
    "0 0 12 0 0 79 0 1 250 160 1 3 69 3 0 20 55 50 50 32 3 49 15534618 4 0 80 30 -1 0 0 "
    "80 15 4 55 0 -1 0 0 1 0 0 1 0 0 0 1 1 0 0 0 230 0 100 0 22 30 0 1 80 1 17 0 0 0 0 0 "
    "2 18 20 0 2 255 0 0 0 4 3 1 1 1 1 0 0 160 0 3 2 10 0 4 5 1 16777215 16777215 1 0 1 0 0 0 "
    "36 1 10 0 1 3 1 12 1 2 16777215 500 298 28 1 "
    "0 4 0";

// Each number's position in the table is its key, so the leading 0 fills index 0 and table[3] is
// Data003, 12. The split is on every single space: a doubled or missing space where the string
// pieces join would add an empty entry, read as 0, or fuse two numbers, and shift all later keys.
std::vector<int> DefaultTable()
{
    std::vector<int> out{0}; // keys are 1-based
    for (const QString& v : QString::fromLatin1(kDefaultData).split(QLatin1Char(' ')))
        out.push_back(v.toInt());
    return out;
}

// Groups the kinds that the round-trip test flips between 0 and 1; other controls are moved to an
// end of their range instead.
bool IsCheck(Ctl c)
{
    const ControlKind k = ControlInfo(c).kind;
    return k == ControlKind::Check || k == ControlKind::Switch || k == ControlKind::Radio;
}

// A text of `unique` different words, so the amount can go up to that number.
void LoadWords(Session& s, int unique)
{
    QStringList lines;
    QString line;
    for (int i = 0; i < unique; ++i) {
        // The three letters are i written in base 26, so the words stay different up to 17576 of
        // them. For example i = 27 gives "wabb" and i = 399 gives "wapj".
        line += QStringLiteral("w%1%2%3 ").arg(QChar('a' + i / 676)).arg(QChar('a' + i / 26 % 26)).arg(QChar('a' + i % 26));
        // Ten words make a line: i = 9 closes the first one.
        if (i % 10 == 9) {
            lines.append(line);
            line.clear();
        }
    }
    // Holds the remainder after the last full ten. For 300 or 400 words nothing remains and an
    // empty line is added, which must not count as a word.
    lines.append(line);
    TakeLoadedText(s, lines, QStringLiteral("words.txt"), true);
    // The index is zero-based, so 400 words end at 399. A failed ASSERT here returns from this
    // helper only; the calling test goes on.
    ASSERT_EQ(s.gen.LastWordIndex, unique - 1);
}

// Writes the bytes unchanged, so a test can store damaged text or another encoding. An existing
// file of that name is truncated, which lets a loop reuse one name. The file is closed when the
// function returns, so the content is on disk before the caller loads the path.
QString WriteProject(TestSession& t, const QString& name, const QByteArray& text)
{
    QDir().mkpath(t.s().folders.Projects());
    const QString path = t.s().folders.Projects() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// Puts the little-endian byte order mark before the text. The characters are copied in the
// machine's own byte order, so mark and text agree on a little-endian machine, where "[" becomes
// 5B 00.
QByteArray Utf16(const QString& text)
{
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Takes a snapshot in key order for comparing the state before and after a load. Keys without a
// control are skipped, so a position in the result is not a key number.
std::vector<int> ProjectControlValues(const Session& s)
{
    std::vector<int> out;
    for (int k = 1; k <= ProjectDataKeys; ++k)
        if (const auto c = ProjectKeyControl(k))
            out.push_back(s.form.value(*c));
    return out;
}

// Checks the mapping from both sides: from the keys to the controls, then from the control table
// back to the number of stored keys.
TEST(ProjectFile, EveryDataKeyHasExactlyOneSource)
{
    // These keys are saved and loaded without a control of their own. Adding such a key, or giving
    // one of these a control, means changing this set.
    const std::set<int> withoutControl = {46, 73, 87, 99, 115};
    std::set<int> controls;
    for (int k = 1; k <= ProjectDataKeys; ++k) {
        const auto c = ProjectKeyControl(k);
        EXPECT_EQ(!c.has_value(), withoutControl.count(k) == 1) << ProjectKeyName(k).toStdString();
        if (c) {
            // The insert reports false when an earlier key already claimed the control, which
            // would make two keys overwrite each other on load.
            EXPECT_TRUE(controls.insert(static_cast<int>(*c)).second) << ProjectKeyName(k).toStdString();
        }
    }
    for (int k = ProjectDataKeys + 1; k <= ProjectReadKeys; ++k)
        EXPECT_FALSE(ProjectKeyControl(k).has_value());
    int stored = 0;
    // Counting from the control table catches a control that names a project key the key lookup
    // never reaches. With 118 keys and 5 without a control, 113 controls must name one.
    for (const ControlDef& d : ControlTable())
        stored += QByteArray(d.projectKey).isEmpty() ? 0 : 1;
    EXPECT_EQ(stored, ProjectDataKeys - static_cast<int>(withoutControl.size()));
}

TEST(ProjectFile, TheDefaultProjectIsTheProductsTable)
{
    const std::vector<int> table = DefaultTable();
    // Stops the test before table[k] could read past the end. One extra entry is expected for the
    // unused index 0.
    ASSERT_EQ(table.size(), size_t(ProjectDataKeys + 1));
    IniFile ini;
    ini.parse(IniFile::decode(DefaultMpr()));
    for (int k = 1; k <= ProjectDataKeys; ++k) {
        EXPECT_EQ(DefaultProjectValue(k), table[k]) << k;
        EXPECT_EQ(ini.value("Project", ProjectKeyName(k), "missing"), QString::number(table[k])) << k;
    }
    // Lists are compared, so the order of sections and keys counts as well as their presence, and
    // an additional key fails too.
    EXPECT_EQ(ini.sections(), QStringList({"Version", "Project", "Fonts", "Files"}));
    QStringList projectKeys = {"Chars1", "Chars2", "Chars3", "Chars4"};
    for (int k = 1; k <= ProjectDataKeys; ++k)
        projectKeys.append(ProjectKeyName(k));
    projectKeys.append("Font");
    EXPECT_EQ(ini.keys("Project"), projectKeys);
    EXPECT_EQ(ini.value("Version", "Build", ""), "6.0");
    EXPECT_EQ(ini.value("Project", "Chars1", ""), "@ # $ % & ! ?");
    EXPECT_EQ(ini.value("Project", "Chars2", ""), "* _ - + = ^ < >");
    EXPECT_EQ(ini.value("Project", "Chars3", ""), "( ) { [ } ] | \\ /");
    EXPECT_EQ(ini.value("Project", "Chars4", ""), ": ; \" , . '");
    EXPECT_EQ(ini.value("Project", "Font", ""), "Liberation Sans");
    EXPECT_EQ(ini.value("Fonts", "Amount", ""), "1");
    EXPECT_EQ(ini.keys("Fonts"), QStringList({"Amount"}));
    EXPECT_EQ(ini.value("Files", "ColourSet", ""), "Comment of the century");
    // The project file in the source tree must match the built-in bytes exactly, so a change to
    // one has to be made in the other.
    EXPECT_EQ(ReadAll(QStringLiteral(VERBOLITH_SOURCE_DIR "/data/projects/Default.mpr")), DefaultMpr());

    // Loaded, every control shows its value; only the font index stops at the last font file.
    TestSession t;
    Session& s = t.s();
    // Data009 asks for 250 words and the amount is limited to the number of different words, so a
    // text with fewer than 250 would not show the table's value.
    LoadWords(s, 300);
    ASSERT_TRUE(LoadProject(s, WriteProject(t, "Default.mpr", DefaultMpr())));
    for (int k = 1; k <= ProjectDataKeys; ++k)
        if (const auto c = ProjectKeyControl(k); c && *c != Ctl::FontsCombo) {
            // a list index stops at the list's last entry; the palette is chosen by its name
            int expected = ControlInfo(*c).kind == ControlKind::Index ? std::min(table[k], s.form.maximum(*c)) : table[k];
            if (*c == Ctl::GifColorCombo)
                expected = s.form.items(Ctl::GifColorCombo).indexOf("Comment of the century");
            EXPECT_EQ(s.form.value(*c), expected) << ProjectKeyName(k).toStdString();
        }
    // the font by its name where the list has it, else by its index
    const int named = int(s.form.items(Ctl::FontsCombo).indexOf("Liberation Sans"));
    // Data006 is 79, which is used only when the name is not offered, and then cut to the last
    // font index.
    EXPECT_EQ(s.form.value(Ctl::FontsCombo), named >= 0 ? named : std::min(79, s.fonts.LastFontFileIndex));
    // Data071 and Data087 both feed this bar and both are 2 in the table.
    EXPECT_EQ(s.form.value(Ctl::FadeBar), 2);
    EXPECT_EQ(s.colours.FadeColor, 0u);
    // The field shows more than Chars4 holds in the file: loading adds typographic quotes, the
    // ellipsis and East Asian punctuation to the six stored marks.
    EXPECT_EQ(s.form.text(Ctl::Except4), QString::fromUtf8(": ; \" , . ' « » ‹ › „ “ ” ‚ ‘ ’ … 、 。 ， ． ： ； ・"));
    EXPECT_EQ(s.form.text(Ctl::ProjectPanel), "Default");
    EXPECT_EQ(s.gen.StartFontSize, 40);
    EXPECT_EQ(s.canvas.CellSize, 2); // quality index 4
}

// Session a changes every control it can, saves, and session b loads the file. Since b is a fresh
// session, a value that differs from the default can reach it only through the file. Saving b
// again then shows that loading loses nothing that saving writes.
TEST(ProjectFile, SaveThenLoadGivesTheSameControlsForEveryKey)
{
    TestSession a;
    Session& sa = a.s();
    LoadWords(sa, 400);
    // Every control a value away from the default project, set as a user sets it (its
    // change handler runs), in key order.
    for (int k = 1; k <= ProjectDataKeys; ++k) {
        const auto c = ProjectKeyControl(k);
        if (!c)
            continue;
        // The value must differ from the default, or a key that is never written would still seem
        // to survive. A default that is already the maximum goes to the minimum; Data051, by
        // contrast, goes from 230 to its maximum, 300.
        int v;
        if (IsCheck(*c))
            v = DefaultProjectValue(k) == 1 ? 0 : 1;
        else if (*c == Ctl::FontsCombo)
            v = sa.fonts.LastFontFileIndex;
        else
            v = DefaultProjectValue(k) == sa.form.maximum(*c) ? sa.form.minimum(*c) : sa.form.maximum(*c);
        sa.form.setValue(*c, v);
        // Setting the value alone does not do what a user's change does; the handler carries the
        // change into the session and may switch other controls.
        RunControlHandler(sa, *c);
    }
    // random angle is ticked once the angle (a later key) allows it
    sa.form.setChecked(Ctl::RandomAngleBox, true);
    RunControlHandler(sa, Ctl::RandomAngleBox);
    // These three values live in the session and not in a control, so the control loop below
    // cannot compare them and they are checked one by one.
    sa.colours.FadeColor = 0x123456;
    sa.project.CarriedData046 = 7;
    sa.project.CarriedData099 = 9;
    const Ctl fields[] = {Ctl::Except1, Ctl::Except2, Ctl::Except3, Ctl::Except4};
    // The texts contain the characters that have a meaning in an INI file: an equals sign,
    // brackets and a semicolon. They must come back as plain text, and the number shows if two
    // fields were swapped.
    for (int i = 0; i < 4; ++i)
        sa.form.setText(fields[i], QStringLiteral("~ %1 = [x] ;").arg(i));
    // The add button works on the entry chosen in the box. The font already selected stays first,
    // which is why the list expected after loading begins with the last font index and goes on
    // with 2, 5 and 9.
    for (int index : {2, 5, 9}) {
        sa.form.setValue(Ctl::FontsSelBox, index);
        AddOrDelFont(sa, FontButton::Add);
    }
    // Picture colours and the picture-mask checks need an opened picture: without one they
    // stay off, so they take no part here.
    auto needsPicture = [](Ctl c) { return c == Ctl::SWPicture || c == Ctl::CBAsMask || c == Ctl::CBBlackOutline; };
    int differing = 0;
    for (int k = 1; k <= ProjectDataKeys; ++k)
        if (const auto c = ProjectKeyControl(k); c && !needsPicture(*c)) {
            differing += sa.form.value(*c) != DefaultProjectValue(k);
        }
    // The values really left their defaults, but for one button of each three-button radio
    // group, which stays off as it was, and for two of the four stored colour sources, which
    // switch each other off (only one source is on).
    EXPECT_EQ(differing, ProjectDataKeys - 5 - 4 - 3 - 2);

    // Saving takes the path without its extension and adds ".mpr"; loading takes the full name.
    ASSERT_TRUE(SaveProject(sa, a.dir.path() + "/RoundTrip"));

    TestSession b;
    Session& sb = b.s();
    // The same number of words as in the first session, so that the amount has the same upper
    // limit and is not cut on load.
    LoadWords(sb, 400);
    ASSERT_TRUE(LoadProject(sb, a.dir.path() + "/RoundTrip.mpr"));
    for (int k = 1; k <= ProjectDataKeys; ++k)
        if (const auto c = ProjectKeyControl(k); c && !needsPicture(*c)) {
            EXPECT_EQ(sb.form.value(*c), sa.form.value(*c)) << ProjectKeyName(k).toStdString() << " " << ControlInfo(*c).name;
        }
    EXPECT_EQ(sb.colours.FadeColor, 0x123456u);
    EXPECT_EQ(sb.project.CarriedData046, 7);
    EXPECT_EQ(sb.project.CarriedData099, 9);
    for (Ctl f : fields)
        EXPECT_EQ(sb.form.text(f), sa.form.text(f));
    EXPECT_EQ(sb.fonts.SelFontsList, sa.fonts.SelFontsList);
    EXPECT_EQ(sb.fonts.SelIndexList, QStringList({QString::number(sa.fonts.LastFontFileIndex), "2", "5", "9"}));

    // and it writes the same file again, but for the random Data115
    ASSERT_TRUE(SaveProject(sb, b.dir.path() + "/Again"));
    // Besides Data115 it drops Data041, Data082 and Data083, whatever their values. All other
    // lines must agree in text and in order.
    auto withoutRandomKey = [](const QString& path) {
        QStringList lines = QString::fromUtf8(ReadAll(path)).split('\n');
        lines.removeIf([](const QString& l) {
            return l.startsWith("Data115=") || l.startsWith("Data041=") || l.startsWith("Data082=") || l.startsWith("Data083=");
        });
        return lines;
    };
    EXPECT_EQ(withoutRandomKey(b.dir.path() + "/Again.mpr"), withoutRandomKey(a.dir.path() + "/RoundTrip.mpr"));
}

TEST(ProjectFile, LoadedValuesAreLimitedToTheirControls)
{
    TestSession t;
    Session& s = t.s();
    LoadWords(s, 400);
    const int lastFont = s.fonts.LastFontFileIndex;
    // The cases separate two kinds of bad value. A whole number outside the range goes to the
    // nearest limit, as 301 becomes 300 for Data051. Text that is no int, such as "12.5", "twenty"
    // or the overflowing 99999999999, gives the key's default. Pairs of lines show keys that
    // depend on each other: Data001=1 lifts the word limit to 40000, and Data087 beats Data071 in
    // either order, but only when it is present.
    const struct {
        const char* lines;
        Ctl control;
        int expected;
    } cases[] = {
        {"Data051=5", Ctl::BendBar1, 30},
        {"Data051=301", Ctl::BendBar1, 300},
        {"Data052=-999", Ctl::BendBar2, -180},
        {"Data009=100000", Ctl::AmountBar, 400}, // the number of different words
        {"Data001=1\nData009=100000", Ctl::AmountBar, 40000},
        {"Data007=99", Ctl::MaskCombo, s.form.maximum(Ctl::MaskCombo)},
        {"Data006=500", Ctl::FontsCombo, lastFont},
        {"Data006=-3", Ctl::FontsCombo, 0},
        {"Data023=-5", Ctl::HSVBox, 0},
        {"Data023=33554431", Ctl::HSVBox, 0xFFFFFF},
        {"Data011=2", Ctl::SWVariations, 0},   // a check is on only for 1
        {"Data011=-1", Ctl::SWVariations, 0},
        {"Data054=1", Ctl::SWBend, 1},
        {"Data013=12.5", Ctl::ColorDistanceBar, 69}, // not a whole number: the default
        {"Data013=", Ctl::ColorDistanceBar, 69},
        {"Data016=twenty", Ctl::FontSizeBar, 20},
        {"Data017=99999999999", Ctl::DensityBar, 55},
        {"Data103=15", Ctl::MorphLeadSpin, 15}, // 1.5 seconds, kept in tenths
        {"Data071=7\nData087=9", Ctl::FadeBar, 9},
        {"Data087=9\nData071=7", Ctl::FadeBar, 9},
        {"Data071=7", Ctl::FadeBar, 7},
        {"Data029=1\nData030=45", Ctl::RandomAngleBox, 1}, // the later angle allows it
        {"Data029=1\nData030=5", Ctl::RandomAngleBox, 0},
        {"Data039=0\nData040=1", Ctl::RadioBtn3, 1},
        {"Data038=1\nData039=1", Ctl::RadioBtn2, 1},
        {"Data038=1\nData039=1", Ctl::RadioBtn1, 0},
    };
    // All cases run in one session, so a load must not keep values from the one before: FadeBar is
    // 9 after one case and has to be 7 after the next.
    for (const auto& c : cases) {
        const QString path = WriteProject(t, "Case.mpr", QByteArray("[Project]\n") + c.lines + "\n");
        ASSERT_TRUE(LoadProject(s, path)) << c.lines;
        EXPECT_EQ(s.form.value(c.control), c.expected) << c.lines;
    }
    // Bad values are corrected silently, without a message to the user.
    EXPECT_TRUE(t.host.messages.isEmpty());
}

TEST(ProjectFile, DamagedFilesLoadWithDefaultsAndNeverCrash)
{
    QByteArray binary;
    // 131 is odd, so the sequence 7, 138, 13 and so on passes through all 256 byte values before
    // it repeats; 5000 bytes include zero bytes, line ends and invalid UTF-8.
    for (int i = 0; i < 5000; ++i)
        binary.append(char((i * 131 + 7) % 256));
    // Shows what the reader keeps: lines before a cut still count and the unfinished "Data01" is
    // ignored, the first of two equal keys wins, and a key before any section header is not a
    // project key.
    const struct {
        const char* name;
        QByteArray bytes;
        int density; // DensityBar afterwards
    } cases[] = {
        {"empty", "", 55},
        {"binary", binary, 55},
        {"truncated", "[Project]\nData017=80\nData01", 80},
        {"twin keys", "[Project]\nData017=80\nData017=20\n", 80},
        {"no sections", "Data017=80\n", 55},
        {"other sections only", "[Fonts]\nAmount=banana\n[Files]\nColourSet=\n", 55},
        {"UTF-16", Utf16("[Project]\r\nData017=33\r\n"), 33},
    };
    TestSession t;
    Session& s = t.s();
    LoadWords(s, 300);
    for (const auto& c : cases) {
        // No case expects 12, so a result of 55 proves that the default was applied and the old
        // value was not just left standing.
        s.form.setValue(Ctl::DensityBar, 12);
        ASSERT_TRUE(LoadProject(s, WriteProject(t, "Damaged.mpr", c.bytes))) << c.name;
        EXPECT_EQ(s.form.value(Ctl::DensityBar), c.density) << c.name;
        // Whatever the bytes were, each control must end inside its own range.
        for (int k = 1; k <= ProjectDataKeys; ++k)
            if (const auto ctl = ProjectKeyControl(k)) {
                EXPECT_TRUE(s.form.inRange(*ctl, s.form.value(*ctl))) << c.name << " " << k;
            }
    }
    EXPECT_TRUE(t.host.messages.isEmpty());

    // A missing file loads as the default project.
    s.form.setValue(Ctl::DensityBar, 12);
    EXPECT_TRUE(LoadProject(s, "Nowhere.mpr"));
    EXPECT_EQ(s.form.value(Ctl::DensityBar), 55);

    // A file too large to be a project is not applied at all.
    QByteArray huge = "[Project]\nData017=80\n";
    // Comment lines push the size just past the limit while a valid Data017=80 stands at the top,
    // so a partial load would show up as 80.
    while (huge.size() <= IniFile::MaxFileSize)
        huge.append("; a comment line\n");
    s.form.setValue(Ctl::DensityBar, 12);
    // Taken after the bar was set to 12, so the comparison below also proves that the defaults
    // were not applied.
    const std::vector<int> before = ProjectControlValues(s);
    EXPECT_FALSE(LoadProject(s, WriteProject(t, "Huge.mpr", huge)));
    EXPECT_EQ(ProjectControlValues(s), before);
    // The refusal is reported by the return value and the log.
    EXPECT_TRUE(t.host.logLines.last().contains("could not be read"));
}

TEST(ProjectFile, SelectedFonts)
{
    TestSession t;
    Session& s = t.s();
    const QStringList offered = s.form.items(Ctl::FontsSelBox);
    // The test uses entries 2, 3 and 4, so at least five fonts must be offered.
    ASSERT_GE(offered.size(), 5);

    // one selected font: no font keys
    s.form.setValue(Ctl::FontsCombo, 3);
    FontsComboChange(s);
    ASSERT_TRUE(SaveProject(s, t.dir.path() + "/One"));
    IniFile one;
    ASSERT_TRUE(one.load(t.dir.path() + "/One.mpr"));
    EXPECT_EQ(one.keys("Fonts"), QStringList({"Amount"}));
    EXPECT_EQ(one.value("Fonts", "Amount", ""), "1");
    // Entry 3 of one font box is saved under the name of entry 3 of the other: both boxes list the
    // fonts in the same order.
    EXPECT_EQ(one.value("Project", "Font", ""), offered[3]);

    // several: the offered ones, each once, however often the project is loaded
    const QByteArray several = "[Project]\nData006=3\n[Fonts]\nAmount=4\nFont001=" + offered[2].toUtf8()
                               + "\nFont002=Not A Font\nFont003=" + offered[4].toUtf8() + "\nFont004=" + offered[2].toUtf8() + "\n";
    const QString path = WriteProject(t, "Several.mpr", several);
    // The second pass shows that loading replaces the selection and does not append to it. Of the
    // four names, one is unknown and one is a repeat, so two remain.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(LoadProject(s, path));
        EXPECT_EQ(s.fonts.SelFontsList, QStringList({offered[2], offered[4]}));
        EXPECT_EQ(s.fonts.SelIndexList, QStringList({"2", "4"}));
    }
    // Amount 1 leaves the selection as it is
    ASSERT_TRUE(LoadProject(s, WriteProject(t, "Single.mpr", "[Project]\nData006=3\n[Fonts]\nAmount=1\nFont001=x\n")));
    EXPECT_EQ(s.fonts.SelFontsList, QStringList({offered[2], offered[4]}));
    // an absurd amount ends
    ASSERT_TRUE(LoadProject(s, WriteProject(t, "Absurd.mpr", "[Project]\nData006=3\n[Fonts]\nAmount=2147483647\n")));
    // every missing font key reads "Arial"; where that is not offered the selected font stands alone
    EXPECT_EQ(s.fonts.SelFontsList, QStringList({offered.contains("Arial") ? QString("Arial") : offered[3]}));
}

TEST(ProjectFile, ThePaletteNameWinsOverItsIndex)
{
    TestSession t;
    Session& s = t.s();
    // The list is fixed here so that name and index point to different entries: the name is entry
    // 1 and Data010 says 2.
    s.form.setItems(Ctl::GifColorCombo, {"Alpha", "Comment of the century", "Gamma"});
    ASSERT_TRUE(LoadProject(s, WriteProject(t, "A.mpr", "[Project]\nData010=2\n[Files]\nColourSet=Comment of the century\n")));
    EXPECT_EQ(s.form.value(Ctl::GifColorCombo), 1);
    ASSERT_TRUE(LoadProject(s, WriteProject(t, "B.mpr", "[Project]\nData010=2\n[Files]\nColourSet=comment of the century\n")));
    // The name is compared with its case. The lower-case spelling matches no entry, so the index
    // decides.
    EXPECT_EQ(s.form.value(Ctl::GifColorCombo), 2);

    // without a palette list the name read is written back
    TestSession u;
    ASSERT_TRUE(LoadProject(u.s(), WriteProject(u, "C.mpr", "[Files]\nColourSet=Sunset\n")));
    ASSERT_TRUE(SaveProject(u.s(), u.dir.path() + "/C2"));
    IniFile c2;
    ASSERT_TRUE(c2.load(u.dir.path() + "/C2.mpr"));
    EXPECT_EQ(c2.value("Files", "ColourSet", ""), "Sunset");
}

TEST(ProjectFile, SavingUpdatesAnExistingFileKeyByKey)
{
    TestSession t;
    Session& s = t.s();
    // The file holds things that saving does not know: a comment, a key beyond the table, a
    // foreign section and an old font key. All of them must outlive the save.
    const QString path = WriteProject(t, "Mine.mpr", "; my notes\n[Project]\nData009=1\nData120=5\n[Extra]\nFoo=1\n[Fonts]\nFont007=Old\n");
    ASSERT_TRUE(SaveProject(s, path.chopped(4)));
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // Data009 is replaced where it stands, so the comment and the key's place at the top of the
    // section are kept.
    EXPECT_TRUE(ini.toText().startsWith("; my notes\n[Project]\nData009="));
    EXPECT_EQ(ini.value("Project", "Data120", ""), "5");
    EXPECT_EQ(ini.value("Extra", "Foo", ""), "1");
    EXPECT_EQ(ini.value("Fonts", "Font007", ""), "Old");
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+$").match(ini.value("Version", "Build", "")).hasMatch());
    const QString d115 = ini.value("Project", "Data115", "");
    EXPECT_TRUE(d115 == "0" || d115 == "1");
    // Only the first two parts of a version are stored.
    EXPECT_EQ(ProjectBuildText("6.0.19.7"), "6.0");
}

TEST(ProjectFile, SaveCommandAsksTheRightQuestion)
{
    TestSession t;
    Session& s = t.s();
    QDir().mkpath(s.folders.Projects());
    QDir().mkpath(t.dir.path() + "/elsewhere");
    const QString projects = s.folders.Projects();
    const QString replaceProject = s.lang.message({Msg::TheProjectAlreadyExists, Msg::DoYouWantToReplace});
    const QString replaceDefault = s.lang.message({Msg::AreYouSureToOverwrite, Msg::ThisCannotBeUndone});
    // Each row gives the chosen path, the user's answer and the outcome. The name "Default" is
    // recognised in any case, folder and extension, so elsewhere/DEFAULT.txt is saved as the
    // Default.mpr of the projects folder. Other names keep their folder and get ".mpr", as New.txt
    // becomes New.mpr.
    const struct {
        const char* chosen;   // relative to the test folder; "" cancels
        const char* existing; // a file there before, relative to the test folder
        bool answer;
        QString question;     // empty: none asked
        const char* written;  // the file that changes, "" for none
    } cases[] = {
        {"data/Projects/Default.mpr", "data/Projects/Default.mpr", true, replaceDefault, "data/Projects/Default.mpr"},
        {"data/Projects/Default.mpr", "data/Projects/Default.mpr", false, replaceDefault, ""},
        {"elsewhere/DEFAULT.txt", "data/Projects/Default.mpr", true, replaceDefault, "data/Projects/Default.mpr"},
        {"data/Projects/Mine.mpr", "data/Projects/Mine.mpr", false, replaceProject, ""},
        {"data/Projects/Mine.mpr", "data/Projects/Mine.mpr", true, replaceProject, "data/Projects/Mine.mpr"},
        {"elsewhere/New.txt", "", true, QString(), "elsewhere/New.mpr"},
        {"", "data/Projects/Mine.mpr", true, QString(), ""},
    };
    for (const auto& c : cases) {
        // Both folders are emptied first, because a file saved by an earlier row would raise a
        // replace question in a later one.
        QDir(projects).removeRecursively();
        QDir(t.dir.path() + "/elsewhere").removeRecursively();
        QDir().mkpath(projects);
        QDir().mkpath(t.dir.path() + "/elsewhere");
        if (*c.existing)
            t.writeFile(c.existing, "[Project]\nData009=1\n");
        t.host.questions.clear();
        t.host.answers = {c.answer};
        t.host.files.clear();
        if (*c.chosen)
            t.host.files.push_back(t.dir.path() + "/" + c.chosen);
        const QByteArray before = *c.existing ? ReadAll(t.dir.path() + "/" + c.existing) : QByteArray();

        SaveProjectFile(s);

        EXPECT_EQ(t.host.questions, c.question.isEmpty() ? QStringList() : QStringList({c.question})) << c.chosen;
        if (*c.written) {
            // The prepared file has only Data009, so finding Data115 proves that this save wrote
            // the file.
            EXPECT_TRUE(ReadAll(t.dir.path() + "/" + c.written).contains("Data115=")) << c.chosen;
        }
        if (*c.existing && QString(c.existing) != QString(c.written)) {
            EXPECT_EQ(ReadAll(t.dir.path() + "/" + c.existing), before) << c.chosen;
        }
        EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/elsewhere/DEFAULT.mpr"));
        // No cloud has been made in this session, so there is no raw layout to put beside the
        // project.
        EXPECT_TRUE(QDir(projects).entryList({"*.dat"}).isEmpty());
    }
}

TEST(ProjectFile, AFailedSaveKeepsTheOldProjectAndSaysSo)
{
    TestSession t;
    Session& s = t.s();
    const QString path = WriteProject(t, "Mine.mpr", "[Project]\nData009=1\n");
    {
        // The inner block ends the limit before the results are read. 118 keys of at least ten
        // bytes each far exceed 200 bytes, so the write must fail partway.
        FileSizeLimit limit(200);
        ActuallySaveProjectFile(s, path.chopped(4));
    }
    EXPECT_EQ(ReadAll(path), "[Project]\nData009=1\n");
    EXPECT_EQ(t.host.messages, QStringList({s.lang.message({Msg::ERRORInSavingTheFile, Msg::VerbolithCouldNotSaveThe})}));
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // noticed.
    EXPECT_EQ(QDir(s.folders.Projects()).entryList(QDir::Files | QDir::Hidden), QStringList({"Mine.mpr"}));
}

TEST(ProjectFile, OpenProjectLoadsTheChosenFileAndPlacesNoWords)
{
    TestSession t;
    Session& s = t.s();
    LoadWords(s, 300);
    WriteProject(t, "Mine.mpr", "[Project]\nData009=100\n");
    // The same file name exists in the projects folder with an amount of 100. Getting 7 proves
    // that the chosen path is opened and not a project of that name.
    const QString chosen = t.writeFile("Mine.mpr", "[Project]\nData009=7\nData017=80\n");
    t.host.files.push_back(chosen);
    ReOpenProject(s);
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 7);
    EXPECT_EQ(s.form.value(Ctl::DensityBar), 80);
    // Opening analyses the text and takes over the amount, but the placing of words is left to a
    // later start.
    EXPECT_TRUE(s.gen.AnalysisDone);
    EXPECT_EQ(s.gen.WordAmount, 7);
    EXPECT_EQ(s.gen.PlacedCount, 0);
    EXPECT_FALSE(s.gen.KeepLayout);
    EXPECT_GT(s.canvas.CanvasWidth, 0);
    EXPECT_TRUE(t.host.messages.isEmpty());

    // cancelling the dialog changes nothing
    ReOpenProject(s);
    EXPECT_EQ(s.form.value(Ctl::AmountBar), 7);
}

// A project whose raw layout is refused opens on its own empty canvas: the cloud made before
// neither stays in the viewer under the new name nor reaches a writer.
TEST(ProjectFile, ARefusedRawLayoutLeavesTheProjectsCanvasEmpty)
{
    const struct {
        const char* name;
        bool otherCanvas; // else: another passphrase
    } cases[] = {{"wrong passphrase", false}, {"other canvas size", true}};
    for (const auto& c : cases) {
        TestSession t;
        Session& s = t.s();
        MakeLexait(t);
        const QString projects = s.folders.Projects();
        QDir().mkpath(projects);
        // With a cloud present, saving also writes the raw layout Mine.dat beside the project;
        // both cases need that file.
        ActuallySaveProjectFile(s, projects + "/Mine");
        ASSERT_TRUE(QFileInfo::exists(projects + "/Mine.dat"));
        if (c.otherCanvas) {
            // a project on a larger canvas, with the small canvas's layout beside it
            s.form.setValue(Ctl::CanvasSizeBar, 2);
            RunControlHandler(s, Ctl::CanvasSizeBar);
            ActuallySaveProjectFile(s, projects + "/Other");
            // QFile::copy does not overwrite, so the project's own layout has to go first.
            QFile::remove(projects + "/Other.dat");
            ASSERT_TRUE(QFile::copy(projects + "/Mine.dat", projects + "/Other.dat"));
            s.form.setValue(Ctl::CanvasSizeBar, 1);
            RunControlHandler(s, Ctl::CanvasSizeBar);
            // Back on the small canvas a new cloud is made, so there is an old picture that could
            // wrongly stay visible.
            s.seed(7);
            StartLexait(s); // the cloud shown when the other project is opened
            ASSERT_TRUE(s.gen.HasLexait);
        } else {
            // Changed only after saving, so the layout on disk no longer fits the passphrase in
            // use.
            s.prefs.RawLayoutPassphrase = QStringLiteral("another passphrase");
        }
        t.host.files.push_back(projects + (c.otherCanvas ? "/Other.mpr" : "/Mine.mpr"));
        ReOpenProject(s);

        EXPECT_EQ(t.host.messages, QStringList({s.lang.message({Msg::WarningTheRawDataFile})})) << c.name;
        EXPECT_FALSE(s.gen.HasLexait) << c.name;
        EXPECT_EQ(s.gen.PlacedCount, 0) << c.name;
        const QImage shown = s.form.image(Ctl::Viewer);
        // Must hold before the pixels are read, since a null image has no pixel at 0, 0.
        ASSERT_EQ(shown.size(), QSize(s.canvas.CanvasWidth, s.canvas.CanvasHeight)) << c.name;
        const QImage plain = shown.convertToFormat(QImage::Format_RGB32);
        int words = 0;
        // Counts the pixels that differ from the top left one. Zero means one flat colour, so no
        // word is drawn.
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                words += plain.pixel(x, y) != plain.pixel(0, 0);
        EXPECT_EQ(words, 0) << c.name;
        // Equal cache keys mean that both controls share the same image data, which is stricter
        // than looking alike.
        EXPECT_EQ(s.form.image(Ctl::AnimView32).cacheKey(), shown.cacheKey()) << c.name; // no old cloud on the tabs
        // the writers refuse
        EXPECT_TRUE(ViewerPictureForSaving(s).isNull()) << c.name;
        EXPECT_FALSE(CanPrint(s)) << c.name;
        EXPECT_NE(WritePdf(s, t.dir.path() + "/out"), VectorWrite::Written) << c.name;
        EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/out.pdf")) << c.name;
        // A path is queued for the dialog, so the absence of the file cannot come from a cancelled
        // choice.
        t.host.files.push_back(t.dir.path() + "/picture.png");
        SaveLexaiPicture(s);
        EXPECT_FALSE(QFileInfo::exists(t.dir.path() + "/picture.png")) << c.name;
    }
}

TEST(ProjectFile, TheDefaultProjectAtStartUp)
{
    const QString copied = "Default settings does not exist. Backup default has been copied";
    {   // missing: the built-in one is written and loaded
        TestSession t;
        Session& s = t.s();
        QDir().mkpath(s.folders.Projects());
        ASSERT_TRUE(LoadDefaultProject(s));
        EXPECT_EQ(ReadAll(s.folders.Projects() + "/Default.mpr"), DefaultMpr());
        EXPECT_TRUE(t.host.logLines.last().endsWith(copied));
        EXPECT_EQ(s.form.value(Ctl::DensityBar), 55);
        EXPECT_TRUE(t.host.messages.isEmpty());
    }
    {   // missing, and the program folder has one
        TestSession t;
        Session& s = t.s();
        QDir().mkpath(s.folders.Projects());
        // The program folder's project has 77 where the built-in one has 55, so the value tells
        // which source was taken.
        QDir().mkpath(s.folders.ProgramFolder);
        t.writeFile("program/Default.mpr", "[Project]\nData017=77\n");
        ASSERT_TRUE(LoadDefaultProject(s));
        EXPECT_EQ(s.form.value(Ctl::DensityBar), 77);
    }
    {   // unreadable: put aside and replaced
        TestSession t;
        Session& s = t.s();
        QByteArray huge;
        while (huge.size() <= IniFile::MaxFileSize)
            huge.append(";\n");
        WriteProject(t, "Default.mpr", huge);
        ASSERT_TRUE(LoadDefaultProject(s));
        EXPECT_EQ(ReadAll(s.folders.Projects() + "/Default.mpr"), DefaultMpr());
        // The unreadable file is kept whole under the new name, as its size shows, so the user's
        // data is not lost.
        EXPECT_EQ(QFileInfo(s.folders.Projects() + "/Default.mpr.damaged").size(), huge.size());
        EXPECT_TRUE(t.host.messages.isEmpty());
    }
    {   // cannot be replaced either: the fatal message
        TestSession t;
        Session& s = t.s();
        // A folder takes the place of the project file, so it can be neither read nor written as
        // one. The folder at the backup name is not empty, so the rename cannot replace it either,
        // and no way to recover is left.
        QDir().mkpath(s.folders.Projects() + "/Default.mpr");
        QDir().mkpath(s.folders.Projects() + "/Default.mpr.damaged/full");
        EXPECT_FALSE(LoadDefaultProject(s));
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_TRUE(t.host.messages[0].startsWith("Warning: fatal error encountered when initiating the application."));
    }
}

} // namespace
