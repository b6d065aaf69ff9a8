/*
 * Gives menu actions their '&' marks so that the visible actions of one list do not share a
 * letter. AssignMnemonics works on a single list in two rounds: it first keeps the marks that do
 * not clash, then finds letters for the rest. The bar and menu functions apply it level by level,
 * so a letter may be used again in another menu. F10 is handled apart from this, through a window
 * shortcut.
 */
#include "MenuMnemonics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QShortcut>

namespace {

// The position of the mnemonic mark in `text`, or -1.
qsizetype MarkAt(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // A doubled "&&" is a literal '&', so both characters are passed over: "A && &B" gives 5,
        // the mark before B. A lone '&' at the very end marks nothing.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return i;
    }
    return -1;
}

bool Plain(const QAction* a) { return a->property("plainMenuText").toBool(); }

bool Takes(const QAction* a) { return a && !a->isSeparator() && !Plain(a) && !a->text().trimmed().isEmpty(); }

} // namespace

QString WithoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i; // "&&" gives '&', "&x" gives 'x'
        }
        out += text[i];
    }
    return out;
}

QString EscapedForMenu(const QString& text) { return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

void AssignMnemonics(const QList<QAction*>& actions)
{
    QSet<QChar> used;
    QList<QAction*> open;
    for (QAction* a : actions) {
        if (!Takes(a) || !a->isVisible())
            continue;
        const QString text = a->text();
        const qsizetype mark = MarkAt(text);
        // Letters are compared in lower case. The first action to claim a letter keeps it; a later
        // one with the same mark waits in `open` with the unmarked ones, until all kept letters
        // are known.
        if (mark >= 0 && !used.contains(text[mark + 1].toLower()))
            used.insert(text[mark + 1].toLower());
        else
            open << a;
    }
    for (QAction* a : std::as_const(open)) {
        QString text = a->text();
        // The clashing mark goes first, so a text with no free letter ends up without one.
        if (const qsizetype mark = MarkAt(text); mark >= 0)
            text.remove(mark, 1);
        // the first letters of the words first, then any letter or digit
        qsizetype pick = -1;
        // After "&Save", the text "Search" finds its S taken in pass 0 and gets "S&earch" in pass
        // 1.
        for (int pass = 0; pass < 2 && pick < 0; ++pass)
            for (qsizetype i = 0; i < text.size() && pick < 0; ++i) {
                const QChar c = text[i];
                if (!c.isLetterOrNumber() || used.contains(c.toLower()) || c == QLatin1Char('&'))
                    continue;
                const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
                if (pass == 1 || wordStart)
                    pick = i;
            }
        if (pick >= 0) {
            used.insert(text[pick].toLower());
            text.insert(pick, QLatin1Char('&'));
        }
        a->setText(text);
    }
}

void AssignMenuMnemonics(QMenu* menu)
{
    // A bar title without a submenu arrives here as null.
    if (!menu)
        return;
    AssignMnemonics(menu->actions());
    for (QAction* a : menu->actions())
        if (a->menu() && a->isVisible())
            AssignMenuMnemonics(a->menu());
}

void AssignMenuBarMnemonics(QMenuBar* bar)
{
    if (!bar)
        return;
    const QList<QAction*> titles = bar->actions();
    for (QAction* a : titles)
        if (!a->isVisible() && MarkAt(a->text()) >= 0)
            a->setText(QString(a->text()).remove(MarkAt(a->text()), 1));
    AssignMnemonics(titles);
    for (QAction* a : titles)
        if (a->isVisible())
            AssignMenuMnemonics(a->menu());
}

void InstallMenuBarKey(QMainWindow* window)
{
    auto* key = new QShortcut(QKeySequence(Qt::Key_F10), window);
    key->setObjectName(QStringLiteral("MenuBarKey"));
    QObject::connect(key, &QShortcut::activated, window, [window] {
        QMenuBar* bar = window->menuBar();
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled() && a->menu()) {
                bar->setActiveAction(a);
                return;
            }
    });
}
