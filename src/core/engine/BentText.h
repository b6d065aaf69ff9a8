#pragma once
// Words bent along a curve, drawn character by character: circular, wave, parabolic and
// crossword. Every character is drawn with the one rotated-text rule and, while the placement
// records, reported to the bent-character list.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class Session;
struct PlacementState;
struct RunControls;

enum class BendType { Circular, Wave, Parabolic, Crossword };

struct BendStyle {
    BendType type = BendType::Circular;
    int curvature = 110; // C
    int angleBar = -180; // G
    int kerning = 100;   // K
    int startSize = 40;  // S
    QString sampleText;  // the contents of the bend sample field (wave length)
};

// The bending settings; `startFontSize` is the run's start size (the curve grows with it).
BendStyle CurrentBendStyle(const RunControls& rc, int startFontSize);

// Draws `text` along the curve around (cx, cy); `size` is the font size in points. While
// `pl` records, every character is added to its bent characters.
void DrawBentText(PlacementState& pl, QImage& bitmap, const BendStyle& style, double angle, int cx, int cy, int fontIndex,
                  const QFont& font, int size, QColor colour, const QString& text);

// How far the ink of a bent word can reach from its curve's point, in pixels.
int BentTextReach(const BendStyle& style, double angle, const QFont& font, int size, const QString& text);

// Crops a bent word to its ink (every inked column and row kept) and returns the offset from
// the cropped centre to the curve's reference point; `topLeft` gets the corner the crop began at.
QPoint CropToInk(QImage& bitmap, QPoint* topLeft = nullptr);

// Handlers of the bending controls and the preview.
void BendBarChange(Session& s);
void SelectBendType(Session& s);
void UpdatePreview(Session& s);
