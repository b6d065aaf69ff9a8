#pragma once
// Binds the window's widgets to the form model by objectName: every control of the table
// whose name a widget carries is kept in step both ways. A change by the user sets the model
// and runs the control's handler; a change of the model updates the widget.

#include "controls/ControlTable.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class Session;

class FormBinder : public QObject {
    Q_OBJECT
public:
    explicit FormBinder(Session& s, QObject* parent = nullptr);

    // Finds and binds the controls below `root` (call again for windows created later).
    void bindTree(QWidget* root);
    QWidget* widgetFor(Ctl id) const { return widgets_.value(int(id)); }
    int boundCount() const { return int(widgets_.size()); }
    // Brings every bound widget up to the model.
    void refreshAll();

signals:
    // After the user changed a control and its handler ran.
    void controlChanged(Ctl id);
    // A colour patch was clicked (the window decides how the colour is chosen).
    void colourClicked(Ctl id);

private:
    void bind(QWidget* w, Ctl id);
    void refresh(Ctl id);
    void userChanged(Ctl id, int value);
    void userText(Ctl id, const QString& text);

    Session& s_;
    QHash<int, QPointer<QWidget>> widgets_;
    int updating_ = 0;
    int echo_ = -1; // the control whose widget the user is changing
};
