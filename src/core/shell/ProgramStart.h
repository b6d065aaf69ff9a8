#pragma once
// The window-independent part of the program's start and end: the steps of the main
// window's creation and first showing in their fixed order, and the steps of closing.

class Session;

// What every new session needs before anything else reads it: the labels bound to their
// controls, the run-time lists, the program's fonts, the video type, the palettes and the
// shape. Whoever makes a Session calls it once, before StartProgram or a command.
void SetUpSession(Session& s);

// Settings, recent files, languages, mask and palette lists, the default project, the
// run-time lists, the shape labels, the exclusion list and the program's fonts. False when the
// program cannot go on (the message was shown).
bool StartProgram(Session& s);
// When the main window is first shown: font lists, the current text file, the refreshes of
// labels and previews, the measure system; sets StartupFinished.
void FirstShow(Session& s);
// The start of the program as far as folders, settings, the default project and the fonts go,
// in the main window's order. False when the program cannot go on (the message was shown).
bool StartUpDataAndSettings(Session& s);
// Closing: the settings (when "Save at exit" is on), the temporary mask and the program's fonts.
void CloseProgram(Session& s);
