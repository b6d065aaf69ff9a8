/*
 * Copies the form's current settings into a plain struct by expanding the control table once more.
 */
#include "RunControls.h"

#include "FormModel.h"

RunControls ReadRunControls(const FormModel& form)
{
    RunControls rc;
#define CONTROL(Name, ...) rc.Name = form.value(Ctl::Name);
#define RADIO(Name, ...) rc.Name = form.value(Ctl::Name);
#define TEXT(Name, ...) rc.Name = form.text(Ctl::Name);
#include "controls.def"
    return rc;
}
