#include "QtPrinters.h"
#include "language/LanguageTexts.h"
#include "../src/ui/TooltipTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(LanguageTexts, BuiltInEnglishHasTheListedTexts)
{
    LanguageTexts t;
    t.loadBuiltInEnglish();
    EXPECT_EQ(t.interaction(88), "Ready");
    EXPECT_EQ(t.interface(6), "Curve shape settings  ");
    EXPECT_EQ(t.interface(368), "Nr.  of pages over height");
    EXPECT_EQ(t.interaction(4), "");     // absent from the English file
    EXPECT_EQ(t.interface(369), "");
    EXPECT_EQ(t.interaction(381), "");   // beyond the capacity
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
    // The help window binds information keys 1..40 to groups, tabs and help buttons.
    for (int key = 1; key <= 40; ++key)
        EXPECT_FALSE(t.information(key).isEmpty()) << "information " << key;
}
