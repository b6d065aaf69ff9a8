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
    // The range is the control's own; a limit the program has widened (a longer word list,
    // "Override 'Amount'") counts as well.
    const int lo = std::min(def.minimum, form.minimum(*id));
    const int hi = std::max(def.maximum, form.maximum(*id));
    if (!ok || n < lo || n > hi) {
        *error = QStringLiteral("%1=%2 is not allowed: %1 takes a whole number from %3 to %4")
                     .arg(name, value).arg(lo).arg(hi);
        return false;
    }
    if (n > form.maximum(*id))
        form.setMaximum(*id, static_cast<int>(n));
    form.setValue(*id, static_cast<int>(n));
    return true;
}
