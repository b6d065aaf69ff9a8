#pragma once
// Editing a finished Lexait without a new placement: redrawing it from its placed words (new
// colours, background or curve), the word under the mouse, recolouring one word, squeezing a
// word into a marked area, and the viewer's undo.

#include "colours/ColourChange.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>

class QFont;
class Session;

void RedrawLexait(Session& s, RedrawSender sender = RedrawSender::Other);
// Toggles the edit panel (colour strip, word label and colour, redraw button).
void ShowEditPanel(Session& s);

// The placed word under a viewer position (`pos` in view pixels, the picture drawn from
// `origin` at `zoomPercent`): its number, 0 for a blocked cell, 65535 for a free one.
int WordNumberAt(const Session& s, QPointF pos, QPointF origin, double zoomPercent);
// Hover information: FactLbl's caption for the word there; with the word box showing (Alt)
// the word becomes the selected one and the edit panel names it.
QString ShowWordInfo(Session& s, QPointF pos, QPointF origin, double zoomPercent, bool factBoxShown);
// Where the word box goes: beside the mouse, on the side with room.
QPoint FactBoxPosition(QPoint mouse, QSize box, QSize viewer);

// Ctrl held over the colour strip: the selected word takes the colour under the mouse.
void EditImgMouseMove(Session& s, int x, bool ctrlAlone);
void RecolourWord(Session& s, std::uint32_t colour);

// Squeezes a word of the list into the free space of a rectangle of the picture (picture
// pixels); false when nothing was inserted.
bool InsertWordInArea(Session& s, QRect selection);
// The offset of a word's ink from its text box, for centring it on a spot.
QPoint InkOffsets(const QFont& font, bool vertical, const QString& text);

// Ctrl+Z on the viewer: takes the last added word back (asking first when the preference
// says so); false when there was nothing to undo or the user said No.
bool ViewerUndo(Session& s);
