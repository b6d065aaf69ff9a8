/*
 * Draws the words of the animation's frames from cached pictures, so a word whose look stays the
 * same is rendered once and then copied. draw keeps one sprite for each key, renders it again when
 * the look differs, and draws straight to the frame when the look keeps changing or PlainDrawing
 * is set. render draws the word round the centre of a square picture, crops it to its ink and
 * records the offsets by which draw puts it back in place.
 */
#include "state/WordSprites.h"

#include "engine/BentText.h"
#include "engine/PlacedWords.h"
#include "engine/WordRendering.h"
#include "session/Session.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {

// A look that changed this many frames in a row is drawn directly: a picture would be made
// and thrown away every frame.
constexpr int kChangesBeforeDirect = 2;

QFont LookFont(const Session& s, const WordLook& look)
{
    return WordFont(FontFamily(s.form.items(Ctl::FontsCombo), look.fontId), std::max(1, look.size), s.canvas.BoldFlag != 0, s.canvas.ItalicFlag != 0);
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect InkBounds(const QImage& image)
{
    // The borders start reversed, so the first inked row sets them all; bottom still at -1 means a
    // blank picture.
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first < 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

WordSprites::Sprite WordSprites::render(Session& s, const WordLook& look, const QString& text, const BendStyle* bend)
{
    Sprite sprite;
    sprite.look = look;
    sprite.valid = true;
    const QFont font = LookFont(s, look);
    const QFontMetrics m(font);
    int side = 0;
    // The square must hold the word at any angle: a bent word takes twice its reach, a straight
    // one the diagonal of its box plus a margin. A box of 300 x 40 with font height 40 gives 303 +
    // 40 + 8 = 351.
    if (bend)
        side = 2 * (BentTextReach(*bend, look.angle10 / 10.0, font, look.size, text) + m.height() + 8);
    else
        side = int(std::ceil(std::hypot(double(m.horizontalAdvance(text)), double(TextSize(font, text).height())))) + m.height() + 8;
    side = std::max(side, 4);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int c = side / 2;
    if (!bend) {
        const RotatedBox box = RotatedTextBox(m.horizontalAdvance(text), TextSize(font, text).height(), look.angle10);
        sprite.straight = true;
        sprite.boxOffset = QPointF(box.x0, box.y0);
        // Where the box's corner falls in the uncropped picture, rounded as draw rounds it on the
        // frame; the crop is taken off further down.
        sprite.boxCorner = QPoint(RoundHalfEven(c + box.x0), RoundHalfEven(c + box.y0));
    }
    if (bend)
        DrawBentText(s.placement, image, *bend, look.angle10 / 10.0, c, c, look.fontId, font, look.size, ColourOf(look.colour), text);
    else
        DrawRotatedText(image, font, ColourOf(look.colour), look.angle10, c, c, text);
    const QRect ink = InkBounds(image);
    // A word without ink keeps a null picture but stays valid, so draw skips it instead of
    // rendering it again for every frame.
    if (ink.isEmpty()) {
        sprite.image = QImage();
        return sprite;
    }
    sprite.image = image.copy(ink);
    // The word's place measured from the cropped corner. With c = 100 and ink from (30, 80) it is
    // (70, 20), and a word at (500, 400) has its picture's corner at (430, 380).
    sprite.anchor = QPoint(c - ink.left(), c - ink.top());
    sprite.boxCorner -= ink.topLeft();
    return sprite;
}

void WordSprites::draw(Session& s, QPainter& painter, int key, const WordLook& look, const QString& text, QPoint at,
                       const BendStyle* bend)
{
    if (key < 0)
        return;
    if (PlainDrawing) {
        drawStraight(s, painter, look, text, at, bend);
        return;
    }
    // The list grows to the highest key used, so keys should stay small and dense. Growing may
    // move the sprites, which is why the reference is taken afterwards.
    if (size_t(key) >= sprites_.size())
        sprites_.resize(size_t(key) + 1);
    Sprite& sprite = sprites_[size_t(key)];
    if (!sprite.valid || !(sprite.look == look)) {
        // The first picture counts 0 and the next new look 1, which is rendered; one more new look
        // makes 2 and is drawn directly, leaving the cached picture as it was. An unchanged look
        // sets the count back to 0.
        sprite.changes = sprite.valid ? sprite.changes + 1 : 0;
        if (sprite.changes >= kChangesBeforeDirect && !bend) {
            painter.setTransform(QTransform());
            DrawRotatedText(painter, LookFont(s, look), ColourOf(look.colour), look.angle10, at.x(), at.y(), text);
            painter.setTransform(QTransform());
            return;
        }
        // render returns a new sprite with its own counter, so the count is carried across by
        // hand.
        const int changes = sprite.changes;
        sprite = render(s, look, text, bend);
        sprite.changes = changes;
    } else {
        sprite.changes = 0;
    }
    if (sprite.image.isNull())
        return;
    if (sprite.straight) {
        // The corner is rounded afresh for each place, since a fractional offset can round
        // differently from one place to the next; a fixed whole offset could be a pixel off.
        const QPoint corner(RoundHalfEven(at.x() + sprite.boxOffset.x()), RoundHalfEven(at.y() + sprite.boxOffset.y()));
        painter.drawImage(corner - sprite.boxCorner, sprite.image);
    } else {
        painter.drawImage(at - sprite.anchor, sprite.image);
    }
}

void WordSprites::drawStraight(Session& s, QPainter& painter, const WordLook& look, const QString& text, QPoint at,
                               const BendStyle* bend)
{
    painter.setTransform(QTransform());
    if (!bend) {
        DrawRotatedText(painter, LookFont(s, look), ColourOf(look.colour), look.angle10, at.x(), at.y(), text);
        painter.setTransform(QTransform());
        return;
    }
    // A bent word draws itself into the frame picture: the frame's painter pauses meanwhile.
    auto* frame = dynamic_cast<QImage*>(painter.device());
    // A bent word needs the pixels of a QImage; on any other paint device nothing is drawn.
    if (!frame)
        return;
    // Beginning again resets the painter, and the render hints alone are carried over. A caller
    // that uses a clip, pen or opacity has to set it again after a bent word.
    const auto hints = painter.renderHints();
    painter.end();
    DrawBentText(s.placement, *frame, *bend, look.angle10 / 10.0, at.x(), at.y(), look.fontId, LookFont(s, look), look.size,
                 ColourOf(look.colour), text);
    painter.begin(frame);
    painter.setRenderHints(hints);
}

long long WordSprites::bytes() const
{
    long long n = 0;
    for (const Sprite& sp : sprites_)
        n += sp.image.sizeInBytes();
    return n;
}
