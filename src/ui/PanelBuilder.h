#pragma once
// Builds a settings panel: group boxes named after their group, each control named after its
// entry in the control table (the binder connects them), each caption registered with its
// language text.

#include "controls/ControlTable.h"

#include <QBoxLayout>
#include <QPointer>

class ColourPatch;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class UiTexts;

class PanelBuilder {
public:
    // `panel` gets a vertical layout; `captionKey` (if > 0) titles it (the floating window's
    // caption when the panel names it).
    PanelBuilder(QWidget* panel, UiTexts& texts, int captionKey = 0);

    QGroupBox* group(const char* name, int captionKey);
    // Controls go below each other; between beginRow() and endRow() beside each other.
    void beginRow();
    void endRow();

    QCheckBox* check(Ctl id, int key);
    QRadioButton* radio(Ctl id, int key, const QString& suffix = QString());
    // A bar with the model label that describes its value above it...
    QSlider* bar(Ctl id, Ctl label);
    // ...or with a fixed caption, or none (a bar beside its check box).
    QSlider* bar(Ctl id, int key);
    QSlider* bar(Ctl id) { return newBar(id); }
    QComboBox* combo(Ctl id, int key = 0);
    QSpinBox* spin(Ctl id, int key);
    QLineEdit* edit(Ctl id, int key = 0);
    QLabel* modelLabel(Ctl id);
    QLabel* caption(int key);
    ColourPatch* colour(Ctl id, int key);
    QLabel* image(Ctl id, QSize size);
    QPushButton* button(const char* name, int key);
    // Any other widget, in the current group or row.
    void widget(QWidget* w) { add(w); }
    void stretch();

    QWidget* panel() const { return panel_; }

private:
    void add(QWidget* w);
    QSlider* newBar(Ctl id);
    QWidget* panel_;
    UiTexts& texts_;
    QVBoxLayout* panelLayout_;
    QVBoxLayout* groupLayout_ = nullptr;
    QHBoxLayout* row_ = nullptr;
};

QString ControlName(Ctl id);
