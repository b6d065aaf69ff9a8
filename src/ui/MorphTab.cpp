/*
 * Builds the text morphing settings beside a view area and ties them to the session. Clicks,
 * checks and drags call session functions. Changes come back through FormModel::changed with a
 * control id, and the handlers here refresh the list, the range handle, the path lists or the
 * summary that belongs to that id. The handlers hold the session by reference, so it must outlive
 * the page.
 */
#include "MorphTab.h"

#include "PanelBuilder.h"
#include "SideBySideTab.h"
#include "morph/MorphLayout.h"
#include "morph/MorphRecording.h"
#include "morph/MorphTexts.h"
#include "session/Session.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// A spin box that holds tenths and shows them as seconds ("1.5").
class TenthsSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // The value stays a whole number of tenths, so 15 is shown as "1.5". Both conversions use a
    // decimal point whatever the system language is, which keeps them inverse to each other.
    QString textFromValue(int value) const override { return QString::number(value / 10.0, 'f', 1); }
    // Rounds to the nearest tenth instead of cutting off: "1.26" becomes 12.6 and then 13, shown
    // as "1.3". Text that is no number counts as 0.
    int valueFromText(const QString& text) const override { return qRound(text.toDouble() * 10); }
    QValidator::State validate(QString& text, int&) const override
    {
        bool ok = false;
        text.toDouble(&ok);
        return ok || text.isEmpty() ? QValidator::Intermediate : QValidator::Invalid;
    }
};

// The thin bar of the swapping range: dragged sideways along the range bar below it.
class RangeHandle : public QWidget {
public:
    RangeHandle(Session& s, QWidget* parent) : QWidget(parent), s_(s)
    {
        setCursor(Qt::SizeHorCursor);
        setFixedSize(12, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(3, 0, -3, 0), isEnabled() ? palette().highlight() : palette().mid());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Screen coordinates are needed here because the handle itself moves during the drag. A
        // position relative to the handle would shift with each move and make the drag jump.
        if (e->button() == Qt::LeftButton)
            RangeMouseDown(s_, qRound(e->globalPosition().x()));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The buttons held during the move are tested, since a move event has no button of its
        // own.
        if (e->buttons() & Qt::LeftButton)
            RangeMouseMove(s_, qRound(e->globalPosition().x()));
    }
    void mouseReleaseEvent(QMouseEvent*) override { RangeMouseUp(s_); }

private:
    Session& s_;
};

// The swapping range: RightRangeBar gives one end, the thin bar laid over it the other.
QWidget* SwapRange(Session& s, QWidget* parent)
{
    MorphState& m = s.morph;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("SwapRangeBox"));
    // The box leaves the same margin on both sides of the slider: with a left margin of 6 and a
    // bar 200 wide it is 212 wide.
    box->setFixedSize(m.RangeBarLeft * 2 + m.RangeBarWidth, 30);
    auto* bar = new QSlider(Qt::Horizontal, box);
    bar->setObjectName(QStringLiteral("RightRangeBar"));
    bar->setGeometry(m.RangeBarLeft, 2, m.RangeBarWidth, 26);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    auto* handle = new RangeHandle(s, box);
    handle->setObjectName(QStringLiteral("LeftRangeBar"));
    // The model's value is used directly as the x position inside the box, so 40 puts the handle's
    // left edge at pixel 40. The handle never moves itself: a drag goes to the session, and the
    // handle follows once the model reports the new value.
    const auto place = [&s, handle] { handle->move(s.form.value(Ctl::LeftRangeBar), 2); };
    place();
    // The handle overlaps the slider and has to lie on top to be seen and to get the mouse.
    handle->raise();
    QObject::connect(&s.form, &FormModel::changed, handle, [place](int id) {
        if (id == int(Ctl::LeftRangeBar))
            place();
    });
    return box;
}

// MorphListBox: the texts with their checks; a click shows a text, a check takes it in or out
// of the cycle.
QListWidget* MorphList(Session& s, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("MorphListBox"));
    list->setMinimumHeight(90);
    list->setMaximumHeight(130);
    const auto sync = [&s, list] {
        // Filling the list and setting checks would emit itemChanged, and the handler below would
        // pass that to SetMorphFileChecked as if the user had clicked. The blocker lasts until the
        // end of sync.
        const QSignalBlocker block(list);
        const QStringList files = s.morph.Files;
        // Rows are compared by full path, since two folders can hold files of the same name. Items
        // are rebuilt only when the paths or their order differ; otherwise just the checks and the
        // current row are refreshed.
        bool same = list->count() == files.size();
        for (int i = 0; same && i < files.size(); ++i)
            same = list->item(i)->data(Qt::UserRole).toString() == files[i];
        if (!same) {
            list->clear();
            for (const QString& file : files) {
                auto* item = new QListWidgetItem(QFileInfo(file).fileName(), list);
                item->setData(Qt::UserRole, file);
                item->setToolTip(file);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < list->count(); ++i) {
            // `Checked` may be shorter than the list; rows beyond its end are shown unchecked.
            const bool on = size_t(i) < s.morph.Checked.size() && s.morph.Checked[size_t(i)];
            list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        list->setCurrentRow(s.form.value(Ctl::MorphListBox));
        list->setToolTip(s.morph.ListHint);
    };
    // The first fill is done by hand, as the signal only tells of later changes.
    sync();
    QObject::connect(&s.form, &FormModel::changed, list, [sync](int id) {
        if (id == int(Ctl::MorphListBox))
            sync();
    });
    QObject::connect(list, &QListWidget::itemChanged, list, [&s, list](QListWidgetItem* item) {
        SetMorphFileChecked(s, list->row(item), item->checkState() == Qt::Checked);
    });
    QObject::connect(list, &QListWidget::itemClicked, list, [&s, list](QListWidgetItem* item) {
        ReadMorphFile(s, list->row(item));
        // The hint is read again after the file was loaded, because sync runs only when the model
        // reports a change of MorphListBox.
        list->setToolTip(s.morph.ListHint);
    });
    return list;
}

} // namespace

MorphTab BuildMorphTab(Session& s, UiTexts& texts)
{
    const SideBySideTab side = NewSideBySideTab("TabMorph", "MorphSettingsPanel", "MorphViewArea");
    // The page and the view area go back to the caller; the settings column is filled here and
    // stays internal.
    MorphTab tab{side.page, side.viewArea};
    QWidget* settings = side.settings;
    PanelBuilder b(settings, texts);

    b.group("MorphSourceGroup", 317);
    b.widget(MorphList(s, settings));
    b.beginRow();
    QPushButton* open = b.button("OpenMorphBtn", 343);
    QPushButton* save = b.button("SaveEditBtn", 344);
    b.endRow();
    auto* edit = new QPlainTextEdit(settings);
    edit->setObjectName(QStringLiteral("RichMorph"));
    edit->setMinimumHeight(120);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    b.widget(edit);
    auto* summary = new QPlainTextEdit(settings);
    summary->setObjectName(QStringLiteral("Summary"));
    summary->setReadOnly(true);
    // Room for four lines plus 12 pixels: a line spacing of 16 gives a height of 76. The height
    // follows the font at the time of building.
    summary->setFixedHeight(summary->fontMetrics().lineSpacing() * 4 + 12);
    summary->setFrameShape(QFrame::NoFrame);
    b.widget(summary);

    b.group("MorphDynGroup", 324);
    b.combo(Ctl::MorphPathCombo);
    b.combo(Ctl::MaskPathCombo);
    b.radio(Ctl::RBProDyn3, 337);
    b.radio(Ctl::RBProDyn4, 338);
    b.radio(Ctl::RBProDyn5, 345);
    b.colour(Ctl::ProMorphShape, 336);
    b.beginRow();
    b.check(Ctl::CBProAngle, 43);
    b.bar(Ctl::MorphRotBar);
    b.endRow();
    b.check(Ctl::CBSyncMorph, 339);
    b.beginRow();
    b.check(Ctl::CBMorphSize, 113);
    b.bar(Ctl::MorphSizeBar);
    b.endRow();

    b.group("MorphOptGroup", 325);
    b.check(Ctl::SWMorph, 319);
    b.check(Ctl::CBLoopPoems, 320);
    b.check(Ctl::CBAutoFontSize, 321);
    b.beginRow();
    b.check(Ctl::CBMorphStatic, 340);
    b.spin(Ctl::MorphStaticSpin, 0);
    b.endRow();
    b.beginRow();
    b.check(Ctl::CBMorphLead, 322);
    auto* lead = new TenthsSpinBox(settings);
    lead->setObjectName(QStringLiteral("MorphLeadSpin"));
    // Five tenths, so one step of the arrows is half a second.
    lead->setSingleStep(5);
    b.widget(lead);
    b.endRow();
    b.beginRow();
    b.check(Ctl::CBShowMShape, 341);
    b.spin(Ctl::ShowShapeSpin, 0);
    b.endRow();
    b.radio(Ctl::RBAutoSwap, 323);
    b.radio(Ctl::RBManualSwap, 359);
    b.widget(SwapRange(s, settings));
    QPushButton* record = b.button("MorphRecBtn", 284);
    b.stretch();

    FinishSideBySideTab(side);

    // With a mask the characters take the mask paths, without one the flight paths: only the
    // list in use is offered.
    const auto maskPaths = [&s] {
        const bool mask = s.form.value(Ctl::MaskCombo) != 0;
        s.form.setVisible(Ctl::MaskPathCombo, mask);
        s.form.setVisible(Ctl::MorphPathCombo, !mask);
    };
    // Run once now so that the right list is offered from the start, before MaskCombo has changed
    // for the first time.
    maskPaths();
    // The summary follows the text as the model holds it (after the keystroke, also when the
    // program puts a text there).
    QObject::connect(&s.form, &FormModel::changed, tab.page, [maskPaths, &s](int id) {
        if (id == int(Ctl::MaskCombo))
            maskPaths();
        else if (id == int(Ctl::RichMorph))
            ShowSummary(s);
    });
    QObject::connect(open, &QPushButton::clicked, tab.page, [&s] { OpenNewMorphFile(s); });
    QObject::connect(save, &QPushButton::clicked, tab.page, [&s] { SaveMorphFile(s); });
    QObject::connect(record, &QPushButton::clicked, tab.page, [&s] { RecordMorphCycles(s); });
    return tab;
}
