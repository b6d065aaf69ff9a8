#pragma once
// Drawing a placed word again from its record: the redraw, the recolouring, the transparent
// picture and the vector export all draw a word the way the placement drew it.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>

class QImage;
struct CanvasState;
struct GenerationState;
struct PlacementState;
struct RunControls;
struct TPlaced;

// A TColor (0x00BBGGRR) as a Qt colour.
QColor ColourOf(std::uint32_t colour);
// The family of entry `index` of the font list (a safe family for an index that is not there).
QString FontFamily(const QStringList& families, int index);
// The font a placed word is drawn with (its family, size and the run's bold and italic).
QFont PlacedWordFont(const QStringList& families, const CanvasState& c, const TPlaced& w);
// The families of the font list, the placed words and their run's settings, as a redraw reads
// them.
struct PlacedWordsView {
    const RunControls& rc;
    const GenerationState& gen;
    const CanvasState& canvas;
    const QStringList& families;
};
// Draws the word in `colour`: along the current curve when the curve switch is on (its bent
// characters take the colour), straight at its angle otherwise.
void DrawPlacedWord(const PlacedWordsView& v, PlacementState& pl, QImage& bitmap, int wordNumber, QColor colour);
// The result picture's ground: the background colour, or the ground layer of a layered mask.
void FillBack(CanvasState& c);
