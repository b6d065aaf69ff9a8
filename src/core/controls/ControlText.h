#pragma once
// Controls set by name from text (the command line's --set): checks and switches as 0/1, bars
// as positions, lists as indexes, colours as decimal TColor values, texts as they are.

#include "FormModel.h"

#include <QString>

// False with a clear reason for an unknown control or a value outside the control's range;
// nothing is changed then.
bool SetControlFromText(FormModel& form, const QString& name, const QString& value, QString* error);
