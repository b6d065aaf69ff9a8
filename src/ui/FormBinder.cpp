#include "FormBinder.h"

#include "ColourPatch.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>

FormBinder::FormBinder(Session& s, QObject* parent) : QObject(parent), s_(s)
{
    connect(&s_.form, &FormModel::changed, this, [this](int id) {
        // The control the user is changing is not written back while it changes; every other
        // control (the rest of a radio group...) follows the model at once.
        if (id != echo_)
            refresh(Ctl(id));
    });
}

void FormBinder::bindTree(QWidget* root)
{
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
        // menus are popups with their own visibility; the window fills them from the model
        if (w->objectName().isEmpty() || qobject_cast<QMenu*>(w))
            continue;
        const auto id = ControlByName(w->objectName());
        if (id && !widgets_.contains(int(*id)))
            bind(w, *id);
    }
}

void FormBinder::refreshAll()
{
    for (auto it = widgets_.cbegin(); it != widgets_.cend(); ++it)
        refresh(Ctl(it.key()));
}

void FormBinder::bind(QWidget* w, Ctl id)
{
    widgets_.insert(int(id), w);
    if (ControlInfo(id).kind == ControlKind::Label && !qobject_cast<QLabel*>(w)) {
        // a panel or button whose visibility and state the engine sets
        refresh(id);
        return;
    }
    if (auto* patch = qobject_cast<ColourPatch*>(w)) {
        connect(patch, &QAbstractButton::clicked, this, [this, id] { emit colourClicked(id); });
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setCheckable(true);
        connect(b, &QAbstractButton::toggled, this, [this, id](bool on) {
            // A radio button reports only its switching on; the model switches the others off.
            // Clicking the button that is on leaves it on.
            if (ControlInfo(id).kind == ControlKind::Radio && !on) {
                refresh(id);
                return;
            }
            if (id == Ctl::SWMorph) {
                // The morph plays cycle after cycle inside its handler: it starts once the
                // click has finished, so the switch shows that it is on and a second click
                // can switch it off.
                QMetaObject::invokeMethod(this, [this, id, on] { userChanged(id, on ? 1 : 0); }, Qt::QueuedConnection);
                return;
            }
            userChanged(id, on ? 1 : 0);
        });
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        connect(slider, &QAbstractSlider::valueChanged, this, [this, id](int v) { userChanged(id, v); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, id](int v) { userChanged(id, v); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, id](int v) { userChanged(id, v); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& t) { userText(id, t); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this, id, memo] { userText(id, memo->toPlainText()); });
    }
    refresh(id);
}

void FormBinder::userChanged(Ctl id, int value)
{
    if (updating_ > 0)
        return;
    // what changes now is the user's doing: a mode that ends does not give it back
    const FormModel::UserChange user(s_.form, id);
    echo_ = int(id);
    s_.form.setValue(id, value);
    echo_ = -1;
    RunControlHandler(s_, id);
    // The handler or the model's clamping may have changed what the widget shows.
    refresh(id);
    emit controlChanged(id);
}

void FormBinder::userText(Ctl id, const QString& text)
{
    if (updating_ > 0)
        return;
    const FormModel::UserChange user(s_.form, id);
    echo_ = int(id);
    s_.form.setText(id, text);
    echo_ = -1;
    RunControlHandler(s_, id);
    emit controlChanged(id);
}

void FormBinder::refresh(Ctl id)
{
    QWidget* w = widgets_.value(int(id));
    if (!w)
        return;
    const FormModel& f = s_.form;
    ++updating_;
    const QSignalBlocker block(w);
    if (ControlInfo(id).kind == ControlKind::Label && !qobject_cast<QLabel*>(w)) {
        // state only; a button takes the caption the engine gives it
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !f.text(id).isEmpty())
            b->setText(f.text(id));
    } else if (auto* patch = qobject_cast<ColourPatch*>(w)) {
        patch->setTColor(quint32(f.value(id)));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setChecked(f.checked(id));
        // a box whose caption the engine composes ("Exclusion list: name")
        if (!f.text(id).isEmpty() && b->text() != f.text(id))
            b->setText(f.text(id));
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        slider->setRange(f.minimum(id), f.maximum(id));
        slider->setValue(f.value(id));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QStringList items = f.items(id);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setCurrentIndex(f.value(id) < combo->count() ? f.value(id) : -1);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setRange(f.minimum(id), f.maximum(id));
        spin->setValue(f.value(id));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != f.text(id))
            edit->setText(f.text(id));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (memo->toPlainText() != f.text(id))
            memo->setPlainText(f.text(id));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        const QImage image = f.image(id);
        if (!image.isNull())
            label->setPixmap(QPixmap::fromImage(image).scaled(label->minimumSize().isEmpty() ? image.size() : label->minimumSize(),
                                                              Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else {
            if (!label->pixmap().isNull())
                label->clear(); // a picture taken away
            label->setText(f.text(id));
        }
    }
    w->setEnabled(f.enabled(id));
    if (w->isVisibleTo(w->parentWidget()) != f.visible(id) && w->parentWidget())
        w->setVisible(f.visible(id));
    --updating_;
}
