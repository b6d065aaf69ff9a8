/*
 * Creates the widgets of one settings panel and lays them out in the order of the calls. The
 * control methods make a widget as a child of the panel and hand it to add(), which puts it in the
 * open row, else in the latest group, else straight in the panel. group() and beginRow() therefore
 * change where later widgets land. Visible texts are registered with UiTexts, and a caption made
 * for a control follows that control's enabled state through an event filter.
 */
#include "PanelBuilder.h"

#include "ColourPatch.h"
#include "UiTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// A caption is greyed out with the control it names.
class CaptionFollower : public QObject {
public:
    // The caption is the parent, so the follower is deleted with it and needs no other owner.
    CaptionFollower(QLabel* caption, QWidget* control) : QObject(caption), caption_(caption)
    {
        control->installEventFilter(this);
        // The filter hears of later changes only, so the present state is copied once here.
        caption_->setEnabled(control->isEnabled());
        caption_->setBuddy(control);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt also sends this event when a parent is disabled, so a caption greys out with a whole
        // disabled group as well.
        if (event->type() == QEvent::EnabledChange)
            caption_->setEnabled(static_cast<QWidget*>(watched)->isEnabled());
        // The control must still get the event itself.
        return false;
    }

private:
    QLabel* caption_;
};

void Follow(QLabel* caption, QWidget* control)
{
    if (caption)
        new CaptionFollower(caption, control);
}

} // namespace

QString ControlName(Ctl id)
{
    return QString::fromLatin1(ControlInfo(id).name);
}

// Until the first group() call groupLayout_ is null, and widgets go directly into the panel's own
// layout.
PanelBuilder::PanelBuilder(QWidget* panel, UiTexts& texts, int captionKey)
    : panel_(panel), texts_(texts), panelLayout_(new QVBoxLayout(panel))
{
    panelLayout_->setContentsMargins(6, 6, 6, 6);
    panelLayout_->setSpacing(6);
    if (captionKey > 0)
        texts_.caption(panel, captionKey);
}

QGroupBox* PanelBuilder::group(const char* name, int captionKey)
{
    auto* g = new QGroupBox(panel_);
    g->setObjectName(QString::fromLatin1(name));
    texts_.caption(g, captionKey, 0, 1);
    groupLayout_ = new QVBoxLayout(g);
    groupLayout_->setSpacing(3);
    groupLayout_->setContentsMargins(8, 8, 8, 8);
    panelLayout_->addWidget(g);
    // An open row belongs to the layout before this group; if it were kept, the next control would
    // land there.
    row_ = nullptr;
    return g;
}

void PanelBuilder::beginRow()
{
    row_ = new QHBoxLayout;
    (groupLayout_ ? static_cast<QBoxLayout*>(groupLayout_) : panelLayout_)->addLayout(row_);
}

void PanelBuilder::endRow()
{
    // The stretch takes the spare width, so the row's controls stay together at its start. Without
    // an open row the call does nothing.
    if (row_)
        row_->addStretch();
    row_ = nullptr;
}

void PanelBuilder::add(QWidget* w)
{
    if (row_)
        row_->addWidget(w);
    else if (groupLayout_)
        groupLayout_->addWidget(w);
    else
        panelLayout_->addWidget(w);
}

QCheckBox* PanelBuilder::check(Ctl id, int key)
{
    auto* c = new QCheckBox(panel_);
    c->setObjectName(ControlName(id));
    if (key > 0)
        texts_.caption(c, key);
    add(c);
    return c;
}

// With key 0 the suffix is the button's whole text; otherwise it is passed along with the
// registered caption.
QRadioButton* PanelBuilder::radio(Ctl id, int key, const QString& suffix)
{
    auto* r = new QRadioButton(panel_);
    r->setObjectName(ControlName(id));
    r->setAutoExclusive(false); // the model keeps one button of a group on
    if (key > 0)
        texts_.caption(r, key, 0, 0, suffix);
    else
        r->setText(suffix);
    add(r);
    return r;
}

// The label is not tied to the bar's enabled state here, unlike the fixed caption of the other
// overload.
QSlider* PanelBuilder::bar(Ctl id, Ctl label)
{
    modelLabel(label);
    return newBar(id);
}

QSlider* PanelBuilder::bar(Ctl id, int key)
{
    QLabel* c = caption(key);
    QSlider* b = newBar(id);
    Follow(c, b);
    return b;
}

QSlider* PanelBuilder::newBar(Ctl id)
{
    auto* b = new QSlider(Qt::Horizontal, panel_);
    b->setObjectName(ControlName(id));
    add(b);
    return b;
}

QComboBox* PanelBuilder::combo(Ctl id, int key)
{
    QLabel* named = key > 0 ? caption(key) : nullptr;
    auto* c = new QComboBox(panel_);
    c->setObjectName(ControlName(id));
    // The width comes from the 16 characters set below and not from the longest entry, so long
    // entries cannot widen the panel.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    add(c);
    Follow(named, c);
    return c;
}

// No range is set here, so Qt's default of 0 to 99 holds until other code sets one.
QSpinBox* PanelBuilder::spin(Ctl id, int key)
{
    QLabel* named = key > 0 ? caption(key) : nullptr;
    auto* s = new QSpinBox(panel_);
    s->setObjectName(ControlName(id));
    add(s);
    Follow(named, s);
    return s;
}

QLineEdit* PanelBuilder::edit(Ctl id, int key)
{
    QLabel* named = key > 0 ? caption(key) : nullptr;
    auto* e = new QLineEdit(panel_);
    e->setObjectName(ControlName(id));
    add(e);
    Follow(named, e);
    return e;
}

QLabel* PanelBuilder::modelLabel(Ctl id)
{
    auto* l = new QLabel(panel_);
    l->setObjectName(ControlName(id));
    add(l);
    return l;
}

QLabel* PanelBuilder::caption(int key)
{
    auto* l = new QLabel(panel_);
    texts_.caption(l, key);
    add(l);
    return l;
}

ColourPatch* PanelBuilder::colour(Ctl id, int key)
{
    // Outside a row the method opens one of its own, so that caption and patch stand side by side.
    // The inner call has key 0 and takes the path below, which ends the recursion after one step.
    if (key > 0 && !row_) {
        beginRow();
        QLabel* named = caption(key);
        auto* p = colour(id, 0);
        Follow(named, p);
        endRow();
        return p;
    }
    QLabel* named = key > 0 ? caption(key) : nullptr;
    auto* p = new ColourPatch(panel_);
    p->setObjectName(ControlName(id));
    add(p);
    Follow(named, p);
    return p;
}

QLabel* PanelBuilder::image(Ctl id, QSize size)
{
    auto* l = new QLabel(panel_);
    l->setObjectName(ControlName(id));
    l->setMinimumSize(size);
    l->setAlignment(Qt::AlignCenter);
    add(l);
    return l;
}

QPushButton* PanelBuilder::button(const char* name, int key)
{
    auto* b = new QPushButton(panel_);
    b->setObjectName(QString::fromLatin1(name));
    texts_.caption(b, key);
    add(b);
    return b;
}

// The stretch goes into the panel, not the current group, and pushes what was added before it to
// the top.
void PanelBuilder::stretch()
{
    panelLayout_->addStretch();
}
