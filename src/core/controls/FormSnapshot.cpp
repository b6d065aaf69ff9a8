/*
 * Registers itself with a form, lets the form's note() fill the saved states, and writes them back
 * through the form's setters on request. The form keeps a plain pointer to it while it is open, so
 * the form must outlive the snapshot and closing has to remove that pointer.
 */
#include "FormSnapshot.h"

#include "controls/FormModel.h"

bool IsSnapshotValue(Ctl id)
{
    const ControlKind kind = ControlInfo(id).kind;
    return kind != ControlKind::Text && kind != ControlKind::Label && !InGroup(id, ControlGroup::ProgramState);
}

bool IsSnapshotState(Ctl id) { return id != Ctl::Viewer && id != Ctl::AnimView32 && id != Ctl::CBRimless; }

FormSnapshot::FormSnapshot(FormModel& form, std::vector<Ctl> ownControls) : form_(form)
{
    for (Ctl c : ownControls)
        own_.insert(int(c));
    form_.open_.push_back(this);
}

FormSnapshot::~FormSnapshot()
{
    if (open_)
        std::erase(form_.open_, this);
}

std::vector<Ctl> FormSnapshot::recordedValues() const
{
    std::vector<Ctl> ids;
    for (const auto& [id, saved] : saved_)
        if (saved.value)
            ids.push_back(Ctl(id));
    return ids;
}

std::vector<Ctl> FormSnapshot::giveBack()
{
    std::vector<Ctl> changed;
    if (!open_)
        return changed;
    // Closed before anything is put back, so the setters below do not record into this snapshot;
    // other open ones still do.
    open_ = false;
    std::erase(form_.open_, this);
    std::map<int, Saved> saved;
    saved.swap(saved_);
    for (const auto& [id, s] : saved) {
        if (s.enabled)
            form_.setEnabled(Ctl(id), *s.enabled);
        if (s.visible)
            form_.setVisible(Ctl(id), *s.visible);
    }
    // buttons switched off first: switching one on switches the others of its group off
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& [id, s] : saved) {
            // Pass 0 takes the saved zeros, pass 1 all other values.
            if (!s.value || (pass == 0) != (*s.value == 0))
                continue;
            const int before = form_.value(Ctl(id));
            form_.setValue(Ctl(id), *s.value);
            if (form_.value(Ctl(id)) != before)
                changed.push_back(Ctl(id));
        }
    return changed;
}
