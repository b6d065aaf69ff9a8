/*
 * Remembers which object shows which text key, so that apply can set every registered text again
 * for another language. caption, message and tab only add entries; nothing is visible until apply
 * runs.
 */
#include "UiTexts.h"

#include "TooltipTable.h"
#include "language/LanguageTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

void UiTexts::caption(QObject* object, int key, int leading, int trailing, const QString& suffix)
{
    entries_.append({object, nullptr, key, false, leading, trailing, suffix});
}

void UiTexts::message(QObject* object, int key, int leading, int trailing)
{
    entries_.append({object, nullptr, key, true, leading, trailing, QString()});
}

void UiTexts::tab(QTabWidget* tabs, QWidget* page, int key)
{
    entries_.append({tabs, page, key, false, 0, 0, QString()});
}

void UiTexts::apply(const LanguageTexts& lang) const
{
    for (const Entry& e : entries_) {
        if (!e.object)
            continue;
        // The suffix is added after padding, so it isn't part of what PadText works on.
        const QString text = PadText(e.interaction ? lang.interaction(e.key) : lang.interface(e.key), e.leading, e.trailing) + e.suffix;
        QObject* o = e.object;
        // The order of the casts matters: tab widgets, menus, group boxes, buttons and labels are
        // widgets too, so the plain QWidget case comes last and sets a window title.
        if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            // A page that isn't in the tab widget at the moment has index -1 and is skipped.
            if (e.page && tabs->indexOf(e.page) >= 0)
                tabs->setTabText(tabs->indexOf(e.page), text);
        } else if (auto* menu = qobject_cast<QMenu*>(o)) {
            menu->setTitle(text);
        } else if (auto* action = qobject_cast<QAction*>(o)) {
            action->setText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
            group->setTitle(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            button->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(o)) {
            label->setText(text);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            w->setWindowTitle(text);
        }
    }
}

void UiTexts::applyTooltips(const LanguageTexts& lang, const QList<QWidget*>& roots, bool show)
{
    QHash<QString, int> keys;
    for (const TooltipKey& t : TooltipKeys)
        keys.insert(QString::fromLatin1(t.objectName), t.key);
    for (QWidget* root : roots) {
        if (!root)
            continue;
        // Searches all levels below the root but not the root itself.
        for (QWidget* w : root->findChildren<QWidget*>()) {
            const auto it = keys.constFind(w->objectName());
            // An empty string removes the tooltip; widgets without an entry in the table keep
            // theirs.
            if (it != keys.cend())
                w->setToolTip(show ? lang.tooltip(*it) : QString());
        }
    }
}
