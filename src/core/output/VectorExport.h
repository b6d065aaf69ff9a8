#pragma once
// Saving the Lexait as vector drawings in which every word stays text: an enhanced metafile
// (.emf) and a PDF document (.pdf). Both draw the placed words again from their records over a
// canvas-sized rectangle of the background colour; a word bent along a curve is written as its
// characters, each a text item with its own angle.

#include <QSize>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;
class QTransform;
class Session;
class FormModel;
struct TPlaced;

// The file name without its extension (if it has one): the writers add ".emf" or ".pdf".
QString VectorBaseName(const QString& chosen);

// The PDF page of a canvas: round(W x 1.06 / sqrt 2) by round(H x 1.06 / sqrt 2) points.
QSizeF PdfPageSize(int width, int height);

// The ground of the vector files: the background panel of the active colour source, or black
// or white with picture colours; "Do not use colours" does not turn it white.
std::uint32_t VectorBackColour(const FormModel& f);

// The text items the writers draw, in order: each straight word, or the bent characters of a
// word drawn along a curve. Only bent-character records that exist are read; a word without
// any is written straight.
std::vector<const TPlaced*> VectorTextItems(const Session& s);

// The family of the font currently set on the result picture (the last word's font).
QString ResultPictureFont(const Session& s);

// The canvas of the Lexait: CanvasWidth x CanvasHeight, or the result picture's size.
QSize LexaitCanvasSize(const Session& s);

// The background and every text item in canvas pixels, drawn through `toDevice` (canvas pixels
// to the painter's device) as the PDF draws them, so the words stay text: the PDF writer and
// the printer share it.
void DrawWordsAsText(QPainter& p, const QTransform& toDevice, const Session& s);

enum class VectorWrite { Written, Skipped, Failed };

// The writers: nothing happens without a Lexait or while a redraw runs (Skipped); otherwise
// RedrawBusy is held while they work, and the file appears complete or not at all. The
// picture's BackColour is left as it is: with "Do not use colours" the picture stays white and
// the tools that look for its ground (squeezing a word in, morphing) must still find it.
VectorWrite WriteMetafile(Session& s, const QString& baseName);
VectorWrite WritePdf(Session& s, const QString& baseName);
// The same into a file of exactly this name.
VectorWrite WriteMetafileFile(Session& s, const QString& fileName);
VectorWrite WritePdfFile(Session& s, const QString& fileName);

// The menu items: the save dialog in My Documents, the writer, "The target file appears in
// use." when writing fails; after a metafile the font offer follows in any case.
void SaveMetafile(Session& s);
void SaveAsPDFFile(Session& s);
