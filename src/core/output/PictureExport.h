#pragma once
// Saving the Lexait as a picture: JPEG, BMP, PNG, PNG on a transparent ground, an SVG that
// carries the picture, or an SVG of the words as text. The window's "Save picture" and the
// command line write through the same functions.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class Session;

enum class PictureFormat { Jpeg, Bmp, Png, TransparentPng, Svg, VectorSvg };

// Pictures carry 150 dots per inch; JPEG quality 85 (the reference sheets use 80).
constexpr int kPictureDpi = 150;
constexpr int kPictureJpegQuality = 85;
constexpr int kSheetJpegQuality = 80;
// 150 dpi in dots per metre, as QImage keeps it.
int PictureDotsPerMeter();

// The filters of the save dialog, in their order; the index the dialog returns (0-based)
// chooses the format: 1 BMP, 2 PNG, 3 transparent PNG, 4 SVG, 5 SVG text, any other JPEG.
QStringList PictureFilters();
constexpr int kAllPicturesFilter = 6;
PictureFormat PictureFormatForFilter(int filterIndex);
// With "All files" a name with a known extension chooses its format; else as the filter says.
PictureFormat PictureFormatForChoice(int filterIndex, const QString& fileName);
// The folder the save dialogs of pictures open in: the last one used in this run of the
// program, else the save folder of the settings or the user's pictures folder when they exist,
// else the program's own pictures folder.
QString PictureSaveFolder(Session& s);
// The name a saved picture is offered under: the text's name, else the program's.
QString ProposedPictureName(const Session& s);
// ".jpg", ".bmp", ".png" or ".svg"
QString PictureExtension(PictureFormat format);
// The chosen name with its extension replaced by the format's (or the extension added).
QString WithPictureExtension(const QString& fileName, PictureFormat format);
// The format a file name asks for by its extension (png, jpg, jpeg, bmp, svg); nullopt for
// any other. An .svg name gives the SVG that carries the picture.
std::optional<PictureFormat> PictureFormatForFile(const QString& fileName);

// Writes `picture` at 150 dpi as JPEG, BMP, PNG (both PNG formats) or the SVG that carries it,
// through a temporary file that replaces `fileName` only when complete. False when the file
// cannot be written (missing or read-only folder, full disk) and for VectorSvg, which needs the
// words (WriteVectorSvgFile). Pass the picture by move when it is big: no copy is made then.
bool WritePicture(QImage picture, const QString& fileName, PictureFormat format, int jpegQuality = kPictureJpegQuality,
                  const QString& svgOverlay = QString());
// The same for a picture of the Lexait (the result picture, or the viewer's): the shape's
// outline, when it is on, is drawn over the pixels of a JPEG, BMP or PNG and goes over the
// picture as a vector path in the SVG.
bool WriteLexaitPicture(const Session& s, QImage picture, const QString& fileName, PictureFormat format);
// Writes the vector SVG of the session's words, the same way.
bool WriteVectorSvgFile(const Session& s, const QString& fileName);

// The words alone on a transparent ground, at canvas size: opaque where the words are, partly
// transparent along their smoothed edges, fully transparent elsewhere. The viewer is left as
// it is.
QImage MakeTransparentPicture(Session& s);

// The picture the viewer shows (the result picture when the viewer has none).
QImage ViewerPictureForSaving(const Session& s);

// "Error in saving the file." and the two lines that follow it.
QString SaveErrorText(const Session& s);

// "Save picture": the save dialog (in PictureSaveFolder, the text's name and the last type
// proposed), then the file in the chosen format with the format's extension; an error box when
// it cannot be written.
void SaveLexaiPicture(Session& s);
