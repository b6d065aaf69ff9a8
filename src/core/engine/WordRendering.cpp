/*
 * Measures text, draws it turned or upright, and makes the black-on-white bitmap of a word. Line
 * heights and baselines both come from LineOf, so the space reserved for a text and the place it
 * is drawn agree even when a fallback font supplies characters. RenderWord goes either through
 * DrawRotatedText or, for bent words, through DrawBentText, and leaves bitmap, box and anchor in
 * the CanvasState.
 */
#include "WordRendering.h"

#include "engine/BentText.h"
#include "engine/FontRuns.h"
#include "session/Session.h"
#include "controls/RunControls.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr int kWordBorder = 4; // white around the ink of a word: half the 8 pixels a straight word's box adds
}

// Points become pixels by 96/72 with halves rounded up: size 12 gives 16, size 10 gives 13. A size
// of 0 or less still gives 1 pixel, because Qt refuses a pixel size that is not positive.
QFont WordFont(const QString& family, int size, bool bold, bool italic)
{
    QFont font(family);
    // a character height of size points at 96 dpi (MulDiv rounding)
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(size * 96.0 / 72.0 + 0.5))));
    font.setWeight(bold ? QFont::ExtraBold : QFont::Normal);
    font.setItalic(italic);
    font.setKerning(true);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

// The height and the baseline of a text's line in whole pixels: the font's own, or with
// characters that a fallback font draws, the fallback's where it is taller.
struct WholeLine {
    int height;
    int ascent;
};

WholeLine LineOf(const QFontMetrics& m, const QFont& font, const QString& text)
{
    const LineExtent e = TextLineExtent(font, text);
    if (!e.fallback)
        return {m.height(), m.ascent()};
    // Height and ascent are raised separately and rounded up, so no part of a row is lost: a
    // fallback with 17.2 above and 4.1 below the baseline needs 22 rows.
    return {std::max(m.height(), int(std::ceil(e.ascent + e.descent))), std::max(m.ascent(), int(std::ceil(e.ascent)))};
}

} // namespace

QSize TextSize(const QFont& font, const QString& text)
{
    const QFontMetrics m(font);
    return {m.horizontalAdvance(text), LineOf(m, font, text).height};
}

int TextAscent(const QFont& font, const QString& text)
{
    const QFontMetrics m(font);
    return LineOf(m, font, text).ascent;
}

// x0 and y0 are the corner (-w/2, -h/2) turned about the centre. With w = 100, h = 20 and angle10
// = 900 that gives x0 = 10 and y0 = -50, in a box 20 wide and 100 high.
RotatedBox RotatedTextBox(double w, double h, double angle10)
{
    const double t = angle10 / 1800.0 * kPi;
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {w * c + h * s, w * s + h * c, -(w / 2 * c - h / 2 * s), -(w / 2 * s + h / 2 * c)};
}

void DrawRotatedText(QPainter& p, const QFont& font, QColor colour, double angle10, double cx, double cy,
                     const QString& text)
{
    const QFontMetrics m(font);
    const WholeLine line = LineOf(m, font, text);
    const RotatedBox box = RotatedTextBox(m.horizontalAdvance(text), line.height, angle10);
    QTransform t;
    t.translate(RoundHalfEven(cx + box.x0), RoundHalfEven(cy + box.y0));
    t.rotate(angle10 / 10.0);
    // Replaces whatever transform the painter had, and stays set afterwards along with font and
    // pen.
    p.setTransform(t);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(0, line.ascent), text);
}

void DrawRotatedText(QImage& bitmap, const QFont& font, QColor colour, double angle10, double cx, double cy,
                     const QString& text)
{
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    DrawRotatedText(p, font, colour, angle10, cx, cy, text);
}

namespace {
bool EveryPixelOpaque(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        // ANDing a row keeps the top byte at FF only if every pixel in it has alpha FF.
        QRgb all = 0xFF000000u;
        for (int x = 0; x < picture.width(); ++x)
            all &= line[x];
        if ((all & 0xFF000000u) != 0xFF000000u)
            return false;
    }
    return true;
}
} // namespace

// Open the painter after this object is made and end it before the object goes. The picture is
// held by reference and must outlive it.
OpaquePaintTarget::OpaquePaintTarget(QImage& picture)
    : picture_(picture)
{
    if (picture_.format() == QImage::Format_ARGB32 && EveryPixelOpaque(picture_))
        switched_ = picture_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

OpaquePaintTarget::~OpaquePaintTarget()
{
    if (switched_ && picture_.format() == QImage::Format_ARGB32_Premultiplied)
        picture_.reinterpretAsFormat(QImage::Format_ARGB32);
}

void DrawRotatedTextAt(QImage& bitmap, const QFont& font, QColor colour, double angle10, int x0, int y0,
                       const QString& text)
{
    const int ascent = TextAscent(font, text);
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    p.setPen(colour);
    p.translate(x0, y0);
    p.rotate(angle10 / 10.0);
    p.drawText(QPointF(0, ascent), text);
}

void DrawTextUpright(QImage& bitmap, const QFont& font, QColor colour, const QString& text)
{
    const QSize size = TextSize(font, text);
    // An empty text still gets a pixel of width, since a QImage with a zero side is null and
    // cannot be painted on.
    bitmap = QImage(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
    bitmap.fill(0xFFFFFFFFu);
    DrawRotatedTextAt(bitmap, font, colour, 0, 0, 0, text);
}

void RenderWord(const RunControls& rc, const GenerationState& g, CanvasState& c, PlacementState& pl, const QString& text,
                double angle, const QFont& font, int fontIndex, int fontSize)
{
    const QSize size = TextSize(font, text);
    if (rc.SWBend) {
        // A square around the curve's point; wide enough for long words, whose curve would
        // otherwise leave the square and go unseen by the search.
        const BendStyle style = CurrentBendStyle(rc, g.StartFontSize);
        const int points = fontSize > 0 ? fontSize : RoundHalfEven(font.pixelSize() * 0.75);
        const int side = std::max({1, (size.height() + 8) * 12, 2 * (BentTextReach(style, angle, font, points, text) + 8)});
        QImage& bitmap = c.WordBitmap;
        bitmap = QImage(side, side, QImage::Format_RGB32);
        bitmap.fill(0xFFFFFFFFu);
        const QPoint point(RoundHalfEven(side / 2.0), RoundHalfEven(side / 2.0));
        DrawBentText(pl, bitmap, style, angle, point.x(), point.y(), fontIndex, font, points, Qt::black, text);
        QPoint crop;
        const QPoint offset = CropToInk(bitmap, &crop);
        // The anchor is the curve's point carried into the cropped bitmap, then shifted by the
        // border added below: point 168 and crop 100 give 72.
        c.WordAnchor = point - crop + QPoint(kWordBorder, kWordBorder);
        c.BendOffsetX = offset.x();
        c.BendOffsetY = offset.y();
        // The crop leaves no white around the ink; give the bent word the same four-pixel
        // border a straight word has in its box, so the one-pixel spread of its cells reaches
        // past the ink's edge. The border is even on every side: the centre does not move.
        QImage padded(bitmap.width() + 2 * kWordBorder, bitmap.height() + 2 * kWordBorder, QImage::Format_RGB32);
        padded.fill(0xFFFFFFFFu);
        // The temporary painter ends with this statement, before the image is moved.
        QPainter(&padded).drawImage(kWordBorder, kWordBorder, bitmap);
        bitmap = std::move(padded);
        c.WordBox = bitmap.size();
        return;
    }
    const double w = size.width() + 2 * kWordBorder;
    const double h = size.height() + 2 * kWordBorder;
    const double a = angle * kPi / 180.0;
    // A 100 x 20 text is 108 x 28 with its border and needs 28 x 108 at 90 degrees; the absolute
    // values keep the sides positive in the other quadrants.
    const int bw = std::max(1, RoundHalfEven(std::abs(w * std::cos(a)) + std::abs(h * std::sin(a))));
    const int bh = std::max(1, RoundHalfEven(std::abs(w * std::sin(a)) + std::abs(h * std::cos(a))));
    QImage& bitmap = c.WordBitmap;
    // A bitmap of the right size and format is reused, so the fill below has to clear the previous
    // word.
    if (bitmap.width() != bw || bitmap.height() != bh || bitmap.format() != QImage::Format_RGB32)
        bitmap = QImage(bw, bh, QImage::Format_RGB32);
    bitmap.fill(0xFFFFFFFFu);
    c.WordBox = bitmap.size();
    c.WordAnchor = QPoint(RoundHalfEven(bw / 2.0), RoundHalfEven(bh / 2.0));
    DrawRotatedText(bitmap, font, Qt::black, angle * 10, c.WordAnchor.x(), c.WordAnchor.y(), text);
}

// The whole degrees decide, not the exact angle: 904 becomes 905 either way, while 895 stays when
// truncated to 89 and becomes 896 when rounded to 90.
double NudgeVectorAngle10(double angle10, bool truncate)
{
    const double degrees = angle10 / 10.0;
    const long long whole = truncate ? static_cast<long long>(degrees) : static_cast<long long>(std::nearbyint(degrees));
    return whole % 90 == 0 ? angle10 + 1 : angle10;
}
