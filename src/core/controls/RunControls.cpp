#include "RunControls.h"

#include "FormModel.h"

RunControls ReadRunControls(const FormModel& form)
{
    RunControls rc;
#define CONTROL(Name, ...) rc.Name = form.value(Ctl::Name);
#define RADIO(Name, ...) rc.Name = form.value(Ctl::Name);
#define TEXT(Name, ...) rc.Name = form.text(Ctl::Name);
#define LABEL(...)
#define VALUE_LABEL(...)
#define BUTTON(...)
#include "controls.def"
#undef CONTROL
#undef RADIO
#undef TEXT
#undef LABEL
#undef VALUE_LABEL
#undef BUTTON
    return rc;
}
