#pragma once
// The caption each control has in the window: an [Interface] text of the language, or the
// label beside a bar whose text the program keeps up to date ("Amount: 50"). The window
// builds its panels from the same numbers; the command line lists them.

#include "ControlTable.h"

#include <QString>

class FormModel;
class LanguageTexts;

struct ControlCaption {
    Ctl control;
    int interfaceKey; // 0 when the caption is the label's text
    Ctl label;        // Ctl::Count when the caption is a language text
    const char* suffix = ""; // after the text: "Mask 1", "Mask 2"
};

// The caption of a control, or nullptr for a control without one of its own.
const ControlCaption* ControlCaptionOf(Ctl id);
// The caption as the window shows it now, trimmed; a control without a row of its own shows the
// text the program gives it (the exclusion list's name), else none.
QString ControlCaptionText(Ctl id, const LanguageTexts& lang, const FormModel& form);
