#pragma once
// What a run reads of the controls, taken once when the run starts: one member per setting of
// the control table, named as the control (`rc.AmountBar`). Values and positions are ints,
// texts are QStrings; labels are left out. A RunControls made without a form holds the
// table's defaults, as a fresh form does.
//
// The run's routines read this snapshot and never the form, so a control the user moves while
// a run is going on changes the next run, not this one halfway.

#include <QString>

class FormModel;

struct RunControls {
#define CONTROL(Name, Kind, Min, Max, Def, ...) int Name = Def;
#define RADIO(Name, Group, Def, ...) int Name = Def;
#define TEXT(Name, Def, ...) QString Name = QString::fromUtf8(Def);
#include "controls.def"
};

// The form's current values and texts.
RunControls ReadRunControls(const FormModel& form);
