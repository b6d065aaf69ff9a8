#pragma once
// Loading, saving and resetting the editor's mask, reloading a chosen mask into the editor,
// and the educational mask picker.

#include <QString>

class Session;

// "Load mask": the picture open dialog, then LoadMaskFromFile.
bool LoadMaskFile(Session& s);
// Any picture becomes the editor's mask (brought to the mask size, padded black), the working
// mask file and the chosen "On-the-fly mask"; false (with a message) when it cannot be read.
bool LoadMaskFromFile(Session& s, const QString& fileName);

// "Save mask": the save dialog in the Masks folder with "o_MyMask"; the editor picture is
// written as JPEG under the chosen name with the extension ".jpg", the list is refilled and the
// saved mask chosen when its name is a mask name ("m_..." or "o_...").
bool SaveMaskFile(Session& s);
bool SaveMaskAs(Session& s, const QString& fileName);

// "Reset mask": an all-black editor picture, saved as the working mask and shown.
void ResetMaskBtnClick(Session& s);
// A double click on the preview loads the chosen mask into the editor (entry 0: all black).
void MaskImg32DblClick(Session& s);

// The educational mask picker: its pictures are the listed masks, in list order.
bool MultiMaskImageSelect(Session& s, int index);
