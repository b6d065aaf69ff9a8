#pragma once
// The educational mode: the settings it resets on entering and leaving, the handlers of its
// bars, check boxes and "Surprise!" button, its own masks and folders, and the checks of the
// exit password. The window does the showing and hiding (panels, menus, the Start button).

#include <QString>
#include <QStringList>

class Session;
enum class FolderItem;

// The model's part of entering the mode: the main settings held (given back on leaving),
// colour variations off, the educational palette list
// filled and one of its entries (never the last) applied, size method, canvas size and font
// size reset, the amount bar's maximum 250, the plain options (no random font, custom word,
// web page, schemes, curves, picture colours; case "No change"), and the own-words grid.
void EnterEducationalSettings(Session& s);
// ...and of leaving it: every setting the mode changed, the shape, the colour picture and the
// colour sets are given back as they were before it (also "Use my own words", which belongs to
// the mode).
void LeaveEducationalSettings(Session& s);

// Any educational bar: the normal controls follow them, then the shape settings.
void EduBarChange(Session& s);
// "Use my own words": the minimum word length 1 (else 3); no size difference meanwhile.
void SetUseEduText(Session& s);
// "No shape": no mask, else the mask of the selected thumbnail.
void NoEduShape(Session& s);
// "Surprise!": amount, density, font size, size difference, word angle and palette at random
// within their ranges, applied. The caller starts the run.
void RandomizeParameters(Session& s);

// The pictures of the pupils' pictures folder (sorted by name, at most `limit`).
QStringList EduPictureFiles(const Session& s, int limit = 500);

// "Save my shape": asks for a name and saves the mask editor's picture as "o_<name>.jpg" in the
// Masks folder (asking before replacing one). False when nothing was saved.
bool SaveEduMask(Session& s);
// A folder button of the administrator's panel: the folder chooser starts at the folder of
// that kind; a chosen folder becomes the working folder and is kept in the settings file.
void SelectEduFolder(Session& s, FolderItem which);
// The four folder fields show the working folders.
void ShowEduFolders(Session& s);

// Whether an exit password is set (a good pwdata.dat or pwdata.old).
bool HasExitPassword(const Session& s);
// "Exit Educational mode" when no password can be read (no password data, or damaged data):
// says that the mode cannot be left here. The exit path never sets a password.
void ReportMissingExitPassword(Session& s);
// Enter in the exit-password field: true when `typed` is the password (the mode may be left);
// otherwise the wrong-password warning. Without a good password file nothing is accepted.
bool PWEditKeyUp(Session& s, const QString& typed);
// OK of the change-password panel: checks the old password, the length (6 characters at
// least), blanks and the confirmation, then stores the new one. True when stored. Without a
// readable password file no password is set and nothing is changed (with a message).
bool ProcessData(Session& s, const QString& oldPassword, const QString& newPassword, const QString& confirmation);
// Switching the mode on without a password: the new password (same checks) becomes the exit
// password. False, and nothing stored, when a password is set already or a check fails.
bool SetFirstExitPassword(Session& s, const QString& newPassword, const QString& confirmation);
