/*
 * Holds the state of every control and applies changes to it. The setters for values and limits
 * clamp, let note() save the old state in the open snapshots, write the new one, remake the
 * dependent labels and emit changed. note() reads the current state, so it has to run before the
 * write.
 */
#include "FormModel.h"

#include <algorithm>

FormModel::FormModel(QObject* parent) : QObject(parent), states_(ControlCount), followers_(ControlCount)
{
    resetToDefaults();
}

void FormModel::resetToDefaults()
{
    // Writes the states directly, so open snapshots record nothing and changed is not emitted for
    // these writes; item lists and images stay as they are.
    for (int i = 0; i < ControlCount; ++i) {
        const ControlDef& d = ControlTable()[i];
        State& s = states_[static_cast<size_t>(i)];
        s.minimum = d.minimum;
        s.maximum = d.maximum;
        s.value = d.defaultValue;
        s.text = QString::fromUtf8(d.defaultText);
        s.enabled = true;
        s.visible = true;
    }
    // "Random angle" starts disabled until the word angle reaches 10 degrees.
    state(Ctl::RandomAngleBox).enabled = false;
    refreshLabels();
}

void FormModel::bindLabel(Ctl label, std::vector<Ctl> controls, std::function<QString()> text)
{
    labels_.push_back({label, std::move(text)});
    // Followers hold indices and not pointers, because labels_ can move its elements when it
    // grows.
    const int index = int(labels_.size()) - 1;
    for (Ctl c : controls)
        followers_[size_t(c)].push_back(index);
    setText(label, labels_.back().text());
}

void FormModel::refreshLabels()
{
    for (const LabelBinding& b : labels_)
        setText(b.label, b.text());
}

void FormModel::follow(Ctl id)
{
    for (int index : followers_[size_t(id)])
        setText(labels_[size_t(index)].label, labels_[size_t(index)].text());
}

bool FormModel::userDecides() const
{
    if (userChanges_.empty())
        return false;
    // The innermost user change counts. One open snapshot that owns its control is enough to make
    // the change a mode's doing, for all open snapshots.
    const Ctl id = Ctl(userChanges_.back());
    for (const FormSnapshot* snap : open_)
        if (snap->owns(id))
            return false;
    return true;
}

void FormModel::note(Ctl id, Field field)
{
    if (open_.empty())
        return;
    if (field == Field::Value ? !IsSnapshotValue(id) : !IsSnapshotState(id))
        return;
    const bool user = field == Field::Value && userDecides();
    const State& st = state(id);
    for (FormSnapshot* snap : open_) {
        // The recorded value is dropped so that the user's stays. A later change by the program is
        // recorded afresh: with 5 recorded, the user sets 8, the program sets 3, and giving back
        // yields 8.
        if (user) {
            if (auto it = snap->saved_.find(int(id)); it != snap->saved_.end())
                it->second.value.reset();
            continue;
        }
        // Only the first change fills a field; later ones find it set and keep the oldest state.
        FormSnapshot::Saved& saved = snap->saved_[int(id)];
        if (field == Field::Value && !saved.value)
            saved.value = st.value;
        else if (field == Field::Enabled && !saved.enabled)
            saved.enabled = st.enabled;
        else if (field == Field::Visible && !saved.visible)
            saved.visible = st.visible;
    }
}

void FormModel::setValue(Ctl id, int value)
{
    State& s = state(id);
    value = std::clamp(value, s.minimum, std::max(s.minimum, s.maximum));
    const ControlDef& d = ControlInfo(id);
    // The other buttons go off before this one goes on, so a listener to changed can briefly see
    // the group with none on. Setting a button to 0 leaves the rest of its group alone.
    if (d.kind == ControlKind::Radio && value != 0) {
        for (int i = 0; i < ControlCount; ++i) {
            const ControlDef& other = ControlTable()[i];
            if (i != static_cast<int>(id) && other.kind == ControlKind::Radio
                && other.radioGroup == d.radioGroup && states_[static_cast<size_t>(i)].value != 0) {
                note(Ctl(i), Field::Value);
                states_[static_cast<size_t>(i)].value = 0;
                follow(Ctl(i));
                emit changed(i);
            }
        }
    }
    if (s.value == value)
        return;
    note(id, Field::Value);
    s.value = value;
    follow(id);
    emit changed(static_cast<int>(id));
}

void FormModel::setMaximum(Ctl id, int maximum)
{
    State& s = state(id);
    // A maximum below the minimum is raised to it, and setMinimum cuts a minimum above the
    // maximum, so moving a whole range depends on the order of the calls. The signal goes out even
    // when the position stays.
    s.maximum = std::max(maximum, s.minimum);
    const bool moved = s.value > s.maximum;
    if (moved) {
        note(id, Field::Value);
        s.value = s.maximum;
    }
    follow(id);
    emit changed(static_cast<int>(id));
}

void FormModel::setMinimum(Ctl id, int minimum)
{
    State& s = state(id);
    s.minimum = std::min(minimum, s.maximum);
    if (s.value < s.minimum) {
        note(id, Field::Value);
        s.value = s.minimum;
    }
    follow(id);
    emit changed(static_cast<int>(id));
}

void FormModel::setEnabled(Ctl id, bool on)
{
    if (state(id).enabled == on)
        return;
    note(id, Field::Enabled);
    state(id).enabled = on;
    emit changed(static_cast<int>(id));
}

void FormModel::setVisible(Ctl id, bool on)
{
    if (state(id).visible == on)
        return;
    note(id, Field::Visible);
    state(id).visible = on;
    emit changed(static_cast<int>(id));
}

void FormModel::setText(Ctl id, const QString& text)
{
    if (state(id).text == text)
        return;
    state(id).text = text;
    emit changed(static_cast<int>(id));
}

void FormModel::setItems(Ctl id, const QStringList& items)
{
    state(id).items = items;
    emit changed(static_cast<int>(id));
}

void FormModel::setImage(Ctl id, const QImage& image)
{
    state(id).image = image;
    emit changed(static_cast<int>(id));
}
