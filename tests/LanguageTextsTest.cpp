#include "QtPrinters.h"
#include "language/LanguageTexts.h"

#include <gtest/gtest.h>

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
