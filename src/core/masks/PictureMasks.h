#pragma once
// Masks made from an opened picture: from its transparency, from its grey levels at the grey
// point ("As mask"), and the outline band along its edges with the inside without the band
// (the two passes of "As mask" with "Mask 2").

#include <QString>

class Session;
struct CanvasState;
struct MaskState;

// "Open picture": the picture open dialog, then OpenPictureFile.
bool OpenPicture(Session& s);
// Opens a colour picture: it becomes the picture view and the source of picture colours, its
// transparency (when it has some) becomes the editor's mask, and the picture masks are made.
// False (with a message) when the file cannot be read.
bool OpenPictureFile(Session& s, const QString& fileName);
// The grey-point mask, the outline band and the inner mask of the opened picture.
void MakePictureMasks(MaskState& m, CanvasState& c, int grayPoint, bool invert);
// A click of "As mask": the grey-point mask becomes the editor's mask and the chosen
// "On-the-fly mask". Only once a picture has been opened.
void SetPictureAsMaskClick(Session& s);
// A change of the grey point or of "Invert mask": the masks are made again and shown.
void GrayPointChange(Session& s);
// The educational picture picker: the picture and its transparency as OpenPictureFile takes
// them, without the picture masks, with picture colours switched on.
bool MultiPictImageSelect(Session& s, const QString& fileName);
