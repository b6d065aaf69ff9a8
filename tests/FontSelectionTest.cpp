// The fonts the words take: the selected fonts of a project or of the Add/Delete buttons reach
// the placed words, and fonts stored by name are found by their names.
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "engine/ProgramFonts.h"
#include "shell/ProjectApply.h"
#include "files/Settings.h"
#include "text/TextSources.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QSet<int> PlacedFonts(const Session& s)
{
    QSet<int> fonts;
    for (size_t i = 1; i < s.placement.PlacedWords.size(); ++i)
        fonts.insert(s.placement.PlacedWords[i].FontID);
    return fonts;
}

TEST(FontSelection, AProjectsSelectedFontsReachTheWords)
{
    TestSession t;
    Session& s = t.s();
    const QStringList offered = s.form.items(Ctl::FontsCombo);
    ASSERT_GE(offered.size(), 6);
    OpenTextSource(s, QStringLiteral(VERBOLITH_SOURCE_DIR "/data/samples/sample.txt"));
    s.form.setValue(Ctl::AmountBar, 60);

    const QString project = t.writeText("two.mpr", "[Project]\nData006=0\n[Fonts]\nAmount=2\nFont001=" + offered[2]
                                                       + "\nFont002=" + offered[5] + "\n");
    ASSERT_TRUE(LoadProject(s, project));
    ASSERT_EQ(s.fonts.SelIndexList, QStringList({"2", "5"}));
    s.form.setValue(Ctl::AmountBar, 60);
    StartLexait(s);
    ASSERT_GT(s.gen.PlacedCount, 20);
    EXPECT_EQ(PlacedFonts(s), QSet<int>({2, 5}));
    // the words that were grown one by one, recoloured or inserted draw from the same list
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(QSet<int>({2, 5}).contains(WordFontIndex(s.form.value(Ctl::FontsCombo), s.fonts, s.rng)));

    // one font selected: every word takes the font of the list
    s.form.setValue(Ctl::FontsCombo, 4);
    FontsComboChange(s);
    StartLexait(s);
    EXPECT_EQ(PlacedFonts(s), QSet<int>({4}));
}

// Add appends the font picked in the offered list, Delete removes the one chosen among the
// selected fonts (never the last one), Delete all leaves the font of FontsCombo.
TEST(FontSelection, TheButtonsAddAndDeleteSelectedFonts)
{
    TestSession t;
    Session& s = t.s();
    const QStringList offered = s.form.items(Ctl::FontsSelBox);
    ASSERT_GE(offered.size(), 6);
    s.form.setValue(Ctl::FontsCombo, 1);
    FontsComboChange(s);
    EXPECT_EQ(s.form.items(Ctl::SelFontsBox), QStringList({offered[1]}));

    for (int pick : {3, 5}) {
        s.form.setValue(Ctl::FontsSelBox, pick);
        AddOrDelFont(s, FontButton::Add);
    }
    EXPECT_EQ(s.form.items(Ctl::SelFontsBox), QStringList({offered[1], offered[3], offered[5]}));
    EXPECT_EQ(s.fonts.SelIndexList, QStringList({"1", "3", "5"}));

    AddOrDelFont(s, FontButton::Delete, 1);
    EXPECT_EQ(s.form.items(Ctl::SelFontsBox), QStringList({offered[1], offered[5]}));
    EXPECT_EQ(s.fonts.SelIndexList, QStringList({"1", "5"}));
    AddOrDelFont(s, FontButton::Delete, 0);
    AddOrDelFont(s, FontButton::Delete, 0);
    EXPECT_EQ(s.fonts.SelIndexList, QStringList({"5"}));

    s.form.setValue(Ctl::FontBar, 3);
    AddOrDelFont(s, FontButton::AddAll);
    EXPECT_EQ(s.fonts.SelFontsList.size(), 4);
    EXPECT_EQ(s.form.items(Ctl::SelFontsBox), s.fonts.SelFontsList);
    AddOrDelFont(s, FontButton::DeleteAll);
    EXPECT_EQ(s.form.items(Ctl::SelFontsBox), QStringList({offered[1]}));
}

// A font stored by its name is found by its name wherever the list has put it; a name the
// list lacks falls back to the stored index, the same way for projects and settings.
TEST(FontSelection, StoredFontsAreFoundByName)
{
    TestSession t;
    Session& s = t.s();
    const QStringList offered = s.form.items(Ctl::FontsCombo);
    ASSERT_GE(offered.size(), 6);
    const int last = s.fonts.LastFontFileIndex;
    ASSERT_GE(last, 3);
    struct Case {
        QString name;
        int index;
        int expected;        // by StoredFontIndex
        int projectExpected; // a project's index stops at the last font file
    };
    const int end = int(offered.size()) - 1;
    const Case cases[] = {
        {offered[4], 1, 4, 4}, {"No Such Font", 2, 2, 2}, {"", 3, 3, 3}, {"No Such Font", 9999, end, last}, {"x", -4, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredFontIndex(s.form.items(Ctl::FontsCombo), c.name, c.index), c.expected) << c.name.toStdString();
        ASSERT_TRUE(LoadProject(s, t.writeText("f.mpr", QString("[Project]\nData006=%1\nFont=%2\n").arg(c.index).arg(c.name))));
        EXPECT_EQ(s.form.value(Ctl::FontsCombo), c.projectExpected) << c.name.toStdString();
    }

    // the settings' font after the lists were narrowed and sorted, with a selection of several
    // fonts taken again by name
    s.prefs.ActualFontName = offered[5];
    s.prefs.ActualFont = 0;
    s.form.setValue(Ctl::FontsCombo, 0);
    FontsComboChange(s);
    s.form.setValue(Ctl::FontsSelBox, 2);
    AddOrDelFont(s, FontButton::Add);
    const QStringList selected = s.fonts.SelFontsList;
    FillFontListsOnFirstShow(s);
    EXPECT_EQ(s.form.items(Ctl::FontsCombo).value(s.form.value(Ctl::FontsCombo)), offered[5]);
    EXPECT_EQ(s.fonts.SelFontsList, selected);
    for (int i = 0; i < selected.size(); ++i)
        EXPECT_EQ(s.form.items(Ctl::FontsSelBox).value(s.fonts.SelIndexList[i].toInt()), selected[i]);
}

} // namespace
