#pragma once
// The headless form: per control its value, range, enabled and visible state, text and list
// items. The engine reads and writes controls only through this model; a window binds its
// widgets to it by objectName.

#include "ControlTable.h"
#include "FormSnapshot.h"
#include "TextGrid.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class FormModel : public QObject {
    Q_OBJECT
public:
    explicit FormModel(QObject* parent = nullptr);

    int value(Ctl id) const { return state(id).value; }
    bool checked(Ctl id) const { return state(id).value != 0; }
    // Sets the value, clamped to the control's range; a radio button switched on switches
    // the other buttons of its group off.
    void setValue(Ctl id, int value);
    void setChecked(Ctl id, bool on) { setValue(id, on ? 1 : 0); }

    int minimum(Ctl id) const { return state(id).minimum; }
    int maximum(Ctl id) const { return state(id).maximum; }
    // Changing a limit keeps the position inside the new range, as a slider does.
    void setMaximum(Ctl id, int maximum);
    void setMinimum(Ctl id, int minimum);
    bool inRange(Ctl id, int value) const { return value >= minimum(id) && value <= maximum(id); }

    bool enabled(Ctl id) const { return state(id).enabled; }
    void setEnabled(Ctl id, bool on);
    bool visible(Ctl id) const { return state(id).visible; }
    void setVisible(Ctl id, bool on);

    QString text(Ctl id) const { return state(id).text; }
    void setText(Ctl id, const QString& text);

    QStringList items(Ctl id) const { return state(id).items; }
    void setItems(Ctl id, const QStringList& items);

    // Pictures shown by image controls (previews).
    QImage image(Ctl id) const { return state(id).image; }
    void setImage(Ctl id, const QImage& image);

    TextGrid StringGrid{5, 2};
    TextGrid FreqGrid{4, 2};
    TextGrid EduStringGrid{3, 51};
    // the Interactive tab: the queue of the automatic mode and the typed words
    TextGrid ProPreGrid{4, 1};
    TextGrid ProAddGrid{4, 1};

    void resetToDefaults();

    // A label that shows the value of controls: its text is made again whenever the value or
    // the range of one of them changes, whoever changes it (the user, a handler, the analysis,
    // a mode giving its settings back).
    void bindLabel(Ctl label, std::vector<Ctl> controls, std::function<QString()> text);
    // Makes the text of every bound label again (after the language changed).
    void refreshLabels();

    // The user changes a control through its widget: while this lasts, the values that
    // change (the control's and what its handler changes with it) are the user's, and open
    // snapshots no longer give them back, unless the control belongs to an open mode.
    class UserChange {
    public:
        UserChange(FormModel& form, Ctl id) : form_(form) { form_.userChanges_.push_back(int(id)); }
        ~UserChange() { form_.userChanges_.pop_back(); }
        UserChange(const UserChange&) = delete;
        UserChange& operator=(const UserChange&) = delete;

    private:
        FormModel& form_;
    };

signals:
    void changed(int control);

private:
    friend class FormSnapshot;
    enum class Field { Value, Enabled, Visible };
    // Records the control's state before a change in every open snapshot.
    void note(Ctl id, Field field);
    // The bound labels of a control whose value or range changed.
    void follow(Ctl id);
    bool userDecides() const;

    struct State {
        int value = 0;
        int minimum = 0;
        int maximum = 0;
        bool enabled = true;
        bool visible = true;
        QString text;
        QStringList items;
        QImage image;
    };
    const State& state(Ctl id) const { return states_[static_cast<size_t>(id)]; }
    State& state(Ctl id) { return states_[static_cast<size_t>(id)]; }
    std::vector<State> states_;
    std::vector<FormSnapshot*> open_;
    std::vector<int> userChanges_;
    struct LabelBinding {
        Ctl label;
        std::function<QString()> text;
    };
    std::vector<LabelBinding> labels_;
    std::vector<std::vector<int>> followers_; // per control: its labels (indices in labels_)
};
