#pragma once
// Keyboard access to the menus: every menu title and entry gets a letter (Alt+F opens the File
// menu, the letter picks an entry), in any language. A letter a language file marks with '&'
// stays; the others are chosen among the free letters, a word's first letter first.

#include <QList>
#include <QString>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;

// The text without its mnemonic mark ("&&" stays one '&').
QString WithoutMnemonic(const QString& text);
// A text shown as it is in a menu (a file name): its '&' are doubled.
QString EscapedForMenu(const QString& text);

// Gives each action with a text a letter of its own among `actions` (separators and hidden
// actions are passed over; an action with the property "plainMenuText" keeps its text).
void AssignMnemonics(const QList<QAction*>& actions);
// The visible menus of a bar, then the entries of every menu under it. A hidden menu's
// title loses its mark, so its letter does not compete with the visible twin's.
void AssignMenuBarMnemonics(QMenuBar* bar);
void AssignMenuMnemonics(QMenu* menu);

// F10 opens the first menu of the window's menu bar, as on other desktops.
void InstallMenuBarKey(QMainWindow* window);
