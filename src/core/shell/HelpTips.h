#pragma once
// The help-tip window's texts and measures: which [information] text belongs to which group
// or help button, how wide and high the window gets, and the page it shows.

#include <QPoint>
#include <QString>

class Session;

// The [information] key of an element (a settings group's or help button's objectName); for
// the tab help button the active tab decides. 0: no help text.
int InformationKey(const QString& element, const QString& activeTab = QString());
QString ShowInformation(Session& s, const QString& element, const QString& activeTab = QString());

// Width of the window for a text of `length` characters, before scaling: 300, 400 or 500.
int HelpTextWidth(int length);
// Lines added to the counted lines: 4 for a text with a list, else 2.
int HelpExtraLines(const QString& text);
// Client height: the larger of 100 and (lines + extra) x line height, rounded (before scaling).
int HelpClientHeight(int lines, int extraLines, double lineHeight);
// The complete page for the browser; `plainSize` when high-DPI is on or the window scale is 1,
// else the font size is 8 pt scaled by `scale`.
QString HelpPage(const QString& text, bool plainSize, double scale);
// Where the window goes: 24 scaled pixels right of and below the control's origin, or left of
// it when the window would pass the main window's right edge.
QPoint HelpWindowPosition(QPoint controlOrigin, int windowWidth, int mainWindowRight, double scale);
