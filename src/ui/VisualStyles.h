#pragma once
// The visual styles of the user interface. "Windows" is Fusion with its own standard palette;
// every other style is Fusion with a palette of ours and a short application style sheet.

#include <QColor>
#include <QString>
#include <QStringList>

// "Windows" first, then the styles of our own making in menu order.
QStringList VisualStyleNames();
// The style a fresh installation starts with.
QString DefaultVisualStyle();
// Exact match of a listed name; "windows" is accepted in any case.
bool IsVisualStyle(const QString& name);
// Sets style, palette and style sheet of the application. An unknown name, or no QApplication,
// gives false and changes nothing.
bool ApplyVisualStyle(const QString& name);
// The style's button-face colour; an invalid colour for an unknown name.
QColor StyleButtonFace(const QString& name);
// The last style applied ("Windows" for any spelling of it); empty before the first.
QString CurrentVisualStyle();
