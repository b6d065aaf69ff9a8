#pragma once
// Drawing words: the one rule for rotated text and the word bitmap of the placement search.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
struct CanvasState;
struct GenerationState;
struct PlacementState;
struct RunControls;

// The font of a word of `size` points on a 96 dpi bitmap.
QFont WordFont(const QString& family, int size, bool bold, bool italic);

// Draws `text` turned by angle10 tenths of a degree (clockwise on screen) centred on (cx, cy).
void DrawRotatedText(QImage& bitmap, const QFont& font, QColor colour, double angle10, double cx, double cy,
                     const QString& text);

// The same rule drawn with a painter that is already open on a picture (many words a frame).
void DrawRotatedText(QPainter& painter, const QFont& font, QColor colour, double angle10, double cx, double cy,
                     const QString& text);

// Words drawn on an opaque picture in the straight ARGB format go through Qt's generic blending,
// which converts every pixel and hands large fills to Qt's thread pool. While this lives, such a
// picture is drawn on as the premultiplied picture it equals (every pixel opaque: the same
// bytes), which Qt blends directly on the calling thread to the same pixels. A picture with any
// transparent pixel is left as it is.
class OpaquePaintTarget {
public:
    explicit OpaquePaintTarget(QImage& picture);
    ~OpaquePaintTarget();
    OpaquePaintTarget(const OpaquePaintTarget&) = delete;
    OpaquePaintTarget& operator=(const OpaquePaintTarget&) = delete;

private:
    QImage& picture_;
    bool switched_ = false;
};

// The same rule with the top-left corner of the unrotated text box given (text morphing).
void DrawRotatedTextAt(QImage& bitmap, const QFont& font, QColor colour, double angle10, int x0, int y0,
                       const QString& text);
// Draws the text upright at (0, 0) on a white bitmap of exactly the text's size (ink measuring).
void DrawTextUpright(QImage& bitmap, const QFont& font, QColor colour, const QString& text);

// The box of a rotated text: width and height of the bounding box for a text of w x h.
struct RotatedBox {
    double width;
    double height;
    double x0; // top-left corner of the rotated text, relative to the centre
    double y0;
};
RotatedBox RotatedTextBox(double w, double h, double angle10);

// Text width and height in a font (the unrotated box); characters the font lacks are measured
// with the fallback font that draws them.
QSize TextSize(const QFont& font, const QString& text);
// The baseline's distance from the top of that box.
int TextAscent(const QFont& font, const QString& text);

// Renders a word into the canvas's WordBitmap, black on white: a straight word in a box with
// 8 pixels of margin, a bent word (bending switched on) along its curve, cropped to its ink
// with BendOffsetX/BendOffsetY set and then given the same 4-pixel white border on every side. The one-pixel blur is applied where the cells are taken.
void RenderWord(const RunControls& rc, const GenerationState& g, CanvasState& c, PlacementState& pl, const QString& text, double angle, const QFont& font, int fontIndex = 0, int size = 0);

// Angle nudges of the vector outputs: a whole-degree multiple of 90 (0 included) gets one
// tenth of a degree more. `truncate` for the PDF writer, rounding for the metafile writer.
double NudgeVectorAngle10(double angle10, bool truncate);
