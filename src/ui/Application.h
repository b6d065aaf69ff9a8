#pragma once
// The desktop program: the application object, the style, the main window and the message loop.

int RunApplication(int argc, char** argv);
