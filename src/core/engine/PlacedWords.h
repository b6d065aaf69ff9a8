#pragma once
// Drawing a placed word again from its record: the redraw, the recolouring, the transparent
// picture and the vector export all draw a word the way the placement drew it.

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QImage;
class Session;
struct TPlaced;

// A TColor (0x00BBGGRR) as a Qt colour.
QColor ColourOf(std::uint32_t colour);
// The family of entry `index` of the font list (a safe family for an index that is not there).
QString FontFamily(const Session& s, int index);
// The font a placed word is drawn with (its family, size and the run's bold and italic).
QFont PlacedWordFont(const Session& s, const TPlaced& w);
// Draws the word in `colour`: along the current curve when the curve switch is on (its bent
// characters take the colour), straight at its angle otherwise.
void DrawPlacedWord(Session& s, QImage& bitmap, int wordNumber, QColor colour);
// The result picture's ground: the background colour, or the ground layer of a layered mask.
void FillBack(Session& s);
