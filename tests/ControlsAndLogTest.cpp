/*
 * Checks the form model and the activity log directly, without a session. The form must keep radio
 * groups exclusive and values within range, and text input must be refused with an error instead
 * of being cut to fit.
 */
#include "QtPrinters.h"
#include "controls/ControlText.h"
#include "controls/FormModel.h"
#include "state/ActivityLog.h"

#include <gtest/gtest.h>

TEST(FormModel, RadioGroupsAndRanges)
{
    FormModel f;
    EXPECT_TRUE(f.checked(Ctl::RadioBtn2));
    f.setChecked(Ctl::RadioBtn3, true);
    EXPECT_FALSE(f.checked(Ctl::RadioBtn2));
    EXPECT_TRUE(f.checked(Ctl::RBMask1)); // another group is untouched

    // setValue cuts 900 to the maximum of 250, and lowering the maximum afterwards pulls the value
    // down too.
    f.setValue(Ctl::AmountBar, 900);
    EXPECT_EQ(f.value(Ctl::AmountBar), 250);
    f.setMaximum(Ctl::AmountBar, 30);
    EXPECT_EQ(f.value(Ctl::AmountBar), 30);
    EXPECT_FALSE(f.enabled(Ctl::RandomAngleBox));
    // the ASCII brackets, then those of other scripts
    EXPECT_EQ(f.text(Ctl::Except3), QString::fromUtf8("( ) { [ } ] | \\ / （ ） ［ ］ ｛ ｝ 【 】 〔 〕 〈 〉 《 》 「 」 『 』"));
}

TEST(FormModel, SetControlFromTextRefusesWhatIsOutOfRange)
{
    struct Case { const char* name; const char* value; bool ok; };
    // 16777215 is 0xFFFFFF, the largest colour. RadioBtn2 is on by default, and "0" is refused
    // because it would leave its group with no button on.
    const Case cases[] = {
        {"AmountBar", "30", true}, {"AmountBar", "0", false}, {"AmountBar", "251", false},
        {"WordCutBar", "11", false}, {"WordCutBar", "abc", false}, {"CBBold", "1", true},
        {"CBBold", "2", false}, {"BackPanel", "16777215", true}, {"BackPanel", "16777216", false},
        {"NoSuchControl", "1", false}, {"AmountLbl", "x", false}, {"WordEdit", "any text", true},
        {"RadioBtn1", "1", true}, {"RadioBtn2", "0", false},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps an accepted value from affecting the next one.
        FormModel f;
        QString error;
        EXPECT_EQ(SetControlFromText(f, c.name, c.value, &error), c.ok) << c.name << "=" << c.value;
        EXPECT_EQ(error.isEmpty(), c.ok);
    }
}

TEST(ActivityLog, TimeStampsOfBothMeasureSystems)
{
    struct Case { QTime time; bool metric; const char* stamp; };
    // The 12-hour stamp drops the leading zero and shows hour 0 as 12 AM.
    const Case cases[] = {
        {QTime(9, 5, 7), true, "09:05:07 - "},
        {QTime(21, 5, 7), true, "21:05:07 - "},
        {QTime(9, 5, 7), false, "9:05:07 AM - "},
        {QTime(21, 5, 7), false, "9:05:07 PM - "},
        {QTime(0, 0, 1), false, "12:00:01 AM - "},
        {QTime(12, 30, 0), false, "12:30:00 PM - "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityLog::timeStamp(c.time, c.metric), c.stamp);
    ActivityLog log;
    EXPECT_EQ(log.add("Grid: 5 x 5", QTime(10, 0, 0), true), "10:00:00 - Grid: 5 x 5");
    EXPECT_EQ(log.lines().size(), 1);
}
