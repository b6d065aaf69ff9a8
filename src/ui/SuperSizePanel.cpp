/*
 * Ties the supersize widgets to SuperState in both directions. Clicks and check boxes act on the
 * session or the state, and controlsChanged copies the state back into the widgets.
 */
#include "SuperSizePanel.h"

#include "session/Session.h"
#include "text/SuperSizeFiles.h"
#include "text/SuperState.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The log: lines are added at the end, a progress line is rewritten in place.
void ShowLog(QListWidget* list, const QStringList& items)
{
    // A shorter list means a new log. Clearing first also keeps items[i] in range below: with 5
    // rows and 2 items, the rows go and both items are added.
    if (items.size() < list->count())
        list->clear();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != items[i])
            list->item(i)->setText(items[i]);
    const bool added = items.size() > list->count();
    for (qsizetype i = list->count(); i < items.size(); ++i)
        list->addItem(items[i]);
    if (added)
        list->scrollToBottom();
}

} // namespace

void ConnectSuperPanel(QWidget* root, Session& s)
{
    auto* open = root->findChild<QPushButton*>(QStringLiteral("OpenSuperBtn"));
    auto* start = root->findChild<QPushButton*>(QStringLiteral("SuperStartBtn"));
    auto* edit = root->findChild<QLineEdit*>(QStringLiteral("SuperEdit"));
    auto* apply = root->findChild<QCheckBox*>(QStringLiteral("CBAppyExclChars"));
    auto* freq = root->findChild<QCheckBox*>(QStringLiteral("CBOpenFreqFile"));
    auto* log = root->findChild<QListWidget*>(QStringLiteral("SuperList"));
    auto* gauge = root->findChild<QProgressBar*>(QStringLiteral("SuperGauge"));
    // All seven widgets are needed, since refresh uses them without testing; if one is missing,
    // nothing is connected.
    if (!open || !start || !edit || !apply || !freq || !log || !gauge)
        return;
    SuperState& st = SuperState::of(s);
    QObject::connect(open, &QPushButton::clicked, &st, [&s] { SuperTextFile(s); });
    QObject::connect(start, &QPushButton::clicked, &st, [&s] { AnalyseSuperFile(s); });
    QObject::connect(apply, &QCheckBox::toggled, &st, [&st](bool on) { st.CBAppyExclChars = on; });
    QObject::connect(freq, &QCheckBox::toggled, &st, [&st](bool on) { st.CBOpenFreqFile = on; });
    gauge->setRange(0, 100);
    const auto refresh = [&st, start, edit, apply, freq, log, gauge] {
        edit->setText(st.SuperEdit);
        // An empty caption in the state leaves the button's present text alone.
        if (!st.SuperStartBtn.isEmpty())
            start->setText(st.SuperStartBtn);
        apply->setChecked(st.CBAppyExclChars);
        freq->setChecked(st.CBOpenFreqFile);
        ShowLog(log, st.SuperList);
        gauge->setValue(st.SuperGauge);
    };
    // With `log` as context, the connection ends when the list is destroyed, so refresh isn't
    // called with its dead pointer.
    QObject::connect(&st, &SuperState::controlsChanged, log, refresh);
    // Shows the present state at once instead of waiting for the first change.
    refresh();
}
