#pragma once
// The list of mask files (MaskCombo), choosing a mask, and the working mask file
// "m_OnTheFly.jpg" that holds the mask last drawn or derived.

#include "masks/PictureFiles.h"

#include <QImage>
#include <QSize>
#include <QString>

class FormModel;
class LanguageTexts;
class Session;
struct CanvasState;
struct Folders;
struct GenerationState;
struct MaskState;

// Lists the "m_*.jpg" and "o_*.jpg" files of the Masks folder: MaskCombo gets "No mask", the
// names and "On-the-fly mask", and entry 0 is selected. While the Masks folder holds none of the
// program's own masks, the installed masks are listed with it.
void FillMaskList(MaskState& m, FormModel& f, const Folders& folders, const LanguageTexts& lang);
// The last MaskCombo entry, "On-the-fly mask".
int OnTheFlyIndex(const FormModel& f);
// The file of a listed entry (1 .. OnTheFlyIndex - 1); empty for any other entry.
QString ListedMaskFile(const FormModel& f, const MaskState& m, int entry);
// The folder of the installed masks.
QString InstalledMasksFolder(const Folders& folders);

// Masks folder + "/m_OnTheFly.jpg".
QString WorkingMaskFile(const Folders& folders);
// Saves the editor picture as the working mask file; false when it cannot be written.
bool SaveWorkingMask(Session& s);
// The working mask file as a mask bitmap (read as LoadMaskBitmap reads it), or the editor
// picture when there is no such file.
QImage WorkingMaskBitmap(MaskState& m, const Folders& folders, QSize proportion);
// Removes the working mask file (at shutdown).
void DeleteWorkingMask(const Folders& folders);

// The proportion a mask read now takes: the canvas's while a run is active with the imperial
// system, none (an empty size) otherwise.
QSize MaskProportion(const GenerationState& g, const CanvasState& c, bool metric);
// Reads a mask file. With a `proportion`, the picture gets it: its canvas becomes
// width x round(width * proportion.height / proportion.width), centred, new areas black.
// Null with a reason in `error` when the file cannot be read.
QImage LoadMaskBitmap(const QString& fileName, QSize proportion, QString* error = nullptr, PictureFault* fault = nullptr);

// The mask part of SizeShapeChange: the chosen MaskCombo entry becomes the mask of the next
// run, its preview and (with "Copy") the editor picture. A listed file that cannot be read is
// reported and "No mask" is chosen instead.
void ChooseMask(Session& s);
// Chooses the listed mask of that name ("m_Heart", or "Heart" for "m_Heart"/"o_Heart"),
// ignoring case; false when there is none.
bool SelectMaskByName(Session& s, const QString& name);

// The editor picture becomes `picture`; the picture it had is kept as an undo step.
void ReplaceEditorPicture(MaskState& m, const QImage& picture);
// Hands the preview, the editor picture and the picture view to the form.
void ShowMaskPictures(FormModel& f, const CanvasState& c, const MaskState& m);
// The message for a picture that cannot be read: missing, not readable, too large or damaged;
// the reason goes to the activity log.
void WarnPictureUnreadable(Session& s, const QString& fileName, const QString& reason, PictureFault fault);
