#pragma once
// Printing the Lexait over one or more pages of a paged device: a printer of the window, or the
// PDF printer of the command line. The words go to the device as text, as in the PDF export;
// a picture whose look lives only in its pixels (picture colours, a layered mask's ground,
// black outlines) goes as the picture.

#include "output/PrintLayout.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class Session;

// A Lexait exists and no redraw is running.
bool CanPrint(const Session& s);
// "There is nothing to print! Please first create a word cloud."
QString NothingToPrintText(const Session& s);

// The picture printed: the canvas, in canvas pixels.
QSize PrintPictureSize(const Session& s);
bool PrintWordsAsText(const Session& s);
// Draws the Lexait in canvas pixels through the painter's current transform.
void DrawLexaitForPrint(QPainter& p, const Session& s);

// The tiles of the plan, one page each, in the plan's order; `drawPicture` draws the picture in
// its own pixels, from (0, 0) to its size. The device's page size and orientation are set.
// False when the device cannot be painted on.
bool PrintTiles(QPagedPaintDevice& device, const PrintPlan& plan, QSize picture,
                const std::function<void(QPainter&)>& drawPicture);

enum class PrintResult { Printed, NothingToPrint, Failed };

// PrintBmp after the print dialog: the chosen orientation, the page size read in device
// pixels, the orientation the page counts ask for, then the tiles of the Lexait. The device
// keeps the page size the user chose; its margins become 0. The redraw lock is held while the
// job runs.
PrintResult PrintBmp(Session& s, QPagedPaintDevice& device, const PrintOptionsState& st);
