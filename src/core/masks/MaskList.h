#pragma once
// The list of mask files (MaskCombo), choosing a mask, and the working mask file
// "m_OnTheFly.jpg" that holds the mask last drawn or derived.

#include "masks/PictureFiles.h"

#include <QImage>
#include <QString>

class Session;

// Lists the "m_*.jpg" and "o_*.jpg" files of the Masks folder: MaskCombo gets "No mask", the
// names and "On-the-fly mask", and entry 0 is selected. While the Masks folder holds none of the
// program's own masks, the installed masks are listed with it.
void FillMaskList(Session& s);
// The last MaskCombo entry, "On-the-fly mask".
int OnTheFlyIndex(const Session& s);
// The file of a listed entry (1 .. OnTheFlyIndex - 1); empty for any other entry.
QString ListedMaskFile(const Session& s, int entry);
// The folder of the installed masks.
QString InstalledMasksFolder(const Session& s);

// Masks folder + "/m_OnTheFly.jpg".
QString WorkingMaskFile(const Session& s);
// Saves the editor picture as the working mask file; false when it cannot be written.
bool SaveWorkingMask(Session& s);
// The working mask file as a mask bitmap, or the editor picture when there is no such file.
QImage WorkingMaskBitmap(Session& s);
// Removes the working mask file (at shutdown).
void DeleteWorkingMask(Session& s);

// Reads a mask file. While a run is active with the imperial system, the picture gets the
// canvas's proportion: its canvas becomes width x round(width * CanvasHeight / CanvasWidth),
// centred, new areas black. Null with a reason in `error` when the file cannot be read.
QImage LoadMaskBitmap(Session& s, const QString& fileName, QString* error = nullptr, PictureFault* fault = nullptr);

// The mask part of SizeShapeChange: the chosen MaskCombo entry becomes the mask of the next
// run, its preview and (with "Copy") the editor picture. A listed file that cannot be read is
// reported and "No mask" is chosen instead.
void ChooseMask(Session& s);
// Chooses the listed mask of that name ("m_Heart", or "Heart" for "m_Heart"/"o_Heart"),
// ignoring case; false when there is none.
bool SelectMaskByName(Session& s, const QString& name);

// The editor picture becomes `picture`; the picture it had is kept as an undo step.
void ReplaceEditorPicture(Session& s, const QImage& picture);
// Hands the preview, the editor picture and the picture view to the form.
void ShowMaskPictures(Session& s);
// The message for a picture that cannot be read: missing, not readable, too large or damaged;
// the reason goes to the activity log.
void WarnPictureUnreadable(Session& s, const QString& fileName, const QString& reason, PictureFault fault);
