#include "QtPrinters.h"
#include "TestSupport.h"
#include "support/IniFile.h"
#include "language/LanguageTexts.h"
#include "shell/LanguageFiles.h"
#include "../src/ui/TooltipTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(LanguageTexts, BuiltInEnglishHasTheListedTexts)
{
    LanguageTexts t;
    t.loadBuiltInEnglish();
    EXPECT_EQ(t.interaction(Msg::Ready), "Ready");
    EXPECT_EQ(t.interface(Ui::CurveShapeSettings), "Curve shape settings  ");
    EXPECT_EQ(t.interface(Ui::NrOfPagesOverHeight), "Nr.  of pages over height");
    EXPECT_EQ(t.interaction(4), "");     // absent from the English file
    EXPECT_EQ(t.interface(369), "");
    EXPECT_EQ(t.interaction(601), "");   // beyond the capacity
}

// The widget table and the [tooltips] section must name the same keys, or a hint goes
// missing (or points at another widget's text) without anyone noticing.
TEST(LanguageTexts, BuiltInEnglishHintsMatchTheWidgetTable)
{
    LanguageTexts t;
    t.loadBuiltInEnglish();
    std::set<int> keys;
    std::set<std::string> names;
    for (const TooltipKey& k : TooltipKeys) {
        EXPECT_TRUE(keys.insert(k.key).second) << "key used twice: " << k.key;
        EXPECT_TRUE(names.insert(k.objectName).second) << "widget listed twice: " << k.objectName;
        EXPECT_FALSE(t.tooltip(k.key).isEmpty()) << k.objectName;
    }
    for (int key = 1; key <= LanguageTexts::TooltipCapacity; ++key)
        EXPECT_EQ(t.tooltip(key).isEmpty(), keys.count(key) == 0) << "tooltip " << key;
    // a control's hint is the one of its row; a button's row gives a hint and no control
    EXPECT_EQ(ControlInfo(Ctl::AmountBar).tooltip, 1);
    EXPECT_TRUE(names.count("AmountBar") && names.count("RedrawBtn") && names.count("StartBtn"));
    EXPECT_FALSE(ControlByName("StartBtn").has_value());
    // The help window binds information keys 1..40 to groups, tabs and help buttons.
    for (int key = 1; key <= 40; ++key)
        EXPECT_FALSE(t.information(key).isEmpty()) << "information " << key;
}

// The tables are filled by walking each section once; every text must be the one a lookup of
// its key (QString::number(k), matched as the file's keys match) gives.
TEST(LanguageTexts, TablesHoldWhatALookupOfEachKeyGives)
{
    const char* const sections[] = {"interface", "interactions", "tooltips", "information"};
    const int capacities[] = {LanguageTexts::InterfaceCapacity, LanguageTexts::InteractionCapacity,
                              LanguageTexts::TooltipCapacity, LanguageTexts::InformationCapacity};
    const QStringList files = {
        QString::fromUtf8(LanguageTexts::builtInEnglishFile()),
        // twins, leading zeros, signs, blanks, keys beyond the capacity, another case
        "[Interface]\n12=first\n12=second\n012=zero\n+13=plus\n 14 =blanks\n0=none\n600=last\n601=beyond\n"
        "[INTERFACE]\n12=third\n15=later\n[information]\n200=last\n201=beyond\n1=\n1=not first\n",
        // digits that are not ASCII, a section name that folds onto another (LONG S)
        QString::fromUtf16(u"[interaction\u017F]\n\uFF11=fullwidth\n\u0661=arabic\n1=one\n[Tooltips]\n"
                           u"2\u0301=mark\n3=three\n[tooltips]\n3=again\n"),
        "no sections at all\n1=x\n",
    };
    for (const QString& file : files) {
        IniFile ini;
        ini.parse(file);
        LanguageTexts texts;
        texts.loadFrom(ini);
        for (int t = 0; t < 4; ++t)
            for (int k = 1; k <= capacities[t] + 1; ++k) {
                const QString looked = k > capacities[t] ? QString()
                                                         : ini.value(QString::fromLatin1(sections[t]), QString::number(k), QString())
                                                               .left(LanguageTexts::MaxTextLength);
                ASSERT_EQ(texts.text(TextTable(t), k), looked) << sections[t] << " " << k;
            }
    }
}

// The run-time lists are composed piece by piece into one string per item: each item must read
// as the plain composition ("%2d. " and the joined texts) of the same language texts.
TEST(LanguageTexts, RunTimeListsReadAsThePlainComposition)
{
    TestSession t;
    Session& s = t.s();
    s.lang.loadBuiltInEnglish();
    FillLanguageLists(s);
    const QString dash = " - ";
    QStringList effects{s.itext(Ui::UseARandomEffect)};
    for (int p = 0; p < 5; ++p)
        for (int m = 0; m < 10; ++m)
            effects << QString::asprintf("%2d. ", 10 * p + m + 1) + s.itext(252 + m) + dash + s.itext(262 + p);
    for (int k = 267; k <= 271; ++k)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(k);
    for (int d = 0; d < 4; ++d)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(Ui::Pattern) + dash + s.itext(273 + d);
    for (int d = 0; d < 4; ++d)
        effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(Ui::Roundabout) + dash + s.itext(273 + d);
    QStringList morph = effects;
    for (int inOut = 0; inOut < 2; ++inOut)
        for (int p = 0; p < 4; ++p)
            effects << QString::asprintf("%2d. ", int(effects.size())) + s.itext(Ui::Satellites) + dash + s.itext(262 + p) + " (3D "
                           + s.itext(inOut == 0 ? Ui::In : Ui::Out) + ")";
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(Ui::Radar);
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(Ui::Wheel);
    for (int v = 1; v <= 6; ++v)
        morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(Ui::Rectangle) + " " + s.itext(Ui::Variant) + QString::asprintf(" %d", v);
    morph << QString::asprintf("%2d. ", int(morph.size())) + s.itext(Ui::Rectangle) + " " + s.itext(Ui::Random_367);
    QStringList maskPaths{s.itext(Ui::UseARandomEffect)};
    for (int k = 0; k < 6; ++k)
        maskPaths << QString::asprintf("%2d. ", k + 1) + s.itext(326 + k);
    QStringList sizes;
    for (int w : {199, 200})
        for (int i = 0; i < 4; ++i)
            sizes << s.itext(195 + i) + " " + s.itext(w);
    sizes << s.itext(Ui::AtRandom);
    EXPECT_EQ(s.form.items(Ctl::DynamicCombo), effects);
    EXPECT_EQ(s.form.items(Ctl::MorphPathCombo), morph);
    EXPECT_EQ(s.form.items(Ctl::MaskPathCombo), maskPaths);
    EXPECT_EQ(s.form.items(Ctl::SizeEngineCombo), sizes);
}

// The language list reads the folder without a name pattern: it must list what the pattern
// "*.lan" lists, in the same order (hidden files, folders and other extensions left out).
TEST(LanguageTexts, LanguageNamesAreWhatTheLanPatternLists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& name : QStringList{"English.lan", "b.lan", "B.lan", "A.LAN", "a.b.lan", "Nederlands.Lan", ".hidden.lan",
                                "x.lan.txt", "lan", "plain.la", QString::fromUtf16(u"\u00C4rger.lan"), "Zulu.lan", "10.lan", "9.lan"}) {
        QFile f(dir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lan"));
    ASSERT_TRUE(QFile::link(dir.path() + "/b.lan", dir.path() + "/link.lan"));
    ASSERT_TRUE(QFile::link(dir.path() + "/missing", dir.path() + "/broken.lan"));
    QStringList plain;
    for (const QFileInfo& f : QDir(dir.path()).entryInfoList({QStringLiteral("*.lan")}, QDir::Files, QDir::Name))
        plain << f.completeBaseName();
    EXPECT_EQ(LanguageNames(dir.path()), plain);
    EXPECT_EQ(plain.size(), 11);
}

// Texts are named after their first English words: the markup of a help text is left out, and
// a name an earlier key already has gets its own key appended.
TEST(LanguageTexts, NamesAreTheFirstEnglishWordsOfTheirTexts)
{
    LanguageTexts t;
    t.loadBuiltInEnglish();
    const struct {
        TextTable table;
        int key;
        int expected;
        const char* text;
    } cases[] = {
        {TextTable::Interface, Ui::Amount, 3, "Amount"},
        {TextTable::Interactions, Msg::Ready, 88, "Ready"},
        {TextTable::Interactions, Msg::ThereIsNothingToDo, 66, "There is nothing to do!"},
        {TextTable::Interactions, Msg::Progress, 25, "Progress"},
        {TextTable::Interactions, Msg::Progress_96, 96, "Progress"},
        {TextTable::Interactions, Msg::RightClickOnTheIcon, 8, "Right-click on the icon and select 'Run as Administrator'."},
        {TextTable::Information, Info::ColourFXTheColourEffect, 3, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.key, c.expected);
        if (c.text) {
            EXPECT_EQ(t.text(c.table, c.key), QString::fromUtf8(c.text));
        }
    }
    EXPECT_TRUE(t.information(Info::ColourFXTheColourEffect).startsWith("<b>Colour FX</b>"));
}
