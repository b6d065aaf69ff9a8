#include "QtPrinters.h"
#include "controls/FormModel.h"
#include "controls/RunControls.h"

#include <gtest/gtest.h>

// A snapshot holds what the form holds when it is taken, for every kind of row, and keeps it
// when the form changes afterwards.
TEST(RunControls, HoldTheFormsValuesWhenTaken)
{
    FormModel f;
    f.setValue(Ctl::AmountBar, 120);         // a slider
    f.setChecked(Ctl::CBRotate, true);       // a check box
    f.setChecked(Ctl::RadioBtn3, true);      // a radio button switches its group's others off
    f.setValue(Ctl::BackPanel, 0x123456);    // a colour
    f.setValue(Ctl::SizeEngineCombo, 3);     // a list's index
    f.setText(Ctl::WordEdit, QStringLiteral("Fjörd"));
    f.setMaximum(Ctl::WordCutBar, 4);        // a limit that moved the position
    f.setValue(Ctl::WordCutBar, 9);

    const RunControls rc = ReadRunControls(f);
    struct Case { const char* name; int got; int want; };
    const Case cases[] = {
        {"AmountBar", rc.AmountBar, 120},        {"CBRotate", rc.CBRotate, 1},
        {"RadioBtn2", rc.RadioBtn2, 0},          {"RadioBtn3", rc.RadioBtn3, 1},
        {"BackPanel", rc.BackPanel, 0x123456},   {"SizeEngineCombo", rc.SizeEngineCombo, 3},
        {"WordCutBar", rc.WordCutBar, 4},        {"DensityBar", rc.DensityBar, 50},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(rc.WordEdit, QStringLiteral("Fjörd"));

    f.setValue(Ctl::AmountBar, 7);
    f.setText(Ctl::WordEdit, QStringLiteral("later"));
    EXPECT_EQ(rc.AmountBar, 120);
    EXPECT_EQ(rc.WordEdit, QStringLiteral("Fjörd"));
}

// A RunControls made without a form is a fresh form's, row for row.
TEST(RunControls, DefaultsAreAFreshFormsValues)
{
    const FormModel fresh;
    const RunControls rc = ReadRunControls(fresh);
    const RunControls plain;
#define CONTROL(Name, ...) EXPECT_EQ(plain.Name, rc.Name) << #Name;
#define RADIO(Name, ...) EXPECT_EQ(plain.Name, rc.Name) << #Name;
#define TEXT(Name, ...) EXPECT_EQ(plain.Name, rc.Name) << #Name;
#include "controls/controls.def"
    EXPECT_EQ(plain.Except1.left(3), QStringLiteral("@ #"));
}
