#pragma once
// A mode's snapshot of the controls it changes for a while (a morph, a growing cloud, the
// educational face, an animation or recording). While it is open, the form records every
// control the first time it changes: its value, enabled and visible state as they were.
// giveBack() puts every recorded control back as it was and closes the snapshot.
//
// What the user sets meanwhile stands: a value the user changes through a widget (and what
// its handler changes with it) is no longer given back, unless the control is one of an open
// mode's own controls (its switch, the pupils' bars): what their handlers change is the
// mode's doing. State the program keeps up to date itself (the zoom, the recent lists, the
// mode switches, the language...) and texts are never recorded.

#include "controls/ControlTable.h"

#include <QSet>
#include <map>
#include <optional>
#include <vector>

class FormModel;

class FormSnapshot {
public:
    // `ownControls`: the mode's own controls.
    explicit FormSnapshot(FormModel& form, std::vector<Ctl> ownControls = {});
    ~FormSnapshot(); // closes without giving anything back
    FormSnapshot(const FormSnapshot&) = delete;
    FormSnapshot& operator=(const FormSnapshot&) = delete;

    bool isOpen() const { return open_; }
    // The controls whose value will be given back.
    std::vector<Ctl> recordedValues() const;
    bool owns(Ctl id) const { return own_.contains(int(id)); }
    // Gives every recorded control back (value clamped to the range it has now) and closes;
    // the controls whose value changed back.
    std::vector<Ctl> giveBack();

private:
    friend class FormModel;
    struct Saved {
        std::optional<int> value;
        std::optional<bool> enabled;
        std::optional<bool> visible;
    };
    FormModel& form_;
    QSet<int> own_;
    std::map<int, Saved> saved_;
    bool open_ = true;
};

// Whether a control's value is a setting a snapshot gives back (false for texts, labels and
// the state the program keeps up to date itself).
bool IsSnapshotValue(Ctl id);
// Whether its enabled and visible state is (false for the views the viewer keeps itself).
bool IsSnapshotState(Ctl id);
