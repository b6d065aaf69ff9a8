#pragma once
// Which language text each caption of the windows shows, registered where the widget is made,
// and the tooltips of the [tooltips] table. Applying them again after a language change
// re-labels every window at once.

#include <QList>
#include <QPointer>

class LanguageTexts;
class QTabWidget;
class QWidget;

class UiTexts {
public:
    // An [Interface] (or [Interactions]) text as the caption of a widget, action, menu or
    // window, with blanks put around it.
    void caption(QObject* object, int key, int leading = 0, int trailing = 0, const QString& suffix = QString());
    void message(QObject* object, int key, int leading = 0, int trailing = 0);
    void tab(QTabWidget* tabs, QWidget* page, int key);

    void apply(const LanguageTexts& lang) const;
    // Sets each named widget's tooltip below the roots; `show` off clears them.
    static void applyTooltips(const LanguageTexts& lang, const QList<QWidget*>& roots, bool show);
    int count() const { return int(entries_.size()); }

private:
    struct Entry {
        QPointer<QObject> object;
        QPointer<QWidget> page;
        int key;
        bool interaction;
        int leading;
        int trailing;
        QString suffix;
    };
    QList<Entry> entries_;
};
