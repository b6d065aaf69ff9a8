#include "ControlText.h"

bool SetControlFromText(FormModel& form, const QString& name, const QString& value, QString* error)
{
    const auto id = ControlByName(name);
    if (!id) {
        *error = QStringLiteral("unknown control: ") + name;
        return false;
    }
    const ControlDef& def = ControlInfo(*id);
    if (def.kind == ControlKind::Label) {
        *error = name + QStringLiteral(" is a label and cannot be set");
        return false;
    }
    if (def.kind == ControlKind::Text) {
        form.setText(*id, value);
        return true;
    }
    bool ok = false;
    const qlonglong n = value.trimmed().toLongLong(&ok);
    // The range is the one the control has now, as the window offers it: a limit the program
    // has widened (a longer word list, "Override 'Amount'") or narrowed (the range of the
    // chosen curve) counts.
    const int lo = form.minimum(*id);
    const int hi = std::max(lo, form.maximum(*id));
    if (!ok || n < lo || n > hi) {
        *error = QStringLiteral("%1=%2 is not allowed: %1 takes a whole number from %3 to %4")
                     .arg(name, value).arg(lo).arg(hi);
        return false;
    }
    // A radio button is only ever switched on: switching on another button of its group
    // switches it off.
    if (def.kind == ControlKind::Radio && n == 0) {
        *error = QStringLiteral("%1=0 is not allowed: a radio button can only be switched on; switch on another "
                                "button of its group instead")
                     .arg(name);
        return false;
    }
    form.setValue(*id, static_cast<int>(n));
    return true;
}
