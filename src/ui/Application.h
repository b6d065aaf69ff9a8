#pragma once

#include <QIcon>
#include <QString>
// The desktop program: the application object, the style, the main window and the message loop.

int RunApplication(int argc, char** argv);

class Session;
// The look at start: the style of the settings when styles are used (an unknown one gives
// the default style, which is written back), else the plain look. Returns the style applied.
QString ApplyStartStyle(Session& s);
// The program's icon: the window's, the about panel's and the desktop menu's.
QIcon ProgramIcon();
