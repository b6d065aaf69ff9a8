#pragma once
// Words of the animation drawn once into small transparent pictures and stamped into each
// frame while their look (font, size, angle, colour) stays the same. A word whose look keeps
// changing (size, rotation or colour dynamics) is drawn straight into the frame instead.

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;
class Session;
struct BendStyle;

struct WordLook {
    int fontId = 0;
    int size = 0;       // points
    int angle10 = 0;    // tenths of a degree, clockwise
    std::uint32_t colour = 0;
    bool operator==(const WordLook&) const = default;
};

class WordSprites {
public:
    // Draw every word straight into the frame and leave the pictures alone: the reference the
    // cache is compared with.
    bool PlainDrawing = false;

    // Forgets every picture (a new animation, other fonts or another curve).
    void clear() { sprites_.clear(); }
    // Draws word `key` with `look` centred on `at` (the point of its curve when `bend` is
    // given) with `painter`, which is open on the frame.
    void draw(Session& s, QPainter& painter, int key, const WordLook& look, const QString& text, QPoint at,
              const BendStyle* bend);
    // Bytes held by the pictures.
    long long bytes() const;

private:
    struct Sprite {
        WordLook look;
        QImage image;     // premultiplied, transparent around the word
        QPoint anchor;    // the word's centre (or curve point) inside the image
        // A straight word: the corner of its text box from its centre, and where that corner
        // fell in the image, so that stamping it puts every glyph where drawing it would.
        QPointF boxOffset;
        QPoint boxCorner;
        bool straight = false;
        int changes = 0;  // how often in a row the look changed
        bool valid = false;
    };
    static void drawStraight(Session& s, QPainter& painter, const WordLook& look, const QString& text, QPoint at,
                             const BendStyle* bend);
    static Sprite render(Session& s, const WordLook& look, const QString& text, const BendStyle* bend);
    std::vector<Sprite> sprites_;
};
